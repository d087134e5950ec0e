#include "MergeLogView.h"
#include "WizardFixture.h"
#include "mergefw/ImportLog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// The log as the merge writes it, in the current folder, which Detail... reads.
class MergeLogViewTest : public WizardFixture {
protected:
    QString previousFolder = QDir::currentPath();

    void SetUp() override {
        WizardFixture::SetUp();
        QDir::setCurrent(programDir.path());
        ImportLog log;
        log.changed("PARTNER", "Novák Jan, Brno");
        log.skipped("PARTNER", "Dvořák Petr");
        log.conversionError("PACIENT", "DATUM_NAROZENI", "Alík, 31.02.2020");
        log.saveError("DOKLAD", "Faktura 2026/17");
        log.initError("DENNI_ZAZNAM_ORTOPED");
        log.changed("VARIANTA", "Vakcína Nobivac");
        log.saved("PARTNER", "Černá Eva");
    }
    void TearDown() override { QDir::setCurrent(previousFolder); }

    static QStringList Records(const TMergeLogView& view) {
        QStringList records;
        for (const TMergeLogEntry& entry : view.ShownEntries())
            records << entry.Table + "/" + entry.Outcome + "/" + entry.Record;
        return records;
    }
};

TEST_F(MergeLogViewTest, DetailShowsTheLogInTheProgramsOwnWindowNarrowedByTableOutcomeAndText) {
    auto w = Open();
    w->BtnDetailClick();
    ASSERT_NE(w->LogView, nullptr);
    TMergeLogView& view = *w->LogView;
    EXPECT_TRUE(view.isVisible());
    EXPECT_TRUE(prompt.Errors.isEmpty()) << prompt.Errors.join('\n').toStdString();
    EXPECT_EQ(Records(view),
              QStringList({"PARTNER/Změněno/Novák Jan, Brno", "PARTNER/Přeskočeno/Dvořák Petr",
                           "PACIENT/Chyba konverze/Alík, 31.02.2020", "DOKLAD/Chyba uložení dat/Faktura 2026/17",
                           "DENNI_ZAZNAM_ORTOPED/Chyba inicializace/", "VARIANTA/Změněno/Vakcína Nobivac",
                           "PARTNER/Uloženo/Černá Eva"}));
    EXPECT_EQ(view.ShownEntries()[2].Field, "DATUM_NAROZENI");
    EXPECT_EQ(view.Lines->model()->index(2, 0).data().toString(), "PACIENT-DATUM_NAROZENI");
    EXPECT_EQ(view.L_Count->text(), "Zobrazeno 7 z 7 řádků protokolu");

    struct Case {
        QString table, outcome, text;
        QStringList shown;
    };
    const QString all = TMergeLogView::AllItems;
    const Case cases[] = {
        {"PARTNER", all, "",
         {"PARTNER/Změněno/Novák Jan, Brno", "PARTNER/Přeskočeno/Dvořák Petr", "PARTNER/Uloženo/Černá Eva"}},
        {all, "Uloženo", "", {"PARTNER/Uloženo/Černá Eva"}},
        {all, "Změněno", "", {"PARTNER/Změněno/Novák Jan, Brno", "VARIANTA/Změněno/Vakcína Nobivac"}},
        {"PARTNER", "Změněno", "", {"PARTNER/Změněno/Novák Jan, Brno"}},
        {"PACIENT", all, "", {"PACIENT/Chyba konverze/Alík, 31.02.2020"}},
        {all, all, "NOBIVAC", {"VARIANTA/Změněno/Vakcína Nobivac"}},
        {all, "Přeskočeno", "novák", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.table + "|" + c.outcome + "|" + c.text).toStdString());
        view.CB_Table->setCurrentText(c.table);
        view.CB_Outcome->setCurrentText(c.outcome);
        view.E_Search->setText(c.text);
        EXPECT_EQ(Records(view), c.shown);
    }
    QStringList tables;
    for (int i = 0; i < view.CB_Table->count(); ++i)
        tables << view.CB_Table->itemText(i);
    EXPECT_EQ(tables, QStringList({all, "PARTNER", "PACIENT", "DOKLAD", "DENNI_ZAZNAM_ORTOPED", "VARIANTA"}));
    EXPECT_TRUE(view.BtnEditor->isVisible());
}

TEST_F(MergeLogViewTest, AMissingLogIsReportedInCzech) {
    QFile::remove(QDir(programDir.path()).filePath("Import.txt"));
    auto w = Open();
    w->BtnDetailClick();
    EXPECT_EQ(prompt.Errors, QStringList{"Protokol sehrání " + QDir(programDir.path()).filePath("Import.txt") +
                                         " nelze přečíst."});
}

} // namespace
