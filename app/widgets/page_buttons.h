#pragma once

#include <Qt>

#include "app/logic/aircraft_page.h"

namespace sortie::app {

// The pointer's buttons that the aircraft page acts on.
inline bool IsPageButton(Qt::MouseButton b) {
    return b == Qt::LeftButton || b == Qt::RightButton || b == Qt::MiddleButton;
}

// A pointer button in the page model's terms.
inline Button ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::RightButton:
            return Button::Right;
        case Qt::MiddleButton:
            return Button::Middle;
        default:
            return Button::Left;
    }
}

}  // namespace sortie::app
