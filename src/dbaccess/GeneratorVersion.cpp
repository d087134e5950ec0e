#include "DMKombrix.h"

#include "platform/Prompt.h"

#include <algorithm>

bool TDMKombrix::SetGenerator(const QString& TableName, qint64 Value) {
    try {
        return moveGenerator(TableName, Value);
    } catch (const fb::Error&) {
        // A database without this generator (an older version) gives no value: report it, don't raise.
        return false;
    }
}

bool TDMKombrix::moveGenerator(const QString& TableName, qint64 Value) {
    const QString generator = fb::identifier(QStringLiteral("GEN_") + TableName);
    const QString read = QStringLiteral("select gen_id(%1, %2) from RDB$DATABASE");
    QVariant current;
    if (Value <= 0) {
        SelectSrcValue(read.arg(generator).arg(0), current);
        if (fb::isNull(current))
            return false;
        Value = current.toLongLong();
    }
    SelectDstValue(read.arg(generator).arg(0), current);
    if (fb::isNull(current))
        return false;
    if (Value != current.toLongLong())
        SelectDstValue(read.arg(generator).arg(Value - current.toLongLong()), current);
    return !fb::isNull(current);
}

bool TDMKombrix::CheckVersion(const QString& Which, int ExpectedVersion) {
    const QString which = Which.toLower();
    const bool source = which == QLatin1String("src") || which == QLatin1String("source");
    const QString label = source ? QStringLiteral("Sehrávané") : QStringLiteral("Hlavní");
    const QString sql = QStringLiteral("select VERZE from VERZE");
    QVariant value;
    if (source)
        SelectSrcValue(sql, value);
    else
        SelectDstValue(sql, value);
    bool ok = false;
    const int version = value.toInt(&ok);
    if (fb::isNull(value) || !ok)
        throw fb::ConversionError(QStringLiteral("%1 databáze neobsahuje platné číslo verze (tabulka VERZE).").arg(label));
    // The steps a merge may run are those both of its databases know: the main working copy's version and
    // that of the source being merged, each source on its own, so that an older computer accepted once
    // does not cut steps from the sources after it.
    if (source) {
        MinVersion = std::min(mainVersion_, version);
    } else {
        mainVersion_ = version;
        MinVersion = version;
    }
    if (version == ExpectedVersion)
        return true;
    const QString text = QStringLiteral("Verze %1 databáze (%2) neodpovídá verzi sehrávacího programu (%3).")
                             .arg(label)
                             .arg(version)
                             .arg(ExpectedVersion) +
                         QStringLiteral("\r\n") + QString(11, QLatin1Char(' ')) +
                         QStringLiteral("Přejete si přesto pokračovat v sehrávání dat?");
    return prompt_.askYesNo(text);
}
