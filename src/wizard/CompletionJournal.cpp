#include "CompletionJournal.h"

#include "platform/FileErrorText.h"
#include "platform/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>

namespace {

const char* const kPhases[] = {"stage",    "local-tables", "replace", "restore-over-main",
                               "put-back", "replaced",     "archive", "done"};

std::optional<TCompletionJournal::TPhase> phaseOf(const QString& name) {
    for (int i = 0; i < int(std::size(kPhases)); ++i)
        if (name == QLatin1String(kPhases[i]))
            return TCompletionJournal::TPhase(i);
    return std::nullopt;
}

[[noreturn]] void unreadable(const QString& file, const QString& why) {
    throw std::runtime_error(
        QStringLiteral("Záznam o průběhu dokončení %1 nelze přečíst: %2").arg(file, why).toStdString());
}

} // namespace

const QString TCompletionJournal::BaseName = QStringLiteral("Dokonceni.json");

QString TCompletionJournal::PhaseName(TPhase phase) {
    return QString::fromLatin1(kPhases[int(phase)]);
}

TCompletionJournal::TCompletionJournal(const QString& workDir) : file_(FileName(workDir)) {}

QString TCompletionJournal::FileName(const QString& workDir) {
    return QDir(workDir).filePath(BaseName);
}

void TCompletionJournal::Write(TPhase phase) {
    Phase = phase;
    QJsonArray staged;
    for (const TStaged& result : std::as_const(Staged))
        staged.append(QJsonObject{{"station", result.Station},
                                  {"original", result.Original},
                                  {"destination", result.Destination},
                                  {"staged", result.Staged}});
    const QJsonObject journal{{"phase", PhaseName(phase)},
                              {"staged", staged},
                              {"mainDatabase", MainDatabase},
                              {"onServer", OnServer},
                              {"beside", Beside},
                              {"mainFileIdentity", MainFileIdentity},
                              {"version", Version},
                              {"mergedBackup", MergedBackup},
                              {"preMergeBackup", PreMergeBackup},
                              {"preMergeBackupHere", PreMergeBackupHere}};
    const QString temporary = file_ + QStringLiteral(".tmp");
    QFile out(temporary);
    const QByteArray bytes = QJsonDocument(journal).toJson();
    const bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         out.write(bytes) == bytes.size() && out.flush();
    out.close();
    // The rename puts the whole new journal in the old one's place only once its bytes are on the disk.
    const bool placed =
        written && safefiles::SyncFile(temporary) &&
        std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(file_).constData()) == 0;
    if (!placed) {
        const QString why =
            written ? QString::fromLocal8Bit(std::strerror(errno)) : FileErrorText(out, FileAccess::Write);
        QFile::remove(temporary);
        throw std::runtime_error(
            QStringLiteral("Záznam o průběhu dokončení %1 nelze zapsat: %2").arg(file_, why).toStdString());
    }
    safefiles::SyncFolder(QFileInfo(file_).absolutePath());
}

std::optional<TCompletionJournal> TCompletionJournal::Read(const QString& workDir) {
    TCompletionJournal journal(workDir);
    QFile in(journal.file_);
    if (!in.exists())
        return std::nullopt;
    if (!in.open(QIODevice::ReadOnly))
        unreadable(journal.file_, FileErrorText(in, FileAccess::Read));
    const QJsonObject o = QJsonDocument::fromJson(in.readAll()).object();
    const std::optional<TPhase> phase = phaseOf(o["phase"].toString());
    if (!phase)
        unreadable(journal.file_, QStringLiteral("soubor je poškozený."));
    journal.Phase = *phase;
    for (const QJsonValue& value : o["staged"].toArray()) {
        const QJsonObject result = value.toObject();
        journal.Staged.append({result["station"].toString(), result["original"].toString(),
                               result["destination"].toString(), result["staged"].toString()});
    }
    journal.MainDatabase = o["mainDatabase"].toString();
    journal.OnServer = o["onServer"].toBool();
    journal.Beside = o["beside"].toString();
    journal.MainFileIdentity = o["mainFileIdentity"].toString();
    journal.Version = o["version"].toInt();
    journal.MergedBackup = o["mergedBackup"].toString();
    journal.PreMergeBackup = o["preMergeBackup"].toString();
    journal.PreMergeBackupHere = o["preMergeBackupHere"].toString();
    return journal;
}

void TCompletionJournal::Remove() const {
    QFile::remove(file_);
    QFile::remove(file_ + QStringLiteral(".tmp"));
    safefiles::SyncFolder(QFileInfo(file_).absolutePath());
}

QString TCompletionJournal::FileIdentity(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return QStringLiteral("%1:%2").arg(qulonglong(st.st_dev)).arg(qulonglong(st.st_ino));
}
