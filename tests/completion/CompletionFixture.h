#pragma once

#include "JobTestSupport.h"
#include "TFrmKombrixMain.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A small practice ready for Dokončit: a main database with 7 rows in T_JOB, the source "pc2.fbk" (a
// server backup) and "pc3.zip" (a transport archive), each with 3 rows, all with local tables of their
// own (the station's name in NASTAVENI, journal rows of several ages, a queue row). The real wizard has
// prepared the sources and restored their working databases; the merge is stood in for by one row added
// to the working copy, so that the merged database has 8 rows.
class CompletionPractice {
public:
    // `settings` goes into the settings file before the fixture's own values, which it overrides
    // (Windows-1250 text, sections included). The practice is made in `folder`, or in a temporary folder
    // of its own. It is prepared with the two sources.
    explicit CompletionPractice(const QByteArray& settings = {}, const QString& folder = {});

    // Prepares the sources of `rows` ("id|path;id|path") as Další on the first page does, going back to
    // it first when needed, and stands in for their merge; false when Další did not get through.
    bool Prepare(const QString& rows);

    // Goes to page 4 as the last result page's Další does and presses Dokončit.
    void PressDokoncit();

    TestDir dir;
    const QString base;
    QTemporaryDir config;
    const QString programDir, workDir, dataDir, sourceDir, backupDir;
    const QString mainDatabase, pc2, pc3;
    std::unique_ptr<DataModuleWithWindows> m;
    std::unique_ptr<TFrmKombrixMain> wizard;

    // The files of the sources' folder with their bytes, to show that nothing of the user's changed.
    QMap<QString, QByteArray> SourceFolder() const;
    // Restores a server backup, or the backup inside a transport archive, and returns the database.
    QString Restored(const QString& backupOrArchive);

private:
    QString file(const QString& name) const { return base + '/' + name; }
};

// Restores into `folder` a server backup, or the backup inside a transport archive, and returns the
// database.
QString restoredCopy(TDMKombrix& dm, const QString& backupOrArchive, const QString& folder);
