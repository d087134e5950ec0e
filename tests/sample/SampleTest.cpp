#include "SampleBuilder.h"
#include "Transport.h"

#include "TestDatabase.h"
#include "fb/Database.h"
#include "fb/Query.h"
#include "fb/Transaction.h"
#include "platform/CodePage.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <zip.h>

namespace {

// The tables of the merge's run order: every source must have rows marked as changed in each.
const char* const kRunOrderTables[] = {"ZARIZENI",
                                       "ZARIZENI_BANKA",
                                       "CENIK",
                                       "ODDELENI",
                                       "PRACOVISTE",
                                       "PRISTUPOVA_PRAVA",
                                       "PRISTUP",
                                       "UZIVATEL_NEW",
                                       "PRACUZIV",
                                       "PRISTUP_ORG_JEDNOTKA",
                                       "BANKA",
                                       "DIAGNOZA",
                                       "FRAZE",
                                       "HODNOCENI",
                                       "MERNA_JEDNOTKA",
                                       "PSC",
                                       "RECEPTAR",
                                       "SKLAD",
                                       "POHLAVI",
                                       "TEXT",
                                       "TYP_USTAJENI",
                                       "PARTNER",
                                       "PARTNER_KONTAKT",
                                       "PARTNER_BANKA",
                                       "FARMA",
                                       "KATASTR",
                                       "KATEGORIE_PACIENTA",
                                       "PACIENT",
                                       "VYSETRENI_NA_VZTEKLINU",
                                       "VYSETRENI_NOVOTVARU_MZ",
                                       "VYSETRENI_HISTOLOGIE",
                                       "REVERS",
                                       "MEZINARODNI_OSVEDCENI",
                                       "PREMISTENI_ZVIRETE",
                                       "PREMISTENI_ZVIRETE_VYS",
                                       "PREMISTENI_ZVIRETE_ZVI",
                                       "VARIANTA",
                                       "SABLONA_VYKONU",
                                       "SABLONA_VYKONU_POLOZKA",
                                       "PRIPAD",
                                       "DOKLAD",
                                       "PARTNER_ZALOHA",
                                       "DENNI_ZAZNAM",
                                       "DOKLAD_POLOZKA_BV",
                                       "DOKLAD_POLOZKA_FA",
                                       "DOKLAD_POLOZKA_PD",
                                       "DOKLAD_POLOZKA_UM",
                                       "DOKLAD_POLOZKA_SK",
                                       "DENNI_ZAZNAM_HODNOTA",
                                       "DENNI_ZAZNAM_RECEPT",
                                       "DENNI_ZAZNAM_OFTALMO",
                                       "DENNI_ZAZNAM_ORTOPED",
                                       "DENNI_ZAZNAM_STOMATO",
                                       "DENNI_ZAZNAM_MEKKE_TKANE",
                                       "DZS_ZUB",
                                       "KOPROLOGIE",
                                       "SOUBOR",
                                       "VAKCINACE_ODCERVENI",
                                       "VARIANTA_SKLAD",
                                       "VARIANTA_CENIK",
                                       "VARIANTA_PARTNER",
                                       "POHLEDAVKA",
                                       "LABVH",
                                       "LABVD",
                                       "CESTA",
                                       "SKUPINA_OBRAZOVE_DOKUMENTACE",
                                       "OBRAZOVA_DOKUMENTACE",
                                       "ZADANKA",
                                       "PRODEJKA",
                                       "ORD_CINNOST",
                                       "CIL_CESTY",
                                       "DODATEK",
                                       "FORMA_UHRADY",
                                       "LABHODN",
                                       "LAB_VAZBY",
                                       "RTG_PROJEKCE",
                                       "RTG_OBLAST",
                                       "VYROBCE",
                                       "UMISTENI",
                                       "OZNACENI_ZAZNAMU",
                                       "ZPRAVA"};

// A table whose existing records the merge compares, with its natural key as the merge builds it. The
// select runs on both databases: "T" is the table, `from` joins what the key needs, `recognised` limits
// the main rows to those the merge can recognise (:CUTOFF is today minus 400 days).
struct NaturalKey {
    const char* table;
    const char* key;
    const char* from;
    const char* recognised;
};

#define DAY(c) "DATETOSTR(" c ", '%d.%m.%Y')"
#define TIME(c) "coalesce(cast(" c " as char(13)), '')"
#define WITH_PATIENT(t) t " T join PACIENT PAC on PAC.ID_PACIENT = T.ID_PACIENT"
#define WITH_DOCUMENT(t) t " T join DOKLAD D on D.ID_DOKLAD = T.ID_DOKLAD"
#define WITH_CARD(t) t " T join VARIANTA VA on VA.ID_VARIANTA = T.ID_VARIANTA"
#define ITEM_KEY "D.DOKLAD || coalesce(T.VARIANTA, '') || " DAY("T.ZALOZENI_ZAZNAMU") " || " TIME("T.CAS")

const NaturalKey kCompared[] = {
    {"ZARIZENI", "cast(T.ID_ZARIZENI as varchar(10)) || coalesce(T.NAZEV, '')", "ZARIZENI T", nullptr},
    {"ZARIZENI_BANKA", "T.ID_ZARIZENI_BANKA", "ZARIZENI_BANKA T", nullptr},
    {"ODDELENI", "T.ID_ODDELENI || '/' || T.ID_ZARIZENI", "ODDELENI T", nullptr},
    {"PRACOVISTE", "T.ID_PRACOVISTE || '/' || T.ID_ODDELENI || '/' || T.ID_ZARIZENI", "PRACOVISTE T",
     nullptr},
    {"PRISTUPOVA_PRAVA", "T.NAZEV", "PRISTUPOVA_PRAVA T", nullptr},
    {"PRISTUP", "T.ID_PRISTUPOVA_PRAVA || '/' || T.ID_PRISTPRAV", "PRISTUP T", nullptr},
    {"UZIVATEL_NEW", "T.ZKRATKA", "UZIVATEL_NEW T", nullptr},
    {"PRACUZIV", "T.ID_PRACUZIV || '/' || T.ID_PRACOVISTE || '/' || T.ID_ZARIZENI || '/' || T.ID_UZIVATEL",
     "PRACUZIV T", nullptr},
    {"PRISTUP_ORG_JEDNOTKA",
     "T.ID_PRISTUP || '/' || T.ID_PRACOVISTE || '/' || T.ID_ZARIZENI || '/' || T.ID_ODDELENI",
     "PRISTUP_ORG_JEDNOTKA T", nullptr},
    {"DIAGNOZA", "T.DIAGNOZA", "DIAGNOZA T", nullptr},
    {"PARTNER", "T.PARTNER", "PARTNER T", "T.ID_PARTNER > -1"},
    {"PACIENT", "T.PACIENT", "PACIENT T", nullptr},
    {"VARIANTA", "T.VARIANTA", "VARIANTA T", nullptr},
    {"PRIPAD", "PAC.PACIENT || T.PRIPAD", WITH_PATIENT("PRIPAD"), "T.AKTIVNI <> 'O'"},
    {"DOKLAD", "T.TYP_DOKLADU || T.DOKLAD", "DOKLAD T", "T.DATUM_DOKLADU > :CUTOFF"},
    {"DOKLAD_POLOZKA_BV", "D.DOKLAD || " DAY("T.ZALOZENI_ZAZNAMU") " || " TIME("T.CAS"),
     WITH_DOCUMENT("DOKLAD_POLOZKA_BV"), "D.DATUM_DOKLADU > :CUTOFF and T.VARIANTA is null"},
    {"DOKLAD_POLOZKA_FA", ITEM_KEY, WITH_DOCUMENT("DOKLAD_POLOZKA_FA"), "D.DATUM_DOKLADU > :CUTOFF"},
    {"DOKLAD_POLOZKA_PD", ITEM_KEY, WITH_DOCUMENT("DOKLAD_POLOZKA_PD"), "D.DATUM_DOKLADU > :CUTOFF"},
    {"DOKLAD_POLOZKA_UM", ITEM_KEY, WITH_DOCUMENT("DOKLAD_POLOZKA_UM"), "D.DATUM_DOKLADU > :CUTOFF"},
    {"DOKLAD_POLOZKA_SK",
     "D.DOKLAD || coalesce(P.DOKLAD, '') || coalesce(T.VARIANTA, '') || " DAY(
         "T.ZALOZENI_ZAZNAMU") " || " TIME("T.CAS"),
     WITH_DOCUMENT("DOKLAD_POLOZKA_SK") " left join DOKLAD P on P.ID_DOKLAD = T.ID_DOKLAD_PREDEK",
     "D.DATUM_DOKLADU > :CUTOFF"},
    {"DENNI_ZAZNAM", "PAC.PACIENT || " DAY("T.DATUM") " || " TIME("T.CAS"), WITH_PATIENT("DENNI_ZAZNAM"),
     "T.DATUM > :CUTOFF"},
    {"DENNI_ZAZNAM_OFTALMO", "T.ID_DENNI_ZAZNAM || '\\' || PAC.PACIENT", WITH_PATIENT("DENNI_ZAZNAM_OFTALMO"),
     nullptr},
    {"DENNI_ZAZNAM_ORTOPED", "T.ID_DENNI_ZAZNAM || '\\' || PAC.PACIENT", WITH_PATIENT("DENNI_ZAZNAM_ORTOPED"),
     nullptr},
    {"DENNI_ZAZNAM_STOMATO", "T.ID_DENNI_ZAZNAM || '\\' || PAC.PACIENT", WITH_PATIENT("DENNI_ZAZNAM_STOMATO"),
     nullptr},
    {"DENNI_ZAZNAM_MEKKE_TKANE", "T.ID_DENNI_ZAZNAM || '\\' || PAC.PACIENT",
     WITH_PATIENT("DENNI_ZAZNAM_MEKKE_TKANE"), nullptr},
    {"DZS_ZUB", "T.ID_DENNI_ZAZNAM || '\\' || T.ID_ZUB", "DZS_ZUB T", nullptr},
    {"KOPROLOGIE", "PAC.PACIENT || " DAY("T.ZALOZENI_ZAZNAMU"), WITH_PATIENT("KOPROLOGIE"), nullptr},
    {"SOUBOR", "PAC.PACIENT || coalesce(T.POPIS, '') || " DAY("T.DATUM"), WITH_PATIENT("SOUBOR"), nullptr},
    {"VAKCINACE_ODCERVENI", "PAC.PACIENT || coalesce(T.VARIANTA, '') || " DAY("T.DATUM"),
     WITH_PATIENT("VAKCINACE_ODCERVENI"), nullptr},
    {"VARIANTA_SKLAD", "VA.VARIANTA || coalesce(T.SKLAD, '')", WITH_CARD("VARIANTA_SKLAD"), nullptr},
    {"VARIANTA_CENIK", "VA.VARIANTA || coalesce(T.SKLAD, '') || coalesce(T.CENIK, '')",
     WITH_CARD("VARIANTA_CENIK"), nullptr},
    {"VARIANTA_PARTNER",
     "VA.VARIANTA || '/' || coalesce(T.PARTNER, '') || '/' || coalesce(T.OBJEDNACI_KOD, '')",
     WITH_CARD("VARIANTA_PARTNER"), nullptr},
    {"POHLEDAVKA", "PA.PARTNER || D.DOKLAD || coalesce(T.POHLEDAVKA, '')",
     WITH_DOCUMENT("POHLEDAVKA") " join PARTNER PA on PA.ID_PARTNER = T.ID_PARTNER", nullptr},
    {"LABVH",
     "PAC.PACIENT || '\\' || coalesce(T.NAZEV, '') || '\\' || " DAY("T.DATUM") " || '\\' || " TIME("T.CAS"),
     WITH_PATIENT("LABVH"), nullptr},
    {"LABVD", "PAC.PACIENT || '\\' || coalesce(H.NAZEV, '') || '\\' || " DAY("H.DATUM") " || '\\' || T.KOD",
     "LABVD T join LABVH H on H.ID_LABVH = T.ID_LABVH join PACIENT PAC on PAC.ID_PACIENT = H.ID_PACIENT",
     nullptr},
    {"CESTA",
     DAY("T.DATUM") " || " TIME("T.HODINA_ODJEZDU") " || " TIME(
         "T.HODINA_PRIJEZDU") " || coalesce(VA.VARIANTA, '')",
     "CESTA T left join VARIANTA VA on VA.ID_VARIANTA = T.ID_VARIANTA",
     "T.DATUM > :CUTOFF and T.ID_DOKLAD_POLOZKA = -1"},
    {"OBRAZOVA_DOKUMENTACE",
     "PAC.PACIENT || coalesce(T.NAZEV, '') || upper(coalesce(T.TYP_SOUBORU, '')) || " DAY(
         "T.ZALOZENI_ZAZNAMU"),
     WITH_PATIENT("OBRAZOVA_DOKUMENTACE"), nullptr},
    {"ZADANKA", "PAC.PACIENT || '\\' || T.ZADANKA", WITH_PATIENT("ZADANKA"), nullptr},
    {"PRODEJKA", "T.PRODEJKA", "PRODEJKA T", "T.ZALOZENI_ZAZNAMU > :CUTOFF"},
    {"LABHODN", "T.ZKRATKA || '/' || T.HODNOCENI", "LABHODN T", nullptr},
    {"LAB_VAZBY", "T.ID_TYP_ZADANKY || '/' || T.ID_POLOZKA_ZADANKY || '/' || T.ID_TYP_VZORKU", "LAB_VAZBY T",
     nullptr},
    {"OZNACENI_ZAZNAMU", "T.OZNACENI_ZAZNAMU_NAZEV", "OZNACENI_ZAZNAMU T", nullptr},
    {"ZPRAVA", "PAC.PACIENT || '/' || " DAY("T.DATUM") " || '/' || coalesce(T.HLAVICKA, '')",
     WITH_PATIENT("ZPRAVA"), nullptr},
};

// A value as comparable text: exact for scaled numbers, hexadecimal for bytes.
QString valueText(const QVariant& v) {
    if (!v.isValid())
        return QStringLiteral("<null>");
    if (v.userType() == qMetaTypeId<fb::Decimal>())
        return v.value<fb::Decimal>().toString();
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray().toHex());
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODateWithMs);
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    return v.toString();
}

