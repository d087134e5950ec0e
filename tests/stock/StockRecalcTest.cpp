#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "dbaccess/DMKombrix.h"
#include "fb/Query.h"
#include "fb/Script.h"
#include "platform/IniFile.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

namespace {

// One stock card in one store, with the movement items that make up its levels.
struct Item {
    int sign;
    const char* quantity;
    const char* kind;    // TYP_POHYBU, nullptr for Null
    const char* closing; // UZAVERKA, nullptr for Null
};

class StockRecalc : public ::testing::Test {
protected:
    StockRecalc() : dm(IniFile(), prompt) {
        dm.OpenDstDatabase(createPracticeDatabase(dir.file("main.fdb")), kTestUser, kTestPassword);
    }

    static QString literal(const char* text) {
        return text ? QStringLiteral("'%1'").arg(text) : QStringLiteral("NULL");
    }

    // A card with its conversion factor (nullptr for Null) and its stored levels in store `sklad`.
    void card(int varianta, const char* factor, int sklad, const char* total, const char* available = "0") {
        dm.ExecDstSQL(QStringLiteral("update or insert into VARIANTA (ID_VARIANTA, PREVOD_JEDNOTEK) values "
                                     "(%1, %2) matching (ID_VARIANTA)")
                          .arg(varianta)
                          .arg(factor ? QString::fromLatin1(factor) : QStringLiteral("NULL")));
        dm.ExecDstSQL(QStringLiteral("insert into VARIANTA_SKLAD (ID_VARIANTA_SKLAD, ID_VARIANTA, ID_SKLAD, "
                                     "STAV_CELKEM, DOSTUPNE) "
                                     "values (%1, %2, %3, %4, %5)")
                          .arg(varianta * 100 + sklad)
                          .arg(varianta)
                          .arg(sklad)
                          .arg(total, available));
    }

    void items(int varianta, int sklad, std::initializer_list<Item> list) {
        for (const Item& item : list)
            dm.ExecDstSQL(
                QStringLiteral(
                    "insert into DOKLAD_POLOZKA_SK (ID_DOKLAD_POLOZKA, ID_VARIANTA, ID_SKLAD, ZNAMENKO, "
                    "MNOZSTVI, TYP_POHYBU, UZAVERKA) values (%1, %2, %3, %4, %5, %6, %7)")
                    .arg(++itemId)
                    .arg(varianta)
                    .arg(sklad)
                    .arg(item.sign)
                    .arg(QString::fromLatin1(item.quantity), literal(item.kind), literal(item.closing)));
    }

    // The stored level as exact text, read through a connection of its own so that only committed
    // values are seen.
    QString level(const char* column, int varianta, int sklad) {
        fb::Database db;
        connectTestDatabase(db, dm.Dst.databaseName());
        fb::Transaction tr(db);
        tr.start();
        fb::Query q(db, tr);
        q.setSql(QStringLiteral("select %1 from VARIANTA_SKLAD where ID_VARIANTA=%2 and ID_SKLAD=%3")
                     .arg(column)
                     .arg(varianta)
                     .arg(sklad));
        q.open();
        const QVariant value = q.field(0);
        tr.commit();
        return value.isValid() ? value.value<fb::Decimal>().toString() : QStringLiteral("NULL");
    }
    QString total(int varianta, int sklad) { return level("STAV_CELKEM", varianta, sklad); }
    QString available(int varianta, int sklad) { return level("DOSTUPNE", varianta, sklad); }

    void recalc(const QStringList& pairs) {
        dm.RecalcStockTotals(pairs);
        dm.RecalcStockAvailables(pairs);
    }

    TestDir dir;
    ScriptedPrompt prompt;
    TDMKombrix dm;
    int itemId = 0;
};

TEST_F(StockRecalc, TotalCountsStockMovementsAndAvailableAddsReservations) {
    card(1, "1", 3, "99", "99");
    items(1, 3,
          {{1, "10", "P", nullptr},           // counted
           {-1, "2.5", nullptr, "N"},         // kind Null and an open closing mark count
           {1, "7", "K", nullptr},            // kind K never counts
           {1, "100", "P", "U"},              // closed items do not count
           {-1, "4", "R", nullptr},           // a reservation counts only towards the available stock
           {-1, "1", "R", "U"}});             // reservations count even when closed
    card(2, "1", 3, "99", "99");              // no items at all
    items(1, 4, {{1, "1000", "P", nullptr}}); // the same card in another store is another pair

    recalc({"1|3", "2|3"});

    EXPECT_EQ(total(1, 3), "7.5000");
    EXPECT_EQ(available(1, 3), "2.5000");
    EXPECT_EQ(total(2, 3), "0.0000");
    EXPECT_EQ(available(2, 3), "0.0000");
}

TEST_F(StockRecalc, LevelIsWrittenWithAPointWhateverTheLocaleAndAtMostFourDecimals) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    std::setlocale(LC_ALL, "cs_CZ.UTF-8"); // where the system has it
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));

    card(1, "1", 1, "0");
    items(1, 1, {{1, "1000", nullptr, nullptr}, {1, "12", nullptr, nullptr}, {1, "0.5", nullptr, nullptr}});
    card(2, "1", 1, "0");
    items(2, 1,
          {{1, "0.1", nullptr, nullptr}, {1, "0.2", nullptr, nullptr}, {1, "1.0001", nullptr, nullptr}});
    recalc({"1|1", "2|1"});

    QLocale::setDefault(saved);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(total(1, 1), "1012.5000"); // neither a decimal comma nor a thousands separator
    EXPECT_EQ(total(2, 1), "1.3001");    // the sum in double precision is not exact; the text is
}

