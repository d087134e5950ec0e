#include "MessageBoxPrompt.h"
#include "TFrmKombrixMain.h"
#include "TfrmPracuji.h"
#include "TfrmPracujiMemo.h"
#include "dbaccess/DMKombrix.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    MessageBoxPrompt prompt;

    // The wizard comes first: it reads the settings and makes the work folder.
    TFrmKombrixMain wizard(QCoreApplication::applicationDirPath(), prompt);
    prompt.SetParentWindow(&wizard);

    // The data module comes after the wizard form: it reads the server settings from its settings
    // file. Its working windows are made first, so that they outlive it.
    TfrmPracuji frmPracuji;
    TfrmPracujiMemo frmPracujiMemo;
    TDMKombrix dm(wizard.Settings.File, prompt);
    dm.SetWorkingWindows(&frmPracuji, &frmPracujiMemo);
    wizard.SetDataModule(dm);
    // >>> The change dialog TDlgChange follows the data module.

    wizard.show();
    return app.exec();
}
