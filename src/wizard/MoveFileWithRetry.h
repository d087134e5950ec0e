#pragma once

#include <QString>

// Moves `from` to `to`, first removing a file `to`, repeating each attempt until it succeeds or `seconds`
// seconds have passed since the move began; pending window messages run between attempts. A failure is
// not reported: the caller looks at the files.
void MoveFileWithRetry(const QString& from, const QString& to, int seconds);

// The name a replaced file is kept under: its path with the extension replaced by ".old".
QString OldFileName(const QString& path);
