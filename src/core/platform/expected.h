#pragma once
// A small value-or-error type for helpers that report expected failures as values.

#include <string>
#include <utility>
#include <variant>

namespace sq {

struct Failure
{
    int code = 0;        // an I/O error number, or 0
    std::string message; // what failed, for the details of a message
};

template <typename T> class Expected
{
public:
    Expected(T value) : m_value(std::move(value)) {}
    Expected(Failure failure) : m_value(std::move(failure)) {}

    [[nodiscard]] bool has_value() const noexcept { return m_value.index() == 0; }
    explicit operator bool() const noexcept { return has_value(); }
    [[nodiscard]] T& value() { return std::get<0>(m_value); }
    [[nodiscard]] const T& value() const { return std::get<0>(m_value); }
    [[nodiscard]] T& operator*() { return value(); }
    [[nodiscard]] const T& operator*() const { return value(); }
    [[nodiscard]] T* operator->() { return &value(); }
    [[nodiscard]] const Failure& error() const { return std::get<1>(m_value); }

private:
    std::variant<T, Failure> m_value;
};

template <> class Expected<void>
{
public:
    Expected() = default;
    Expected(Failure failure) : m_failure(std::move(failure)), m_ok(false) {}

    [[nodiscard]] bool has_value() const noexcept { return m_ok; }
    explicit operator bool() const noexcept { return m_ok; }
    [[nodiscard]] const Failure& error() const { return m_failure; }

private:
    Failure m_failure;
    bool m_ok = true;
};

} // namespace sq
