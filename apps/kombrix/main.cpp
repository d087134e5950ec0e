#include "MessageBoxPrompt.h"
#include "SourceRows.h"
#include "SourcesGrid.h"
#include "TDlgChange.h"
#include "TFrmDialogPrava.h"
#include "TFrmKombrixMain.h"
#include "TfrmPracuji.h"
#include "TfrmPracujiMemo.h"
#include "dbaccess/DMKombrix.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption programDir(
        "program-dir", "Složka s Kombrix.ini a pracovní složkou MAINDATA (výchozí: složka programu).",
        "složka", QCoreApplication::applicationDirPath());
    const QCommandLineOption sources("sources", "Zdroje do tabulky první stránky: \"id|cesta;id|cesta\".",
                                     "zdroje");
    options.addOptions({programDir, sources});
    options.process(app);
    MessageBoxPrompt prompt;

    // The wizard comes first: it reads the settings and makes the work folder.
    TFrmKombrixMain wizard(options.value(programDir), prompt);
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
    // Given sources replace the stored ones, which the first show has just restored.
    if (options.isSet(sources))
        wizard.SG_DataPaths->SetRows(DecodeSourceRows(options.value(sources)));
    return app.exec();
}
