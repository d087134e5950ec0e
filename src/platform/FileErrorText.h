#pragma once

#include <QString>

class QFileDevice;

// Why a file could not be opened, read or written, in Czech: the system's own words are English and
// say little to the practice's staff.
enum class FileAccess { Read, Write };
QString FileErrorText(const QFileDevice& file, FileAccess access);
