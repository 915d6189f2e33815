#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    sortie::cli::Environment env;
    std::error_code ec;
    env.currentDir = std::filesystem::current_path(ec);
    if (ec) {
        std::cerr << "sortie-cli: cannot read the current folder: " << ec.message() << '\n';
        return sortie::cli::kExitError;
    }
    env.errIsTerminal = isatty(STDERR_FILENO) == 1;
    return sortie::cli::RunCli(args, std::cout, std::cerr, env);
}
