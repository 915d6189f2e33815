/*
 * Puts a FIFO that only its owner may read and write at the path through mkfifo; a failure throws
 * with its errno.
 */
#include "tests/support/named_pipe.h"

#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#include <cerrno>
#endif

namespace sortie::fixture {

bool MakeNamedPipe(const std::filesystem::path& path) {
#ifdef _WIN32
    (void)path;
    return false;
#else
    if (::mkfifo(path.c_str(), 0600) != 0) {
        throw std::system_error(errno, std::generic_category(), "mkfifo " + path.string());
    }
    return true;
#endif
}

}  // namespace sortie::fixture
