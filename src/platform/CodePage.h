#pragma once

#include <QByteArray>
#include <QString>

// Windows-1250 is the code page of the practice database, its archives and exchange files. Inside the
// program all text is Unicode; these convert at the boundaries. Bytes the code page leaves undefined map
// to the C1 code point of the same value, so any byte string survives a round trip unchanged; characters
// outside the code page become '?'.
namespace cp1250 {

QString decode(const char* data, qsizetype size);
inline QString decode(const QByteArray& bytes) { return decode(bytes.constData(), bytes.size()); }
QByteArray encode(const QString& text);

} // namespace cp1250
