#include "BatchReport.h"
#include "platform/FileErrorText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <cmath>

const QString TBatchReport::CompletionDone = QStringLiteral("done");
const QString TBatchReport::CompletionSkipped = QStringLiteral("skipped");
const QString TBatchReport::CompletionFailed = QStringLiteral("failed");
const QString TBatchReport::CompletionNotStarted = QStringLiteral("not started");

namespace {

// Tenths of a second are as much as a nightly run's timing can tell.
double tenths(double seconds) {
    return std::round(seconds * 10) / 10;
}

} // namespace

QJsonObject TBatchReport::ToJson() const {
    QJsonArray sources;
    for (const TSource& source : Sources) {
        QJsonObject counters;
        for (std::size_t i = 0; i < CounterNames.size(); ++i)
            counters.insert(QLatin1String(CounterNames[i]), source.Counters[i]);
        sources.append(QJsonObject{{"id", source.Id},
                                   {"merged", source.Merged},
                                   {"counters", counters},
                                   {"prepareSeconds", tenths(source.PrepareSeconds)},
                                   {"mergeSeconds", tenths(source.MergeSeconds)}});
    }
    return QJsonObject{{"exitStatus", ExitStatus},
                       {"error", Error},
                       {"preparationSeconds", tenths(PreparationSeconds)},
                       {"sources", sources},
                       {"completion", Completion},
                       {"seconds", tenths(Seconds)}};
}

bool TBatchReport::Write(const QString& path, QString& error) const {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(ToJson()).toJson()) >= 0 && file.commit())
        return true;
    error = QStringLiteral("Zprávu o sehrání nelze zapsat do souboru %1: %2").arg(path, FileErrorText(file, FileAccess::Write));
    return false;
}
