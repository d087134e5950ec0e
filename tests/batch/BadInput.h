#pragma once

// What the cases of bad input given to the built program are made of: a copy of the sample practice of
// their own, damaged archives, a run without root's way past file permissions, a small file system, and
// what tells that a message says its cause in Czech and that the user's files were left alone.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// A copy of the sample practice in `folder`: its settings name the copy's main database and backup
// folder, its sources the copy's files.
struct PracticeCopy {
    PracticeCopy(const QString& sampleFolder, const QString& sampleSources, const QString& folder);
    ~PracticeCopy();
    PracticeCopy(const PracticeCopy&) = delete;
    PracticeCopy& operator=(const PracticeCopy&) = delete;

    QString file(const QString& name) const;
    // The path of source i as the sources name it.
    QString source(int i) const;
    // Sets a value of the copy's Kombrix.ini, which must hold the key.
    void setSetting(const QString& key, const QString& value) const;
    // Runs the undo steps, newest first: what the case changed that is no file of the user's.
    void undo();

    QString folder;
    QString programDir;
    QString mainDatabase;
    QString sources;
    QString workingFolder; // where the run writes Import.txt, apart from the user's files
    QString report;        // the run's --report, empty for none
    QStringList arguments; // after --batch, --program-dir and --sources
    bool withoutFileRights = false;
    std::vector<std::function<void()>> undoSteps;
};

// The files of the user under `folder`, each by its bytes: all but the work folder MAINDATA and the main
// database, which is compared by what it holds, as the engine rewrites its header at every attachment.
QMap<QString, QByteArray> userFiles(const QString& folder, const QString& mainDatabase);
// Every row of every table of the database, sorted, as one fingerprint.
QByteArray databaseContents(const QString& path);

// The program and arguments that run `program` as a user whom file permissions hold, or empty when this
// machine cannot (why goes to `problem`). A user other than root runs as it is.
QStringList withoutFileRights(const QString& program, const QStringList& arguments, QString& problem);
// Mounts a file system of `kib` KiB on the existing `folder`; empty when done, otherwise why not. The
// undo step unmounts it.
QString mountSmallFileSystem(PracticeCopy& copy, const QString& folder, int kib);
// Changes the mode of `path`, and back at undo.
void changeMode(PracticeCopy& copy, const QString& path, unsigned mode);

// Marks every entry of a zip archive as written with `method` and with the general-purpose `flags` set:
// an archive encrypted (flag 1) or compressed in a way its reader may not know, with the same contents.
void markArchiveEntries(const QString& archive, quint16 flags, quint16 method);

// Whether a message says its cause in Czech: Czech words before any text of the engine's own, and no
// English text of the engine, the backup tool, libzip or the system alone, nor a bare number at its end.
bool saysInCzech(const QString& message);
