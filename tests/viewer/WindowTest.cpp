#include "FrmKalmorDataViewer.h"
#include "support/KxdWriter.h"
#include "support/RvfSamples.h"

#include <QAction>
#include <QDir>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class ScriptedDialogs : public TViewerDialogs {
public:
    void ShowError(const QString& text) override { errors.append(text); }
    QString InputBox(const QString&, const QString&, const QString& value) override {
        presets.append(value);
        return answers.isEmpty() ? value : answers.takeFirst();
    }
    QStringList errors;
    QStringList presets;
    QStringList answers;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = Folder("data");
        KxdWriter()
            .Header()
            .PA({{"PartnerNazev", "Zeman Petr"}, {"Titul", "Ing."}})
            .PC({{"PacientNazev", "Hrubý"}, {"Druh", "pes"}}, cp1250::encode("Pozor, kouše.\r\nOčkovat."))
            .DZ({{"Datum", "15.03.2006"}, {"Cas", "10:00"}, {"DiagnozaPopis", "kontrola"}},
                cp1250::encode("Anamnéza\r\n$@#\r\nNález"))
            .DH({{"Cas", "10:05"}, {"Teplota", "38.9"}, {"Tep", "96"}, {"Dech", "24"}, {"Tlak_Dya", "70"},
                 {"Tlak_Sys", "110"}, {"Hmotnost", "31.5"}})
            .DZ({{"Datum", "02.03.2006"}, {"Cas", "9:00:"}, {"DiagnozaPopis", "vyšetření"}},
                rvf_samples::Document())
            .VO({{"Datum", "01.04.2006"}, {"VariantaNazev", "Nobivac DHPPi"}, {"Typ", "V"}})
            .KO({{"Datum", "02.04.2006"}, {"Vysledek", "negativní"}})
            .LB({{"Datum", "03.04.2006"}, {"Kod", "ALT"}, {"Nazev", "ALT"}, {"Vysledek", "0.8"}})
            .PC({{"PacientNazev", "Chlupáč"}})
            .Save(data + "/a.kxd");
        KxdWriter().Header().PA({{"PartnerNazev", "Adámek Jan"}}).Save(data + "/b.kxd");
    }

    QString Folder(const QString& name) {
        const QString path = root.filePath(name);
        QDir().mkpath(path);
        return path;
    }

    std::unique_ptr<TFrmKalmorDataViewer> Window(const QString& programFolder, const QString& argument = {}) {
        auto window = std::make_unique<TFrmKalmorDataViewer>(programFolder, argument);
        window->SetDialogs(&dialogs);
        window->show();
        QCoreApplication::processEvents();
        return window;
    }

    static QStringList Texts(const QTreeWidgetItem* parent) {
        QStringList texts;
        for (int i = 0; i < parent->childCount(); ++i)
            texts.append(parent->child(i)->text(0));
        return texts;
    }

    static QStringList TopTexts(const QTreeWidget* tree) { return Texts(tree->invisibleRootItem()); }

    static QString Cell(const TFrmKalmorDataViewer& window, int row, int column = 1) {
        const QTableWidgetItem* item = window.Grid->item(row, column);
        return item ? item->text() : QString();
    }

    QTemporaryDir root;
    QString data;
    ScriptedDialogs dialogs;
};