class Connection {
public:
    explicit Connection(const QString& path) {
        connectTestDatabase(db_, path);
        tr_ = std::make_unique<fb::Transaction>(db_);
        tr_->start();
    }
    ~Connection() {
        tr_->commit();
        tr_.reset();
        db_.disconnect();
    }
    std::unique_ptr<fb::Query> open(const QString& sql, const QDate& cutoff = {}) {
        auto q = std::make_unique<fb::Query>(db_, *tr_);
        q->setSql(sql);
        q->prepare();
        if (q->hasParam(QStringLiteral("CUTOFF")))
            q->setParam(QStringLiteral("CUTOFF"), cutoff);
        q->open();
        return q;
    }
    QVariant value(const QString& sql) { return open(sql)->field(0); }

private:
    fb::Database db_;
    std::unique_ptr<fb::Transaction> tr_;
};

// Each table's rows as sorted lines of text, for comparing two databases.
std::map<QString, QStringList> contents(const QString& path) {
    Connection c(path);
    std::map<QString, QStringList> tables;
    auto names = c.open(QStringLiteral("select trim(rdb$relation_name) from rdb$relations "
                                       "where rdb$system_flag = 0 and rdb$view_blr is null"));
    for (; !names->eof(); names->next()) {
        const QString table = names->field(0).toString();
        auto rows = c.open(QStringLiteral("select * from %1").arg(table));
        QStringList lines;
        for (; !rows->eof(); rows->next()) {
            QStringList cells;
            for (int i = 0; i < rows->fieldCount(); ++i)
                cells << valueText(rows->field(i));
            lines << cells.join(QLatin1Char('\x1f'));
        }
        lines.sort();
        tables[table] = lines;
    }
    return tables;
}

