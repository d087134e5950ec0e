#include "PreparationFixture.h"

#include "platform/CodePage.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <stdexcept>
#include <zip.h>

void makeArchive(const QString& path, const std::optional<QString>& identification,
                 const std::optional<QByteArray>& backup) {
    QDir().mkpath(QFileInfo(path).path());
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create a test archive");
    const QByteArray id = identification ? cp1250::encode(*identification) : QByteArray();
    const auto add = [archive](const char* name, const QByteArray& bytes) {
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), bytes.size(), 0);
        if (!source || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) < 0)
            throw std::runtime_error("cannot add to a test archive");
    };
    if (identification)
        add("Identifikace.txt", id);
    if (backup)
        add("Kalmor.cb0", *backup);
    if (zip_close(archive) < 0)
        throw std::runtime_error("cannot write a test archive");
}

QByteArray backupWithRows(int rows) {
    static QHash<int, QByteArray> made;
    if (!made.contains(rows)) {
        TestDir dir;
        DataModuleWithWindows m;
        m.dm.BackupDatabase(createDatabaseWithRows(dir.file("zdroj.fdb"), rows), dir.file("zdroj.fbk"),
                            TDMKombrix::ThisComputer, "Záloha", TDMKombrix::ShowSilent);
        made.insert(rows, fileBytes(dir.file("zdroj.fbk")));
    }
    return made.value(rows);
}

PreparationTest::PreparationTest()
    : workDir(dir.file("MAINDATA")), dataDir(dir.file("Data")), prep(m.dm, m.prompt, workDir) {
    QDir().mkpath(workDir);
    QDir().mkpath(dataDir);
    createDatabaseWithRows(dataDir + "/Kalmor.gdb", 7);
    prep.Settings = {dataDir, "Kalmor.gdb", "Kalmor.gbk", ""};
    prep.SetBusy = [this](bool b) { busy << b; };
    prep.WriteLevel = [this](int level) { levels << level; };
}

QString PreparationTest::sourceFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.file(name);
    QDir().mkpath(QFileInfo(path).path());
    writeFile(path, bytes);
    return path;
}

QString PreparationTest::sourceArchive(const QString& name, const std::optional<QString>& identification,
                                       int rows) {
    const QString path = dir.file(name);
    makeArchive(path, identification, backupWithRows(rows));
    return path;
}
