#include "FrmKalmorDataViewer.h"
#include "KxdExport.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

int Export(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("Použití: kalmorviewer --export SLOŽKA\n", stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    return ExportKxdFolder(QString::fromLocal8Bit(argv[2]), stdout, stderr);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc >= 2 && std::strcmp(argv[1], "--export") == 0)
        return Export(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KalmorViewer"));
    QApplication::setApplicationDisplayName(QStringLiteral("Prohlížeč dat Kalmor 2006"));
    const QStringList arguments = QApplication::arguments();
    TFrmKalmorDataViewer window(QApplication::applicationDirPath(), arguments.value(1));
    window.show();
    return app.exec();
}
