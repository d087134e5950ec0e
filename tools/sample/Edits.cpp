#include "Edits.h"

#include <cmath>
#include <numeric>
#include <span>

namespace sample {

namespace {

using namespace words;

// Rows dated after this many days before today are recognised by the merge for years to come; the merge
// itself only looks 400 days back.
constexpr int kRecentDays = 300;

enum class Change { Touch, Note, Append, Amount, Flag, Level, Pick, Other };

constexpr const char* kLabResults[] = {"12,5", "7,9", "145", "0,42", "88", "5,1", "230", "61"};
constexpr const char* kPanelShortcuts[] = {"BIO", "KO", "JAT", "LED", "PRE"};
constexpr const char* kParameters[] = {"HGB", "HCT", "RBC", "WBC", "PLT", "ALT", "AST", "ALP"};

struct EditPlan {
    const char* table;
    const char* keys;   // key columns, joined by ","
    const char* column; // the column an edit changes; none: rows are only saved again
    Change change;
    std::span<const char* const> choices; // for Change::Pick
    const char* candidates; // further condition on the rows that may change; :RECENT is the recent limit
    const char* others = nullptr; // for Change::Other: the select of the values the column may take
};

constexpr const char* kRecentItem =
    "ID_DOKLAD in (select ID_DOKLAD from DOKLAD where DATUM_DOKLADU > :RECENT)";
constexpr const char* kRecentRecord =
    "ID_DENNI_ZAZNAM in (select ID_DENNI_ZAZNAM from DENNI_ZAZNAM where DATUM > :RECENT)";

const EditPlan kSpecs[] = {
    {"ZARIZENI", "ID_ZARIZENI", "POZNAMKA", Change::Note, {}, nullptr},
    {"ZARIZENI_BANKA", "ID_ZARIZENI_BANKA", "ZARIZENI_BANKA_NAZEV", Change::Append, {}, nullptr},
    {"ODDELENI", "ID_ODDELENI", "NAZEV", Change::Append, {}, nullptr},
    {"PRACOVISTE", "ID_PRACOVISTE", "NAZEV", Change::Append, {}, nullptr},
    {"PRISTUPOVA_PRAVA", "ID_PRISTUPOVA_PRAVA", "POZNAMKA", Change::Note, {}, nullptr},
    {"PRISTUP", "ID_PRISTUP", "UROVEN", Change::Level, {}, nullptr},
    {"UZIVATEL_NEW", "ID_UZIVATEL", "POZNAMKA", Change::Note, {}, nullptr},
    {"PRACUZIV", "ID_PRACUZIV", "UROVEN", Change::Level, {}, nullptr},
    {"PRISTUP_ORG_JEDNOTKA", "ID_PRISTUP_ORG_JEDNOTKA", "ORG_JEDNOTKA_NAZEV", Change::Append, {}, nullptr},
    {"CENIK", "ID_CENIK", "NAZEV", Change::Append, {}, nullptr},
    {"BANKA", "ID_BANKA", "BANKA_NAZEV", Change::Append, {}, nullptr},
    {"DIAGNOZA", "ID_DIAGNOZA", "DIAGNOZA_NAZEV", Change::Append, {}, nullptr},
    {"FRAZE", "ID_FRAZE", nullptr, Change::Touch, {}, nullptr},
    {"MERNA_JEDNOTKA", "ID_MERNA_JEDNOTKA", "MERNA_JEDNOTKA_NAZEV", Change::Append, {}, nullptr},
    {"PSC", "ID_PSC", "PSC_NAZEV", Change::Append, {}, nullptr},
    {"RECEPTAR", "ID_RECEPTAR", nullptr, Change::Touch, {}, nullptr},
    {"SKLAD", "ID_SKLAD", nullptr, Change::Touch, {}, nullptr},
    {"POHLAVI", "ID_POHLAVI", nullptr, Change::Touch, {}, nullptr},
    {"TEXT", "ID_TEXT", "TEXT_MEMO", Change::Append, {}, nullptr},
    {"TYP_USTAJENI", "ID_TYP_USTAJENI", nullptr, Change::Touch, {}, nullptr},
    {"PARTNER", "ID_PARTNER", "ULICE", Change::Pick, kStreets, "ID_PARTNER > 0"},
    {"PARTNER_KONTAKT", "ID_PARTNER_KONTAKT", "POZNAMKA", Change::Note, {}, nullptr},
    {"PARTNER_BANKA", "ID_PARTNER_BANKA", nullptr, Change::Touch, {}, nullptr},
    {"PARTNER_ZALOHA", "ID_PARTNER_ZALOHA", nullptr, Change::Touch, {}, nullptr},
    {"FARMA", "ID_FARMA", nullptr, Change::Touch, {}, nullptr},
    {"KATASTR", "ID_KATASTR", nullptr, Change::Touch, {}, nullptr},
    {"KATEGORIE_PACIENTA", "ID_KATEGORIE_PACIENTA", nullptr, Change::Touch, {}, nullptr},
    {"PACIENT", "ID_PACIENT", "HMOTNOST", Change::Amount, {}, "ID_PACIENT > 0"},
    {"VYSETRENI_NA_VZTEKLINU", "ID_VYSETRENI_NA_VZTEKLINU", nullptr, Change::Touch, {}, nullptr},
    {"VYSETRENI_NOVOTVARU_MZ", "ID_VYSETRENI_NOVOTVARU_MZ", nullptr, Change::Touch, {}, nullptr},
    {"VYSETRENI_HISTOLOGIE", "ID_VYSETRENI_HISTOLOGIE", nullptr, Change::Touch, {}, nullptr},
    {"REVERS", "ID_REVERS", nullptr, Change::Touch, {}, nullptr},
    {"MEZINARODNI_OSVEDCENI", "ID_MEZINARODNI_OSVEDCENI", nullptr, Change::Touch, {}, nullptr},
    {"PREMISTENI_ZVIRETE", "ID_PREMISTENI_ZVIRETE", nullptr, Change::Touch, {}, nullptr},
    {"PREMISTENI_ZVIRETE_VYS", "ID_PREMISTENI_ZVIRETE_VYS", nullptr, Change::Touch, {}, nullptr},
    {"PREMISTENI_ZVIRETE_ZVI", "ID_PREMISTENI_ZVIRETE_ZVI", nullptr, Change::Touch, {}, nullptr},
    {"VARIANTA", "ID_VARIANTA", "DODATEK", Change::Note, {}, "ID_VARIANTA > 0"},
    {"SABLONA_VYKONU", "ID_SABLONA_VYKONU", nullptr, Change::Touch, {}, nullptr},
    {"SABLONA_VYKONU_POLOZKA", "ID_SABLONA_VYKONU_POLOZKA", nullptr, Change::Touch, {}, nullptr},
    {"PRIPAD", "ID_PRIPAD", "POZNAMKA", Change::Note, {}, "AKTIVNI <> 'O' and ID_PRIPAD > 0"},
    {"DOKLAD", "ID_DOKLAD", "DODATEK", Change::Note, {}, "ID_DOKLAD > 0 and DATUM_DOKLADU > :RECENT"},
    {"DOKLAD_POLOZKA_BV", "ID_DOKLAD_POLOZKA", "TEXT", Change::Append, {}, kRecentItem},
    {"DOKLAD_POLOZKA_FA", "ID_DOKLAD_POLOZKA", "TEXT", Change::Append, {}, kRecentItem},
    {"DOKLAD_POLOZKA_PD", "ID_DOKLAD_POLOZKA", "CENA_MJ", Change::Amount, {}, kRecentItem},
    {"DOKLAD_POLOZKA_UM", "ID_DOKLAD_POLOZKA", "CENA_MJ", Change::Amount, {}, kRecentItem},
    {"DOKLAD_POLOZKA_SK", "ID_DOKLAD_POLOZKA", "MNOZSTVI", Change::Amount, {}, kRecentItem},
    {"DENNI_ZAZNAM", "ID_DENNI_ZAZNAM", "DEKURS", Change::Append, {}, "DATUM > :RECENT"},
    {"DENNI_ZAZNAM_HODNOTA", "ID_DENNI_ZAZNAM_HODNOTA", "TEPLOTA", Change::Amount, {}, nullptr},
    {"DENNI_ZAZNAM_RECEPT", "ID_DENNI_ZAZNAM_RECEPT", "RECEPT", Change::Append, {}, nullptr},
    {"DENNI_ZAZNAM_OFTALMO", "ID_DENNI_ZAZNAM", "NALEZ", Change::Append, {}, kRecentRecord},
    {"DENNI_ZAZNAM_ORTOPED", "ID_DENNI_ZAZNAM", "NALEZ", Change::Append, {}, kRecentRecord},
    {"DENNI_ZAZNAM_STOMATO", "ID_DENNI_ZAZNAM", "NALEZ", Change::Append, {}, kRecentRecord},
    {"DENNI_ZAZNAM_MEKKE_TKANE", "ID_DENNI_ZAZNAM", "NALEZ", Change::Append, {}, kRecentRecord},
    {"DZS_ZUB", "ID_DENNI_ZAZNAM,ID_ZUB", "HODNOTA", Change::Pick, kTeethFindings, kRecentRecord},
    {"KOPROLOGIE", "ID_KOPROLOGIE", "VYSLEDEK", Change::Pick, kCoprology, nullptr},
    {"SOUBOR", "ID_SOUBOR", "DODATEK", Change::Note, {}, nullptr},
    {"VAKCINACE_ODCERVENI", "ID_VAKCINACE_ODCERVENI", "MNOZSTVI", Change::Amount, {}, nullptr},
    {"VARIANTA_SKLAD", "ID_VARIANTA_SKLAD", "MIN_ZASOBA", Change::Amount, {}, nullptr},
    {"VARIANTA_CENIK", "ID_VARIANTA_CENIK", "CENA", Change::Amount, {}, nullptr},
    {"VARIANTA_PARTNER", "ID_VARIANTA_PARTNER", "AKTIVNI", Change::Flag, {}, nullptr},
    {"POHLEDAVKA", "ID_POHLEDAVKA", "VYRIZENO", Change::Flag, {}, nullptr},
    {"LABVH", "ID_LABVH", "ZKR", Change::Pick, kPanelShortcuts, nullptr},
    {"LABVD", "ID_LABVD", "VYSL", Change::Pick, kLabResults, nullptr},
    {"CESTA", "ID_CESTA", "UCEL", Change::Pick, kTripPurposes, "DATUM > :RECENT and ID_DOKLAD_POLOZKA = -1"},
    {"SKUPINA_OBRAZOVE_DOKUMENTACE", "ID_SKUPINA", nullptr, Change::Touch, {}, nullptr},
    {"OBRAZOVA_DOKUMENTACE", "ID_OBRAZOVA_DOKUMENTACE", "POPIS", Change::Append, {}, nullptr},
    {"ZADANKA", "ID_ZADANKA", "VYRIZENO", Change::Flag, {}, nullptr},
    {"PRODEJKA", "ID_PRODEJKA", "ZAPLACENO", Change::Amount, {}, "ZALOZENI_ZAZNAMU > :RECENT"},
    {"ORD_CINNOST", "ID_ORD_CINNOST", nullptr, Change::Touch, {}, nullptr},
    {"CIL_CESTY", "ID_CIL_CESTY", nullptr, Change::Touch, {}, nullptr},
    {"DODATEK", "ID_DODATEK", nullptr, Change::Touch, {}, nullptr},
    {"FORMA_UHRADY", "ID_FORMA_UHRADY", nullptr, Change::Touch, {}, nullptr},
    {"LABHODN", "ID_LABHODN", nullptr, Change::Touch, {}, nullptr},
    {"LAB_VAZBY", "ID_TYP_ZADANKY,ID_POLOZKA_ZADANKY,ID_TYP_VZORKU", "PARAMETR", Change::Pick, kParameters,
     nullptr},
    {"RTG_PROJEKCE", "ID_RTG_PROJEKCE", nullptr, Change::Touch, {}, nullptr},
    {"RTG_OBLAST", "ID_RTG_OBLAST", nullptr, Change::Touch, {}, nullptr},
    {"VYROBCE", "ID_VYROBCE", nullptr, Change::Touch, {}, nullptr},
    {"OZNACENI_ZAZNAMU", "ID_OZNACENI_ZAZNAMU", "TUCNE", Change::Flag, {}, nullptr},
    {"ZPRAVA", "ID_ZPRAVA", "TEXT", Change::Append, {}, nullptr},
};

// Users who leave the practice or come back, and users of a workplace who get the rights of another
// group: the weeks after the sample bring them, the sample itself keeps its staff as it was made.
const EditPlan kStaffChanges[] = {
    {"UZIVATEL_NEW", "ID_UZIVATEL", "AKTIVNI", Change::Flag, {}, nullptr},
    {"PRACUZIV",
     "ID_PRACUZIV",
     "ID_PRISTPRAV",
     Change::Other,
     {},
     nullptr,
     "select ID_PRISTUPOVA_PRAVA from PRISTUPOVA_PRAVA order by 1"},
};

QVector<const EditPlan*> plans(bool staffChanges) {
    QVector<const EditPlan*> all;
    for (const EditPlan& plan : kSpecs)
        all << &plan;
    if (staffChanges)
        for (const EditPlan& plan : kStaffChanges)
            all << &plan;
    return all;
}

// A row that may change: its key values and the value of the changed column.
struct Candidate {
    QVector<QVariant> keys;
    QVariant value;
};

QString keyText(const QVector<QVariant>& keys) {
    QStringList parts;
    for (const QVariant& k : keys)
        parts << k.toString();
    return parts.join(QLatin1Char('|'));
}

// The main computer's edits are kept per table and column.
QString editsKey(const EditPlan& plan) {
    return QLatin1String(plan.table) + QLatin1Char('.') + QLatin1String(plan.column ? plan.column : "");
}

QStringList keyColumns(const EditPlan& plan) {
    return QString::fromLatin1(plan.keys).split(QLatin1Char(','));
}

// Rows not marked yet, in key order, with the maximum length of the changed column (0: none).
QVector<Candidate> candidates(Session& s, const EditPlan& plan, int* length) {
    const QStringList keys = keyColumns(plan);
    QString sql = QStringLiteral("select %1%2 from %3 where ST is null")
                      .arg(keys.join(QLatin1Char(',')),
                           plan.column ? QStringLiteral(",") + QLatin1String(plan.column) : QString(),
                           QLatin1String(plan.table));
    if (plan.candidates)
        sql += QStringLiteral(" and (%1)").arg(QLatin1String(plan.candidates));
    sql += QStringLiteral(" order by ") + keys.join(QLatin1Char(','));
    fb::Query& q = s.db.query(sql);
    q.prepare();
    if (q.hasParam(QStringLiteral("RECENT")))
        q.setParam(QStringLiteral("RECENT"), s.station.today.addDays(-kRecentDays));
    q.open();
    // A text blob has no length to keep within: its length is that of the blob's id.
    const bool bounded = plan.column && q.fieldInfo(int(keys.size())).type == fb::FieldType::String;
    *length = bounded ? q.fieldInfo(int(keys.size())).length : 0;
    QVector<Candidate> rows;
    rows.reserve(q.recordCount());
    for (; !q.eof(); q.next()) {
        Candidate c;
        for (int k = 0; k < keys.size(); ++k)
            c.keys.push_back(q.field(k));
        if (plan.column)
            c.value = q.field(int(keys.size()));
        rows.push_back(c);
    }
    q.close();
    return rows;
}

double number(const QVariant& v) {
    if (v.canConvert<fb::Decimal>() && v.userType() == qMetaTypeId<fb::Decimal>())
        return v.value<fb::Decimal>().toDouble();
    return v.toDouble();
}

// A text that differs from the old one and, when given, from `avoid` (what the main computer wrote).
template <typename Make> QString differing(Make make, const QVariant& old, const QVariant& avoid) {
    for (;;) {
        const QString value = make();
        if (value != old.toString() && (avoid.isNull() || value != avoid.toString()))
            return value;
    }
}

// The values of the column a Change::Other edit may take.
QVector<QVariant> others(Session& s, const EditPlan& plan) {
    QVector<QVariant> values;
    if (plan.others)
        s.db.eachRow(plan.others, [&](const fb::Query& q) { values << q.field(0); });
    return values;
}

QVariant changed(Random& r, const EditPlan& plan, const QVariant& old, int length, const QVariant& avoid,
                 const QVector<QVariant>& others) {
    const int limit = length > 0 ? length : 1000;
    switch (plan.change) {
    case Change::Touch:
        return old;
    case Change::Note:
        return differing([&] { return text(r.pick(kCorrections)).left(limit); }, old, avoid);
    case Change::Append:
        return differing(
            [&] {
                const QString note = text(r.pick(kCorrections));
                const QString value =
                    old.toString().isEmpty() ? note : old.toString() + QLatin1Char(' ') + note;
                return value.size() > limit ? note.left(limit) : value;
            },
            old, avoid);
    case Change::Amount: {
        const double before = number(old);
        const double step = std::max(1.0, std::abs(before) * r.between(5, 20) / 100.0);
        double value = r.chance(0.5) && before - step > 0 ? before - step : before + step;
        if (!avoid.isNull() && std::abs(value - number(avoid)) < 0.01)
            value += step;
        return QString::number(value, 'f', 2);
    }
    case Change::Flag:
        if (!avoid.isNull())
            return avoid.toString() == QStringLiteral("A") ? QStringLiteral("N") : QStringLiteral("A");
        return old.toString() == QStringLiteral("A") ? QStringLiteral("N") : QStringLiteral("A");
    case Change::Level:
        return (old.toInt() + 1 + (avoid.isNull() ? 0 : 1)) % 4;
    case Change::Pick:
        return differing([&] { return text(r.pick(plan.choices)); }, old, avoid);
    case Change::Other:
        for (int tries = 0; tries < 100; ++tries) {
            const QVariant value = others[r.below(int(others.size()))];
            if (value != old && (avoid.isNull() || value != avoid))
                return value;
        }
        return old;
    }
    return old;
}

// Saves a row again, with a new value of the planned column when `value` is given.
void save(Session& s, const EditPlan& plan, const QVector<QVariant>& keys, const QVariant* value) {
    const QStringList columns = keyColumns(plan);
    QStringList where;
    for (const QString& k : columns)
        where << QStringLiteral("%1 = :%1").arg(k);
    const QString set = value ? QStringLiteral("%1 = :V, ").arg(QLatin1String(plan.column)) : QString();
    fb::Query& q = s.db.query(QStringLiteral("update %1 set %2ST = :ST where %3")
                                  .arg(QLatin1String(plan.table), set, where.join(QStringLiteral(" and "))));
    for (int k = 0; k < columns.size(); ++k)
        q.setParam(columns[k], keys[k]);
    if (value)
        q.setParam(QStringLiteral("V"), *value);
    q.setParam(QStringLiteral("ST"), s.updated());
    q.execute();
    if (columns.size() == 1)
        s.journal(plan.table, keys[0].toInt(), "U", s.stamp(s.lastDay()));
}

// `count` distinct rows of `pool`, in the order they were drawn.
QVector<int> draw(Random& r, QVector<int> pool, int count) {
    count = std::min<int>(count, pool.size());
    for (int i = 0; i < count; ++i)
        std::swap(pool[i], pool[i + r.below(int(pool.size()) - i)]);
    pool.resize(count);
    return pool;
}

// One row in `per` (at least one) of those that may change.
int share(int rows, int per) {
    return rows == 0 ? 0 : std::max(1, rows / per);
}

} // namespace

void editMain(Session& s, bool staffChanges) {
    for (const EditPlan* each : plans(staffChanges)) {
        const EditPlan& plan = *each;
        if (!plan.column)
            continue;
        int length = 0;
        const QVector<Candidate> rows = candidates(s, plan, &length);
        if (rows.size() < 3)
            continue;
        QVector<int> all(rows.size());
        std::iota(all.begin(), all.end(), 0);
        QVector<MainEdit>& done = s.practice.mainEdits[editsKey(plan)];
        const QVector<QVariant> values = others(s, plan);
        for (int i : draw(s.random, all, share(int(rows.size()), 800))) {
            const QVariant value = changed(s.random, plan, rows[i].value, length, {}, values);
            save(s, plan, rows[i].keys, &value);
            done.push_back({rows[i].keys, value});
        }
    }
}

void editSource(Session& s, bool staffChanges) {
    for (const EditPlan* each : plans(staffChanges)) {
        const EditPlan& plan = *each;
        int length = 0;
        const QVector<Candidate> rows = candidates(s, plan, &length);
        const QVector<MainEdit> onMain = s.practice.mainEdits.value(editsKey(plan));
        const QVector<QVariant> values = others(s, plan);
        QHash<QString, int> edited; // main-edited key → its main value's index
        for (int e = 0; e < onMain.size(); ++e)
            edited.insert(keyText(onMain[e].keys), e);
        QVector<int> free, shared;
        for (int i = 0; i < rows.size(); ++i)
            (edited.contains(keyText(rows[i].keys)) ? shared : free).push_back(i);

        const int touches = share(int(free.size()), 500);
        const int own = plan.column && free.size() >= 2 ? share(int(free.size()), 300) : 0;
        const QVector<int> picked = draw(s.random, free, touches + own);
        for (int n = 0; n < picked.size(); ++n) {
            const Candidate& row = rows[picked[n]];
            if (n < touches) {
                save(s, plan, row.keys, nullptr);
                continue;
            }
            const QVariant value = changed(s.random, plan, row.value, length, {}, values);
            save(s, plan, row.keys, &value);
        }
        // Rows the main computer changed too: mostly to another value, once to the same.
        const QVector<int> both =
            draw(s.random, shared, share(int(shared.size()), 2) + (shared.size() >= 2 ? 1 : 0));
        for (int n = 0; n < both.size(); ++n) {
            const Candidate& row = rows[both[n]];
            const QVariant mainValue = onMain[edited.value(keyText(row.keys))].value;
            const QVariant value = n == 0 && both.size() > 1
                                       ? mainValue
                                       : changed(s.random, plan, row.value, length, mainValue, values);
            save(s, plan, row.keys, &value);
        }
    }
}

} // namespace sample
