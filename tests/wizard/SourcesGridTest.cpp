// Editing the sources grid of page 0: the arrow keys, the file picker and the folder button.
#include "WizardFixture.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class SourcesGridTest : public WizardFixture {
protected:
    std::unique_ptr<ScriptedWizard> w;
    TSourcesGrid* grid = nullptr;

    void OpenActive() {
        w = Open();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        grid = w->SG_DataPaths;
        grid->setFocus();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(grid, key, modifiers);
    }
};

TEST_F(SourcesGridTest, FirstRunShowsOneEmptyRow) {
    OpenActive();
    EXPECT_EQ(grid->Rows(), (QList<SourceRow>{{"Počítač 2", ""}}));
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Identifikace stanice");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Cesta k datům");
    EXPECT_EQ(grid->rowHeight(0), 20);
}

TEST_F(SourcesGridTest, DownOnACompleteLastRowAddsTheNextComputer) {
    OpenActive();
    grid->SetRows({{"Počítač 2", "/data/pc2.fbk"}});
    grid->setCurrentCell(0, 1);
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->Rows(), (QList<SourceRow>{{"Počítač 2", "/data/pc2.fbk"}, {"Počítač 3", ""}}));
    EXPECT_EQ(grid->currentRow(), 1);

    // The new row has no path yet: Down does nothing more.
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_TRUE(prompt.FileRequests.empty());
}

TEST_F(SourcesGridTest, TypedTextCountsBeforeTheEditorCloses) {
    OpenActive();
    grid->setCurrentCell(0, 1);
    QTest::keyClicks(grid->focusWidget(), "/d/pc.fbk");
    EXPECT_EQ(grid->CellText(0, 1), "/d/pc.fbk");
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->rowCount(), 2);
}

TEST_F(SourcesGridTest, UpRemovesAnEmptyLastRow) {
    OpenActive();
    grid->SetRows({{"Počítač 2", "/data/pc2.fbk"}, {"Počítač 3", ""}});
    grid->setCurrentCell(0, 0);
    Key(Qt::Key_Up);
    EXPECT_EQ(grid->rowCount(), 1);
    Key(Qt::Key_Up);
    EXPECT_EQ(grid->rowCount(), 1);

    // The last row may go as well; with no row left the page has nothing to check.
    grid->SetCellText(0, 1, "");
    Key(Qt::Key_Up);
    EXPECT_EQ(grid->rowCount(), 0);
    w->TimerTimer();
    EXPECT_TRUE(w->Btn_Next->isEnabled());
}

TEST_F(SourcesGridTest, ShiftDownAndTheFolderButtonOpenTheFilePicker) {
    OpenActive();
    grid->SetRows({{"Počítač 2", "/data/pc2.fbk"}, {"Počítač 3", ""}});
    grid->setCurrentCell(1, 1);
    prompt.Files = {"/media/pc3.zip"};
    Key(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(prompt.FileRequests.size(), 1u);
    EXPECT_EQ(prompt.FileRequests[0].Filter, "Komprimované soubory (*.zip);;Záloha InterBase (*.gbk);;"
                                             "Záloha FireBird (*.fbk);;Všechny soubory (*.*)");
    EXPECT_EQ(prompt.FileRequests[0].InitialPath, "");
    EXPECT_EQ(grid->CellText(1, 1), "/media/pc3.zip");
    EXPECT_EQ(grid->rowCount(), 2);

    // The row's path is offered; a cancelled picker keeps it.
    grid->setCurrentCell(0, 0);
    QTest::mouseClick(w->Btn_Folder, Qt::LeftButton);
    ASSERT_EQ(prompt.FileRequests.size(), 2u);
    EXPECT_EQ(prompt.FileRequests[1].InitialPath, "/data/pc2.fbk");
    EXPECT_EQ(grid->CellText(0, 1), "/data/pc2.fbk");
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(SourcesGridTest, FolderButtonFollowsTheSelectedRowWhileTheGridHasTheFocus) {
    OpenActive();
    EXPECT_TRUE(w->Btn_Folder->isVisible());
    grid->SetRows({{"Počítač 2", "/a.fbk"}, {"Počítač 3", "/b.fbk"}});
    grid->setCurrentCell(0, 0);
    const int first = w->Btn_Folder->y();
    grid->setCurrentCell(1, 0);
    EXPECT_EQ(w->Btn_Folder->y(), first + grid->rowHeight(0));

    w->Btn_Storno->setFocus();
    EXPECT_FALSE(w->Btn_Folder->isVisible());
    grid->setFocus();
    EXPECT_TRUE(w->Btn_Folder->isVisible());
}

} // namespace