// The rows of a compared table by natural key, each as its values without ST.
std::multimap<QString, QStringList> byNaturalKey(Connection& c, const NaturalKey& k, bool changedOnly,
                                                 const QDate& cutoff) {
    QString sql = QStringLiteral("select %1 as NATURAL_KEY_, T.* from %2 where 1 = 1")
                      .arg(QLatin1String(k.key), QLatin1String(k.from));
    if (changedOnly)
        sql += QStringLiteral(" and T.ST is not null");
    else if (k.recognised)
        sql += QStringLiteral(" and ") + QLatin1String(k.recognised);
    auto q = c.open(sql, cutoff);
    std::multimap<QString, QStringList> rows;
    for (; !q->eof(); q->next()) {
        QStringList values;
        for (int i = 1; i < q->fieldCount(); ++i)
            if (q->fieldName(i) != QStringLiteral("ST"))
                values << q->fieldName(i) + QLatin1Char('=') + valueText(q->field(i));
        rows.emplace(q->field(0).toString(), values);
    }
    return rows;
}

QByteArray zipItem(const QString& archive, const char* item) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {};
    QByteArray bytes;
    zip_stat_t st;
    if (zip_stat(zip, item, 0, &st) == 0) {
        zip_file_t* file = zip_fopen(zip, item, 0);
        bytes.resize(qsizetype(st.size));
        if (!file || zip_fread(file, bytes.data(), st.size) != zip_int64_t(st.size))
            bytes.clear();
        if (file)
            zip_fclose(file);
    }
    zip_close(zip);
    return bytes;
}

