#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/cli.h"
#include "cli/progress_bar.h"
#include "gamedata/platform.h"

int main(int argc, char** argv) {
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
