#include "MessageBoxPrompt.h"
#include "TFrmKombrixMain.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    MessageBoxPrompt prompt;

    // The wizard comes first: it reads the settings and makes the work folder.
    TFrmKombrixMain wizard(QCoreApplication::applicationDirPath(), prompt);
    prompt.SetParentWindow(&wizard);

    // >>> The data module TDMKombrix is created here, exactly once, after the wizard form (it reads
    // >>> the server settings from wizard.Settings.File); the change dialog TDlgChange follows it.

    wizard.show();
    return app.exec();
}
