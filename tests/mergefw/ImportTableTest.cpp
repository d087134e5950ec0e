#include "MergeFixture.h"
#include "mergefw/TImport.h"
#include "platform/CodePage.h"

#include <QFile>
#include <optional>

namespace {

// Ten target fields; TX records the transaction each row was inserted in, which shows the commit points.
const char* kTarget = R"(
create table IMP (
  ID_IMP integer not null primary key,
  NAZEV varchar(20),
  MESTO varchar(30),
  CENA numeric(15,2),
  DATUM date,
  DRUH varchar(5),
  POZN varchar(20),
  KOD varchar(10),
  ID integer,
  TX bigint
);
create generator GEN_IMP;
set term ^;
create trigger IMP_TX for IMP before insert as begin new.TX = current_transaction; end^
set term ;^
)";

const char* kSource = R"(
create table SIMP (
  PORADI integer,
  ID_IMP integer,
  NAZEV varchar(20),
  MESTO varchar(30),
  CENA numeric(15,2),
  DATUM date,
  DRUH varchar(5),
  POZN varchar(20)
);
)";

// The source select: NAZEV comes under a name in another letter case.
const QString kSelect = QStringLiteral(
    "select ID_IMP, NAZEV as \"Nazev\", MESTO, CENA, DATUM, DRUH, POZN from SIMP order by PORADI");

struct SourceRow {
    QVariant id = {}, nazev = {}, mesto = {}, cena = {}, datum = {}, druh = {}, pozn = {};
};

class TestImport : public TImport {
public:
    using TImport::TImport;
    std::function<void(TImport&)> body;
    bool Run() override {
        body(*this);
        return true;
    }
};

