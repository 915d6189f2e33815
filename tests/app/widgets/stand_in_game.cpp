// A stand-in for the game that FLY! starts, a real program of the system the
// tests run on (a script would not start on Windows). Each run writes the
// folder it ran in and its number of arguments to ran.txt, and adds a line to
// runs.txt, both in the folder that SORTIE_STAND_IN_RECORDS names: a fixed
// place, so that a stand-in started from the wrong folder is seen as well.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

int main(int argc, char**) {
    const char* records = std::getenv("SORTIE_STAND_IN_RECORDS");
    if (records == nullptr) {
        std::fprintf(stderr, "stand-in game: SORTIE_STAND_IN_RECORDS is not set\n");
        return 2;
    }
    const std::filesystem::path folder(records);
    {
        std::ofstream ran(folder / "ran.txt", std::ios::binary | std::ios::trunc);
        ran << std::filesystem::current_path().string() << "\n" << argc - 1 << "\n";
    }
    std::ofstream runs(folder / "runs.txt", std::ios::binary | std::ios::app);
    runs << "ran\n";
    return runs ? 0 : 1;
}
