#include "TestDatabase.h"
#include "fb/DataSet.h"
#include "fb/Generator.h"
#include "fb/Query.h"
#include "fb/Script.h"
#include "fb/Table.h"
#include "fb/UnforcedWrites.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

const char* kSchema = R"(
create table T (
  ID_T integer not null primary key,
  NAZEV varchar(60),
  KOD char(5),
  MNOZSTVI numeric(15,4),
  CENA double precision,
  VELKY bigint,
  DATUM date,
  CAS time,
  ZMENA timestamp,
  TEXT blob sub_type 1,
  DATA blob sub_type 0,
  DVOJITY computed by (ID_T * 2)
);
create generator GEN_T;
)";

class FbLayer : public ::testing::Test {
protected:
    void SetUp() override {
        createTestDatabase(db, dir.file("t.fdb"));
        tr.start();
        fb::runScript(tr, kSchema);
    }

    qint64 count(const QString& where = "1=1") {
        fb::Query q(db, tr);
        q.setSql("select count(*) from T where " + where);
        q.open();
        return q.field(0).toLongLong();
    }

    TestDir dir;
    fb::Database db;
    fb::Transaction tr{db};
};

const QString kCzech = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy");

TEST_F(FbLayer, Windows1250TextIsStoredByteForByte) {
    fb::Query q(db, tr);
    q.setSql("insert into T (ID_T, NAZEV, TEXT) values (1, :N, :N)");
    q.setParam("n", kCzech);
    q.execute();
    q.setSql("select NAZEV, cast(NAZEV as varchar(60) character set octets) as RAW, TEXT from T");
    q.open();
    EXPECT_EQ(q.field("nazev").toString(), kCzech);
    EXPECT_EQ(q.field("RAW").toString(), cp1250::decode(cp1250::encode(kCzech)));
    EXPECT_EQ(cp1250::encode(q.field("RAW").toString()), cp1250::encode(kCzech));
    EXPECT_EQ(cp1250::encode(kCzech).size(), kCzech.size()); // one byte per character
    EXPECT_EQ(q.field("TEXT").toString(), kCzech);
}

TEST_F(FbLayer, ValuesOfEveryKindSurviveARoundTrip) {
    const QByteArray binary("\x00\x01\xff\x80zip", 7);
    const QString longText = kCzech.repeated(2000); // several blob segments
    fb::Query q(db, tr);
    q.setSql("insert into T (ID_T, KOD, MNOZSTVI, CENA, VELKY, DATUM, CAS, ZMENA, TEXT, DATA) "
             "values (:ID, :KOD, :M, :C, :V, :D, :CAS, :Z, :TEXT, :DATA)");
    q.setParam("ID", 7);
    q.setParam("KOD", "ab");
    q.setParam("M", "12345678901.2345");
    q.setParam("C", 0.1);
    q.setParam("V", Q_INT64_C(9000000000000));
    q.setParam("D", QDate(2026, 3, 29));
    q.setParam("CAS", QTime(8, 30, 15, 123));
    q.setParam("Z", QDateTime(QDate(2026, 3, 29), QTime(2, 30)));
    q.setParam("TEXT", longText);
    q.setParam("DATA", binary);
    EXPECT_EQ(q.execute(), 1);

    q.setSql("select T.*, cast(CAS as char(13)) as CAS_TEXT from T");
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("ID_T").toInt(), 7);
    EXPECT_EQ(q.field("KOD").toString(), "ab   "); // CHAR keeps its padding
    EXPECT_EQ(q.field("MNOZSTVI").value<fb::Decimal>().toString(), "12345678901.2345");
    EXPECT_DOUBLE_EQ(q.field("MNOZSTVI").toDouble(), 12345678901.2345);
    EXPECT_EQ(q.field("CENA").toDouble(), 0.1);
    EXPECT_EQ(q.field("VELKY").toLongLong(), Q_INT64_C(9000000000000));
    EXPECT_EQ(q.field("DATUM").toDate(), QDate(2026, 3, 29));
    EXPECT_EQ(q.field("CAS").toTime(), QTime(8, 30, 15, 123));
    EXPECT_EQ(q.field("CAS_TEXT").toString(), "08:30:15.1230");
    // A wall-clock time inside a daylight-saving gap stays as it was stored.
    EXPECT_EQ(q.field("ZMENA").toDateTime().time(), QTime(2, 30));
    EXPECT_EQ(q.field("TEXT").toString(), longText);
    EXPECT_EQ(q.field("DATA").toByteArray(), binary);
    EXPECT_FALSE(q.field("NAZEV").isValid()); // Null
    EXPECT_EQ(q.fieldInfo(q.fieldIndex("MNOZSTVI")).type, fb::FieldType::Scaled);
    EXPECT_EQ(q.fieldInfo(q.fieldIndex("TEXT")).type, fb::FieldType::TextBlob);
    EXPECT_EQ(q.fieldInfo(q.fieldIndex("DATA")).type, fb::FieldType::BinaryBlob);
    EXPECT_EQ(q.fieldInfo(q.fieldIndex("ZMENA")).type, fb::FieldType::Timestamp);
}

