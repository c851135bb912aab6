#pragma once

#include <QString>
#include <stdexcept>

namespace insa::data {

// Errors of the client side, one class per kind so that the error dialog can name the kind.

// A text that does not convert to a number or a date.
class ConvertError : public std::runtime_error
{
public:
    explicit ConvertError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// A division by zero in a computation of a screen.
class DivideByZero : public std::domain_error
{
public:
    DivideByZero()
        : std::domain_error("Division by zero")
    {
    }
};

// Misuse of a dataset: a missing field, a write outside edit or insert state, a closed dataset.
class DataSetError : public std::runtime_error
{
public:
    explicit DataSetError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

} // namespace insa::data
