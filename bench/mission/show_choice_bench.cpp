#include <benchmark/benchmark.h>

#include "mission/mission_image.h"

namespace {

using namespace sortie::mission;

// The full rebuild that every change of a selection runs: 400 bytes, the
// 18-line summary and the 32 cell captions.
void BM_ShowChoice(benchmark::State& state) {
    std::vector<std::string> PList;
    for (int i = 0; i < 30; ++i)
        PList.push_back("Messerschmitt Bf 109E-" + std::to_string(i));
    PList.push_back("None");
    PList.push_back("Random");
    MissionSelections s;
    for (int k = 0; k < 4; ++k)
        s.Label1[k] = PList[s.Text1[k]];
    s.Label2 = {"Rotterdam docks", "Biggin Hill"};
    s.Text2 = "Escort the bombers to Rotterdam and bring them home";
    MissionImage image;
    ChoiceText text;
    InitMissionImage(image);
    for (auto _ : state) {
        ShowChoice(s, PList, image, text);
        benchmark::DoNotOptimize(image);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ShowChoice);

}  // namespace