TEST_F(FbLayer, RowsAreBufferedAndNavigable) {
    fb::Query ins(db, tr);
    ins.setSql("insert into T (ID_T) values (?)");
    for (int i = 1; i <= 5; ++i) {
        ins.setParam(0, i);
        ins.execute();
    }
    fb::Query q(db, tr);
    q.setSql("select ID_T from T order by ID_T");
    q.open();
    EXPECT_EQ(q.recordCount(), 5);
    q.last();
    EXPECT_EQ(q.field(0).toInt(), 5);
    q.first();
    int sum = 0;
    for (; !q.eof(); q.next())
        sum += q.field("id_t").toInt();
    EXPECT_EQ(sum, 15);
    q.setSql("select ID_T from T where ID_T > 100");
    q.open();
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_FALSE(q.field(0).isValid());
}

TEST_F(FbLayer, CommitAndRollbackRetainingKeepTheTransaction) {
    fb::Query q(db, tr);
    q.setSql("insert into T (ID_T) values (1)");
    q.execute();
    tr.commitRetaining();
    q.setSql("insert into T (ID_T) values (2)");
    q.execute();
    tr.rollbackRetaining();
    EXPECT_TRUE(tr.active());
    EXPECT_EQ(count(), 1);
    tr.rollback();
    EXPECT_FALSE(tr.active());
    tr.start();
    EXPECT_EQ(count(), 1);
}

TEST_F(FbLayer, EngineErrorsCarryTheEnginesMessage) {
    fb::Query q(db, tr);
    q.setSql("select NEEXISTUJE from T");
    try {
        q.open();
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().contains("NEEXISTUJE")) << e.what();
    }
    q.setSql("insert into T (ID_T, NAZEV) values (1, :N)");
    EXPECT_THROW(q.setParam("NEZNAMY", 1), fb::Error);
    q.setParam("N", QString(61, 'x'));
    EXPECT_THROW(q.execute(), fb::Error);
    EXPECT_EQ(count(), 0);
}

TEST_F(FbLayer, TableAppendsThroughOnePreparedInsert) {
    // Rows present before opening are never read: the table only learns its fields.
    fb::runScript(tr, "insert into T (ID_T, NAZEV) values (1, 'stary')");
    fb::Table table(db, tr);
    table.open("t");
    EXPECT_EQ(table.fields().size(), 11); // the computed column is not inserted
    QStringList posted;
    table.afterPost = [&](fb::Table& t) { posted << t.field("NAZEV").toString(); };
    for (int id : {2, 3}) {
        table.append();
        EXPECT_FALSE(table.field("NAZEV").isValid());
        table.setField("id_t", QString::number(id)); // converted to the field's type
        table.setField("NAZEV", kCzech);
        table.setField("MNOZSTVI", 1.5);
        table.post();
    }
    table.append();
    EXPECT_THROW(table.setField("ID_T", "abc"), fb::ConversionError);
    EXPECT_THROW(table.setField("DATUM", "31.02.2026"), fb::ConversionError);
    table.cancel();
    EXPECT_FALSE(table.inserting());
    EXPECT_EQ(posted, QStringList({kCzech, kCzech}));
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(count("MNOZSTVI = 1.5"), 2);
    EXPECT_THROW(table.open("NENI"), fb::Error);
    EXPECT_THROW(table.open("T; drop table T"), fb::Error);
}

