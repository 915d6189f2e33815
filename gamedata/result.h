#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace sortie {

// What kind of failure an Error is, so that callers decide on it rather than
// on the message text.
enum class ErrorKind {
    Io,       // the system refused a read or a write; message is its reason
    Missing,  // a file or folder that is needed is not there
    Damaged,  // a file is there but its bytes cannot be what they should be
    Refused,  // the input itself is not acceptable (a file name, a number)
};

// A failure reported as a value: which file, where in it (when a byte offset
// matters), what went wrong and its kind. Nothing in the core prints or throws.
struct Error {
    std::string file;
    std::optional<std::uint64_t> offset;
    std::string message;
    ErrorKind kind = ErrorKind::Io;

    // One line for a user: "<file>: <message>" with " (offset N)" when known.
    std::string describe() const {
        std::string text = file.empty() ? message : file + ": " + message;
        if (offset) {
            text += " (offset " + std::to_string(*offset) + ")";
        }
        return text;
    }
};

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
