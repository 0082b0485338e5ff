#pragma once
// A small value-or-error type for helpers that report expected failures as values.

#include <string>
#include <utility>
#include <variant>

namespace sq {

// Why something failed, as the message that reports it needs it.
struct Failure
{
    Failure() = default;
    Failure(int error, std::string details, int catalogueCode = 4, std::string messageText = {})
        : code(error), message(std::move(details)), messageCode(catalogueCode), text(std::move(messageText))
    {
    }

    int code = 0;        // the system error number, or 0
    std::string message; // what failed, in words and with its file: the details of the message
    int messageCode = 4; // the catalogue code of that message (4: a file procedure failed)
    std::string text;    // the text the message fills in; empty: the system error number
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
    [[nodiscard]] const T* operator->() const { return &value(); }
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
