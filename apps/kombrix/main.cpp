#include "BatchLog.h"
#include "BatchRun.h"
#include "CommandLine.h"
#include "MessageBoxPrompt.h"
#include "ProgramFolder.h"
#include "RunBatch.h"
#include "SourceRows.h"
#include "SourcesGrid.h"
#include "TDlgChange.h"
#include "TFrmDialogPrava.h"
#include "TFrmKombrixMain.h"
#include "TfrmPracuji.h"
#include "TfrmPracujiMemo.h"
#include "dbaccess/DMKombrix.h"
#include "platform/RunLock.h"

#include <QApplication>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The program never reads its console. The embedded engine, restoring a backup that was cut short,
// asks there for the backup's next part and would wait for an answer for ever; reading the end of
// /dev/null, it gives the restore up as incomplete.
void closeConsoleInput() {
    const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nothing > STDIN_FILENO) {
        ::dup2(nothing, STDIN_FILENO);
        ::close(nothing);
    }
}

int runWizard(QApplication& app, const TCommandLine& options) {
    MessageBoxPrompt prompt;

    // The wizard comes first: it reads the settings and makes the work folder.
    const QString programDir = WizardProgramDir(options.ProgramDir, QCoreApplication::applicationDirPath());
    // Two runs on one program folder would share its work folder and replace each other's databases.
    const TRunLock lock(ProgramLockFile(programDir));
    if (!lock.Held()) {
        prompt.showError(lock.Problem());
        return 1;
    }
    TFrmKombrixMain wizard(programDir, prompt);
    prompt.SetParentWindow(&wizard);

    // The data module comes after the wizard form: it reads the server settings from its settings
    // file. Its working windows are made first, so that they outlive it.
    TfrmPracuji frmPracuji;
    TfrmPracujiMemo frmPracujiMemo;
    TDMKombrix dm(wizard.Settings.File, prompt);
    dm.SetWorkingWindows(&frmPracuji, &frmPracujiMemo);
    wizard.SetDataModule(dm);
    // The merge asks about differing records and access rights through these dialogs.
    TDlgChange changeDialog(&wizard);
    TRightsDialogResolver rightsDialog(&wizard);
    wizard.SetMergeDialogs(changeDialog, rightsDialog);

    wizard.show();
    if (const QString notice = lock.TakeOverNotice(); !notice.isEmpty())
        prompt.inform(notice);
    // A completion cut short is finished or undone before anything else can begin.
    if (!wizard.RecoverCompletion())
        return 1;
    // Given sources replace the stored ones, which the first show has just restored.
    if (options.Sources)
        wizard.SG_DataPaths->SetRows(DecodeSourceRows(*options.Sources));
    return app.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    closeConsoleInput();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Neither the help nor the merge without a window needs a display: Qt then draws into memory.
    if (TCommandLine::Parse(arguments).Mode == TCommandLine::TMode::Help) {
        std::fputs(TCommandLine::HelpText().toUtf8().constData(), stdout);
        return 0;
    }
    if (arguments.contains(QStringLiteral("--batch")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kombrix"));
    // Qt has taken its own options (-style, -platform…) out of the arguments by now.
    const TCommandLine options = TCommandLine::Parse(QCoreApplication::arguments().mid(1));
    const TBatchLog log;
    if (!options.Error.isEmpty()) {
        log.Line(options.Error);
        log.Line(QStringLiteral("Nápověda: kombrix --help"));
        return TBatchRun::WrongUsage;
    }
    if (options.Mode == TCommandLine::TMode::Batch)
        return RunBatch(options, log);
    return runWizard(app, options);
}
