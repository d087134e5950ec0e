#include "TFrmKombrixMain.h"

#include "ResultCounts.h"

#include "dbaccess/DMKombrix.h"
#include "mergefw/ImportLog.h"
#include "platform/SafeFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path).toHtmlEscaped();
}

} // namespace

// What the run did, for the last page: each computer's counters and the files its result went to, the
// main database replaced, where the backups and the log lie.
void TFrmKombrixMain::ShowRunSummary() {
    QString html;
    for (int i = 0; i < StationIds.size(); ++i) {
        html += QStringLiteral("<p><b>%1</b>: %2.")
                    .arg(StationIds[i].toHtmlEscaped(), ResultCountsText(MergeCounts.value(i)));
        for (const TPlacedResult& placed : std::as_const(PlacedResults)) {
            if (placed.Original != safefiles::RealPath(OriginalPaths.value(i)))
                continue;
            html += QStringLiteral("<br>Sehraná data: %1").arg(shown(placed.Result));
            if (QFileInfo::exists(placed.Old))
                html += QStringLiteral("<br>Původní soubor: %1").arg(shown(placed.Old));
        }
        html += QStringLiteral("</p>");
    }
    const QString mainDatabase = Settings.Path + QLatin1Char('/') + Settings.DBFileName;
    // Without a data module (the wizard shown alone) there is no server to name.
    const QString replaced = DataModule ? MainDatabaseText() : mainDatabase;
    html += QStringLiteral("<p>Hlavní databáze %1 byla nahrazena sehranou databází.").arg(shown(replaced));
    if (QFileInfo::exists(TDMKombrix::ReplacedName(mainDatabase)))
        html += QStringLiteral(" Původní databáze: %1.").arg(shown(TDMKombrix::ReplacedName(mainDatabase)));
    const QFileInfo newest(BackupGeneration(0));
    html += QStringLiteral("</p><p>Záloha hlavní databáze před sehráním: %1<br>Zálohy sehraných databází: "
                           "%2 (nejnovější %3)</p>")
                .arg(shown(QDir(ArchiveFolder()).filePath(Settings.BkpFileName)), shown(newest.absolutePath()),
                     newest.fileName().toHtmlEscaped());
    html += QStringLiteral("<p>Protokol sehrání posledního počítače: %1</p>")
                .arg(shown(QDir::current().filePath(QString::fromLatin1(ImportLog::FileName))));
    TB_Summary->setHtml(html);
}
