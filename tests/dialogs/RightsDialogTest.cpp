#include "ModalDriver.h"
#include "ScriptedConflictResolver.h"
#include "ScriptedPrompt.h"
#include "TFrmDialogPrava.h"
#include "TFrmVyberId.h"
#include "TestDatabase.h"

#include "dbaccess/DMKombrix.h"
#include "platform/IniFile.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class RightsDialog : public ::testing::Test {
protected:
    RightsDialog() : dm(IniFile(), prompt) {}

    // The main database with its rights, for the choice of a main right.
    void openMain() {
        dm.OpenDstDatabase(createPracticeDatabase(dir.file("main.fdb")), kTestUser, kTestPassword);
        dm.ExecDstSQL("insert into PRISTUPOVA_PRAVA (ID_PRISTUPOVA_PRAVA, NAZEV) values (11, 'Sestra')");
        dm.ExecDstSQL("insert into PRISTUPOVA_PRAVA (ID_PRISTUPOVA_PRAVA, NAZEV) values (12, 'Lékař')");
    }

    // A dialog about the right "Lékař", shown as the merge shows it.
    std::unique_ptr<TFrmDialogPrava> show() {
        auto dialog = std::make_unique<TFrmDialogPrava>(dm);
        dialog->ShowMainRight("Lékař", "A", "N", "y", "hlavní");
        dialog->ShowSourceRight("Lékař", "n", "Y", "", "změněná");
        dialog->show();
        return dialog;
    }

    void choose(TFrmDialogPrava& dialog, int choice) { dialog.RadioGroupRozhodni->button(choice)->click(); }

    TestDir dir;
    ScriptedPrompt prompt;
    TDMKombrix dm;
};

TEST_F(RightsDialog, ShowsBothRightsWithTheirFlagsAndTheFourChoices) {
    auto dialog = show();
    EXPECT_EQ(dialog->windowTitle(), "Přístupová práva - rozhodnutí při shodě");
    EXPECT_EQ(dialog->Label1->text(),
              "    V hlavní databázi bylo nalzeno přístupové právo se shodným názvem, které bylo v se- "
              "hrávané databázi změněno. Je třeba rozhodnout, jakým způsobem má  sehrávání práv "
              "pokračovat.");
    const QLineEdit* main[] = {dialog->LENazev, dialog->LEAdmin, dialog->LEDatabaze, dialog->LENastav,
                               dialog->LEPozn};
    const QLineEdit* source[] = {dialog->LENazevS, dialog->LEAdminS, dialog->LEDatabazeS, dialog->LENastavS,
                                 dialog->LEPoznS};
    const QStringList mainTexts = {"Lékař", "ANO", "NE", "ANO", "hlavní"};
    const QStringList sourceTexts = {"Lékař", "NE", "ANO", "NE", "změněná"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(main[i]->text(), mainTexts[i]);
        EXPECT_EQ(source[i]->text(), sourceTexts[i]);
        EXPECT_FALSE(main[i]->isEnabled());
    }
    const QStringList choices = {"Přepsat (nahradit) právo v hlavní databázi sehrávaným právem",
                                 "Přidat právo do hlavní databáze s jiným jménem (nové)",
                                 "Přiřadit právo k jinému právu v hlavní databázi (převzetí jiných práv) ",
                                 "Ignorovat změny (objekty ze sehrávané databáze podědí práva z hlavní)"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dialog->RadioGroupRozhodni->button(i)->text(), choices[i]);
    EXPECT_EQ(dialog->RadioGroupRozhodni->checkedId(), 0);
    EXPECT_EQ(dialog->Decision, 0);
    EXPECT_EQ(dialog->ChosenId, -1);
}

TEST_F(RightsDialog, ALongNoteShowsItsStartAndTheWholeTextAsATooltip) {
    TFrmDialogPrava dialog(dm);
    const QString note = "Začátek poznámky: " + QString(300, QChar('x')) + " konec";
    dialog.ShowMainRight("Lékař", "A", "N", "y", note);
    dialog.ShowSourceRight("Lékař", "n", "Y", "", note);
    dialog.show();
    for (const QLineEdit* edit : {dialog.LEPozn, dialog.LEPoznS}) {
        EXPECT_EQ(edit->cursorPosition(), 0);
        EXPECT_EQ(edit->toolTip(), note);
    }
}

TEST(RightsFlags, AOrYInEitherCaseIsAno) {
    for (const char* yes : {"a", "A", "y", "Y"})
        EXPECT_EQ(TFrmDialogPrava::FlagText(yes), "ANO") << yes;
    for (const char* no : {"N", "n", "", "ANO", " A", "x"})
        EXPECT_EQ(TFrmDialogPrava::FlagText(no), "NE") << no;
}

TEST_F(RightsDialog, EachChoiceShowsItsButtonAndOnlyTheAddChoiceOpensTheName) {
    auto dialog = show();
    struct Expected {
        bool ok, pridej, vyber, name;
    };
    const Expected expected[] = {{true, false, false, false},
                                 {false, true, false, true},
                                 {false, false, true, false},
                                 {true, false, false, false}};
    for (int choice : {1, 2, 3, 0}) {
        choose(*dialog, choice);
        EXPECT_EQ(dialog->Decision, choice);
        const Expected& e = expected[choice];
        EXPECT_EQ(dialog->BtnOK->isVisible(), e.ok) << choice;
        EXPECT_EQ(dialog->BtnOK->isEnabled(), e.ok) << choice;
        EXPECT_EQ(dialog->BtnPridej->isVisible(), e.pridej) << choice;
        EXPECT_EQ(dialog->BtnPridej->isEnabled(), e.pridej) << choice;
        EXPECT_EQ(dialog->BtnVyber->isVisible(), e.vyber) << choice;
        EXPECT_EQ(dialog->BtnVyber->isEnabled(), e.vyber) << choice;
        EXPECT_EQ(dialog->LENazevS->isEnabled(), e.name) << choice;
    }
}

