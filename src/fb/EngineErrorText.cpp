#include "EngineErrorText.h"

#include "platform/CodePage.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QStringList>

#include <cerrno>
#include <vector>

namespace fb {

namespace {

// One status code of the vector with the arguments that follow it.
struct Cluster {
    intptr_t code = 0;
    QStringList strings;
};

struct Status {
    std::vector<Cluster> clusters;
    int osError = 0;

    const Cluster* find(intptr_t code) const {
        for (const Cluster& c : clusters)
            if (c.code == code)
                return &c;
        return nullptr;
    }
    bool has(std::initializer_list<intptr_t> codes) const {
        for (intptr_t code : codes)
            if (find(code))
                return true;
        return false;
    }
    // The n-th string argument of a code's cluster, or the first string of the clusters after it: the
    // engine gives the name of an unknown table or column as a cluster of its own.
    QString stringOf(intptr_t code, int n = 0) const {
        bool after = false;
        for (const Cluster& c : clusters) {
            if (c.code == code) {
                if (c.strings.size() > n)
                    return c.strings[n];
                after = true;
            } else if (after && !c.strings.isEmpty()) {
                return c.strings[0];
            }
        }
        return {};
    }
    bool fromBackupTool() const {
        // Codes of the backup tool's own facility.
        constexpr intptr_t first = isc_gbak_unknown_switch & ~intptr_t{0x3FFF};
        for (const Cluster& c : clusters)
            if ((c.code & ~intptr_t{0x3FFF}) == first)
                return true;
        return false;
    }
};

Status parse(const intptr_t* v) {
    Status s;
    while (v && *v != isc_arg_end) {
        const intptr_t tag = *v++;
        switch (tag) {
        case isc_arg_gds:
        case isc_arg_warning:
            s.clusters.push_back({*v++, {}});
            break;
        case isc_arg_string:
        case isc_arg_interpreted:
            if (!s.clusters.empty())
                s.clusters.back().strings << cp1250::decode(QByteArray(reinterpret_cast<const char*>(*v)));
            ++v;
            break;
        case isc_arg_cstring:
            if (!s.clusters.empty())
                s.clusters.back().strings << cp1250::decode(
                    QByteArray(reinterpret_cast<const char*>(v[1]), static_cast<int>(v[0])));
            v += 2;
            break;
        case isc_arg_unix:
            if (s.osError == 0)
                s.osError = static_cast<int>(*v);
            ++v;
            break;
        default: // numbers, SQL states, other systems' codes
            ++v;
            break;
        }
    }
    return s;
}

QString fileReason(const Status& s) {
    const QString file = s.stringOf(isc_io_error, 1);
    switch (s.osError) {
    case ENOENT:
        return QStringLiteral("Soubor %1 neexistuje.").arg(file);
    case EACCES:
    case EPERM:
        return QStringLiteral("K souboru %1 nemá databázový server přístupová práva.").arg(file);
    case ENOSPC:
        return QStringLiteral("Na disku se souborem %1 došlo volné místo.").arg(file);
    case EROFS:
        return QStringLiteral("Soubor %1 leží na disku, kam nelze zapisovat.").arg(file);
    case EISDIR:
        return QStringLiteral("%1 je adresář, ne soubor databáze.").arg(file);
    case 0:
        // A read that ends early without a system error: the file is shorter than any database.
        if (s.has({isc_io_read_err}))
            return QStringLiteral("Soubor %1 není databáze, nebo je neúplný.").arg(file);
        return QStringLiteral("Se souborem %1 nelze pracovat.").arg(file);
    default:
        return QStringLiteral("Se souborem %1 nelze pracovat (chyba systému %2).")
            .arg(file, QString::number(s.osError));
    }
}

QString backupReason(const Status& s) {
    if (s.has({isc_gbak_disk_space_ex}))
        return QStringLiteral("Na disku došlo volné místo.");
    if (s.has({isc_gbak_unexp_eof}))
        return QStringLiteral("Záloha je neúplná: soubor končí dřív, než záloha skončila.");
    if (s.has({isc_gbak_db_in_use}))
        return QStringLiteral("Databázi právě používá jiný program.");
    if (s.has({isc_gbak_db_exists}))
        return QStringLiteral("Databáze, do které se má obnovovat, už existuje.");
    // The backup tool names the file but gives no reason of the system.
    if (const intptr_t code = s.has({isc_gbak_open_bkup_error}) ? isc_gbak_open_bkup_error : isc_gbak_open_error;
        s.has({code}))
        return QStringLiteral("Soubor zálohy %1 nelze otevřít: soubor nebo jeho složka neexistuje, nebo k nim "
                              "databázový server nemá přístupová práva.")
            .arg(s.stringOf(code));
    if (s.has({isc_gbak_sysmemex}))
        return QStringLiteral("Databázovému serveru došla paměť.");
    return QStringLiteral("Soubor není záloha databáze, nebo je záloha poškozená.");
}

} // namespace

QString EngineErrorReason(const intptr_t* errors) {
    const Status s = parse(errors);
    if (s.has({isc_login}))
        return QStringLiteral("Databázový server odmítl přihlášení: jméno uživatele nebo heslo nesouhlasí.");
    if (s.osError == ENOSPC || s.has({isc_gbak_disk_space_ex, isc_out_of_temp_space}))
        return QStringLiteral("Na disku došlo volné místo.");
    // The embedded engine of another process holds the file for itself.
    if (s.has({isc_already_opened}))
        return QStringLiteral("Databázi %1 má právě otevřenou jiný program na tomto počítači.")
            .arg(s.stringOf(isc_io_error, 1));
    if (s.has({isc_io_error}))
        return fileReason(s);
    if (s.has({isc_bad_db_format}))
        return QStringLiteral("Soubor %1 není databáze.").arg(s.stringOf(isc_bad_db_format));
    if (s.has({isc_wrong_ods}))
        return QStringLiteral("Databázi %1 vytvořila jiná verze databázového serveru, tato ji neotevře.")
            .arg(s.stringOf(isc_wrong_ods));
    if (s.has({isc_db_corrupt}))
        return QStringLiteral("Databáze je poškozená.");
    if (s.has({isc_dsql_relation_err}))
        return QStringLiteral("V databázi chybí tabulka %1: databáze patří jiné verzi programu, nebo jinému "
                              "programu.")
            .arg(s.stringOf(isc_dsql_relation_err));
    if (s.has({isc_dsql_field_err}))
        return QStringLiteral("V databázi chybí sloupec %1: databáze patří jiné verzi programu, nebo jinému "
                              "programu.")
            .arg(s.stringOf(isc_dsql_field_err));
    if (s.fromBackupTool())
        return backupReason(s);
    if (s.has({isc_obj_in_use}))
        return QStringLiteral("Databázi právě používá jiný program.");
    if (s.has({isc_lock_conflict, isc_deadlock, isc_update_conflict, isc_lock_timeout}))
        return QStringLiteral("Stejná data právě mění jiný program.");
    if (s.has({isc_network_error, isc_unavailable, isc_conn_lost, isc_net_read_err, isc_net_write_err}))
        return QStringLiteral("Databázový server není dostupný, nebo spojení s ním bylo přerušeno.");
    if (s.has({isc_shutdown}))
        return QStringLiteral("Databáze je uzavřena pro údržbu.");
    if (s.has({isc_read_only_database}))
        return QStringLiteral("Databáze je jen pro čtení.");
    if (s.has({isc_no_priv}))
        return QStringLiteral("Uživatel databáze k tomu nemá oprávnění.");
    if (s.has({isc_virmemexh}))
        return QStringLiteral("Databázovému serveru došla paměť.");
    return {};
}

} // namespace fb
