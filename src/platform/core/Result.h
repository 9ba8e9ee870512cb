/*
 * Holds either a value or an Error in one variant; the implicit constructors let a function return
 * either one directly.
 */
#pragma once

#include "platform/core/Error.h"

#include <utility>
#include <variant>

// A value or the error that stopped it from being made.
template <typename T> class [[nodiscard]] Result final {
public:
    Result(T value) : m_content(std::move(value)) {}
    Result(Error error) : m_content(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_content); }
    explicit operator bool() const { return ok(); }
    // value() and error() use std::get, which throws std::bad_variant_access when the other
    // alternative is held, so check ok() first.
    const T& value() const { return std::get<T>(m_content); }
    T& value() { return std::get<T>(m_content); }
    const Error& error() const { return std::get<Error>(m_content); }

private:
    std::variant<T, Error> m_content;
};