TEST_F(FbLayer, DataSetWritesTheEditedRowThroughItsModifyStatement) {
    fb::runScript(tr, "insert into T (ID_T, NAZEV) values (1, 'a'); insert into T (ID_T, NAZEV) values (2, 'b')");
    fb::DataSet ds(db, tr);
    ds.setSelectSql("select ID_T, NAZEV, CENA from T where ID_T >= :OD order by ID_T");
    ds.setModifySql("update T set NAZEV = :NAZEV, CENA = :CENA where ID_T = :OLD_ID_T");
    ds.setParam("OD", 1);
    ds.open();
    ds.next();
    ds.edit();
    ds.setField("nazev", kCzech);
    ds.setField("CENA", "12,5");
    ds.post();
    EXPECT_EQ(ds.field("NAZEV").toString(), kCzech);
    ds.first();
    ds.edit();
    ds.setField("NAZEV", "zmeneno");
    ds.cancel();
    EXPECT_EQ(ds.field("NAZEV").toString(), "a");
    EXPECT_EQ(count("NAZEV = 'a'"), 1);
    EXPECT_EQ(count("CENA = 12.5 and ID_T = 2"), 1);
}

TEST_F(FbLayer, GeneratorMovesByItsStep) {
    fb::Generator gen(db, tr, "GEN_T");
    EXPECT_EQ(gen.next(0), 0);
    EXPECT_EQ(gen.next(), 1);
    EXPECT_EQ(gen.next(1500), 1501);
    EXPECT_EQ(gen.next(-1), 1500);
}

TEST_F(FbLayer, DisconnectEndsOpenWork) {
    fb::Query q(db, tr);
    q.setSql("insert into T (ID_T) values (1)");
    q.execute();
    db.disconnect();
    EXPECT_FALSE(tr.active());
    EXPECT_FALSE(q.prepared());
    db.connect();
    tr.start();
    EXPECT_EQ(count(), 0); // uncommitted work was rolled back, not committed behind the caller's back
}

// Unforced writes hold for every connection to the database until they end, and then leave it with its own
// setting, which is kept in the database itself. The engine reopens the file to switch, which another
// connection's reads and writes in flight make fail, so a database still connected refuses the switch.
TEST_F(FbLayer, UnforcedWritesLastUntilTheirEndAndLeaveTheDatabasesOwnSetting) {
    const QString file = dir.file("t.fdb");
    tr.commit();
    ASSERT_TRUE(db.forcedWrites()); // the engine's default for a new database
    EXPECT_THROW(db.setForcedWrites(false), fb::Error);
    EXPECT_TRUE(db.forcedWrites());
    db.disconnect();
    for (const bool forced : {true, false}) {
        SCOPED_TRACE(forced);
        db.setForcedWrites(forced);
        fb::UnforcedWrites unforced(file, testParams());
        db.connect();
        EXPECT_FALSE(db.forcedWrites());
        db.disconnect();
        // A backup made meanwhile keeps the database's own setting; the work goes on unforced.
        EXPECT_TRUE(unforced.withOwnSetting([&] {
            db.connect();
            const bool own = db.forcedWrites() == forced;
            db.disconnect();
            return own;
        }));
        db.connect();
        EXPECT_FALSE(db.forcedWrites());
        db.disconnect();
        unforced.end();
        unforced.end(); // once only: a second end leaves the setting alone
        db.connect();
        EXPECT_EQ(db.forcedWrites(), forced);
        db.disconnect();
    }
    {
        fb::UnforcedWrites leftWithoutEnd(file, testParams());
    }
    db.connect();
    EXPECT_FALSE(db.forcedWrites()); // a copy left without end() is made again from its backup
}

TEST(FbConnection, RouteFollowsTheDatabaseText) {
    EXPECT_FALSE(fb::Database::isRemote("/data/Kalmor.gdb"));
    EXPECT_FALSE(fb::Database::isRemote("Kalmor.gdb"));
    EXPECT_TRUE(fb::Database::isRemote("server:/data/Kalmor.gdb"));
    EXPECT_TRUE(fb::Database::isRemote("127.0.0.1/3051:/data/Kalmor.gdb"));
    EXPECT_TRUE(fb::Database::isRemote("inet://server/data/Kalmor.gdb"));
}

TEST(FbConnection, MissingLocalFileFailsWithTheEnginesReason) {
    TestDir dir;
    fb::Database db;
    try {
        connectTestDatabase(db, dir.file("none.fdb"));
        FAIL();
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().contains("none.fdb")) << e.what();
    }
    EXPECT_FALSE(db.connected());
}

} // namespace
