// The folder the wizard works in when the command line names none.
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ProgramFolder, AGivenFolderOrAPracticeFolderBesideTheProgramOrTheUsersOwnFolder) {
    const QTemporaryDir practice, installed, home;
    QFile ini(QDir(practice.path()).filePath("Kombrix.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    qputenv("XDG_DATA_HOME", home.path().toUtf8());

    EXPECT_EQ(WizardProgramDir("/srv/kombrix", practice.path()), "/srv/kombrix");
    EXPECT_EQ(WizardProgramDir({}, practice.path()), practice.path());
    // An installed program's folder holds no settings and is not the user's to write into.
    const QString own = WizardProgramDir({}, installed.path());
    EXPECT_EQ(own, QDir(home.path()).filePath(QCoreApplication::applicationName()));
    EXPECT_TRUE(QDir(own).exists());
}

} // namespace
