#include "TFrmKombrixMain.h"

#include "MoveFileWithRetry.h"
#include "UniqueFileName.h"
#include "dbaccess/DMKombrix.h"
#include "platform/FileErrorText.h"
#include "platform/Prompt.h"
#include "platform/SafeFiles.h"

#include <QFile>
#include <QFileInfo>

// A source's result is written in full beside its destination first and takes the destination's name
// only once the main database has been replaced, by a rename: the source's file, or its ".old", exists
// whole at every moment, and a completion that fails leaves every computer's file as it was.

bool TFrmKombrixMain::StageResult(const QString& original, const QString& destination,
                                  const QString& merged) {
    const QString staged = UniqueFileName(destination + QStringLiteral(".part"));
    StagedResults.append({CurrentStationId, original, destination, staged});
    Journal->Staged = StagedResults;
    JournalPhase(TCompletionJournal::TPhase::Stage);
    DataModule->Checkpoint(QStringLiteral("stage"));
    bool written = false;
    if (destination.contains(QStringLiteral(".zip"), Qt::CaseInsensitive)) {
        SetFinishProgress(2, 2, QStringLiteral("Zipování zpět na média"));
        written = Preparation->PackArchive(merged, staged);
    } else {
        SetFinishProgress(2, 2, QStringLiteral("Kopírování zpět na média"));
        written = QFile::copy(merged, staged);
        if (!written)
            UserPrompt.showError(QStringLiteral("Sehranou zálohu se nepodařilo zapsat do souboru %1: %2.")
                                     .arg(destination, FileErrorText(QFile(staged), FileAccess::Write)));
    }
    return written && safefiles::SyncFile(staged);
}

bool TFrmKombrixMain::PlaceResults() {
    TDMKombrix& dm = *DataModule;
    // The main database holds every computer's rows by now: a result that cannot take its name is kept
    // whole and named, and the other computers still get theirs.
    QStringList unplaced;
    while (!StagedResults.isEmpty()) {
        const TStagedResult result = StagedResults.takeFirst();
        dm.Checkpoint(QStringLiteral("aside"));
        // A completion finished by the next start may have set the original aside already.
        if (QFileInfo::exists(result.Original))
            MoveFileWithRetry(result.Original, OldFileName(result.Original), 10);
        QString target = result.Destination;
        if (QFileInfo::exists(target)) {
            target = UniqueFileName(target);
            UserPrompt.inform(
                QStringLiteral("Původní soubor s názvem: %1 nebyl ani přejmenován, ani odstraněn.\n"
                               "Sehraná záloha bude proto uložena v souboru: %2")
                    .arg(result.Destination, target));
        }
        dm.Checkpoint(QStringLiteral("place"));
        if (!QFile::rename(result.Staged, target)) {
            unplaced << QStringLiteral("Sehranou zálohu stanice \"%1\" se nepodařilo uložit jako %2: %3. "
                                       "Je celá uložena v souboru %4, původní soubor stanice v %5.")
                            .arg(result.Station, target, FileErrorText(QFile(target), FileAccess::Write),
                                 result.Staged, OldFileName(result.Original));
            continue;
        }
        safefiles::SyncFolder(QFileInfo(target).absolutePath());
        PlacedResults.append({result.Original, target, OldFileName(result.Original)});
    }
    if (unplaced.isEmpty())
        return true;
    UserPrompt.showError(
        unplaced.join(QLatin1Char('\n')) +
        QStringLiteral("\nHlavní databáze už je nahrazena sehranou. Přejmenujte sehranou zálohu "
                       "na původní jméno dříve, než se na stanici začne pracovat: data jejího "
                       "původního souboru už v hlavní databázi jsou a další sehrání by je "
                       "přidalo podruhé."));
    return false;
}

void TFrmKombrixMain::DiscardResults() {
    for (const TStagedResult& result : std::as_const(StagedResults))
        QFile::remove(result.Staged);
    StagedResults.clear();
}
