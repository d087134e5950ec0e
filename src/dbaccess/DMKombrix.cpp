#include "DMKombrix.h"

#include "platform/IniFile.h"
#include "platform/Prompt.h"

namespace {

const QString kServerSection = QStringLiteral("SERVER");

} // namespace

TDMKombrix::TDMKombrix(const IniFile& settings, Prompt& prompt) : prompt_(prompt) {
    ServerName = settings.value(kServerSection, QStringLiteral("ServerName"), QStringLiteral("localhost"));
    ServerProtocol = protocolFromText(settings.value(kServerSection, QStringLiteral("ServerProtocol"), QStringLiteral("local")));
    adminPassword_ = settings.value(kServerSection, QStringLiteral("AdminPassword"), QStringLiteral("plovrinex"));
    // The batch and cycle state and MinVersion start from their member initialisers.
}

TDMKombrix::~TDMKombrix() {
    // Statements and transactions let go of their handles before each connection detaches.
    for (fb::Database* db : {&Src, &Dst, &IBDatabaseKalmor}) {
        try {
            db->disconnect();
        } catch (const std::exception&) {
            // Nothing can be reported at program end; the engine drops the attachment with the process.
        }
    }
}

TDMKombrix::TServerProtocol TDMKombrix::protocolFromText(const QString& text) {
    const QString t = text.toLower();
    if (t == QLatin1String("local"))
        return TServerProtocol::Local;
    if (t == QLatin1String("namedpipe"))
        return TServerProtocol::NamedPipe;
    if (t == QLatin1String("spx"))
        return TServerProtocol::SPX;
    return TServerProtocol::TCP;
}

QStringList TDMKombrix::connectionParams(const QString& user, const QString& password) {
    return {QStringLiteral("user_name=%1").arg(user), QStringLiteral("password=%1").arg(password),
            QStringLiteral("lc_ctype=WIN1250")};
}

QStringList TDMKombrix::AdminParams() const {
    return connectionParams(QStringLiteral("SYSDBA"), adminPassword_);
}

void TDMKombrix::open(fb::Database& database, const QString& fileName, const QString& user,
                      const QString& password, const QString& failurePrefix) {
    database.setDatabaseName(fileName);
    database.setParams(connectionParams(user, password));
    try {
        database.connect();
    } catch (const fb::Error& e) {
        throw fb::Error(failurePrefix + QLatin1Char('\n') + e.message());
    }
}

void TDMKombrix::OpenSrcDatabase(const QString& FileName, const QString& UserName, const QString& Password) {
    open(Src, FileName, UserName, Password, QStringLiteral("Otevření zdrojové databáze skončilo chybou:"));
}

void TDMKombrix::OpenDstDatabase(const QString& FileName, const QString& UserName, const QString& Password) {
    open(Dst, FileName, UserName, Password, QStringLiteral("Otevření cílové databáze skončilo chybou:"));
}

void TDMKombrix::OpenKalmorDatabase(const QString& FileName, const QString& UserName, const QString& Password) {
    open(IBDatabaseKalmor, FileName, UserName, Password, QStringLiteral("Otevření zdrojové databáze skončilo chybou:"));
}

// Runs `work` on the query's transaction (started when needed), commits retaining, and on an error rolls
// back retaining and raises it again; the query is closed in every case.
void TDMKombrix::runCommitted(fb::Query& query, const QString& sql, const std::function<void()>& work,
                              const std::function<void()>& onError) {
    fb::Transaction& tr = query.transaction();
    if (!tr.active())
        tr.start();
    try {
        query.setSql(sql);
        query.prepare();
        work();
        tr.commitRetaining();
    } catch (...) {
        onError();
        query.close();
        tr.rollbackRetaining();
        throw;
    }
    query.close();
}

bool TDMKombrix::exec(fb::Query& query, const QString& sql) {
    runCommitted(query, sql, [&] { query.execute(); }, [] {});
    return true;
}

void TDMKombrix::selectValue(fb::Query& query, const QString& sql, QVariant& value, bool lastRow) {
    value = QVariant();
    runCommitted(
        query, sql,
        [&] {
            query.open();
            if (lastRow)
                query.last();
            if (query.recordCount() > 0)
                value = query.field(0);
        },
        [&] {
            if (!lastRow)
                value = QVariant();
        });
}

bool TDMKombrix::ExecSrcSQL(const QString& Sql) { return exec(IBQuerySrc, Sql); }
bool TDMKombrix::ExecDstSQL(const QString& Sql) { return exec(IBQueryDst, Sql); }
void TDMKombrix::SelectSrcValue(const QString& Sql, QVariant& Value) { selectValue(IBQuerySrc, Sql, Value, false); }
void TDMKombrix::SelectDstValue(const QString& Sql, QVariant& Value) { selectValue(IBQueryDst, Sql, Value, false); }
void TDMKombrix::SelectKalmorValue(const QString& Sql, QVariant& Value) { selectValue(IBQueryKM, Sql, Value, false); }
void TDMKombrix::SelectTmpSrcValue(const QString& Sql, QVariant& Value) { selectValue(IBQueryTmpSrc, Sql, Value, false); }
void TDMKombrix::SelectTmpSrcLastValue(const QString& Sql, QVariant& Value) { selectValue(IBQueryTmpSrc, Sql, Value, true); }

void TDMKombrix::CommitPending() {
    if (IBTransactionDst.active())
        IBTransactionDst.commitRetaining();
    if (IBTransactionSrc.active())
        IBTransactionSrc.commitRetaining();
}

void TDMKombrix::CommitAndCloseDst() {
    if (IBTransactionDst.active())
        IBTransactionDst.commit();
    Dst.disconnect();
}