TEST_F(WindowTest, TheTreeIsSortedByCaptionAndEachNodeShowsItsOwnData) {
    auto window = Window(data);
    window->LoadData(data);

    EXPECT_EQ(TopTexts(window->TreeView), QStringList({"Adámek Jan", "Zeman Petr"}));
    // The first node in display order is selected and shown.
    EXPECT_EQ(window->TreeView->currentItem()->text(0), "Adámek Jan");
    EXPECT_EQ(window->StatusText(), "Majitel");
    EXPECT_EQ(window->Grid->rowCount(), 11);
    EXPECT_EQ(Cell(*window, 0, 0), "Majitel");
    EXPECT_EQ(Cell(*window, 10, 0), "Třída");
    EXPECT_EQ(Cell(*window, 0).trimmed(), "Adámek Jan");

    QTreeWidgetItem* zeman = window->TreeView->topLevelItem(1);
    EXPECT_EQ(Texts(zeman), QStringList({"Hrubý", "Chlupáč"})); // "ch" comes after "h"
    QTreeWidgetItem* hruby = zeman->child(0);
    EXPECT_EQ(Texts(hruby), QStringList({"01.04.2006 Nobivac DHPPi", "02.03.2006 9:00 vyšetření",
                                          "02.04.2006 negativní", "03.04.2006 ALT", "15.03.2006 10:00 kontrola"}));
    window->TreeView->setCurrentItem(hruby->child(1));
    EXPECT_EQ(window->StatusText(), "Denní záznam");
    EXPECT_EQ(Cell(*window, 0), "02.03.2006");
    EXPECT_EQ(Cell(*window, 1), "9:00");
    window->TreeView->setCurrentItem(hruby->child(4));
    EXPECT_EQ(Cell(*window, 0), "15.03.2006");
    QTreeWidgetItem* values = hruby->child(4)->child(0);
    window->TreeView->setCurrentItem(values);
    EXPECT_EQ(window->StatusText(), "Tělesná hodnota");
    ASSERT_EQ(window->Grid->rowCount(), 7);
    EXPECT_EQ(Cell(*window, 4, 0), "Hmotnost");
    EXPECT_EQ(Cell(*window, 4), "31.5  ");
    EXPECT_EQ(Cell(*window, 6), "110 ");
    EXPECT_EQ(values->data(0, TFrmKalmorDataViewer::ImageIndexRole).toInt(), TFrmKalmorDataViewer::HodnotaImage);
}

TEST_F(WindowTest, EachKindOfNodeShowsItsRowsAndTheNoteOrTextBelow) {
    auto window = Window(data);
    window->LoadData(data);
    QTreeWidgetItem* hruby = window->TreeView->topLevelItem(1)->child(0);
    struct Case {
        QTreeWidgetItem* node;
        int rows;
        QString status;
        bool memo;
        bool text;
    };
    const Case cases[] = {
        {hruby, 16, "Pacient", true, false},
        {hruby->child(0), 3, "Vakcinace a odčervení", false, false},
        {hruby->child(4), 4, "Denní záznam", false, true},
        {hruby->child(2), 2, "Koprologie", false, false},
        {hruby->child(3), 4, "Laboratorní výsledek", false, false},
    };
    for (const Case& c : cases) {
        window->TreeView->setCurrentItem(c.node);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->Grid->rowCount(), c.rows) << c.status.toStdString();
        EXPECT_EQ(window->StatusText(), c.status);
        EXPECT_EQ(window->Memo->isVisible(), c.memo) << c.status.toStdString();
        EXPECT_EQ(window->DenniZaznam->isVisible(), c.text) << c.status.toStdString();
        const QWidget* below = c.memo ? static_cast<QWidget*>(window->Memo) : window->DenniZaznam;
        if (c.memo || c.text) {
            EXPECT_EQ(below->height(), window->RightPanel->height() - c.rows * 21 - 4);
        }
    }

    window->TreeView->setCurrentItem(hruby);
    EXPECT_EQ(window->Memo->toPlainText(), "Pozor, kouše.\nOčkovat.");
    EXPECT_EQ(Cell(*window, 14, 0), "Duležité");
    EXPECT_EQ(Cell(*window, 15, 0), "Poznámka");
    EXPECT_EQ(Cell(*window, 15), "");
    EXPECT_EQ(Cell(*window, 2).trimmed(), "pes");
    window->TreeView->setCurrentItem(hruby->child(3));
    EXPECT_EQ(Cell(*window, 2, 0), "Název");
    EXPECT_EQ(Cell(*window, 3).trimmed(), "0.8");
}

