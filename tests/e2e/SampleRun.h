#pragma once

#include "JobTestSupport.h"
#include "SampleBuilder.h"
#include "ScriptedConflictResolver.h"
#include "TFrmKombrixMain.h"

#include <QTemporaryDir>

// A sample practice as the main job makes it, in a temporary folder with a settings store of its own,
// and the real wizard on its settings with the sources of its grid filled in. The merge writes its log
// into the test's folder, which is the current folder while the run lives.
class SampleRun {
public:
    explicit SampleRun(const QDate& today = QDate::currentDate());
    ~SampleRun();

    // The text of a file written in UTF-8.
    static QString ReadUtf8(const QString& path);

    // The user's settings store, in a folder of the run's own.
    struct SettingsStore {
        SettingsStore();
        QTemporaryDir folder;
    } config;
    TestDir dir;
    sample::Options options;
    const sample::Sample practice;
    const QString previousFolder;
    DataModuleWithWindows m;
    ScriptedConflictResolver resolver;
    TFrmKombrixMain wizard;
};
