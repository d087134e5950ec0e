#pragma once

#include <QByteArrayView>
#include <QTextBlockFormat>
#include <QTextCharFormat>

class QTextDocument;

// The style set of the daily-record view, to which the documents refer by number: eight text styles
// ("Old Style", "Normal text", "Heading", "Subheading", "Keywords", "Jump 1", "Jump 2", "Red text") and
// three paragraph styles ("Paragraph Style", "Centered", "Right"). An unknown number gets style 0.
namespace StlDenniZaznam {

QTextCharFormat TextStyle(int styleNo);
QTextBlockFormat ParaStyle(int paraNo);

} // namespace StlDenniZaznam

// Fills the document with a daily record's text: a rich-text document when the text is one, otherwise each
// line as a paragraph in text and paragraph style 0, with "$@#" as a horizontal line. A damaged document
// shows what could be read of it; pictures that do not decode are left out.
void FillDenniZaznam(QTextDocument& document, QByteArrayView dekurs, qint32 dekursSize);
