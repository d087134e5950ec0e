#pragma once

#include <QString>

class QFileDevice;

// Why a file could not be opened, read or written, in Czech: the system's own words are English and
// say little to the practice's staff.
enum class FileAccess { Read, Write };
QString FileErrorText(const QFileDevice& file, FileAccess access);

// The same for an error number of the system (errno), for the files the program opens itself.
QString SystemErrorText(int error);
