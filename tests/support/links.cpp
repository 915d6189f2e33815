#include "tests/support/links.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace sortie::fixture {

namespace fs = std::filesystem;

#ifdef _WIN32
namespace {

// std::filesystem of mingw makes and sees no links: Win32 does both.
bool Link(const fs::path& to, const fs::path& link, DWORD kind) {
    // Asks for the link without administrator rights, as developer mode allows.
    const DWORD flags = kind | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
    // Wine says yes and makes nothing: only a link that stands counts.
    return ::CreateSymbolicLinkW(link.c_str(), to.c_str(), flags) && IsLink(link);
}

}  // namespace

bool MakeLink(const fs::path& to, const fs::path& link) {
    return Link(to, link, 0);
}

bool MakeFolderLink(const fs::path& to, const fs::path& link) {
    return Link(to, link, SYMBOLIC_LINK_FLAG_DIRECTORY);
}

bool IsLink(const fs::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}
#else
// Every user makes links here: a failure is the test's own and throws.
bool MakeLink(const fs::path& to, const fs::path& link) {
    fs::create_symlink(to, link);
    return true;
}

bool MakeFolderLink(const fs::path& to, const fs::path& link) {
    fs::create_directory_symlink(to, link);
    return true;
}

bool IsLink(const fs::path& path) {
    std::error_code ec;
    return fs::is_symlink(path, ec);
}
#endif

}  // namespace sortie::fixture
