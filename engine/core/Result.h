#pragma once
#include <optional>
#include <string>
#include <utility>

namespace engine {

// A value or a failure text. Expected failures (a parse, a missing key, a request) travel as values,
// never as exceptions through the system's code.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result Failure(std::string error) { return Result(std::nullopt, std::move(error)); }

    explicit operator bool() const { return value_.has_value(); }
    bool Ok() const { return value_.has_value(); }

    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T value_or(T fallback) const { return value_ ? *value_ : std::move(fallback); }

    const std::string& error() const { return error_; }

private:
    Result(std::nullopt_t, std::string error) : error_(std::move(error)) {}
    std::optional<T> value_;
    std::string error_;
};

// Failure without a value: `return Fail("why");` converts to any Result<T>.
struct Fail {
    std::string error;
    explicit Fail(std::string why) : error(std::move(why)) {}
    template <class T>
    operator Result<T>() const { return Result<T>::Failure(error); }
};

} // namespace engine
