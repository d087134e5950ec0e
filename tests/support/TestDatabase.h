#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary folder for one test, removed afterwards.
class TestDir {
public:
    TestDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// The embedded engine's account; the engine does not check the password.
inline constexpr const char* kTestUser = "SYSDBA";
inline constexpr const char* kTestPassword = "masterkey";

// Creates a fresh practice database from the schema at `path` and returns the path. The schema is
// built once into a template shared by the test processes, then copied, which keeps tests fast.
QString createPracticeDatabase(const QString& path);

// The parameter list of a connection with the test account.
QStringList testParams();

namespace fb {
class Database;
}
// Connects `db` to the database at `path` with the test account.
void connectTestDatabase(fb::Database& db, const QString& path);
// Creates a new, empty database at `path` with the test account and stays connected to it.
void createTestDatabase(fb::Database& db, const QString& path);

// A practice database at `path` with `rows` rows in a table of its own, T_JOB, whose names carry
// Czech letters; returns the path. Backups, restores and copies are checked by these rows.
QString createDatabaseWithRows(const QString& path, int rows);
// Runs one statement on the database at `path` in a transaction of its own, committed.
void executeSql(const QString& path, const QString& sql);
// Every row of a select on the database at `path`, its columns as texts joined by "|".
QStringList rowsOf(const QString& path, const QString& sql);
// The tables of the database at `path` that hold rows marked as changed (ST set), each as "TABLE: count".
QStringList markedRows(const QString& path);
// Whether the engine waits for the disk on every page it writes to the database at `path`.
bool forcedWritesOf(const QString& path);
// The number of rows in T_JOB (checking that the text survived), -1 when the database has no T_JOB.
int rowsIn(const QString& path);