TEST_F(StockRecalc, TinyRemaindersAreClearedBelowTheFactorThreshold) {
    struct Case {
        int varianta;
        const char* factor;
        const char* quantity;
        const char* expected;
    };
    const Case cases[] = {
        {1, "10", "0.004", "0.0000"}, // below 1 / (10 × 10)
        {2, "10", "0.02", "0.0200"},  // above it
        {3, "10", "-3", "0.0000"},    // negative levels always go
        {4, "0.5", "-3", "0.0000"},
        {5, "1", "0.9999", "0.0000"}, // factor 1 clears everything below 1
        {6, "1", "1", "1.0000"},
        {7, "0", "0.004", "0.0040"}, // no threshold: the remainder step is abandoned
        {8, nullptr, "0.004", "0.0040"},
    };
    QStringList pairs;
    for (const Case& c : cases) {
        card(c.varianta, c.factor, 1, "55");
        items(c.varianta, 1, {{1, c.quantity, nullptr, nullptr}});
        pairs << QStringLiteral("%1|1").arg(c.varianta);
    }
    dm.RecalcStockTotals(pairs);
    for (const Case& c : cases)
        EXPECT_EQ(total(c.varianta, 1), c.expected) << "card " << c.varianta;
}

TEST_F(StockRecalc, AvailableBelowTheThresholdBecomesZeroWhileTheTotalStays) {
    card(1, "10", 1, "0", "0");
    items(1, 1, {{1, "5", nullptr, nullptr}, {-1, "4.995", "R", nullptr}});
    card(2, "10", 1, "0", "0");
    items(2, 1, {{1, "5", nullptr, nullptr}, {-1, "4.98", "R", nullptr}});
    recalc({"1|1", "2|1"});
    EXPECT_EQ(total(1, 1), "5.0000");
    EXPECT_EQ(available(1, 1), "0.0000");
    EXPECT_EQ(total(2, 1), "5.0000");
    EXPECT_EQ(available(2, 1), "0.0200");
}

TEST_F(StockRecalc, AFailingPairKeepsItsLevelsAndTheOthersAreCommitted) {
    // A store whose stock rows cannot be written.
    fb::Transaction tr(dm.Dst);
    tr.start();
    fb::runScript(tr,
                  QStringLiteral("create exception ZAMCENO 'Sklad je uzamčen';\n"
                                 "set term ^;\n"
                                 "create trigger VARIANTA_SKLAD_ZAMEK for VARIANTA_SKLAD before update as\n"
                                 "begin if (new.ID_SKLAD = 9) then exception ZAMCENO; end^\n"
                                 "set term ;^\n"));
    tr.commit();
    card(1, "1", 1, "0", "0");
    items(1, 1, {{1, "3", nullptr, nullptr}, {-1, "1", "R", nullptr}});
    card(2, "1", 9, "8", "6");
    items(2, 9, {{1, "3", nullptr, nullptr}, {-1, "1", "R", nullptr}});
    card(3, "1", 1, "0", "0");
    items(3, 1, {{1, "4", nullptr, nullptr}});

    // Lines that name no pair are passed over as well.
    EXPECT_NO_THROW(recalc({"1|1", "2|9", "x|1", "3", "", "3|1"}));

    EXPECT_EQ(total(1, 1), "3.0000");
    EXPECT_EQ(available(1, 1), "2.0000");
    EXPECT_EQ(total(2, 9), "8.0000");
    EXPECT_EQ(available(2, 9), "6.0000");
    EXPECT_EQ(total(3, 1), "4.0000");
    EXPECT_TRUE(dm.IBTransactionUpdStavSkl.active()); // committed retaining its context
}

} // namespace
