#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "gamedata/phrase.h"

namespace sortie {

// What kind of failure an Error is, so that callers decide on it rather than
// on the message text.
enum class ErrorKind {
    Io,       // the system refused a read or a write; message is its reason
    Missing,  // a file or folder that is needed is not there
    Damaged,  // a file is there but its bytes cannot be what they should be
    Refused,  // the input itself is not acceptable (a file name, a number)
    Exists,   // a file stands at the name asked for, and was not replaced
};

// A failure reported as a value: which file, where in it (when a byte offset
// matters), what went wrong and its kind. Nothing in the core prints or throws.
struct Error {
    Error() = default;
    Error(std::string file, std::optional<std::uint64_t> offset, std::string message,
          ErrorKind kind = ErrorKind::Io, Phrase phrase = {})
        : file(std::move(file)),
          offset(offset),
          message(std::move(message)),
          kind(kind),
          phrase(std::move(phrase)) {}

    std::string file;
    std::optional<std::uint64_t> offset;
    std::string message;  // in English
    ErrorKind kind = ErrorKind::Io;
    // The message in its parts, for the window's language; empty when the
    // message is said as it is (the system's own reason).
    Phrase phrase;

    // The message alone, in its parts.
    Phrase what() const { return phrase.empty() ? Verbatim(message) : phrase; }

    // The whole of it for a user: "<file>: <message>" with " (offset N)" when
    // known.
    Phrase said() const {
        Phrase what = this->what();
        if (!file.empty()) {
            what = Say("%1: %2", Verbatim(file), std::move(what));
        }
        if (offset) {
            what = Say("%1 (offset %2)", std::move(what), std::to_string(*offset));
        }
        return what;
    }
    // The same in English.
    std::string describe() const { return said().english(); }
};

// An Error whose message is a sentence of the core.
inline Error MakeError(std::string file, std::optional<std::uint64_t> offset, ErrorKind kind,
                       Phrase what) {
    std::string message = what.english();
    return Error{std::move(file), offset, std::move(message), kind, std::move(what)};
}

// Either a value or an Error.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<T>(state_); }
    const T& value() const& { return std::get<T>(state_); }
    T&& value() && { return std::get<T>(std::move(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Error& error() const { return std::get<Error>(state_); }

private:
    std::variant<T, Error> state_;
};

// The result of an operation that yields nothing but may fail.
struct Done {};
using Status = Result<Done>;
inline Status success() {
    return Done{};
}

}  // namespace sortie