sample::Options options(const QString& out, const QDate& today) {
    sample::Options o;
    o.out = out;
    o.sources = 2;
    o.scale = 1;
    o.seed = 7;
    o.version = 200628;
    o.today = today;
    o.password = QString::fromLatin1(kTestPassword);
    return o;
}

QString restore(const QString& backup, const QString& database) {
    sample::restoreDatabase(backup, database, QString::fromLatin1(kTestUser),
                            QString::fromLatin1(kTestPassword));
    return database;
}

QJsonObject describe(const sample::Sample& s) {
    QJsonArray sources;
    for (const auto& src : s.sources)
        sources.append(
            QJsonObject{{"station", src.station}, {"backup", src.backup}, {"archive", src.archive}});
    return {{"main", s.mainDatabase},
            {"settings", s.settings},
            {"grid", s.grid},
            {"sources", sources},
            {"missing", QJsonArray::fromStringList(s.missingColumns)}};
}

sample::Sample described(const QJsonObject& o) {
    sample::Sample s;
    s.mainDatabase = o[QStringLiteral("main")].toString();
    s.settings = o[QStringLiteral("settings")].toString();
    s.grid = o[QStringLiteral("grid")].toString();
    for (const auto& v : o[QStringLiteral("sources")].toArray()) {
        const QJsonObject src = v.toObject();
        s.sources.push_back({src[QStringLiteral("station")].toString(),
                             src[QStringLiteral("backup")].toString(),
                             src[QStringLiteral("archive")].toString()});
    }
    for (const auto& m : o[QStringLiteral("missing")].toArray())
        s.missingColumns << m.toString();
    return s;
}

