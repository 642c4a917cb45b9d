#pragma once
// The failures the game's operations raise. Nothing in the game catches them: a failing
// callback is abandoned and the game goes on, so each carries enough text to find the cause.

#include <stdexcept>
#include <string>

namespace pixling {

// An argument that is wrong in itself; names the parameter it came in.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(std::string paramName, const std::string& message)
        : std::invalid_argument(message + " (parameter '" + paramName + "')"),
          paramName_(std::move(paramName)) {}

    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

// A required argument was not given (a null text, a missing record).
class ArgumentMissingError : public ArgumentError {
public:
    explicit ArgumentMissingError(std::string paramName,
                                  const std::string& message = "Value cannot be null")
        : ArgumentError(std::move(paramName), message) {}
};

// An argument outside the values the operation accepts.
class ArgumentOutOfRangeError : public ArgumentError {
public:
    ArgumentOutOfRangeError(std::string paramName, const std::string& message)
        : ArgumentError(std::move(paramName), message) {}
};

// A result that does not fit the type asked for.
class OverflowError : public std::overflow_error {
public:
    explicit OverflowError(const std::string& message) : std::overflow_error(message) {}
};

// Division or remainder by zero.
class DivideByZeroError : public std::domain_error {
public:
    DivideByZeroError() : std::domain_error("Attempted to divide by zero") {}
};

// Stored or loaded data that does not have the expected shape; the message names the field.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace pixling
