/*
 * Words a refusal by the kind of thing that stands at a path, as platform::KindOfFile tells it.
 * One sentence maker speaks of files in general, the other of pictures; ReadFailure puts the first
 * to work after a failed read.
 */
#include "gamedata/plain_file.h"

#include "gamedata/path_text.h"
#include "gamedata/platform.h"

namespace sortie::gamedata {

using platform::FileKind;

std::optional<Phrase> NotAPlainFile(const std::filesystem::path& path) {
    const std::string text = PathToUtf8(path);
    switch (platform::KindOfFile(path)) {
        // A missing file gets no sentence here, so ReadFailure reports it with the system's reason
        // and kind Io, not Missing.
        case FileKind::Nothing:
        case FileKind::Plain:
            return std::nullopt;
        case FileKind::Folder:
            return Say("%1 is a folder", text);
        case FileKind::NamedPipe:
            return Say("%1 is a named pipe, not a plain file", text);
        case FileKind::Device:
        case FileKind::Other:
            break;
    }
    return Say("%1 is not a plain file", text);
}

std::optional<Phrase> NotAPicture(const std::filesystem::path& path) {
    const std::string text = PathToUtf8(path);
    switch (platform::KindOfFile(path)) {
        case FileKind::Nothing:
        case FileKind::Plain:
            return std::nullopt;
        case FileKind::Folder:
            return Say("%1 is a folder, not a picture", text);
        case FileKind::NamedPipe:
            return Say("%1 is a named pipe, not a picture", text);
        case FileKind::Device:
            return Say("%1 is a device, not a picture", text);
        case FileKind::Other:
            break;
    }
    return Say("%1 is not a picture", text);
}

// Call it straight after the failed read, since the reason comes from the thread's last failure.
Error ReadFailure(const std::filesystem::path& path) {
    // The reason first: the look at the path may replace it.
    std::string reason = platform::LastFailureText();
    if (std::optional<Phrase> kind = NotAPlainFile(path)) {
        // The file name stays empty because the sentence already starts with the path.
        return MakeError("", std::nullopt, ErrorKind::Missing, std::move(*kind));
    }
    return Error{PathToUtf8(path), std::nullopt, std::move(reason), ErrorKind::Io};
}

}  // namespace sortie::gamedata
