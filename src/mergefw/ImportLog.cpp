#include "ImportLog.h"
#include "platform/FileErrorText.h"

#include "platform/CodePage.h"

namespace {

QString failure(const QFile& file) {
    return QStringLiteral("Zápis do souboru %1 se nezdařil: %2").arg(file.fileName(), FileErrorText(file, FileAccess::Write));
}

} // namespace

ImportLog::ImportLog() : file_(QString::fromLatin1(FileName)) {
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw ImportLogError(failure(file_).toStdString());
}

void ImportLog::write(const QString& line) {
    const QByteArray bytes = cp1250::encode(line) + "\r\n";
    if (file_.write(bytes) != bytes.size())
        throw ImportLogError(failure(file_).toStdString());
}

void ImportLog::initError(const QString& table) {
    write(QStringLiteral("Chyba inicializace : ") + table);
}

void ImportLog::conversionError(const QString& table, const QString& field, const QString& record) {
    write(QStringLiteral("Chyba konverze    : ") + table + QLatin1Char('-') + field + QStringLiteral(", ") +
          record);
}

void ImportLog::saved(const QString& table, const QString& record) {
    write(QStringLiteral("Uloženo           : ") + table + QStringLiteral(", ") + record);
}

void ImportLog::changed(const QString& table, const QString& record) {
    write(QStringLiteral("Změněno           : ") + table + QStringLiteral(", ") + record);
}

void ImportLog::skipped(const QString& table, const QString& record) {
    write(QStringLiteral("Přeskočeno        : ") + table + QStringLiteral(", ") + record);
}

void ImportLog::saveError(const QString& table, const QString& record) {
    write(QStringLiteral("Chyba uložení dat : ") + table + QStringLiteral(", ") + record);
}

void ImportLog::decided(const QString& table, const QString& record, const QString& decision) {
    write(QStringLiteral("Rozhodnuto        : ") + table + QStringLiteral(", ") + record +
          QStringLiteral(" - ") + decision);
}
