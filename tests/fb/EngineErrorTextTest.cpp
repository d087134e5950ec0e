#include "TestDatabase.h"
#include "fb/Database.h"
#include "fb/Query.h"
#include "fb/Service.h"
#include "fb/Transaction.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void restore(const QString& backup, const QString& database) {
    fb::Service service("", kTestUser, kTestPassword);
    service.startRestore(backup, database, false, 0, false);
    QString line;
    while (service.nextLine(line)) {
    }
}

struct Failure {
    const char* what;
    std::function<void(TestDir&)> run;
    QString reason; // the Czech sentence the message starts with
};

// What a user meets on bad input: each failure of the engine says in Czech what is wrong, and keeps the
// engine's own words after it.
TEST(EngineErrorText, EachFailureSaysInCzechWhatIsWrong) {
    const Failure failures[] = {
        {"a database that does not exist",
         [](TestDir& dir) {
             fb::Database db;
             connectTestDatabase(db, dir.file("none.fdb"));
         },
         "Soubor %1/none.fdb neexistuje."},
        {"a text file opened as a database",
         [](TestDir& dir) {
             writeFile(dir.file("text.fdb"), QByteArray(20000, 'x'));
             fb::Database db;
             connectTestDatabase(db, dir.file("text.fdb"));
         },
         "Soubor %1/text.fdb není databáze"},
        {"a database of another program",
         [](TestDir& dir) {
             fb::Database db;
             createTestDatabase(db, dir.file("other.fdb"));
             fb::Transaction tr(db);
             tr.start();
             fb::Query q(db, tr);
             q.setSql("select VERZE from VERZE");
             q.open();
         },
         "V databázi chybí tabulka VERZE: databáze patří jiné verzi programu, nebo jinému programu."},
        // A backup cut short restores in part without an error from the engine; the data module refuses
        // the database it leaves (see the restore tests there).
        {"a text file restored as a backup",
         [](TestDir& dir) {
             writeFile(dir.file("text.fbk"), "this is not a backup");
             restore(dir.file("text.fbk"), dir.file("r.fdb"));
         },
         "Soubor není záloha databáze, nebo je záloha poškozená."},
    };
    for (const Failure& f : failures) {
        TestDir dir;
        try {
            f.run(dir);
            ADD_FAILURE() << f.what << ": no error";
        } catch (const fb::Error& e) {
            const QString expected = f.reason.contains("%1") ? f.reason.arg(dir.path()) : f.reason;
            EXPECT_TRUE(e.message().startsWith(expected)) << f.what << ": " << e.what();
            EXPECT_TRUE(e.message().contains("\nHlášení databázového serveru: ")) << f.what << ": " << e.what();
        }
    }
}

} // namespace
