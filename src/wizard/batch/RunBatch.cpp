#include "RunBatch.h"

#include "BatchPrompt.h"
#include "BatchRun.h"
#include "BatchWorkingWindows.h"
#include "ScriptedConflictResolver.h"
#include "TFrmKombrixMain.h"
#include "KombrixSettings.h"
#include "ProgramFolder.h"
#include "dbaccess/DMKombrix.h"
#include "platform/RunLock.h"

#include <QDir>
#include <QFileInfo>

namespace {

// What must hold before anything is read: a program folder with a readable "Kombrix.ini", and a folder
// for the report. Empty when it holds.
QString settingsProblem(const TCommandLine& options) {
    if (!QFileInfo(options.ProgramDir).isDir())
        return QStringLiteral("Složka programu %1 neexistuje.").arg(options.ProgramDir);
    const QFileInfo ini(QDir(options.ProgramDir).filePath(QStringLiteral("Kombrix.ini")));
    if (!ini.isFile() || !ini.isReadable())
        return QStringLiteral("Soubor nastavení %1 neexistuje nebo jej nelze přečíst.").arg(ini.filePath());
    if (const QString counter = KombrixSettings::WrongCounter(IniFile::load(ini.filePath())); !counter.isEmpty())
        return counter;
    if (!options.ReportFile.isEmpty() && !QFileInfo(QFileInfo(options.ReportFile).absolutePath()).isDir())
        return QStringLiteral("Složka pro zprávu %1 neexistuje.")
            .arg(QFileInfo(options.ReportFile).absolutePath());
    return {};
}

int wrongSettings(const TBatchLog& log, const QString& problem) {
    log.Line(QStringLiteral("Nastavení nelze použít: %1").arg(problem));
    return TBatchRun::WrongUsage;
}

} // namespace

int RunBatch(const TCommandLine& options, const TBatchLog& log) {
    if (const QString problem = settingsProblem(options); !problem.isEmpty())
        return wrongSettings(log, problem);
    // Two runs on one program folder would share its work folder and replace each other's databases.
    const TRunLock lock(ProgramLockFile(options.ProgramDir));
    if (!lock.Held()) {
        log.Line(QStringLiteral("Sehrávání dat skončilo chybou: %1").arg(lock.Problem()));
        return TBatchRun::Failure;
    }
    if (const QString notice = lock.TakeOverNotice(); !notice.isEmpty())
        log.Line(QStringLiteral("Upozornění: %1").arg(notice));
    TBatchPrompt prompt(log, options.ReplaceDevice);
    // As in the wizard: the form reads the settings, the data module comes after it.
    TFrmKombrixMain wizard(options.ProgramDir, prompt);
    TBatchWorkingWindow working(log);
    TBatchLogWindow jobLog(log);
    TDMKombrix dm(wizard.Settings.File, prompt);
    if (prompt.Failed())
        return wrongSettings(log, prompt.Failure());
    dm.SetWorkingWindows(&working, &jobLog);
    wizard.SetDataModule(dm);
    // Differing records are changed automatically and the unattended mode decides access rights, so
    // these answers are never asked for.
    ScriptedConflictResolver dialogs;
    wizard.SetMergeDialogs(dialogs, dialogs);
    wizard.show(); // restores the stored sources and groups, as the first show of the wizard does
    // A completion cut short is finished or undone before a new merge begins.
    if (!wizard.RecoverCompletion())
        return TBatchRun::Failure;

    wizard.ReportFile = options.ReportFile;
    TBatchRun run(wizard, prompt, log, options);
    const int status = run.Run();
    if (options.ReportFile.isEmpty())
        return status;
    // A run refused for its report's name, or one that failed before it looked, must not write the report
    // over the file it names.
    if (const QString clash = wizard.RunFiles().ClashOf(TFrmKombrixMain::ReportRole); !clash.isEmpty()) {
        log.Line(QStringLiteral("Upozornění: Zpráva o sehrání se nezapíše. %1").arg(clash));
        return status;
    }
    // The run has done what it did whether or not its report can be written: the status says that.
    QString error;
    if (!run.Report().Write(options.ReportFile, error))
        log.Line(QStringLiteral("Upozornění: %1").arg(error));
    return status;
}
