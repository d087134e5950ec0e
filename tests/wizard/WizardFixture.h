#pragma once

#include "ScriptedPrompt.h"
#include "ScriptedWizard.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A click on a check box's own square: a wide box takes no click beyond its caption.
inline void ClickBox(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// A program folder and a settings store of its own for every test.
class WizardFixture : public ::testing::Test {
protected:
    QTemporaryDir programDir;
    QTemporaryDir configDir;
    ScriptedPrompt prompt;

    void SetUp() override {
        ASSERT_TRUE(programDir.isValid() && configDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir.path());
    }

    std::unique_ptr<ScriptedWizard> Open() {
        auto wizard = std::make_unique<ScriptedWizard>(programDir.path(), prompt);
        wizard->show();
        return wizard;
    }

    // An existing file in the program folder.
    QString MakeFile(const QString& name) {
        const QString path = QDir(programDir.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        return path;
    }

    void WriteIni(const QByteArray& cp1250Text) {
        QFile file(QDir(programDir.path()).filePath("Kombrix.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cp1250Text);
    }

    QString Stored(const QString& organisation, const QString& application, const QString& key) const {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, organisation, application)
            .value(key)
            .toString();
    }
    void Store(const QString& organisation, const QString& application, const QString& key,
               const QString& value) const {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, organisation, application)
            .setValue(key, value);
    }
};
