// Feeds arbitrary bytes to the daily-record document reader and renders them as the viewer does.

#include "DenniZaznamDocument.h"
#include "RvfDocument.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    rvf::PlainText(rvf::Parse(bytes));
    // Rendered as a document when it starts like one, else as plain lines: both paths.
    static QTextDocument document;
    FillDenniZaznam(document, "-8 1 3\r\n" + bytes, qint32(size + 8));
    FillDenniZaznam(document, bytes, qint32(size));
    document.toPlainText();
    return 0;
}
