#pragma once

#include <QString>

// The reason of a libzip error code in Czech, for the messages the user reads; libzip's own texts are
// English.
QString ZipErrorText(int errorCode);
