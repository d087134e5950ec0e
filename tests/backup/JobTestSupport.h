#pragma once

#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "TfrmPracuji.h"
#include "TfrmPracujiMemo.h"
#include "dbaccess/DMKombrix.h"
#include "platform/IniFile.h"

#include <QByteArray>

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