// The sample every test of this program reads, with its sources restored. CTest runs each test in a
// process of its own, so the sample is built once per test program, schema and day, and shared; each
// process opens copies of its databases, since the embedded engine gives a database to one process.
QString sharedSample(const QDate& today) {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    QFile schema(QStringLiteral(KALMOR_SCHEMA));
    schema.open(QIODevice::ReadOnly);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(schema.readAll());
    hash.addData(QByteArray::number(program.size()) +
                 program.lastModified().toString(Qt::ISODateWithMs).toUtf8() +
                 today.toString(Qt::ISODate).toUtf8());
    const QDir root(QDir::temp().filePath(QStringLiteral("kombrix-test-samples")));
    QDir().mkpath(root.path());
    const QString folder = root.filePath(QString::fromLatin1(hash.result().toHex().left(16)));
    QLockFile lock(folder + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    lock.lock();
    const QString index = folder + QStringLiteral("/vzorek.json");
    if (QFile::exists(index))
        return folder;
    // Samples of earlier builds are of no more use.
    for (const QFileInfo& old : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(old.absoluteFilePath()).removeRecursively();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const sample::Sample s = sample::buildSample(options(folder + QStringLiteral("/vzorek"), today));
    for (int i = 0; i < s.sources.size(); ++i)
        restore(s.sources[i].backup, folder + QStringLiteral("/zdroj%1.fdb").arg(i));
    QFile out(index + QStringLiteral(".new"));
    out.open(QIODevice::WriteOnly);
    out.write(QJsonDocument(describe(s)).toJson());
    out.close();
    QFile::rename(out.fileName(), index);
    return folder;
}

class SampleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new TestDir;
        const QString folder = sharedSample(today_);
        QFile index(folder + QStringLiteral("/vzorek.json"));
        index.open(QIODevice::ReadOnly);
        sample_ = new sample::Sample(described(QJsonDocument::fromJson(index.readAll()).object()));
        main_ = copied(sample_->mainDatabase, QStringLiteral("hlavni.fdb"));
        for (int i = 0; i < sample_->sources.size(); ++i)
            restored_ << copied(folder + QStringLiteral("/zdroj%1.fdb").arg(i),
                                QStringLiteral("zdroj%1.fdb").arg(i));
    }
    static QString copied(const QString& from, const QString& name) {
        const QString to = dir_->file(name);
        if (!QFile::copy(from, to))
            throw std::runtime_error("cannot copy the shared sample");
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        return to;
    }
    static void TearDownTestSuite() {
        delete sample_;
        delete dir_;
        restored_.clear();
    }

    static inline TestDir* dir_ = nullptr;
    static inline sample::Sample* sample_ = nullptr;
    static inline QString main_; // copies of the sample's databases
    static inline QStringList restored_;
    static inline const QDate today_ = QDate::currentDate();
};

