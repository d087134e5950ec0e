#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// A tolerant reader of the rich-text documents that daily-record texts may hold: the text items with their
// text and paragraph styles, paragraph and line breaks, break lines, tabs and pictures. Everything else
// (controls, checkpoints, style tables, tables, bullets) is skipped. A record whose header cannot be read
// or whose data runs past the end ends the document; what was read before it stays.
namespace rvf {

enum class ItemKind { Text, Tab, Break, Picture };

struct Item {
    ItemKind kind = ItemKind::Text;
    int style = 0;              // text style; 0 for the paragraph's default
    int paraStyle = 0;          // paragraph style of the paragraph this item starts
    bool newParagraph = false;  // the item starts a paragraph
    bool lineBreak = false;     // the item starts a new line inside its paragraph
    QString text;               // a text item's text; a picture's name
    QString hint;               // a hot picture's hint: its own name
    QByteArray imageData;       // a picture's image bytes as stored
};

struct Document {
    QList<Item> items;
    bool complete = true; // false when a damaged record ended the reading early
};

// Whether a daily-record text is such a document: its first line begins with the version record.
bool IsDocument(QByteArrayView text);

Document Parse(QByteArrayView bytes);

// The text of the document's text and tab items: paragraphs and line breaks become '\n'; paragraphs with
// no text item (a lone picture or break line) leave no line.
QString PlainText(const Document& document);

} // namespace rvf
