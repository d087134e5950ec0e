#include "BatchGroups.h"

#include "TFrmKombrixMain.h"

#include <QCheckBox>

namespace {

struct Group {
    const char* word;
    QCheckBox* TFrmKombrixMain::*box;
    const char* needs; // the group that must be ticked for this one to be enabled on the page
};

// Dependencies as the groups page enforces them: Základ enables the partner and patient extensions and
// the stock cards, the stock cards enable the documents, the documents the closing of issue notes.
const Group kGroups[] = {
    {"zaklad", &TFrmKombrixMain::CB_Zaklad, nullptr},
    {"expartner", &TFrmKombrixMain::CB_ExPartner, "zaklad"},
    {"expacient", &TFrmKombrixMain::CB_ExPacient, "zaklad"},
    {"karty", &TFrmKombrixMain::CB_Karty, "zaklad"},
    {"doklady", &TFrmKombrixMain::CB_Doklady, "karty"},
    {"ciselniky", &TFrmKombrixMain::CB_Ciselniky, nullptr},
    {"uzaverky", &TFrmKombrixMain::CB_Uzaverky, "doklady"},
};

} // namespace

namespace BatchGroups {

const QStringList& Words() {
    static const QStringList words = [] {
        QStringList list;
        for (const Group& group : kGroups)
            list << QString::fromLatin1(group.word);
        return list;
    }();
    return words;
}

QStringList Parse(const QString& list, QString& error) {
    if (list.trimmed().isEmpty()) {
        error = QStringLiteral("V --groups není žádná skupina tabulek k sehrání.");
        return {};
    }
    QStringList named;
    for (const QString& item : list.split(',')) {
        const QString word = item.trimmed().toLower();
        if (word == QLatin1String("all")) {
            named << Words();
        } else if (Words().contains(word)) {
            named << word;
        } else {
            error = QStringLiteral("Neznámá skupina tabulek v --groups: \"%1\". Povolené jsou %2 nebo all.")
                        .arg(item.trimmed(), Words().join(QStringLiteral(", ")));
            return {};
        }
    }
    QStringList groups;
    for (const Group& group : kGroups) {
        const QString word = QString::fromLatin1(group.word);
        if (!named.contains(word))
            continue;
        if (group.needs && !named.contains(QLatin1String(group.needs))) {
            error = QStringLiteral("Skupinu %1 v --groups nelze sehrát bez skupiny %2.")
                        .arg(word, QLatin1String(group.needs));
            return {};
        }
        groups << word;
    }
    return groups;
}

void Apply(TFrmKombrixMain& wizard, const QStringList& groups) {
    for (const Group& group : kGroups)
        (wizard.*group.box)->setChecked(groups.contains(QLatin1String(group.word)));
    wizard.ZakladRules();
    wizard.KartyRules();
    wizard.DokladyRules();
}

} // namespace BatchGroups
