#include "DenniZaznamDocument.h"
#include "RvfDocument.h"
#include "support/RvfSamples.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>

#include <gtest/gtest.h>

namespace {

using rvf::ItemKind;

TEST(RvfDocument, ReadsTextItemsWithTheirStylesParagraphsAndPictures) {
    const rvf::Document doc = rvf::Parse(rvf_samples::Document());
    EXPECT_TRUE(doc.complete);
    struct Expected {
        ItemKind kind;
        QString text;
        int style;
        int paraStyle;
        bool newParagraph;
        bool lineBreak;
    };
    const QList<Expected> expected = {
        {ItemKind::Text, "Prohlídka", 0, 0, true, false},
        {ItemKind::Text, "Nadpis", 2, 1, true, false},
        {ItemKind::Text, " kurzíva", 4, 1, false, false},
        {ItemKind::Tab, "\t", 0, 1, false, false},
        {ItemKind::Text, "řádek A", 0, 1, false, true},
        {ItemKind::Text, "řádek B", 0, 1, false, true},
        {ItemKind::Break, "", 0, 0, true, false},
        {ItemKind::Text, "Ωmega", 0, 0, true, false},
        {ItemKind::Text, "Über", 0, 0, true, false},
        {ItemKind::Picture, "obrázek", -3, 0, true, false},
        {ItemKind::Picture, "odkaz na snímek", -10, 0, false, false},
        {ItemKind::Picture, "poškozený", -3, 0, true, false},
        {ItemKind::Text, "Konec", 7, 0, true, false},
    };
    ASSERT_EQ(doc.items.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const rvf::Item& item = doc.items[i];
        EXPECT_EQ(item.kind, expected[i].kind) << i;
        EXPECT_EQ(item.text, expected[i].text) << i;
        EXPECT_EQ(item.style, expected[i].style) << i;
        EXPECT_EQ(item.paraStyle, expected[i].paraStyle) << i;
        EXPECT_EQ(item.newParagraph, expected[i].newParagraph) << i;
        EXPECT_EQ(item.lineBreak, expected[i].lineBreak) << i;
    }
    EXPECT_EQ(doc.items[9].imageData, rvf_samples::Png());
    EXPECT_EQ(doc.items[10].imageData, rvf_samples::Png(2, 2));
    EXPECT_EQ(doc.items[10].hint, "odkaz na snímek"); // a hot picture's hint is its own text
    EXPECT_TRUE(doc.items[9].hint.isEmpty());

    EXPECT_EQ(rvf::PlainText(doc), "Prohlídka\nNadpis kurzíva\t\nřádek A\nřádek B\nΩmega\nÜber\nKonec");
}

TEST(RvfDocument, NamesAreUtf8WhenTheVersionRecordSaysSoAndOldDocumentsHaveNoOptions) {
    const rvf::Document utf8 =
        rvf::Parse("-8 1 3 1\r\n-10 3 0 0 0 0\r\n" + QStringLiteral("snímek č. 1").toUtf8() + "\r\nTPNGObject\r\n00\r\n");
    ASSERT_EQ(utf8.items.size(), 1);
    EXPECT_EQ(utf8.items[0].hint, "snímek č. 1");

    const rvf::Document old = rvf::Parse(cp1250::encode(QStringLiteral("0 1 1 0 0\r\nstarý\r\n")));
    ASSERT_EQ(old.items.size(), 1);
    EXPECT_EQ(old.items[0].text, "starý");
    EXPECT_EQ(old.items[0].paraStyle, 1);
}

TEST(RvfDocument, ADamagedRecordEndsTheDocumentAndKeepsWhatWasRead) {
    const QByteArray start = cp1250::encode(QStringLiteral("-8 1 3\r\n0 1 0 0 0 0\r\npřed\r\n"));
    const QList<QByteArray> damaged = {
        "nonsense here\r\n0 1 0 0 0 0\r\npo\r\n",   // header that is not numbers
        "0 5 0 0 0 0\r\npo\r\n",                     // more lines than the data holds
        "0 -1 0 0 0 0\r\npo\r\n",                    // negative line count
        "0 1 0 0 0 0 \"open quote\r\npo\r\n",        // unterminated quoted tail
        "-3 3 0 0 2 0\r\na\r\nb\r\n\xff\xff\xff\x7f", // binary length past the end
        QByteArrayLiteral("0 2 0 8 0 0\r\np\0o\0"),  // Unicode lines without their ends
    };
    for (const QByteArray& tail : damaged) {
        const rvf::Document doc = rvf::Parse(start + tail);
        EXPECT_FALSE(doc.complete) << tail.constData();
        ASSERT_EQ(doc.items.size(), 1) << tail.constData();
        EXPECT_EQ(doc.items[0].text, "před");
    }
}

TEST(RvfDocument, EveryCutOfADocumentReadsWithoutCrashing) {
    const QByteArray doc = rvf_samples::Document();
    for (qsizetype size = 0; size <= doc.size(); ++size)
        rvf::Parse(doc.left(size));
    SUCCEED();
}

QList<QTextBlock> Blocks(const QTextDocument& document) {
    QList<QTextBlock> blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks.append(block);
    return blocks;
}

bool IsBreakLine(const QTextBlock& block) {
    return block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

TEST(DenniZaznamDocument, PlainTextLinesAreParagraphsInStyleZeroAndTheMarkIsALine) {
    QTextDocument document;
    FillDenniZaznam(document, cp1250::encode("Anamnéza\r\n$@#\r\nNález\rTerapie\n"), 30);
    const QList<QTextBlock> blocks = Blocks(document);
    ASSERT_EQ(blocks.size(), 4);
    EXPECT_EQ(blocks[0].text(), "Anamnéza");
    EXPECT_TRUE(IsBreakLine(blocks[1]));
    EXPECT_TRUE(blocks[1].text().isEmpty());
    EXPECT_EQ(blocks[2].text(), "Nález");
    EXPECT_EQ(blocks[3].text(), "Terapie");
    const QTextCharFormat style0 = StlDenniZaznam::TextStyle(0);
    for (const QTextBlock& block : {blocks[0], blocks[2], blocks[3]}) {
        EXPECT_FALSE(IsBreakLine(block));
        EXPECT_EQ(block.blockFormat().alignment(), Qt::AlignLeft);
        EXPECT_EQ(block.begin().fragment().charFormat().fontFamilies(), style0.fontFamilies());
        EXPECT_EQ(block.begin().fragment().charFormat().fontPointSize(), 8);
    }

    FillDenniZaznam(document, {}, 0);
    EXPECT_TRUE(document.isEmpty());
}

TEST(DenniZaznamDocument, ADocumentShowsItsTextStylesAndPicturesWithoutControls) {
    QTextDocument document;
    const QByteArray dekurs = rvf_samples::Document();
    FillDenniZaznam(document, dekurs, dekurs.size());
    const QList<QTextBlock> blocks = Blocks(document);
    QStringList texts;
    for (const QTextBlock& block : blocks)
        texts.append(block.text());
    const QString picture(QChar::ObjectReplacementCharacter);
    EXPECT_EQ(texts, QStringList({"Prohlídka", "Nadpis kurzíva\t" + QString(QChar::LineSeparator) + "řádek A" +
                                                   QChar::LineSeparator + "řádek B",
                                  "", "Ωmega", "Über", picture + picture, "", "Konec"}));
    EXPECT_FALSE(document.toPlainText().contains("FrmDekOftalmo"));
    EXPECT_TRUE(IsBreakLine(blocks[2]));
    EXPECT_EQ(blocks[1].blockFormat().alignment(), Qt::AlignHCenter);

    const QTextCharFormat heading = blocks[1].begin().fragment().charFormat();
    EXPECT_EQ(heading.foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(heading.fontWeight(), QFont::Bold);
    EXPECT_EQ(heading.fontFamilies().toStringList().value(0), "Arial");
    const QTextCharFormat red = blocks[7].begin().fragment().charFormat();
    EXPECT_EQ(red.foreground().color(), QColor(255, 0, 0));

    // The two pictures that decode are shown; only the hot picture has a hint, its own text.
    QTextBlock::iterator fragment = blocks[5].begin();
    const QTextImageFormat first = fragment.fragment().charFormat().toImageFormat();
    const QTextImageFormat second = (++fragment).fragment().charFormat().toImageFormat();
    EXPECT_TRUE(first.isValid());
    EXPECT_EQ(first.width(), 4);
    EXPECT_TRUE(first.toolTip().isEmpty());
    EXPECT_EQ(second.toolTip(), "odkaz na snímek");
    EXPECT_FALSE(document.resource(QTextDocument::ImageResource, QUrl(second.name())).isNull());

    // Only DekursSize bytes belong to the document.
    FillDenniZaznam(document, dekurs + "0 1 0 0 0 0\r\nnavíc\r\n", dekurs.size());
    EXPECT_FALSE(document.toPlainText().contains("navíc"));
}

} // namespace
