#pragma once

#include "platform/CodePage.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QtEndian>

// Rich-text documents of daily records as the practice system stores them, for tests and fuzz corpora.
namespace rvf_samples {

inline QByteArray Png(int width = 4, int height = 3) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QByteArray BinaryLine(const QByteArray& data) {
    QByteArray line(4, '\0');
    qToLittleEndian<quint32>(quint32(data.size()), line.data());
    return line + data;
}

inline QByteArray Utf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// A document with every kind of item the viewer knows and some it skips.
inline QByteArray Document() {
    QByteArray doc = cp1250::encode(QStringLiteral(
        "-8 1 3\r\n"
        "0 1 0 0 0 0\r\nProhlídka\r\n"
        "2 1 1 0 0 0\r\nNadpis\r\n"
        "4 1 -1 0 0 0 \"nápověda \"\"x\"\"\"\r\n kurzíva\r\n"
        "-12 0 -1 0 0 0\r\n"
        "2147483647 2 2 4 0 0\r\nřádek A\r\nřádek B\r\n"
        "-5 4 0 0 0 0\r\nFrmDekOftalmo\r\nTFrmDekOftalmo\r\nLeft=0\r\n0A0B\r\n"
        "-1 0 0 0 0 0 0 1 1\r\n"));
    doc += "-9 1 0 0 2 0\r\n" + BinaryLine(QByteArray("\r\n") + QByteArray(1, '\0') + "\xff style table");
    doc += "0 1 0 8 3 0\r\n" + Utf16(QStringLiteral("Ωmega")).toHex() + "\r\n";
    doc += "0 1 0 8 0 0\r\n" + Utf16(QStringLiteral("Über")) + "\x29\x20";
    doc += cp1250::encode(QStringLiteral("-3 4 0 0 2 0\r\nobrázek\r\nTPNGObject\r\nTransparent=0\r\n")) +
           BinaryLine(Png());
    doc += cp1250::encode(QStringLiteral("-10 3 -1 0 0 0\r\nodkaz na snímek\r\nTPNGObject\r\n")) +
           Png(2, 2).toHex() + "\r\n";
    doc += cp1250::encode(QStringLiteral("-3 3 0 0 0 0\r\npoškozený\r\nTBitmap\r\n00112233\r\n"));
    doc += "7 1 0 0 0 0\r\nKonec\r\n";
    return doc;
}

} // namespace rvf_samples
