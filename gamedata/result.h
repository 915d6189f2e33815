#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace sortie {

// A failure reported as a value: which file, where in it (when a byte offset
// matters) and what went wrong. Nothing in the core prints or throws.
struct Error {
    std::string file;
    std::optional<std::uint64_t> offset;
    std::string message;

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
