#include "ModalDriver.h"
#include "ScriptedConflictResolver.h"
#include "TDlgChange.h"
#include "TestDatabase.h"

#include "fb/DataSet.h"
#include "fb/Error.h"
#include "fb/Script.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The main record: every kind of column the dialog treats on its own, the keep-text columns, and
// ZAPISU, which counts the times the record was written.
const char* const kTable = R"(
create table CIL (
    ID                     integer not null primary key,
    NAZEV                  varchar(50),
    CENA                   double precision,
    MNOZSTVI               numeric(15,4),
    DATUM                  date,
    ZMENENO                timestamp,
    POZNAMKA               blob sub_type 1,
    DATA                   blob sub_type 0,
    ST                     char(1),
    ID_VAKCINACE_ODCERVENI integer,
    PACIENT                integer,
    VAKCINACE              integer,
    ZAPISU                 integer
);
insert into CIL values (1, 'Rex', 10.5, 2.5, '2024-03-01', '2024-03-01 10:00:00.1000', 'pozn', x'0102',
                        NULL, 7, 8, 9, 0);
)";

const char* const kModify =
    "update CIL set NAZEV=:NAZEV, CENA=:CENA, MNOZSTVI=:MNOZSTVI, DATUM=:DATUM, ZMENENO=:ZMENENO, "
    "POZNAMKA=:POZNAMKA, DATA=:DATA, ST=:ST, ID_VAKCINACE_ODCERVENI=:ID_VAKCINACE_ODCERVENI, "
    "PACIENT=:PACIENT, "
    "VAKCINACE=:VAKCINACE, ZAPISU=ZAPISU+1 where ID=:ID";

// The source record as the stored main record, column by column, unless a test says otherwise.
const QVector<QPair<QString, QString>> kSameAsMain = {
    {"NAZEV", "'Rex'"},
    {"CENA", "cast(10.5 as double precision)"},
    {"MNOZSTVI", "cast(2.5 as numeric(15,4))"},
    {"DATUM", "date '2024-03-01'"},
    {"ZMENENO", "timestamp '2024-03-01 10:00:00.1000'"},
    {"POZNAMKA", "cast('pozn' as blob sub_type 1)"},
    {"DATA", "cast(x'0102' as blob sub_type 0)"},
    {"ST", "'Z'"},
    {"ID_VAKCINACE_ODCERVENI", "7"},
    {"PACIENT", "8"},
    {"VAKCINACE", "9"},
};

// The editor of the cell being edited; closed editors linger hidden until they are deleted.
QLineEdit* openEditor(QTableWidget* grid) {
    for (QLineEdit* editor : grid->findChildren<QLineEdit*>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

class RecordChange : public ::testing::Test {
protected:
    RecordChange() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.file("settings"));
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        connectTestDatabase(db, createPracticeDatabase(dir.file("main.fdb")));
        tr.start();
        fb::runScript(tr, QString::fromLatin1(kTable));
        target.setSelectSql(QStringLiteral("select * from CIL where ID = 1"));
        target.setModifySql(QString::fromLatin1(kModify));
        target.open();
    }
    ~RecordChange() override { QLocale::setDefault(QLocale::c()); }

    // Opens the source record with the main record's values but for `changes`.
    void source(const QVector<QPair<QString, QString>>& changes = {}) {
        QStringList columns;
        for (const auto& [name, value] : kSameAsMain) {
            QString expression = value;
            for (const auto& change : changes)
                if (change.first == name)
                    expression = change.second;
            columns << expression + QStringLiteral(" as ") + name;
        }
        src.setSql(QStringLiteral("select %1 from RDB$DATABASE").arg(columns.join(QStringLiteral(", "))));
        src.open();
    }

    QVariant stored(const QString& column) {
        fb::Query q(db, tr);
        q.setSql(QStringLiteral("select %1 from CIL where ID = 1").arg(column));
        q.open();
        return q.field(0);
    }

    static QString text(const TDlgChange& dialog, int row, int column) {
        return dialog.Grid->item(row, column)->text();
    }

    TestDir dir;
    fb::Database db;
    fb::Transaction tr{db};
    fb::Query src{db, tr};
    fb::DataSet target{db, tr};
};

