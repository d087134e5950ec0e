#include "BatchPrompt.h"

namespace {

// Messages keep their words on one log line.
QString oneLine(const QString& text) {
    return text.simplified();
}

} // namespace

bool TBatchPrompt::IsDeviceQuestion(const QString& text) {
    return text.startsWith(QStringLiteral("POZOR! Zařízení \"")) &&
           text.contains(QStringLiteral("NAHRADIT")) && text.contains(QStringLiteral("PŘIDAT"));
}

bool TBatchPrompt::askYesNo(const QString& text) {
    if (IsDeviceQuestion(text)) {
        log_.Line(QStringLiteral("Dotaz: %1 Odpověď: %2 (--device %3).")
                      .arg(oneLine(text), replaceDevice_ ? QStringLiteral("Ano") : QStringLiteral("Ne"),
                           replaceDevice_ ? QStringLiteral("replace") : QStringLiteral("add")));
        return replaceDevice_;
    }
    log_.Line(
        QStringLiteral("Dotaz: %1 Odpověď: Ne (bez obsluhy nelze bezpečně odpovědět).").arg(oneLine(text)));
    fail(QStringLiteral("Dotaz bez bezpečné odpovědi: %1").arg(oneLine(text)));
    return false;
}

void TBatchPrompt::inform(const QString& text) {
    log_.Line(QStringLiteral("Zpráva: %1").arg(oneLine(text)));
}

void TBatchPrompt::warn(const QString& text) {
    log_.Line(QStringLiteral("Upozornění: %1").arg(oneLine(text)));
}

void TBatchPrompt::showError(const QString& text) {
    log_.Line(QStringLiteral("Chyba: %1").arg(oneLine(text)));
    fail(oneLine(text));
}

QString TBatchPrompt::chooseFile(const QString& title, const QString&, const QString&) {
    log_.Line(
        QStringLiteral("Výběr souboru: %1 Bez obsluhy nelze vybrat, nevybráno nic.").arg(oneLine(title)));
    return {};
}

void TBatchPrompt::fail(const QString& reason) {
    if (failure_.isEmpty())
        failure_ = reason;
}
