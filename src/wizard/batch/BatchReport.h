#pragma once

#include <QJsonObject>
#include <QString>
#include <QVector>

#include <array>

// What the merge run without a window reports with --report, as JSON: per source its identification,
// whether it merged, the seven counters of the result page and the seconds spent preparing and
// merging it; the seconds of the source preparation, the completion's result, the run's exit status
// with its reason, and the seconds of the whole run.
struct TBatchReport {
    // The counters in the order of the result page, from "Záznamů ke zpracování" to "Chyb při uložení dat".
    static constexpr std::array<const char*, 7> CounterNames = {
        "toProcess", "saved", "changed", "initErrors", "skipped", "conversionErrors", "saveErrors"};
    using TCounters = std::array<int, 7>;

    struct TSource {
        QString Id;
        bool Merged = false;
        TCounters Counters{};
        double PrepareSeconds = 0; // from Start to the merge's first step: restore, open, version check
        double MergeSeconds = 0;   // the merge passes
    };

    // "done", "skipped" (--no-finish), "failed", or "not started" when the run failed before it.
    static const QString CompletionDone;
    static const QString CompletionSkipped;
    static const QString CompletionFailed;
    static const QString CompletionNotStarted;

    QVector<TSource> Sources;
    double PreparationSeconds = 0;
    QString Completion = CompletionNotStarted;
    int ExitStatus = 0;
    QString Error;
    double Seconds = 0;

    QJsonObject ToJson() const;
    // Writes the report whole or not at all: a report file is never left half written. False with a
    // Czech message in `error` when it cannot be written.
    bool Write(const QString& path, QString& error) const;
};
