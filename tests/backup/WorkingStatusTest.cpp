#include "JobTestSupport.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

TEST(WorkingStatus, ShowsTheStepWithItsProgressBarAndPutsEverythingBack) {
    DataModuleWithWindows m;
    TfrmPracuji& w = m.frmPracuji;
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.size(), QSize(199, 163));

    m.dm.ShowWorkingStatus("Rozzipování archivu..", "/data/pc2.zip");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.LabelInfo->text(), "Rozzipování archivu..");
    EXPECT_TRUE(w.StatusBarPracuji->isVisible());
    EXPECT_EQ(w.StatusBarPracuji->text(), "/data/pc2.zip");
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    m.dm.SetWorkingText("Kontrola identifikace...");
    EXPECT_EQ(w.StatusBarPracuji->text(), "Kontrola identifikace...");

    m.dm.BeginWorkingProgress(100);
    EXPECT_TRUE(w.ProgressBarPracuji->isVisible());
    EXPECT_EQ(w.ProgressBarPracuji->height(), 10);
    EXPECT_EQ(w.ProgressBarPracuji->maximum(), 100);
    EXPECT_EQ(w.ProgressBarPracuji->value(), 0);
    EXPECT_EQ(w.PanelStatus->height(), 30);
    EXPECT_EQ(w.LabelInfo->y(), 115);
    m.dm.SetWorkingProgress(42);
    EXPECT_EQ(w.ProgressBarPracuji->value(), 42);

    m.dm.EndWorkingProgress();
    EXPECT_FALSE(w.ProgressBarPracuji->isVisible());
    EXPECT_EQ(w.ProgressBarPracuji->value(), 0);
    EXPECT_EQ(w.PanelStatus->height(), 19);
    EXPECT_EQ(w.LabelInfo->y(), 125);

    m.dm.HideWorkingStatus();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.StatusBarPracuji->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
