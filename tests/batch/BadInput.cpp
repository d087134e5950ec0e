#include "BadInput.h"

#include "JobTestSupport.h"
#include "TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator entries(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QString target = to + path.mid(from.size());
        if (entries.fileInfo().isDir())
            QDir().mkpath(target);
        else if (!QFile::copy(path, target))
            throw std::runtime_error("cannot copy " + path.toStdString());
    }
}

} // namespace

PracticeCopy::PracticeCopy(const QString& sampleFolder, const QString& sampleSources, const QString& folder)
    : folder(folder), programDir(folder), workingFolder(folder + "-beh") {
    copyTree(sampleFolder, folder);
    QDir(file("MAINDATA")).removeRecursively(); // a work folder left by an earlier run is no part of the sample
    QDir().mkpath(workingFolder);
    // The paths are ASCII, the settings Windows-1250: the bytes can be replaced as they are.
    const QString ini = file("Kombrix.ini");
    writeFile(ini, fileBytes(ini).replace(sampleFolder.toUtf8(), folder.toUtf8()));
    mainDatabase = file("main/Kalmor.gdb");
    sources = QString(sampleSources).replace(sampleFolder, folder);
    report = QDir(workingFolder).filePath("zprava.json");
}

PracticeCopy::~PracticeCopy() {
    undo();
}

QString PracticeCopy::file(const QString& name) const {
    return QDir(folder).filePath(name);
}

QString PracticeCopy::source(int i) const {
    return sources.section(';', i, i).section('|', 1);
}

void PracticeCopy::setSetting(const QString& key, const QString& value) const {
    const QString ini = file("Kombrix.ini");
    const QByteArray text = fileBytes(ini);
    const QRegularExpression line("(^|\\n)" + key + "=[^\\r\\n]*");
    QString replaced = QString::fromLatin1(text);
    if (!replaced.contains(line))
        throw std::runtime_error("no setting " + key.toStdString());
    replaced.replace(line, "\\1" + key + "=" + value);
    writeFile(ini, replaced.toLatin1());
}

void PracticeCopy::undo() {
    while (!undoSteps.empty()) {
        undoSteps.back()();
        undoSteps.pop_back();
    }
}

QByteArray databaseContents(const QString& path) {
    QStringList rows;
    const QStringList tables = rowsOf(path, "select trim(RDB$RELATION_NAME) from RDB$RELATIONS where "
                                            "RDB$SYSTEM_FLAG = 0 and RDB$VIEW_BLR is null order by 1");
    for (const QString& table : tables) {
        QStringList tableRows = rowsOf(path, QString("select * from \"%1\"").arg(table));
        tableRows.sort();
        rows << table << tableRows;
    }
    return QCryptographicHash::hash(rows.join('\n').toUtf8(), QCryptographicHash::Sha256).toHex();
}

QMap<QString, QByteArray> userFiles(const QString& folder, const QString& mainDatabase) {
    QMap<QString, QByteArray> files;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    const QString work = QDir(folder).filePath("MAINDATA") + '/';
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (!path.startsWith(work) && QFileInfo(path) != QFileInfo(mainDatabase))
            files.insert(path, QCryptographicHash::hash(fileBytes(path), QCryptographicHash::Sha256).toHex());
    }
    return files;
}

QStringList withoutFileRights(const QString& program, const QStringList& arguments, QString& problem) {
    if (::geteuid() != 0)
        return QStringList{program} + arguments;
    // Root keeps its user id and loses only its way past file permissions. The embedded engine shares
    // its lock files with the engines of other processes through the group that owns them.
    QStringList command = {"setpriv", "--bounding-set=-dac_override,-dac_read_search"};
    if (::getgrnam("firebird"))
        command << "--groups=firebird";
    command << "--";
    if (QProcess::execute(command[0], command.mid(1) + QStringList{"true"}) != 0) {
        problem = "setpriv cannot drop root's file rights on this machine";
        return {};
    }
    return command + QStringList{program} + arguments;
}

QString mountSmallFileSystem(PracticeCopy& copy, const QString& folder, int kib) {
    QDir().mkpath(folder);
    const QByteArray path = QFile::encodeName(folder);
    const QByteArray options = "size=" + QByteArray::number(kib) + "k";
    if (::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0)
        return QString("a small tmpfs cannot be mounted here: %1").arg(std::strerror(errno));
    copy.undoSteps.push_back([path] { ::umount2(path.constData(), MNT_DETACH); });
    return {};
}

void changeMode(PracticeCopy& copy, const QString& path, unsigned mode) {
    const QByteArray name = QFile::encodeName(path);
    struct stat before {};
    if (::stat(name.constData(), &before) != 0 || ::chmod(name.constData(), mode) != 0)
        throw std::runtime_error("cannot change the mode of " + path.toStdString());
    copy.undoSteps.push_back([name, before] { ::chmod(name.constData(), before.st_mode & 07777); });
}

void markArchiveEntries(const QString& archive, quint16 flags, quint16 method) {
    QByteArray bytes = fileBytes(archive);
    // The end of the central directory: its entry count and its offset; the archive has no comment.
    const qsizetype end = bytes.size() - 22;
    if (end < 0 || qFromLittleEndian<quint32>(bytes.constData() + end) != 0x06054b50)
        throw std::runtime_error("not an archive without comment");
    const int count = qFromLittleEndian<quint16>(bytes.constData() + end + 10);
    qsizetype entry = qFromLittleEndian<quint32>(bytes.constData() + end + 16);
    const auto mark = [&](qsizetype header, int flagsAt, int methodAt) {
        char* data = bytes.data() + header;
        qToLittleEndian<quint16>(qFromLittleEndian<quint16>(data + flagsAt) | flags, data + flagsAt);
        qToLittleEndian<quint16>(method, data + methodAt);
    };
    for (int i = 0; i < count; ++i) {
        mark(entry, 8, 10);
        mark(qFromLittleEndian<quint32>(bytes.constData() + entry + 42), 6, 8); // its local header
        entry += 46 + qFromLittleEndian<quint16>(bytes.constData() + entry + 28) +
                 qFromLittleEndian<quint16>(bytes.constData() + entry + 30) +
                 qFromLittleEndian<quint16>(bytes.constData() + entry + 32);
    }
    writeFile(archive, bytes);
}

bool saysInCzech(const QString& message) {
    const QString own = message.section("Hlášení databázového serveru:", 0, 0);
    static const QRegularExpression czech("[áčďéěíňóřšťúůýž]", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression english(
        "\\b(error|errors|failed|denied|cannot|unknown|exhausted|not a|no such|std::|bad_alloc)\\b",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bareNumber("\\s\\d+\\.?$");
    return own.contains(czech) && !own.contains(english) && !own.trimmed().contains(bareNumber);
}