TEST_F(RecordChange, GridListsTheColumnsAndAShownFloatIsWrittenAsShown) {
    source({{"NAZEV", "'Max'"}, {"CENA", "cast(12.3456 as double precision)"}});
    TDlgChange dialog;
    dialog.SetCaption(QStringLiteral("Rozdílné hodnoty záznamu. Tabulka - Zkouška"));
    // The grid ends at the first empty item.
    dialog.Fill(src, target, QStringLiteral("Název;NAZEV|Cena;CENA|Množství;MNOZSTVI||Datum;DATUM"));

    QTableWidget* grid = dialog.Grid;
    ASSERT_EQ(grid->rowCount(), 3);
    const QStringList expected[] = {{"Název", "NAZEV", "Rex", "Max"},
                                    {"Cena", "CENA", "10,50", "12,35"},
                                    {"Množství", "MNOZSTVI", "2,5000", "2,5000"}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(text(dialog, row, column), expected[row][column]) << row << "/" << column;
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Pole");
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "Původní hodnota");
    EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), "Změněná hodnota");
    EXPECT_TRUE(grid->isColumnHidden(TDlgChange::ColName));
    EXPECT_EQ(grid->columnWidth(0), 115);
    EXPECT_EQ(grid->columnWidth(2), 190);
    EXPECT_EQ(grid->columnWidth(3), 190);

    whenModal<TDlgChange>([](TDlgChange* shown) {
        EXPECT_EQ(shown->windowTitle(), "Rozdílné hodnoty záznamu. Tabulka - Zkouška");
        EXPECT_EQ(shown->Grid->currentColumn(), TDlgChange::ColChanged);
        // Only the changed values can be edited.
        shown->Grid->setCurrentCell(1, TDlgChange::ColOriginal);
        QTest::keyClick(shown->Grid, Qt::Key_F2);
        EXPECT_EQ(openEditor(shown->Grid), nullptr);
        shown->Grid->setCurrentCell(1, TDlgChange::ColChanged);
        QTest::keyClick(shown->Grid, Qt::Key_F2);
        ASSERT_NE(openEditor(shown->Grid), nullptr);
        QTest::keyClick(openEditor(shown->Grid), Qt::Key_Escape);
        QTest::mouseClick(shown->Btn_Finally, Qt::LeftButton);
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_TRUE(dialog.Apply(src, target, QStringLiteral("ID")));

    EXPECT_EQ(stored("CENA").toDouble(), 12.35);
    EXPECT_EQ(stored("NAZEV").toString(), "Max");
    EXPECT_EQ(stored("ZAPISU").toInt(), 1);
}

TEST_F(RecordChange, EditedTextsAreWrittenAndAnEmptiedCellMakesTheColumnNull) {
    source({{"NAZEV", "'Max'"}});
    TDlgChange dialog;
    dialog.Fill(src, target, QStringLiteral("Název;NAZEV|Množství;MNOZSTVI"));

    whenModal<TDlgChange>([](TDlgChange* shown) {
        const auto type = [&](int row, const QString& text, bool finish) {
            shown->Grid->setCurrentCell(row, TDlgChange::ColChanged);
            QTest::keyClick(shown->Grid, Qt::Key_F2);
            auto* editor = openEditor(shown->Grid);
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QTest::keyClick(editor, Qt::Key_Delete);
            QTest::keyClicks(editor, text);
            if (finish)
                QTest::keyClick(editor, Qt::Key_Return);
        };
        type(0, QString(), true);
        // Still being edited when the button is pressed through its mnemonic, which leaves the focus
        // in the editor.
        type(1, QStringLiteral("4,25"), false);
        shown->Btn_Finally->click();
    });
    ASSERT_TRUE(dialog.Execute());
    dialog.Apply(src, target, QStringLiteral("ID"));

    EXPECT_FALSE(stored("NAZEV").isValid());
    EXPECT_EQ(stored("MNOZSTVI").value<fb::Decimal>().toString(), "4.2500");
    EXPECT_EQ(stored("ZAPISU").toInt(), 1);
}

TEST_F(RecordChange, SkipAnswersFalse) {
    source({{"NAZEV", "'Max'"}});
    TDlgChange dialog;
    dialog.Fill(src, target, QStringLiteral("Název;NAZEV"));
    whenModal<TDlgChange>([](TDlgChange* shown) { QTest::mouseClick(shown->Btn_Storno, Qt::LeftButton); });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Btn_Storno->text(), "&Přeskočit");
    EXPECT_EQ(dialog.Btn_Finally->text(), "&Změnit");
    EXPECT_EQ(dialog.CB_NotShow->text(), "Pro tuto tabulku již &nezobrazovat");
}

TEST_F(RecordChange, KeepTextColumnsAndStAreNeverWritten) {
    source({{"NAZEV", "'Max'"},
            {"ST", "'Z'"},
            {"ID_VAKCINACE_ODCERVENI", "70"},
            {"PACIENT", "80"},
            {"VAKCINACE", "90"}}); // VAKCINACE is part of the keep text, so it is kept as well
    TDlgChange dialog;
    dialog.Fill(src, target, QStringLiteral("Pacient;PACIENT|Název;NAZEV"));
    dialog.Apply(src, target, QStringLiteral("ID_VAKCINACE_ODCERVENI,PACIENT"));

    EXPECT_EQ(stored("NAZEV").toString(), "Max");
    EXPECT_EQ(stored("ID_VAKCINACE_ODCERVENI").toInt(), 7);
    EXPECT_EQ(stored("PACIENT").toInt(), 8);
    EXPECT_EQ(stored("VAKCINACE").toInt(), 9);
    EXPECT_FALSE(stored("ST").isValid());
}

