#pragma once

#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "TfrmPracuji.h"
#include "TfrmPracujiMemo.h"
#include "dbaccess/DMKombrix.h"
#include "platform/IniFile.h"

#include <QByteArray>

// A practice database at `path` with `rows` rows in a table of its own, T_JOB, whose names carry
// Czech letters; returns the path.
QString createDatabaseWithRows(const QString& path, int rows);
// The number of rows in T_JOB (checking that the text survived), -1 when the database has no T_JOB.
int rowsIn(const QString& path);


QByteArray fileBytes(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);
// A settings file with the given text, loaded.
IniFile settingsFile(const QString& path, const QByteArray& text);

// A data module showing its jobs in the real working windows, with scripted answers. The module is
// made last, so it is gone before its windows.
struct DataModuleWithWindows {
    explicit DataModuleWithWindows(const IniFile& settings = IniFile());

    ScriptedPrompt prompt;
    TfrmPracuji frmPracuji;
    TfrmPracujiMemo frmPracujiMemo;
    TDMKombrix dm;
};