TEST_F(RightsDialog, AddingUnderTheSameNameIsRefusedAndTheDialogStaysOpen) {
    auto dialog = show();
    choose(*dialog, 1);
    QTest::mouseClick(dialog->BtnPridej, Qt::LeftButton);
    EXPECT_EQ(prompt.errors, QStringList{"Nelze přidat právo se stejným jménem!"});
    EXPECT_TRUE(dialog->isVisible());

    dialog->LENazevS->setText("Lékař 2");
    QTest::mouseClick(dialog->BtnPridej, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dm.RightsDecision, 1);
    EXPECT_EQ(dm.RightsChosenId, -1);
    EXPECT_EQ(dm.RightsNewName, "Lékař 2");
}

TEST_F(RightsDialog, MappingNeedsAChosenMainRight) {
    openMain();
    auto dialog = show();
    choose(*dialog, 2);

    // Going back from the selection chooses nothing.
    whenModal<TFrmVyberId>([](TFrmVyberId* selection) {
        EXPECT_EQ(selection->windowTitle(), "Přiřazení práva z hlavní databáze");
        EXPECT_EQ(selection->StaticTextInfo->text(), "Vyberte jaké právo se má dále používat místo: Lékař");
        EXPECT_EQ(selection->DBGridLines->rowCount(), 2);
        QTest::mouseClick(selection->ButtonCancel, Qt::LeftButton);
    });
    QTest::mouseClick(dialog->BtnVyber, Qt::LeftButton);
    EXPECT_EQ(prompt.errors, QStringList{"Nebylo vybráno žádné přístupové právo pro přiřazení!"});
    EXPECT_TRUE(dialog->isVisible());

    // A double click on a row chooses its identifier.
    whenModal<TFrmVyberId>([](TFrmVyberId* selection) {
        QTableWidget* grid = selection->DBGridLines;
        const int row = grid->item(0, 0)->text() == "11" ? 0 : 1;
        grid->setCurrentCell(row, 1);
        const QRect cell = grid->visualItemRect(grid->item(row, 1));
        // A double click is a click followed by a second press that the system reports as double.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    });
    QTest::mouseClick(dialog->BtnVyber, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dm.RightsDecision, 2);
    EXPECT_EQ(dm.RightsChosenId, 11);
    EXPECT_FALSE(dm.IBQueryDSearch.isOpen());
}

// Closed without a button, whatever choice it shows, nothing of the source right is taken over.
TEST_F(RightsDialog, TheCloseBoxIgnoresTheSourceRightsChanges) {
    dm.RightsChosenId = 99;
    auto dialog = show();
    choose(*dialog, 0);
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dm.RightsDecision, 3);
    EXPECT_EQ(dm.RightsChosenId, -1);
    EXPECT_EQ(dm.RightsNewName, "Lékař");
}

TEST_F(RightsDialog, SelectionWithoutRowsChoosesNothing) {
    openMain();
    dm.ExecDstSQL("delete from PRISTUPOVA_PRAVA");
    TFrmVyberId selection;
    dm.IBQueryDSearch.setSql("select * from PRISTUPOVA_PRAVA");
    selection.SetLines(dm.IBQueryDSearch);
    EXPECT_EQ(selection.windowTitle(), "Výběr");
    whenModal<TFrmVyberId>([](TFrmVyberId* shown) { QTest::mouseClick(shown->ButtonOK, Qt::LeftButton); });
    EXPECT_EQ(selection.exec(), QDialog::Accepted);
    EXPECT_EQ(selection.SelectedId, -1);
}

TEST_F(RightsDialog, TheDialogAnswersTheRightsDecisionOfTheMerge) {
    TRightsDialogResolver resolver;
    whenModal<TFrmDialogPrava>([](TFrmDialogPrava* shown) {
        EXPECT_EQ(shown->LENazev->text(), "Lékař");
        EXPECT_EQ(shown->LEAdminS->text(), "ANO");
        shown->RadioGroupRozhodni->button(1)->click();
        shown->LENazevS->setText("Lékař nový");
        QTest::mouseClick(shown->BtnPridej, Qt::LeftButton);
    });
    resolver.DecideRights(dm, {"Lékař", "N", "N", "N", ""}, {"Lékař", "A", "N", "N", ""});
    EXPECT_EQ(dm.RightsDecision, 1);
    EXPECT_EQ(dm.RightsNewName, "Lékař nový");

    // Without a window, the scripted answers decide; beyond them the dialog is closed without a choice.
    ScriptedConflictResolver scripted;
    scripted.rightsAnswers.enqueue({2, 11, QString()});
    const auto named = [](const QString& name) {
        TRightValues right;
        right.Name = name;
        return right;
    };
    scripted.DecideRights(dm, named("Lékař"), named("Lékař"));
    EXPECT_EQ(dm.RightsDecision, 2);
    EXPECT_EQ(dm.RightsChosenId, 11);
    scripted.DecideRights(dm, named("Sestra"), named("Sestra"));
    EXPECT_EQ(dm.RightsDecision, 3);
    EXPECT_EQ(dm.RightsChosenId, -1);
    EXPECT_EQ(dm.RightsNewName, "Sestra");
    EXPECT_EQ(scripted.rightsAsked.size(), 2);
}

} // namespace
