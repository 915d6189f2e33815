#include <benchmark/benchmark.h>

#include "mission/mission_image.h"

namespace {

using namespace sortie::mission;

// The full rebuild that every change of a selection runs: 400 bytes, the
// 18-line summary and the 32 cell captions.
void BM_ShowChoice(benchmark::State& state) {
    std::vector<std::string> aircraftList;
    for (int i = 0; i < 30; ++i)
        aircraftList.push_back("Messerschmitt Bf 109E-" + std::to_string(i));
    aircraftList.push_back("None");
    aircraftList.push_back("Random");
    MissionSelections s;
    for (int k = 0; k < 4; ++k)
        s.aircraftNames[k] = aircraftList[s.aircraft[k]];
    s.placeNames = {"Rotterdam docks", "Biggin Hill"};
    s.title = "Escort the bombers to Rotterdam and bring them home";
    MissionImage image;
    ChoiceText text;
    InitMissionImage(image);
    for (auto _ : state) {
        ShowChoice(s, aircraftList, image, text);
        benchmark::DoNotOptimize(image);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ShowChoice);

}  // namespace