class ImportTable : public MergeFixture {
protected:
    void SetUp() override {
        dstScript(kTarget);
        srcScript(kSource);
        import.emplace(dm, dm.IBTransactionSrc, dm.IBTransactionDst);
        import->OnProgress = [this](int current, int total, const QString& message) {
            progress << QStringLiteral("%1/%2/%3").arg(current).arg(total).arg(message);
    };
    configure();
}

TImportTable&
table() {
    return import->TableImport;
}

void configure(const QString& select = kSelect) {
    table().SetTargetTable("IMP");
    table().ResetMapping();
    table().SetSourceSql(select);
    table().SetKey("GEN_IMP", "ID_IMP", false);
}

void addSource(const QList<SourceRow>& rows) {
    fb::Query q(dm.Src, dm.IBTransactionSrc);
    q.setSql("insert into SIMP values (:P, :ID, :NAZEV, :MESTO, :CENA, :DATUM, :DRUH, :POZN)");
    for (const SourceRow& r : rows) {
        q.setParam("P", ++sourceRows);
        q.setParam("ID", r.id);
        q.setParam("NAZEV", r.nazev);
        q.setParam("MESTO", r.mesto);
        q.setParam("CENA", r.cena);
        q.setParam("DATUM", r.datum);
        q.setParam("DRUH", r.druh);
        q.setParam("POZN", r.pozn);
        q.execute();
    }
    dm.IBTransactionSrc.commitRetaining();
}
void addKeys(int from, int to) {
    QList<SourceRow> rows;
    for (int id = from; id <= to; ++id)
        rows << SourceRow{id, QStringLiteral("n%1").arg(id)};
    addSource(rows);
}

QByteArray log() {
    QFile file(dir.file("Import.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}
static QByteArray lines(const QStringList& texts) {
    QByteArray bytes;
    for (const QString& t : texts)
        bytes += cp1250::encode(t) + "\r\n";
    return bytes;
}

std::optional<TestImport> import;
QStringList progress;
int sourceRows = 0;
}; // namespace

TEST_F(ImportTable, AnEmptySourceRaisesOnlyTheFinalProgressAndChangesNothing) {
    table().Run("");
    EXPECT_EQ(progress, QStringList{"0/0/"});
    for (int count : {import->SavedCount(), import->ChangedCount(), import->SkippedCount(),
                      import->ConversionErrorCount(), import->SaveErrorCount(), import->InitErrorCount()})
        EXPECT_EQ(count, 0);
    EXPECT_TRUE(log().isEmpty());
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(ImportTable, CopiesByNameTrimsTextsAndFillsKeysAndDefaultsOnlyWhereNull) {
    addSource({{5, " ab ", "Brno", "12.5", QDate(2024, 3, 31), {}, "x"}, {{}, "cd", {}, {}, {}, "K", "y"}});
    dstScript("set generator GEN_IMP to 100;");
    table().FieldMap << "ID=ID_IMP";
    table().Defaults.Add("DRUH", "N");
    table().Defaults.Add("MESTO", QVariant()); // a Null default is no default
    table().Defaults.Add("POZN", "def");
    QStringList visited;
    table().OnField = [&](TargetField& field, fb::Query&, bool&) { visited << field.name(); };

    table().Run("KOD,POZN");

    EXPECT_EQ(
        dstRows("select ID_IMP, NAZEV, MESTO, CENA, DATUM, DRUH, POZN, KOD, ID from IMP order by ID_IMP"),
        (QStringList{"5;ab;Brno;12.50;31.03.2024;N;-;-;5", "101;cd;-;-;-;K;-;-;-"}));
    // The source key stays where it was copied; only the Null one took a generator value.
    EXPECT_EQ(dst("select gen_id(GEN_IMP, 0) from RDB$DATABASE").toInt(), 101);
    // Excluded fields are still offered to the hook.
    EXPECT_EQ(visited.count("POZN"), 2);
    EXPECT_EQ(visited.count("KOD"), 2);
    EXPECT_EQ(import->SavedCount(), 2);
    EXPECT_EQ(progress, (QStringList{"0/2/", "1/2/", "0/0/"}));
}

TEST_F(ImportTable, OutcomeRequestsStopFillingCancelTheRecordAndLogExactly) {
    addSource({{1, QStringLiteral("Žluťoučký kůň"), "Brno", "12.5", QDate(2024, 3, 31)},
               {2, QStringLiteral("Ďábel"), {}, "-3"},
               {3, "ticho"},
               {4, "ulozit"}});
    QStringList visitedFirst;
    table().OnField = [&](TargetField& field, fb::Query& source, bool&) {
        const int id = source.field("ID_IMP").toInt();
        if (id == 1)
            visitedFirst << field.name();
        if (id == 1 && field.name() == "MESTO")
            table().SkipRecord(true);
        if (id == 2)
            table().MarkChanged();
        if (id == 3 && field.name() == "DATUM")
            table().SkipRecord(false);
    };

    table().Run("");

    EXPECT_EQ(visitedFirst, (QStringList{"ID_IMP", "NAZEV", "MESTO"}));
    EXPECT_EQ(import->SkippedCount(), 1);
    EXPECT_EQ(import->ChangedCount(), 1);
    EXPECT_EQ(import->SavedCount(), 1);
    EXPECT_EQ(table().ProcessedInTable(), 1);
    EXPECT_EQ(dstRows("select ID_IMP from IMP"), QStringList{"4"});
    EXPECT_EQ(log(),
              lines({QStringLiteral(
                         "Přeskočeno        : IMP, 1 | Žluťoučký kůň | Brno | 12.50 | 31.03.2024 |  |  | "),
                     QStringLiteral("Změněno           : IMP, 2 | Ďábel |  | -3.00 |  |  |  | "),
                     QStringLiteral("Uloženo           : IMP, 4 | ulozit |  |  |  |  |  | ")}))
        << cp1250::decode(log()).toStdString();
}

TEST_F(ImportTable, AWholeRunOfSilentDropsCountsNothing) {
    addKeys(1, 50);
    table().OnField = [&](TargetField&, fb::Query&, bool&) { table().SkipRecord(false); };
    int keptAlive = 0;
    table().ProcessMessages = [&] { ++keptAlive; };
    table().Run("");
    EXPECT_EQ(
        import->SavedCount() + import->ChangedCount() + import->SkippedCount() + import->SaveErrorCount(), 0);
    EXPECT_EQ(import->ConversionErrorCount() + import->InitErrorCount(), 0);
    EXPECT_TRUE(log().isEmpty());
    // Pending events are handled, but not before every record.
    EXPECT_GE(keptAlive, 1);
    EXPECT_LT(keptAlive, 50);
}

TEST_F(ImportTable, FillingErrorsAndFailedInsertsAreCountedLoggedAndTheLastShownOnce) {
    addSource({{1, "a"},
               {1, "b"},
               {2, "c"},
               {2, "d"},
               {3, "hook", {}, "1"},
               {4, "conv", {}, "2", QDate(2024, 1, 2)}});
    table().OnField = [&](TargetField& field, fb::Query& source, bool& handled) {
        const QString name = source.field("NAZEV").toString();
        if (field.name() == "CENA" && name == "hook")
            throw std::runtime_error("hook failed");
        if (field.name() == "CENA" && name == "conv") {
            handled = true;
            field.setValue("abc"); // not a number
        }
    };

    table().Run("");

    EXPECT_EQ(import->SaveErrorCount(), 2);
    EXPECT_EQ(import->ConversionErrorCount(), 2);
    EXPECT_EQ(import->SavedCount(), 4); // both records with a filling error were still inserted
    // Filling stopped at the failing field: the fields after it stayed empty.
    EXPECT_EQ(dstRows("select ID_IMP, NAZEV, CENA, DATUM from IMP where ID_IMP >= 3 order by ID_IMP"),
              (QStringList{"3;hook;-;-", "4;conv;-;-"}));
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains("= 2")) << prompt.messages[0].toStdString();
    EXPECT_EQ(log(), lines({"Uloženo           : IMP, 1 | a |  |  |  |  |  | ",
                            "Chyba uložení dat : IMP, 1 | b |  |  |  |  |  | ",
                            "Uloženo           : IMP, 2 | c |  |  |  |  |  | ",
                            "Chyba uložení dat : IMP, 2 | d |  |  |  |  |  | ",
                            "Chyba konverze    : IMP-CENA, 3 | hook |  | 1.00 |  |  |  | ",
                            "Uloženo           : IMP, 3 | hook |  | 1.00 |  |  |  | ",
                            "Chyba konverze    : IMP-CENA, 4 | conv |  | 2.00 | 02.01.2024 |  |  | ",
                            "Uloženo           : IMP, 4 | conv |  | 2.00 | 02.01.2024 |  |  | "}))
        << cp1250::decode(log()).toStdString();
}

TEST_F(ImportTable, AFailingAfterSaveEventCountsASaveErrorThoughTheRowIsIn) {
    addKeys(1, 3);
    table().TargetTable.afterPost = [](fb::Table& t) {
        if (t.field("ID_IMP").toInt() == 2)
            throw std::runtime_error("zápis nového klíče selhal");
    };
    table().Run("");
    EXPECT_EQ(import->SavedCount(), 2);
    EXPECT_EQ(import->SaveErrorCount(), 1);
    EXPECT_EQ(dstRows("select count(*) from IMP"), QStringList{"3"});
    EXPECT_EQ(prompt.messages, QStringList{"zápis nového klíče selhal"});
}

TEST_F(ImportTable, AFailedPreparationIsCountedLoggedAndEndsTheRun) {
    addKeys(1, 2);
    table().SetTargetTable("NEEXISTUJE");
    EXPECT_THROW(table().Run(""), fb::Error);
    EXPECT_EQ(import->InitErrorCount(), 1);
    EXPECT_TRUE(progress.isEmpty());
    EXPECT_EQ(log(), lines({"Chyba inicializace : NEEXISTUJE"}));
}

TEST_F(ImportTable, TheLastSaveErrorIsShownAlsoWhenTheRunEndsWithAnError) {
    addSource({{1, "a"}, {1, "b"}, {2, "c"}});
    import->OnProgress = [](int current, int, const QString&) {
        if (current == 2) throw std::runtime_error("přerušeno");
};
EXPECT_THROW(table().Run(""), std::runtime_error);
EXPECT_EQ(prompt.messages.size(), 1);
EXPECT_TRUE(prompt.messages[0].contains("= 1"));
}

TEST_F(ImportTable, TheMainTransactionIsCommittedEveryCommitAfterRecordsTakenUp) {
    addKeys(1, 2000);
    dm.BatchSize = 900;
    // Dropped records count towards the commit interval too.
    table().OnField = [&](TargetField&, fb::Query& source, bool&) {
        const int id = source.field("ID_IMP").toInt();
        if (id >= 100 && id < 200)
            table().SkipRecord(false);
    };
    table().Run("");
    EXPECT_EQ(table().ProcessedInTable(), 1900);
    // Commits just before records 900 and 1800 are appended.
    EXPECT_EQ(runLengths(dstRows("select TX from IMP order by ID_IMP")), (QList<int>{799, 900, 201}));
}

TEST_F(ImportTable, InBatchTwoTheProgressStartsAtTheBatchAndCommitsAfter899Records) {
    addKeys(1, 1000);
    dm.BatchSize = 900;
    dm.BatchNo = 2;
    dm.BatchRecordCount = 1900;
    table().Run("");
    EXPECT_EQ(progress.first(), "900/1900/");
    EXPECT_EQ(progress[progress.size() - 2], "1899/1900/");
    EXPECT_EQ(runLengths(dstRows("select TX from IMP order by ID_IMP")), (QList<int>{899, 101}));
}

TEST_F(ImportTable, NewKeysAreNotedForTheJournalOfTheCurrentSource) {
    addSource({{7, "a"}, {8, "b"}, {{}, "bez klíče"}});
    dstScript("set generator GEN_IMP to 100;");
    dm.CreateIdChangeLists(2);
    dm.CurrentSource = [] { return 1; };
    table().FieldMap << "ID=ID_IMP";
    table().SetKey("GEN_IMP", "ID_Imp", true);
    EXPECT_EQ(table().KeyField(), "id_imp");
    table().OnField = [](TargetField& field, fb::Query&, bool& handled) {
        handled = field.name() == "ID_IMP";
    };

    table().Run("");

    EXPECT_EQ(dstRows("select ID_IMP, ID from IMP order by ID_IMP"),
              (QStringList{"101;7", "102;8", "103;-"}));
    EXPECT_TRUE(dm.IdChangeLists[0].isEmpty());
    EXPECT_EQ(dm.IdChangeLists[1], (QStringList{"IMP|7|101", "IMP|8|102"}));
}

TEST_F(ImportTable, TheImportRunNumbersStepsForwardsProgressAndReadsTheCounters) {
    addKeys(1, 2);
    QStringList steps;
    import->OnStep = [&](int number, int count, const QString& caption) {
        steps << QStringLiteral("%1/%2/%3").arg(number).arg(count).arg(caption);
};
import->body = [](TImport & self) { self.BeginStep(QStringLiteral("Oddělení"), 0);
self.TableImport.Run("");
self.BeginStep(QStringLiteral("Pracoviště"), 0);
}
;
EXPECT_TRUE(import->Run());
EXPECT_EQ(steps, (QStringList{"1/0/Oddělení", "2/0/Pracoviště"}));
EXPECT_EQ(import->StepNumber, 2);
EXPECT_EQ(progress, (QStringList{"0/2/", "1/2/", "0/0/"}));
EXPECT_EQ(import->SavedCount(), 2);
}

TEST_F(ImportTable, ANewImportRunTruncatesTheLog) {
    addSource({{1, "a"}, {1, "b"}});
    table().Run("");
    EXPECT_FALSE(log().isEmpty());
    import.reset();
    TestImport next(dm, dm.IBTransactionSrc, dm.IBTransactionDst);
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(ImportTable, AFailingLogWriteEndsTheRun) {
    import.reset();
    QFile::remove(dir.file("Import.txt"));
    ASSERT_TRUE(QFile::link("/dev/full", dir.file("Import.txt")));
    import.emplace(dm, dm.IBTransactionSrc, dm.IBTransactionDst);
    configure();
    addSource({{1, "a"}, {1, "b"}, {2, "c"}});
    EXPECT_THROW(table().Run(""), ImportLogError);
    // The first line, the saved record's, failed: the record is in, nothing after it is.
    EXPECT_EQ(import->SavedCount(), 1);
    EXPECT_EQ(import->SaveErrorCount(), 0);
    EXPECT_EQ(dstRows("select ID_IMP from IMP"), QStringList{"1"}); // the run ended at the failing line
}

} // namespace
