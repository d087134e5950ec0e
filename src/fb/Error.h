#pragma once

#include <QString>
#include <stdexcept>

namespace fb {

// An error reported by the database engine or by this layer; what() is UTF-8 and carries the engine's
// own message.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// A value that cannot be converted to the type of the field or parameter it is assigned to.
class ConversionError : public Error {
public:
    using Error::Error;
};

} // namespace fb
