#include "map/markers.h"

namespace sortie::map {

Picture DrawMarkers(const std::vector<PixelCircle>& circles, int W, int H) {
    Picture overlay = Picture::Transparent(W, H);
    for (const PixelCircle& circle : circles) {
        DrawCircle(overlay, circle, kMarkerColour);
    }
    return overlay;
}

}  // namespace sortie::map
