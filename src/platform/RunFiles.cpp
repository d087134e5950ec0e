#include "RunFiles.h"

#include "SafeFiles.h"

void TRunFiles::Add(const QString& path, const QString& role, TKind kind) {
    entries_.append({path, role, kind});
}

QString TRunFiles::named(const TEntry& entry) {
    return QStringLiteral("%1 (%2)").arg(entry.Role, entry.Path);
}

template <typename TInvolves>
QString TRunFiles::firstClash(TInvolves involves) const {
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        for (qsizetype j = i + 1; j < entries_.size(); ++j) {
            const TEntry& a = entries_[i];
            const TEntry& b = entries_[j];
            if ((involves(a) || involves(b)) && (a.Kind == TKind::Own || b.Kind == TKind::Own) &&
                safefiles::SameFile(a.Path, b.Path))
                return QStringLiteral("Sehrávání nelze zahájit: %1 a %2 jsou tentýž soubor a sehrávání by "
                                      "jeden z nich přepsalo nebo smazalo. Upravte zdroje nebo nastavení "
                                      "programu (Kombrix.ini).")
                    .arg(named(a), named(b));
        }
    }
    return {};
}

QString TRunFiles::Clash() const {
    return firstClash([](const TEntry&) { return true; });
}

QString TRunFiles::ClashOf(const QString& role) const {
    return firstClash([&](const TEntry& entry) { return entry.Role == role; });
}

QString TRunFiles::OwnRole(const QString& path) const {
    for (const TEntry& entry : entries_)
        if (entry.Kind == TKind::Own && safefiles::SameFile(entry.Path, path))
            return named(entry);
    return {};
}
