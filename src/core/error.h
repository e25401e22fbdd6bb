#pragma once

#include <stdexcept>
#include <string_view>

#include "core/text.h"

namespace tavro {

/// Base of every error of ours. The message says what was wrong and where, and is built as by Format.
class Error : public std::runtime_error {
public:
    template <class... Args>
    explicit Error(FormatString<Args...> format, const Args&... args) : std::runtime_error(Format(format, args...)) {}
    explicit Error(std::string_view message) : std::runtime_error(std::string(message)) {}
};

/// A caller passed a value that the operation does not take.
class ArgumentError : public Error {
public:
    using Error::Error;
};

/// An index, key or enumeration value lies outside what exists.
class OutOfRangeError : public Error {
public:
    using Error::Error;
};

/// The operation is not possible in the object's present state.
class InvalidOperationError : public Error {
public:
    using Error::Error;
};

/// What came from a file, a peer or a script is malformed or incomplete.
class DataError : public Error {
public:
    using Error::Error;
};

/// What came from a file, a peer or a script is well formed, but would cost more than it may.
class LimitError : public DataError {
public:
    using DataError::DataError;
};

/// Raises `error` again, of its own class, with `where` before its message.
[[noreturn]] inline void RaiseWithin(std::string_view where, const DataError& error) {
    if (dynamic_cast<const LimitError*>(&error)) throw LimitError("{0}: {1}", where, error.what());
    throw DataError("{0}: {1}", where, error.what());
}

/// A file could not be read or written.
class IoError : public Error {
public:
    using Error::Error;
};

}  // namespace tavro
