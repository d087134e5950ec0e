#pragma once

#include "JobTestSupport.h"
#include "SourcePreparation.h"

#include <QList>
#include <gtest/gtest.h>
#include <optional>

// A transport archive at `path` (folders made as needed) holding the given items; an absent item is
// left out. The identification is written as Windows-1250 bytes.
void makeArchive(const QString& path, const std::optional<QString>& identification,
                 const std::optional<QByteArray>& backup);

// The bytes of a server backup of a database with `rows` rows in T_JOB.
QByteArray backupWithRows(int rows);

// A work folder, a main database "Data/Kalmor.gdb" with 7 rows on this computer, and a preparation
// wired to a data module with real windows; the Busy flag and the progress marks are recorded.
class PreparationTest : public ::testing::Test {
protected:
    PreparationTest();

    // A source file at `name` below the test folder, folders made as needed.
    QString sourceFile(const QString& name, const QByteArray& bytes);
    QString sourceArchive(const QString& name, const std::optional<QString>& identification, int rows);
    QString work(const QString& name) const { return workDir + '/' + name; }
    // The next Yes/No answers and file choices of the user.
    void answer(const QList<bool>& answers) {
        m.prompt.answers.clear();
        m.prompt.answers.append(answers);
    }
    void chooseFiles(const QStringList& files) {
        m.prompt.files.clear();
        m.prompt.files.append(files);
    }

    TestDir dir;
    const QString workDir;
    const QString dataDir;
    DataModuleWithWindows m;
    TSourcePreparation prep;
    QList<bool> busy;
    QList<int> levels;
};
