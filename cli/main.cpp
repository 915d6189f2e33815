#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/cli.h"
#include "cli/progress_bar.h"
#include "gamedata/platform.h"

namespace {

int run(int argc, char** argv) {
    namespace platform = sortie::gamedata::platform;
    // Text in and out is UTF-8 on every system, whatever its code pages.
    platform::UseUtf8StandardStreams();
    const std::vector<std::string> args = platform::ProgramArguments(argc, argv);
    sortie::cli::Environment env;
    std::error_code ec;
    env.currentDir = std::filesystem::current_path(ec);
    if (ec) {
        std::cerr << "sortie-cli: cannot read the current folder: " << ec.message() << '\n';
        return sortie::cli::kExitError;
    }
    env.errIsTerminal = platform::StandardErrorIsTerminal();
    if (env.errIsTerminal) {
        const char* columns = std::getenv("COLUMNS");
        env.errColumns = sortie::cli::TerminalWidth(
            columns ? std::optional<std::string_view>(columns) : std::nullopt,
            platform::StandardErrorColumns());
    }
    return sortie::cli::RunCli(args, std::cout, std::cerr, env);
}

}  // namespace

int main(int argc, char** argv) {
    // RunCli turns what a command throws into its one line; this is for what
    // escapes it, the start-up before it included, so that nothing ends the
    // program without a word.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "sortie-cli: stopped: memory ran out while starting or reading its files\n";
    } catch (const std::exception& e) {
        std::cerr << "sortie-cli: stopped while starting or reading its files: " << e.what()
                  << '\n';
    } catch (...) {
        std::cerr << "sortie-cli: stopped by an unknown failure\n";
    }
    return sortie::cli::kExitError;
}
