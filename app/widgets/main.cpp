#include <cstdio>
#include <exception>
#include <new>

#include "app/widgets/start_up.h"

int main(int argc, char** argv) {
    // The core reports its failures as values; what is thrown all the same
    // (memory, the file system's own exceptions, from start-up or a click)
    // ends the program with a line that says so rather than an abort.
    try {
        return sortie::app::RunProgram(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr,
                     "sortie: stopped: memory ran out while reading the game's files (one of "
                     "them is too large)\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sortie: stopped while running: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "sortie: stopped by an unknown failure\n");
    }
    return 1;
}