TEST_F(SampleTest, DatabasesOpenWithTheRequestedVersionAndTheSchemaIsComplete) {
    EXPECT_TRUE(sample_->missingColumns.isEmpty())
        << sample_->missingColumns.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Connection(main_).value(QStringLiteral("select VERZE from VERZE")).toInt(), 200628);
    for (const QString& source : restored_)
        EXPECT_EQ(Connection(source).value(QStringLiteral("select VERZE from VERZE")).toInt(), 200628);
}

TEST_F(SampleTest, EverySourceMarksRowsInEveryTableOfTheRunOrder) {
    for (const QString& source : restored_) {
        Connection c(source);
        for (const char* table : kRunOrderTables)
            EXPECT_GT(
                c.value(
                     QStringLiteral("select count(*) from %1 where ST is not null").arg(QLatin1String(table)))
                    .toInt(),
                0)
                << table << " in " << source.toStdString();
    }
}

TEST_F(SampleTest, EverySourceWritesEveryKindOfDocumentAndAStockClosing) {
    for (const QString& source : restored_) {
        Connection c(source);
        EXPECT_EQ(c.value(QStringLiteral(
                              "select count(distinct ID_DRUH_DOKLADU) from DOKLAD where ST is not null and "
                              "ID_DRUH_DOKLADU in (220, 610, 710, 1010, 1020, 1040, 1110)"))
                      .toInt(),
                  7);
        EXPECT_GT(c.value(QStringLiteral(
                              "select count(*) from DOKLAD where ST is not null and ID_DRUH_DOKLADU = 1040 "
                              "and ID_SKLAD_CIL = 666"))
                      .toInt(),
                  0);
        EXPECT_GT(c.value(QStringLiteral(
                              "select count(*) from DOKLAD where ST is not null and ID_PREDEK is not null"))
                      .toInt(),
                  0);
    }
}

TEST_F(SampleTest, DatesReachBeyondTheCutOffAndTheJournalKeepsTwoYears) {
    Connection c(main_);
    EXPECT_LT(c.value(QStringLiteral("select min(DATUM) from DENNI_ZAZNAM")).toDate(), today_.addDays(-400));
    EXPECT_GT(c.value(QStringLiteral("select max(DATUM) from DENNI_ZAZNAM")).toDate(), today_.addDays(-7));
    const QDate first = c.value(QStringLiteral("select min(DATUM) from ZURNAL")).toDateTime().date();
    EXPECT_GE(first, today_.addDays(-730));
    EXPECT_LT(first, today_.addDays(-700));
}

TEST_F(SampleTest, ComparedTablesHaveSourceRowsEqualToAndDifferingFromTheirMainRow) {
    const QDate cutoff = today_.addDays(-400);
    Connection main(main_);
    for (const QString& source : restored_) {
        Connection src(source);
        for (const NaturalKey& k : kCompared) {
            const auto mainRows = byNaturalKey(main, k, false, cutoff);
            int equal = 0, differing = 0;
            for (const auto& [key, values] : byNaturalKey(src, k, true, cutoff)) {
                const auto match = mainRows.find(key);
                if (match == mainRows.end())
                    continue;
                ++(match->second == values ? equal : differing);
            }
            EXPECT_GT(equal, 0) << k.table << " in " << source.toStdString();
            EXPECT_GT(differing, 0) << k.table << " in " << source.toStdString();
        }
    }
}

