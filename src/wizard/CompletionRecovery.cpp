#include "TFrmKombrixMain.h"

#include "dbaccess/DMKombrix.h"
#include "platform/ExceptionText.h"
#include "platform/Prompt.h"
#include "platform/SafeFiles.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// A completion cut short is finished once the main database is the merged one: every computer's result
// must then take its place, or the next merge would bring that computer's new records a second time.
// Before that it is undone: the results written beside the sources' files are removed, and every
// computer's file and the main database stay as they were.

using TPhase = TCompletionJournal::TPhase;

namespace {

void renameOver(const QString& from, const QString& to) {
    QFile::remove(to);
    QFile::rename(from, to);
}

// An archive being written lies in a temporary file named after it until it is whole.
void removeWithTemporaries(const QString& file) {
    const QFileInfo info(file);
    const QDir folder = info.absoluteDir();
    for (const QString& name :
         folder.entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(name));
    QFile::remove(file);
}

} // namespace

bool TFrmKombrixMain::RecoverCompletion() {
    try {
        std::optional<TCompletionJournal> journal = TCompletionJournal::Read(WorkDir);
        if (!journal)
            return true;
        Journal = std::make_unique<TCompletionJournal>(*journal);
        QStringList notes;
        const std::optional<bool> replaced = MainDatabaseReplaced(notes);
        if (!replaced) {
            UserPrompt.showError(
                QStringLiteral(
                    "Předchozí dokončení sehrávání bylo přerušeno během obnovy hlavní databáze %1 na "
                    "serveru a nelze je dokončit ani vrátit zpět.\n%2\nProgram to zkusí znovu při "
                    "příštím spuštění.")
                    .arg(Journal->MainDatabase, notes.join('\n')));
            return false;
        }
        QString told;
        if (*replaced) {
            RollForward(notes);
            told = QStringLiteral(
                       "Předchozí dokončení sehrávání bylo přerušeno poté, co byla hlavní databáze %1 "
                       "nahrazena sehranou databází. Nyní bylo dokončeno: sehrané zálohy stanic byly "
                       "uloženy na místa jejich souborů a pracovní soubory přesunuty do archivu.")
                       .arg(Journal->MainDatabase.isEmpty() ? Settings.DBFileName : Journal->MainDatabase);
        } else {
            RollBack(notes);
            told = QStringLiteral(
                "Předchozí dokončení sehrávání bylo přerušeno dříve, než byla nahrazena hlavní "
                "databáze, a bylo proto vráceno zpět: hlavní databáze i soubory všech stanic "
                "zůstaly tak, jak byly před dokončením. Sehrávání je třeba provést znovu.");
        }
        Journal->Remove();
        Journal.reset();
        UserPrompt.inform(notes.isEmpty() ? told : told + '\n' + notes.join('\n'));
        return true;
    } catch (const std::exception& e) {
        UserPrompt.showError(
            QStringLiteral("Předchozí dokončení sehrávání, které bylo přerušeno, nelze dokončit ani vrátit "
                           "zpět:\n%1\nZáznam o jeho průběhu %2 zůstal v pracovní složce a dokud tam je, "
                           "sehrávání nezačne.")
                .arg(ExceptionText(e), TCompletionJournal::FileName(WorkDir)));
        return false;
    }
}

// Whether the completion had replaced the main database; none when the main database cannot be used.
std::optional<bool> TFrmKombrixMain::MainDatabaseReplaced(QStringList& notes) {
    const TCompletionJournal& journal = *Journal;
    if (journal.Phase < TPhase::Replace)
        return false;
    if (journal.Phase >= TPhase::Replaced)
        return true;
    if (!journal.OnServer)
        return TCompletionJournal::FileIdentity(safefiles::RealPath(journal.MainDatabase)) !=
               journal.MainFileIdentity;
    if (journal.Phase == TPhase::Replace)
        return false;
    if (journal.Phase == TPhase::PutBack) {
        AwaitServerRestore(journal.MainDatabase);
        QString told;
        const bool putBack = PutBackPreMerge(told);
        notes << told;
        return putBack ? std::optional(false) : std::nullopt;
    }
    // The restore over the main database goes on on the server after a kill; it has made the main
    // database anew once its creation stamp differs.
    AwaitServerRestore(journal.MainDatabase);
    try {
        if (DataModule->CreationStamp(journal.MainDatabase) == journal.MainFileIdentity)
            return false;
    } catch (const std::exception&) {
        // shut or broken: restored below
    }
    try {
        if (DataModule->RestoreChecked(journal.MainDatabase, journal.MergedBackup, journal.Version,
                                       QStringLiteral("Rozbalení sehrané databáze..."), journal.MainDatabase))
            return true;
    } catch (const std::exception& e) {
        notes << QStringLiteral("Sehranou databázi se nepodařilo obnovit na serveru:\n%1")
                     .arg(ExceptionText(e));
    }
    QString told;
    const bool putBack = PutBackPreMerge(told);
    notes << told;
    if (putBack)
        return false;
    return std::nullopt;
}

void TFrmKombrixMain::RollBack(QStringList& notes) {
    const TCompletionJournal& journal = *Journal;
    for (const TStagedResult& result : journal.Staged)
        removeWithTemporaries(result.Staged);
    if (journal.Phase >= TPhase::Replace) {
        if (journal.OnServer) {
            AwaitServerRestore(journal.Beside); // a kill leaves the server restoring it
            if (const QString left = DropBeside(); !left.isEmpty())
                notes << left;
        } else {
            // Before the swap the name beside holds the merged database, and a second name of the main one
            // where the file system cannot swap in one step.
            QFile::remove(journal.Beside);
            QFile::remove(journal.Beside + QStringLiteral(".swap"));
        }
    }
    WriteLevel(0);
}

void TFrmKombrixMain::RollForward(QStringList& notes) {
    const TCompletionJournal& journal = *Journal;
    if (journal.Phase < TPhase::Replaced) {
        if (journal.OnServer) {
            AwaitServerRestore(journal.Beside); // a kill leaves the server restoring it
            if (const QString left = DropBeside(); !left.isEmpty())
                notes << left;
        } else {
            // After the swap the name beside holds the old main database, which takes its ".old" name.
            const QString old = TDMKombrix::ReplacedName(journal.MainDatabase);
            if (QFileInfo::exists(journal.Beside + QStringLiteral(".swap")))
                renameOver(journal.Beside + QStringLiteral(".swap"), old);
            else if (QFileInfo::exists(journal.Beside))
                renameOver(journal.Beside, old);
            safefiles::SyncFolder(QFileInfo(old).absolutePath());
        }
    }
    // A result whose file is gone has taken its place already.
    StagedResults.clear();
    for (const TStagedResult& result : journal.Staged)
        if (QFileInfo::exists(result.Staged))
            StagedResults.append(result);
    PlaceResults();
    if (journal.Phase <= TPhase::Archive)
        ArchiveWorkFiles();
    WriteLastOK(QDate::currentDate());
    WriteLevel(0);
    WriteLastHarmonised({});
}
