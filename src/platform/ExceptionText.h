#pragma once

#include <QString>

#include <exception>

// What a failure says to the user. Our own errors carry Czech UTF-8 text; a failure of the runtime
// itself (memory, an empty reason) is told in Czech too, never as a bare type name or an empty line.
QString ExceptionText(const std::exception& error);