TEST_F(SampleTest, ArchivesHoldTheStationAndABackupThatRestores) {
    int archives = 0;
    for (int i = 0; i < sample_->sources.size(); ++i) {
        const sample::Source& source = sample_->sources[i];
        EXPECT_EQ(source.archive.isEmpty(), i % 2 == 0) << "every second source also as an archive";
        if (source.archive.isEmpty())
            continue;
        ++archives;
        EXPECT_EQ(zipItem(source.archive, "Identifikace.txt"), cp1250::encode(source.station) + "\r\n");
        const QString backup = dir_->file(QStringLiteral("rozbaleno%1.cb0").arg(i));
        QFile out(backup);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(zipItem(source.archive, "Kalmor.cb0"));
        out.close();
        EXPECT_EQ(contents(restore(backup, dir_->file(QStringLiteral("rozbaleno%1.fdb").arg(i)))),
                  contents(restored_[i]));
    }
    EXPECT_EQ(archives, 1);
}

TEST_F(SampleTest, SettingsAndSourcesListPointTheWizardAtTheSample) {
    QFile ini(sample_->settings);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString settings = cp1250::decode(ini.readAll());
    EXPECT_TRUE(settings.contains(QStringLiteral("Path=") + QFileInfo(sample_->mainDatabase).absolutePath() +
                                  QStringLiteral("\r\n")));
    EXPECT_TRUE(settings.contains(QStringLiteral("DBFileName=Kalmor.gdb\r\n")));
    EXPECT_TRUE(settings.contains(QStringLiteral("[SERVER]\r\nServerName=localhost\r\n")));

    QFile grid(sample_->grid);
    ASSERT_TRUE(grid.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(grid.readAll()).trimmed().split(QLatin1Char(';'));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], QStringLiteral("Počítač 2|") + sample_->sources[0].backup);
    EXPECT_EQ(rows[1], QStringLiteral("Počítač 3|") + sample_->sources[1].archive);
}

TEST_F(SampleTest, AFolderWithASampleIsLeftAlone) {
    const QFileInfo before(sample_->mainDatabase);
    EXPECT_THROW(sample::buildSample(options(QFileInfo(sample_->settings).absolutePath(), today_)),
                 sample::SampleError);
    const QFileInfo after(sample_->mainDatabase);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.lastModified(), before.lastModified());
}

TEST_F(SampleTest, TheSameSeedGivesTheSameRows) {
    const sample::Sample again = sample::buildSample(options(dir_->file(QStringLiteral("znovu")), today_));
    EXPECT_EQ(contents(again.mainDatabase), contents(main_));
    for (int i = 0; i < again.sources.size(); ++i)
        EXPECT_EQ(
            contents(restore(again.sources[i].backup, dir_->file(QStringLiteral("znovu%1.fdb").arg(i)))),
            contents(restored_[i]))
            << again.sources[i].station.toStdString();
}

} // namespace

namespace {

// A practice given less work since the copies: the same three years of history, less to merge.
TEST_F(SampleTest, LessActivityMarksLessWorkOnTheSameHistory) {
    sample::Options o = options(dir_->file(QStringLiteral("klidna")), today_);
    o.activity = 0.25;
    const sample::Sample quiet = sample::buildSample(o);
    Connection quietSource(restore(quiet.sources[0].backup, dir_->file(QStringLiteral("klidna0.fdb"))));
    Connection source(restored_[0]);
    const QString marked = QStringLiteral("select count(*) from DENNI_ZAZNAM where ST is not null");
    EXPECT_LT(quietSource.value(marked).toInt() * 2, source.value(marked).toInt());
    const QString history = QStringLiteral("select count(*) from DENNI_ZAZNAM where DATUM < '%1'")
                                .arg(today_.addDays(-30).toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(Connection(quiet.mainDatabase).value(history).toInt(), Connection(main_).value(history).toInt());
    EXPECT_EQ(quietSource.value(history).toInt(), source.value(history).toInt());
}

} // namespace
