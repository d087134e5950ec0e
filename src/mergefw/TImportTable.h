#pragma once

#include "ImportLog.h"
#include "TVariants.h"
#include "TargetField.h"

#include "fb/Generator.h"
#include "fb/Query.h"
#include "fb/Table.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

class TDMKombrix;

// Copies the records of one source select into one table of the main database, record by record. For
// every target field it asks the field hook first, then copies the same-named (or mapped) source field,
// gives the key field a new generator value when it is still empty and fills remaining empty fields from
// constant defaults. Each record is inserted, dropped silently, dropped with a log line, counted as an
// update the hook made itself, or counted as a failed insert; the counters and the log "Import.txt"
// tell which.
class TImportTable {
public:
    // (target field, source record, handled): a hook that sets handled keeps the field from being
    // copied from the source.
    using FieldHook = std::function<void(TargetField& Field, fb::Query& Source, bool& Handled)>;
    using ProgressEvent = std::function<void(int Current, int Total, const QString& Message)>;

    // Source and main are the default transactions of the source and the main connection. Creates
    // (or truncates) the log in the current folder.
    TImportTable(TDMKombrix& DM, fb::Transaction& Source, fb::Transaction& Main);
    TImportTable(const TImportTable&) = delete;
    TImportTable& operator=(const TImportTable&) = delete;

    // --- configuration, in the order a table step calls it ----------------------------------------
    void SetTargetTable(const QString& TableName);
    // Empties FieldMap and Defaults.
    void ResetMapping();
    void SetSourceSql(const QString& Sql);
    // The key field is kept lower-cased; the three values stay until the next SetKey.
    void SetKey(const QString& GeneratorName, const QString& KeyField, bool JournalMap);
    // Imports every source record. ExcludedFields: comma-separated target fields that get no value
    // from the source, a default or a new key (the hook is still asked for them).
    void Run(const QString& ExcludedFields);

    // --- called from the field hook for the current record -------------------------------------------
    void SkipRecord(bool LogIt);
    void MarkChanged();
    // Writes into the log what the run decided for the current record without asking.
    void LogDecision(const QString& Decision);
    // The next value of the key generator; with the journal map on, the pair (source key, new key) is
    // noted for the journal.
    qint64 NewId();
    // The current source record as "value | value | ... | ".
    QString RecordText() const;
    // The key of the source row from which this import inserted the main row of Table with the key Key, or
    // for which it took that row; invalid when it did neither.
    QVariant InsertedFrom(const QString& Table, const QVariant& Key) const;
    // Notes that this import took the existing main row of Table with the key Key for the source row of
    // SourceKey, as if it had inserted it from that row.
    void NoteTakenFor(const QString& Table, const QVariant& Key, const QVariant& SourceKey);

    void Unprepare();

    const QString& TableName() const { return tableName_; }
    const QString& KeyField() const { return keyField_; }
    int ProcessedInTable() const { return processed_; }

    int SavedCount() const { return savedCount_; }
    int ChangedCount() const { return changedCount_; }
    int SkippedCount() const { return skippedCount_; }
    int ConversionErrorCount() const { return conversionErrorCount_; }
    int SaveErrorCount() const { return saveErrorCount_; }
    int InitErrorCount() const { return initErrorCount_; }

    fb::Query SourceQuery;
    // Its afterPost callback is the after-save event of the table being imported.
    fb::Table TargetTable;
    // Entries "TARGET=SOURCE": the target field takes the named source field instead of its namesake.
    QStringList FieldMap;
    // Values for target fields that are still Null after copying; a Null value means no default.
    TVariants Defaults;
    FieldHook OnField;
    // A record it holds true for is only read: the field hook still recognises it and maps its keys, but
    // it is never inserted.
    std::function<bool(const fb::Query& Source)> ReadOnly;
    ProgressEvent OnProgress;
    // Lets the user interface handle pending events before a record; called at most every few
    // milliseconds so that it never dominates the record loop.
    std::function<void()> ProcessMessages;

private:
    struct PlanEntry {
        int source = -1; // position of the feeding source field; -1 for none
        QVariant defaultValue;
        bool isKey = false;
        bool excluded = false;
    };

    void prepare();
    void buildPlan();
    QString mappedSourceName(const QString& targetName) const;
    void excludeFields(const QString& excludedFields);
    void runRecords();
    void keepAlive();
    void progress(int current, int total);
    void fillRecord();
    void fillField(int index);
    void finishRecord();
    void post();
    void clearRequests();
    void noteIdChange(qint64 newId);
    void showLastSaveError();

    TDMKombrix& dm_;
    fb::Transaction& sourceTransaction_;
    fb::Transaction& mainTransaction_;
    ImportLog log_;
    std::unique_ptr<fb::Generator> generator_;
    QVector<PlanEntry> plan_;
    QElapsedTimer sinceMessages_;

    QString tableName_;
    QString generatorName_;
    QString keyField_;
    bool journalMap_ = false;
    bool prepared_ = false;
    bool skipRequested_ = false;
    bool skipLogged_ = false;
    bool changeRequested_ = false;
    int processed_ = 0;
    QHash<QString, QHash<qint64, QVariant>> inserted_; // by table: main key inserted → source row's key
    QString lastSaveError_;

    int savedCount_ = 0;
    int changedCount_ = 0;
    int skippedCount_ = 0;
    int conversionErrorCount_ = 0;
    int saveErrorCount_ = 0;
    int initErrorCount_ = 0;
};
