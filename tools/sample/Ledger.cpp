#include "Ledger.h"

namespace sample {

namespace {

// A fact: a select of the key and the values of a row, with %1 where the rows a computer marked are
// chosen. Every reference is read as the code of what it names, never as a key, since keys differ from
// computer to computer. Only columns that every computer keeps alike are read: a workplace, a user, a
// store or a card by its code, a case by its name. Blanks at the ends of a text or of a code in a key are
// no part of it, as the merge compares and writes codes without them.
struct Fact {
    const char* name;
    const char* sql;
    const char* marked;
};

constexpr Fact kFacts[] = {
    {"klient",
     "select x.PARTNER, x.PARTNER_NAZEV, x.ULICE, x.OBEC, w.ZKRATKA from PARTNER x left join PRACOVISTE w on "
     "w.ID_PRACOVISTE = x.ID_PRACOVISTE where x.ID_PARTNER > 0 and %1",
     "x.ST is not null"},
    {"zvíře",
     "select x.PACIENT, o.PARTNER, x.PACIENT_NAZEV, cast(x.HMOTNOST as varchar(20)), w.ZKRATKA, c.PRIPAD || "
     "' ' "
     "|| trim(a.PACIENT), coalesce(nullif(u.ZKRATKA, ''), u.UZIVATEL_NAZEV), coalesce(nullif(m.ZKRATKA, ''), "
     "m.UZIVATEL_NAZEV) from PACIENT x left join PARTNER o on o.ID_PARTNER = x.ID_PARTNER left join "
     "PRACOVISTE w "
     "on w.ID_PRACOVISTE = x.ID_PRACOVISTE left join PRIPAD c on c.ID_PRIPAD = x.ID_TABLE_STATUS left join "
     "PACIENT a on a.ID_PACIENT = c.ID_PACIENT left join UZIVATEL_NEW u on u.ID_UZIVATEL = x.ID_ZALOZIL left "
     "join UZIVATEL_NEW m on m.ID_UZIVATEL = x.ID_MODIFIKOVAL where x.ID_PACIENT > 0 and %1",
     "x.ST is not null"},
    // A new animal's open case is the one the main database opens with the animal, whoever opened the
    // computer's; its named cases are the computer's.
    {"případy nového zvířete",
     "select p.PACIENT, c.PRIPAD, c.AKTIVNI, c.DIAGNOZA, coalesce(nullif(u.ZKRATKA, ''), u.UZIVATEL_NAZEV), "
     "coalesce(nullif(m.ZKRATKA, ''), m.UZIVATEL_NAZEV), w.ZKRATKA from PRIPAD c join PACIENT p on "
     "p.ID_PACIENT = c.ID_PACIENT left join UZIVATEL_NEW u on u.ID_UZIVATEL = c.ID_ZALOZIL left join "
     "UZIVATEL_NEW m on m.ID_UZIVATEL = c.ID_MODIFIKOVAL left join PRACOVISTE w on w.ID_PRACOVISTE = "
     "c.ID_PRACOVISTE where c.AKTIVNI <> 'O' and %1",
     "p.ST = 'I'"},
    {"doklad",
     "select x.TYP_DOKLADU || ' ' || x.DOKLAD, x.DATUM_DOKLADU, o.PARTNER, p.TYP_DOKLADU || ' ' || p.DOKLAD, "
     "s.SKLAD, x.DODATEK, cast(x.CENA as varchar(20)), w.ZKRATKA from DOKLAD x left join PARTNER o on "
     "o.ID_PARTNER = x.ID_PARTNER left join DOKLAD p on p.ID_DOKLAD = x.ID_PREDEK left join SKLAD s on "
     "s.ID_SKLAD = x.ID_SKLAD left join PRACOVISTE w on w.ID_PRACOVISTE = x.ID_PRACOVISTE where x.ID_DOKLAD "
     "> 0 "
     "and %1",
     "x.ST is not null"},
    {"skladové položky nového dokladu",
     "select d.TYP_DOKLADU || ' ' || d.DOKLAD, v.VARIANTA, s.SKLAD, cast(i.MNOZSTVI as varchar(20)), "
     "i.ZNAMENKO, i.CAS from DOKLAD_POLOZKA_SK i join DOKLAD d on d.ID_DOKLAD = i.ID_DOKLAD left join "
     "VARIANTA "
     "v on v.ID_VARIANTA = i.ID_VARIANTA left join SKLAD s on s.ID_SKLAD = i.ID_SKLAD where %1",
     "d.ST = 'I'"},
    {"platby nového výpisu",
     "select d.TYP_DOKLADU || ' ' || d.DOKLAD, i.CAS, cast(i.CENA_MJ as varchar(20)), p.TYP_DOKLADU || ' ' "
     "|| "
     "p.DOKLAD from DOKLAD_POLOZKA_BV i join DOKLAD d on d.ID_DOKLAD = i.ID_DOKLAD left join DOKLAD p on "
     "p.ID_DOKLAD = i.ID_DOKLAD_PREDEK where %1",
     "d.ST = 'I'"},
    {"položky nového účtu",
     "select d.TYP_DOKLADU || ' ' || d.DOKLAD, v.VARIANTA, cast(i.MNOZSTVI as varchar(20)), trim(a.PACIENT) "
     "|| ' ' "
     "|| z.DATUM from DOKLAD_POLOZKA_UM i join DOKLAD d on d.ID_DOKLAD = i.ID_DOKLAD left join VARIANTA v on "
     "v.ID_VARIANTA = i.ID_VARIANTA left join DENNI_ZAZNAM z on z.ID_DENNI_ZAZNAM = i.ID_DENNI_ZAZNAM left "
     "join PACIENT a on a.ID_PACIENT = z.ID_PACIENT where %1",
     "d.ST = 'I'"},
    {"denní záznamy nového zvířete",
     "select p.PACIENT, z.DATUM, z.CAS, d.TYP_DOKLADU || ' ' || d.DOKLAD, c.PRIPAD, w.ZKRATKA from "
     "DENNI_ZAZNAM z join PACIENT p on p.ID_PACIENT = z.ID_PACIENT left join DOKLAD d on d.ID_DOKLAD = "
     "z.ID_DOKLAD left join PRIPAD c on c.ID_PRIPAD = z.ID_PRIPAD left join PRACOVISTE w on w.ID_PRACOVISTE "
     "= "
     "z.ID_PRACOVISTE where %1",
     "p.ST = 'I'"},
    {"denní záznam",
     "select trim(p.PACIENT) || ' ' || z.DATUM || ' ' || z.CAS, d.TYP_DOKLADU || ' ' || d.DOKLAD, c.PRIPAD "
     "from "
     "DENNI_ZAZNAM z join PACIENT p on p.ID_PACIENT = z.ID_PACIENT left join DOKLAD d on d.ID_DOKLAD = "
     "z.ID_DOKLAD left join PRIPAD c on c.ID_PRIPAD = z.ID_PRIPAD where z.CAS is not null and %1",
     "z.ST is not null"},
    {"uživatel",
     "select coalesce(nullif(x.ZKRATKA, ''), x.UZIVATEL_NAZEV), x.AKTIVNI, x.POZNAMKA from UZIVATEL_NEW x "
     "where %1",
     "x.ST is not null"},
    {"uživatel pracoviště",
     "select coalesce(nullif(u.ZKRATKA, ''), u.UZIVATEL_NAZEV) || ' na ' || w.ZKRATKA, r.NAZEV, x.UROVEN, "
     "x.OBJEDNAVAT "
     "from PRACUZIV x left join "
     "UZIVATEL_NEW u on u.ID_UZIVATEL = x.ID_UZIVATEL left join PRACOVISTE w on w.ID_PRACOVISTE = "
     "x.ID_PRACOVISTE left join PRISTUPOVA_PRAVA r on r.ID_PRISTUPOVA_PRAVA = x.ID_PRISTPRAV where %1",
     "x.ST is not null"},
    {"zpráva",
     "select trim(p.PACIENT) || ' ' || x.DATUM || ' ' || coalesce(x.HLAVICKA, ''), x.TEXT from ZPRAVA x join "
     "PACIENT p on "
     "p.ID_PACIENT = x.ID_PACIENT where %1",
     "x.ST is not null"},
    {"oddělení",
     "select z.NAZEV || ' ' || x.ZKRATKA, x.NAZEV from ODDELENI x join ZARIZENI z on z.ID_ZARIZENI = "
     "x.ID_ZARIZENI where %1",
     "x.ST is not null"},
};

// A computer's own rows, all of them: the merge does not merge them but keeps them on their computer,
// naming the same animals, users and workplaces.
constexpr Fact kLocalFacts[] = {
    {"fronta",
     "select p.PACIENT, x.DATUM, x.POZNAMKA, u.ZKRATKA, w.ZKRATKA from FRONTA x left join PACIENT p on "
     "p.ID_PACIENT = x.ID_PACIENT left join UZIVATEL_NEW u on u.ID_UZIVATEL = x.ID_ZALOZIL left join "
     "PRACOVISTE w on w.ID_PRACOVISTE = x.ID_PRACOVISTE where %1",
     "1 = 1"},
    {"objednávky",
     "select p.PACIENT, x.DATUM, x.CAS, x.POZNAMKA, u.ZKRATKA, w.ZKRATKA from OBJ_PACIENTA x left join "
     "PACIENT p on p.ID_PACIENT = x.ID_PACIENT left join UZIVATEL_NEW u on u.ID_UZIVATEL = x.ID_ZALOZIL left "
     "join PRACOVISTE w on w.ID_PRACOVISTE = x.ID_PRACOVISTE where %1",
     "1 = 1"},
};

QHash<QString, QString> rowsOfFact(Writer& db, const Fact& fact, const char* condition) {
    QHash<QString, QStringList> rows;
    const QByteArray sql = QString::fromUtf8(fact.sql).arg(QLatin1String(condition)).toUtf8();
    db.eachRow(sql.constData(), [&](const fb::Query& q) {
        // Rows without a code have no key to tell them apart by: their tables' row counts tell whether
        // they arrived.
        if (q.field(0).toString().trimmed().isEmpty())
            return;
        QStringList values;
        for (int c = 1; c < q.fieldCount(); ++c)
            values << q.field(c).toString().trimmed();
        rows[q.field(0).toString().trimmed()] << values.join(QLatin1Char('|'));
    });
    QHash<QString, QString> joined;
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        row->sort();
        joined.insert(row.key(), row->join(QStringLiteral("; ")));
    }
    return joined;
}

template <std::size_t N> Facts read(Writer& db, const Fact (&facts)[N], bool markedOnly) {
    Facts all;
    for (const Fact& fact : facts) {
        QHash<QString, QString> rows = rowsOfFact(db, fact, markedOnly ? fact.marked : "1 = 1");
        if (!rows.isEmpty())
            all.insert(QString::fromUtf8(fact.name), rows);
    }
    return all;
}

QStringList markedTables(Writer& db) {
    QStringList tables;
    db.eachRow("select trim(f.RDB$RELATION_NAME) from RDB$RELATION_FIELDS f join RDB$RELATIONS r on "
               "r.RDB$RELATION_NAME = f.RDB$RELATION_NAME where f.RDB$FIELD_NAME = 'ST' and r.RDB$VIEW_BLR "
               "is null and coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 order by 1",
               [&](const fb::Query& q) { tables << q.field(0).toString(); });
    return tables;
}

// Per merged table the value of the aggregate `count`, where it is more than none.
QHash<QString, int> countPerTable(Writer& db, const char* count) {
    QHash<QString, int> counts;
    for (const QString& table : markedTables(db)) {
        const QByteArray sql = QStringLiteral("select %1 from %2").arg(QLatin1String(count), table).toUtf8();
        db.eachRow(sql.constData(), [&](const fb::Query& q) {
            if (q.field(0).toInt() > 0)
                counts.insert(table, q.field(0).toInt());
        });
    }
    return counts;
}

} // namespace

bool WorkDone::idle() const {
    return facts.isEmpty() && newRows.isEmpty();
}

WorkDone ledgerOf(Writer& db, const QString& station) {
    WorkDone done;
    done.station = station;
    done.facts = read(db, kFacts, true);
    done.local = localFactsOf(db);
    done.newRows = countPerTable(db, "count(case when ST = 'I' then 1 end)");
    db.eachRow(
        "select v.VARIANTA || '|' || s.SKLAD from DOKLAD_POLOZKA_SK i join VARIANTA v on v.ID_VARIANTA = "
        "i.ID_VARIANTA join SKLAD s on s.ID_SKLAD = i.ID_SKLAD where i.ST is not null",
        [&](const fb::Query& q) { done.stockPairs.insert(q.field(0).toString()); });
    return done;
}

Facts factsOf(Writer& db) {
    return read(db, kFacts, false);
}

Facts localFactsOf(Writer& db) {
    return read(db, kLocalFacts, false);
}

QHash<QString, int> rowsPerTable(Writer& db) {
    return countPerTable(db, "count(*)");
}

} // namespace sample
