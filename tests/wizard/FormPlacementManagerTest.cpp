// The window-placement manager on a window of its own.
#include "FormPlacementManager.h"

#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class FormPlacementManagerTest : public ::testing::Test {
protected:
    QTemporaryDir configDir;
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir.path());
    }
};

TEST_F(FormPlacementManagerTest, DefaultPositionComesBeforeTheStoredPlacement) {
    QWidget form;
    form.resize(300, 200);
    auto* manager = new TFormPlacementManager(&form, RegistryStore("Tesmar", "Kalmor"), "Wizard");
    int restored = 0;
    manager->OnRestorePlacement = [&] { ++restored; };
    form.show();
    const QRect screen = form.screen()->geometry();
    EXPECT_EQ(form.pos(), QPoint((screen.width() - 300) / 2, (screen.height() - 200) / 2));
    form.hide();
    form.show();
    EXPECT_EQ(restored, 1);
}

TEST_F(FormPlacementManagerTest, ClosedWindowComesBackWhereItWasAndOnScreen) {
    {
        QWidget form;
        form.resize(300, 200);
        int saved = 0;
        auto* manager = new TFormPlacementManager(&form, RegistryStore("Tesmar", "Kalmor"), "Wizard");
        manager->OnSavePlacement = [&] { ++saved; };
        form.show();
        form.move(25, 35);
        form.close();
        EXPECT_EQ(saved, 1);
    }
    QWidget form;
    auto* manager = new TFormPlacementManager(&form, RegistryStore("Tesmar", "Kalmor"), "Wizard");
    manager->DefaultPosition = TFormPlacementManager::dpTopLeft;
    form.show();
    EXPECT_EQ(form.pos(), QPoint(25, 35));
    EXPECT_EQ(form.size(), QSize(300, 200));
}

TEST_F(FormPlacementManagerTest, PreventMoveTakesTheSizingBordersAway) {
    QWidget form;
    form.resize(300, 200);
    auto* manager = new TFormPlacementManager(&form, RegistryStore("Tesmar", "Kalmor"), "Wizard");
    manager->PreventMove = TFormPlacementManager::pmYes;
    form.show();
    EXPECT_EQ(form.minimumSize(), QSize(300, 200));
    EXPECT_EQ(form.maximumSize(), QSize(300, 200));
}

} // namespace