TEST_F(RecordChange, ARecordWithoutChangesIsNotPosted) {
    source(); // ST differs, but it is never written
    TDlgChange dialog;
    dialog.Fill(src, target, QStringLiteral("Název;NAZEV|Cena;CENA|Datum;DATUM|Poznámka;POZNAMKA"));
    dialog.Apply(src, target, QStringLiteral("ID"));
    EXPECT_EQ(stored("ZAPISU").toInt(), 0);
    EXPECT_FALSE(target.editing());
}

TEST_F(RecordChange, UnlistedColumnsTakeTheSourceValuesExactly) {
    source({{"NAZEV", "''"}, // an empty text makes the column Null
            {"ZMENENO", "timestamp '2024-03-01 10:00:05.1234'"},
            {"POZNAMKA", "cast('nová poznámka' as blob sub_type 1)"},
            {"DATA", "cast(x'00FF80' as blob sub_type 0)"}});
    TDlgChange dialog;
    dialog.Fill(src, target, QStringLiteral("Datum;DATUM"));
    dialog.Apply(src, target, QStringLiteral("ID"));

    EXPECT_FALSE(stored("NAZEV").isValid());
    EXPECT_EQ(stored("ZMENENO").toDateTime().time(), QTime(10, 0, 5, 123)); // to the last stored digit
    EXPECT_EQ(stored("POZNAMKA").toString(), "nová poznámka");
    EXPECT_EQ(stored("DATA").toByteArray(), QByteArray::fromHex("00FF80"));
    EXPECT_EQ(stored("ZAPISU").toInt(), 1);
}

TEST_F(RecordChange, AValueTheColumnCannotTakeRaisesAndLeavesTheRecord) {
    source({{"NAZEV", "'Max'"}});
    ScriptedConflictResolver answers;
    answers.changeAnswers.enqueue({true, {{"MNOZSTVI", "abc"}}});
    answers.Fill(src, target, QStringLiteral("Název;NAZEV|Množství;MNOZSTVI"));
    ASSERT_TRUE(answers.Execute());
    EXPECT_THROW(answers.Apply(src, target, QStringLiteral("ID")), fb::ConversionError);
    EXPECT_FALSE(target.editing());
    EXPECT_EQ(target.field(QStringLiteral("NAZEV")).toString(), "Rex");
    EXPECT_EQ(stored("ZAPISU").toInt(), 0);
}

TEST_F(RecordChange, ScriptedAnswersAreRecordedAndSkipWhenTheyRunOut) {
    source({{"NAZEV", "'Max'"}});
    ScriptedConflictResolver answers;
    answers.changeAnswers.enqueue({true, {{"NAZEV", "Azor"}}});
    answers.SetCaption(QStringLiteral("Rozdílné hodnoty záznamu. Tabulka - Zkouška"));
    answers.Fill(src, target, QStringLiteral("Název;NAZEV"));
    EXPECT_TRUE(answers.Execute());
    answers.Apply(src, target, QStringLiteral("ID"));
    EXPECT_EQ(stored("NAZEV").toString(), "Azor");
    EXPECT_FALSE(answers.Execute());
    ASSERT_EQ(answers.shownRows.size(), 2);
    EXPECT_EQ(answers.shownRows[0][0].changed, "Max");
    EXPECT_EQ(answers.shownCaptions[0], "Rozdílné hodnoty záznamu. Tabulka - Zkouška");
}

int redPixels(const QImage& image, const QRect& rect) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
    return count;
}

TEST_F(RecordChange, ADifferingValueIsDrawnRedUnlessItsCellIsSelected) {
    source({{"NAZEV", "'Max'"}});
    TDlgChange dialog;
    dialog.Fill(src, target, QStringLiteral("Název;NAZEV|Množství;MNOZSTVI"));
    dialog.show();
    QTableWidget* grid = dialog.Grid;
    const auto red = [grid](int row) {
        const QImage image = grid->viewport()->grab().toImage();
        return redPixels(image, grid->visualRect(grid->model()->index(row, TDlgChange::ColChanged)));
    };
    grid->setCurrentCell(1, TDlgChange::ColOriginal);
    EXPECT_GT(red(0), 0);
    EXPECT_EQ(red(1), 0);
    grid->setCurrentCell(0, TDlgChange::ColChanged);
    EXPECT_EQ(red(0), 0);
    dialog.hide();
}

TEST_F(RecordChange, PlacementIsKeptUnderRecordChangeAndTheWindowHasAMinimumSize) {
    {
        TDlgChange dialog;
        dialog.show();
        dialog.resize(100, 100);
        EXPECT_GE(dialog.width(), 526);
        EXPECT_GE(dialog.height(), 390);
        dialog.resize(700, 500);
        dialog.hide();
    }
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tesmar"),
                    QStringLiteral("Kalmor"));
    EXPECT_TRUE(store.fileName().startsWith(dir.path()));
    EXPECT_TRUE(store.childGroups().contains("RecordChange"));
    TDlgChange again;
    again.show();
    EXPECT_EQ(again.size(), QSize(700, 500));
}

} // namespace
