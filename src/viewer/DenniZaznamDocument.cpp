#include "DenniZaznamDocument.h"

#include "RvfDocument.h"
#include "platform/CodePage.h"

#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextLength>
#include <QUrl>
#include <QtEndian>

#include <cstring>

namespace StlDenniZaznam {
namespace {

QTextCharFormat Font(const QStringList& families, qreal pointSize) {
    QTextCharFormat format;
    format.setFontFamilies(families);
    format.setFontPointSize(pointSize);
    return format;
}

QTextCharFormat Arial(bool bold, const QColor& colour) {
    QTextCharFormat format = Font({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                   QStringLiteral("DejaVu Sans")},
                                  10);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setForeground(colour);
    return format;
}

QTextCharFormat Jump(int styleNo) {
    QTextCharFormat format = Arial(false, QColor(0, 128, 0));
    format.setFontUnderline(true);
    format.setAnchor(true);
    format.setAnchorHref(QStringLiteral("#jump%1").arg(styleNo));
    return format;
}

} // namespace

QTextCharFormat TextStyle(int styleNo) {
    switch (styleNo) {
    case 1:
        return Arial(true, Qt::black);
    case 2:
        return Arial(true, QColor(0, 0, 255));
    case 3:
        return Arial(true, QColor(0, 0, 128));
    case 4: {
        QTextCharFormat format = Arial(false, QColor(128, 0, 0));
        format.setFontItalic(true);
        return format;
    }
    case 5:
    case 6:
        return Jump(styleNo);
    case 7:
        return Arial(true, QColor(255, 0, 0));
    default: {
        QTextCharFormat format = Font({QStringLiteral("Fixedsys"), QStringLiteral("DejaVu Sans Mono")}, 8);
        format.setFontFixedPitch(true);
        format.setForeground(Qt::black);
        return format;
    }
    }
}

QTextBlockFormat ParaStyle(int paraNo) {
    QTextBlockFormat format;
    format.setAlignment(paraNo == 1 ? Qt::AlignHCenter : paraNo == 2 ? Qt::AlignRight : Qt::AlignLeft);
    return format;
}

} // namespace StlDenniZaznam

namespace {

QTextBlockFormat BreakLine() {
    QTextBlockFormat format;
    format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                       QTextLength(QTextLength::PercentageLength, 100));
    return format;
}

// Picture data as stored, or after a 4-byte length prefix that some image classes write.
QImage Image(const QByteArray& data) {
    QImage image;
    if (image.loadFromData(data) || data.size() <= 4)
        return image;
    quint32 length = 0;
    std::memcpy(&length, data.constData(), 4);
    if (qFromLittleEndian(length) == quint32(data.size() - 4))
        image.loadFromData(data.mid(4));
    return image;
}

// Appends paragraphs to a document; its first paragraph is the document's own empty one.
class Writer {
public:
    explicit Writer(QTextDocument& document) : document_(document), cursor_(&document) {}

    void Paragraph(const QTextBlockFormat& format) {
        if (first_)
            cursor_.setBlockFormat(format);
        else
            cursor_.insertBlock(format, StlDenniZaznam::TextStyle(0));
        first_ = false;
    }

    void Text(const QString& text, int styleNo) { cursor_.insertText(text, StlDenniZaznam::TextStyle(styleNo)); }

    void Picture(const rvf::Item& item) {
        const QImage image = Image(item.imageData);
        if (image.isNull())
            return;
        const QUrl name(QStringLiteral("rvf-image:%1").arg(++pictures_));
        document_.addResource(QTextDocument::ImageResource, name, image);
        QTextImageFormat format;
        format.setName(name.toString());
        format.setWidth(image.width());
        format.setHeight(image.height());
        if (!item.hint.isEmpty())
            format.setToolTip(item.hint);
        cursor_.insertImage(format);
    }

    void Document(const rvf::Document& document) {
        for (const rvf::Item& item : document.items) {
            if (item.newParagraph)
                Paragraph(item.kind == rvf::ItemKind::Break ? BreakLine() : StlDenniZaznam::ParaStyle(item.paraStyle));
            else if (item.lineBreak)
                cursor_.insertText(QString(QChar::LineSeparator));
            switch (item.kind) {
            case rvf::ItemKind::Text:
            case rvf::ItemKind::Tab:
                Text(item.text, item.style);
                break;
            case rvf::ItemKind::Picture:
                Picture(item);
                break;
            case rvf::ItemKind::Break:
                break;
            }
        }
    }

private:
    QTextDocument& document_;
    QTextCursor cursor_;
    bool first_ = true;
    int pictures_ = 0;
};

// Lines of a plain text: it ends at a zero byte; CR LF, CR and LF end lines, and a last line break adds no
// empty line.
QStringList PlainLines(QByteArrayView text) {
    const qsizetype zero = text.indexOf('\0');
    const QString decoded = cp1250::decode(text.data(), zero < 0 ? text.size() : zero);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        if (decoded[i] != u'\r' && decoded[i] != u'\n')
            continue;
        lines.append(decoded.mid(start, i - start));
        if (decoded[i] == u'\r' && i + 1 < decoded.size() && decoded[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < decoded.size())
        lines.append(decoded.mid(start));
    return lines;
}

} // namespace

void FillDenniZaznam(QTextDocument& document, QByteArrayView dekurs, qint32 dekursSize) {
    document.clear();
    Writer writer(document);
    if (rvf::IsDocument(dekurs)) {
        writer.Document(rvf::Parse(dekurs.first(qBound(0, dekursSize, int(dekurs.size())))));
        return;
    }
    for (const QString& line : PlainLines(dekurs)) {
        if (line == QStringLiteral("$@#")) {
            writer.Paragraph(BreakLine());
            continue;
        }
        writer.Paragraph(StlDenniZaznam::ParaStyle(0));
        writer.Text(line, 0);
    }
}
