#pragma once

#include "fb/DataSet.h"
#include "fb/Database.h"
#include "fb/Query.h"
#include "fb/Table.h"
#include "fb/Transaction.h"

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class IniFile;
class Prompt;

// The data module of the merge: the one object that owns every connection, transaction and query of a
// merge, with the statement helpers, generator and version services the rest of the program uses.
// Exactly one exists while the program runs.
class TDMKombrix {
public:
    enum class TServerProtocol { TCP, SPX, NamedPipe, Local };

    // Reads the server settings from the settings file; questions go to `prompt`.
    TDMKombrix(const IniFile& settings, Prompt& prompt);
    ~TDMKombrix();
    TDMKombrix(const TDMKombrix&) = delete;
    TDMKombrix& operator=(const TDMKombrix&) = delete;

    // --- connections -------------------------------------------------------------------------------
    void OpenSrcDatabase(const QString& FileName, const QString& UserName, const QString& Password);
    void OpenDstDatabase(const QString& FileName, const QString& UserName, const QString& Password);
    void OpenKalmorDatabase(const QString& FileName, const QString& UserName, const QString& Password);

    // --- statement and single-value queries (each commits retaining, or rolls back retaining and
    // raises the error again) ------------------------------------------------------------------------
    bool ExecSrcSQL(const QString& Sql);
    bool ExecDstSQL(const QString& Sql);
    void SelectSrcValue(const QString& Sql, QVariant& Value);
    void SelectDstValue(const QString& Sql, QVariant& Value);
    void SelectKalmorValue(const QString& Sql, QVariant& Value);
    void SelectTmpSrcValue(const QString& Sql, QVariant& Value);
    void SelectTmpSrcLastValue(const QString& Sql, QVariant& Value);
    void CommitPending();

    // --- generators and version ------------------------------------------------------------------------
    bool SetGenerator(const QString& TableName, qint64 Value);
    bool CheckVersion(const QString& Which, int ExpectedVersion);

    // --- text helpers ----------------------------------------------------------------------------------
    static void CutToken(QString& Text, QChar Separator, QString& Token);
    static int SplitText(QStringList* List, const QString& Text, QChar Separator);
    static int LastCharPos(QChar Ch, const QString& Text);

    // --- stock recalculation ---------------------------------------------------------------------------
    void RecalcStockTotals(const QStringList& Pairs);
    void RecalcStockAvailables(const QStringList& Pairs);
    void RecalcStockTotal(const QString& IdVarianta, const QString& IdSklad);
    void RecalcStockAvailable(const QString& IdVarianta, const QString& IdSklad);

    // --- journal, identifier changes, batches and cycles -----------------------------------------------
    void CreateIdChangeLists(int SourceCount);
    void AddIdChange(const QString& TableName, const QString& OldId, const QString& NewId);
    void ApplyIdChangesToJournal();
    void TrimSrcJournal(int MaxIdZurnal, int Days);
    int BeginBatches(const QString& TableName, bool OnlyMarked);
    void NextBatch(const QString& KeyColumn, int BatchNo, int& LowerId, int& UpperId);
    void ResetBatches();
    void PlanDocumentCycles(int Cycles);
    int CycleLowerId() const;
    int CycleUpperId() const;
    void ApplyPatientStatuses(const QStringList& List);

    // The password of the administrator account; never logged or shown.
    const QString& AdminPassword() const { return adminPassword_; }
    Prompt& prompt() const { return prompt_; }

    // --- components ------------------------------------------------------------------------------------
    fb::Database Src;
    fb::Database Dst;
    fb::Database IBDatabaseKalmor;
    fb::Transaction IBTransactionSrc{Src};
    fb::Transaction IBTransactionDst{Dst};
    fb::Transaction IBTransactionKalmor{IBDatabaseKalmor};
    fb::Transaction IBTransactionTmpSrc{Src};
    fb::Transaction IBTransactionUpdStavSkl{Dst};
    fb::Query IBQuerySrc{Src, IBTransactionSrc};
    fb::Query IBQueryDst{Dst, IBTransactionDst};
    fb::Query IBQuerySSearch{Src, IBTransactionSrc};
    fb::Query IBQueryDSearch{Dst, IBTransactionDst};
    fb::DataSet IBDataSetDSearch{Dst, IBTransactionDst};
    fb::Table IBTableOrigSave{Dst, IBTransactionDst};
    fb::Query IBQueryTmpSrc{Src, IBTransactionTmpSrc};
    fb::Query IBQueryKM{IBDatabaseKalmor, IBTransactionKalmor};
    fb::Query IBQuerySkladStav{Dst, IBTransactionUpdStavSkl};
    fb::Query IBQueryStavSkladR{Dst, IBTransactionUpdStavSkl};
    fb::Query IBQueryUpdStavSkl{Dst, IBTransactionUpdStavSkl};
    fb::Query IBQueryUpdStavSklR{Dst, IBTransactionUpdStavSkl};

    // --- fields ----------------------------------------------------------------------------------------
    QString ServerName;
    TServerProtocol ServerProtocol = TServerProtocol::Local;
    int MinVersion = 999999;
    int RightsDecision = 0;
    int RightsChosenId = 0;
    QString RightsNewName;

    // What the wizard tells the module: the index of the source being merged or completed, and whether
    // only the recent part of a source's journal is kept.
    std::function<int()> CurrentSource = [] { return 0; };
    std::function<bool()> KeepRecentJournalOnly = [] { return false; };

    QVector<QStringList> IdChangeLists;
    QString BatchTable;
    bool BatchOnlyMarked = false;
    int BatchRecordCount = 0;
    int BatchNo = 1;
    int BatchLastId = 0;
    int BatchSize = 900;
    bool CyclesPlanned = false;
    QVector<int> CycleLowerIds;
    QVector<int> CycleUpperIds;
    int CycleIndex = 0;
    bool LastCycle = false;

    static TServerProtocol protocolFromText(const QString& text);

private:
    void open(fb::Database& database, const QString& fileName, const QString& user, const QString& password,
              const QString& failurePrefix);
    bool exec(fb::Query& query, const QString& sql);
    void selectValue(fb::Query& query, const QString& sql, QVariant& value, bool lastRow);

    Prompt& prompt_;
    QString adminPassword_;
};

// The database version this program expects.
inline constexpr int ProgramDbVersion = 200629;