TEST_F(WindowTest, DailyRecordTextsShowTheBreakLineAndDocumentsWithoutControls) {
    auto window = Window(data);
    window->LoadData(data);
    QTreeWidgetItem* hruby = window->TreeView->topLevelItem(1)->child(0);

    window->TreeView->setCurrentItem(hruby->child(4)); // plain text with "$@#"
    const QTextDocument* text = window->DenniZaznam->document();
    ASSERT_EQ(text->blockCount(), 3);
    EXPECT_TRUE(text->findBlockByNumber(1).blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));
    EXPECT_EQ(text->toPlainText(), "Anamnéza\n\nNález");

    window->TreeView->setCurrentItem(hruby->child(1)); // "-8 1 3" document
    const QString shown = window->DenniZaznam->document()->toPlainText();
    EXPECT_TRUE(shown.startsWith("Prohlídka\nNadpis kurzíva"));
    EXPECT_TRUE(shown.contains("Konec"));
    EXPECT_FALSE(shown.contains("FrmDekOftalmo"));
    EXPECT_EQ(window->DenniZaznam->palette().color(QPalette::Base), QColor(236, 233, 216));
}

TEST_F(WindowTest, TheFileArgumentLoadsTheWholeFolder) {
    auto window = Window(Folder("program"), data + "/b.kxd");
    QTRY_COMPARE_WITH_TIMEOUT(window->TreeView->topLevelItemCount(), 2, 5000);
    EXPECT_EQ(window->Data().Files.size(), 2);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(WindowTest, LoadDataReadsTheProgramFolderAndAsksWhenItHoldsNoFiles) {
    const QString program = Folder("program");
    auto window = Window(program);
    EXPECT_EQ(window->TreeView->topLevelItemCount(), 0); // started without arguments: empty

    dialogs.answers = {data};
    window->ActNacistData->trigger();
    EXPECT_EQ(dialogs.presets, QStringList({program}));
    EXPECT_EQ(window->TreeView->topLevelItemCount(), 2);

    // Cancel keeps the model, and the tree is built again from it.
    window->ActNacistData->trigger();
    EXPECT_EQ(window->TreeView->topLevelItemCount(), 2);
    EXPECT_EQ(window->StatusText(), "Majitel");

    EXPECT_EQ(window->ActNacistData->text(), "Načíst &data");
    EXPECT_EQ(window->ActNacistData->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    EXPECT_FALSE(window->ActNastaveni->isEnabled());
    EXPECT_EQ(window->ActKonec->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
    window->ActKonec->trigger();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowTest, ALoadErrorIsShownAndTheTreeKeepsItsNodesAndTheirData) {
    auto window = Window(data);
    window->LoadData(data);
    const QString bad = Folder("bad");
    KxdWriter().Header().PA({{"PartnerNazev", "Nový"}}).Save(bad + "/1.kxd");
    KxdWriter().Header().Tag("ZZ").Save(bad + "/2.kxd");

    window->LoadData(bad);
    EXPECT_EQ(dialogs.errors, QStringList({"Neznámý blok 'ZZ'"}));
    EXPECT_EQ(window->Data().Partneri().Count(), 1); // the partly read new model
    EXPECT_EQ(TopTexts(window->TreeView), QStringList({"Adámek Jan", "Zeman Petr"}));
    window->TreeView->setCurrentItem(window->TreeView->topLevelItem(1)->child(0));
    EXPECT_EQ(Cell(*window, 0).trimmed(), "Hrubý");

    window->LoadData("");
    EXPECT_EQ(dialogs.errors.last(), "Není zadána cesta k datům.");
}

TEST_F(WindowTest, ColumnOneFollowsTheWindowWidth) {
    auto window = Window(data);
    window->resize(900, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Grid->columnWidth(0), 150);
    EXPECT_EQ(window->Grid->columnWidth(1),
              900 - 150 - window->Splitter->handleWidth() - window->TreeView->width());
    window->Splitter->setSizes({300, 600});
    emit window->Splitter->splitterMoved(300, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Grid->columnWidth(1),
              900 - 150 - window->Splitter->handleWidth() - window->TreeView->width());
}

} // namespace
