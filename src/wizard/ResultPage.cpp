#include "TFrmKombrixMain.h"

#include "MergeLogView.h"
#include "PageWidgets.h"
#include "ResultCounts.h"
#include "mergefw/ImportLog.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace {

struct ResultRow {
    int top;
    QColor strip;
    const char* caption;
};

// The rows in the order of L_ResultNumbers; the gap after the third row is part of the design.
const ResultRow kRows[] = {
    {162, {255, 255, 255}, "Záznamů ke zpracování"}, {183, {128, 255, 128}, "Uloženo záznamů"},
    {204, {255, 255, 128}, "Změněno záznamů"},       {244, {255, 128, 128}, "Chyb při inicializaci"},
    {265, {255, 164, 119}, "Přeskočeno záznamů"},    {286, {255, 255, 255}, "Chyb při konverzi"},
    {307, {255, 128, 128}, "Chyb při uložení dat"},
};

} // namespace

QString ResultCountsText(const std::array<int, 7>& c) {
    return QStringLiteral(
               "ke zpracování %1, uloženo %2, změněno %3, chyb při inicializaci %4, přeskočeno %5, "
               "chyb při konverzi %6, chyb při uložení %7")
        .arg(c[0])
        .arg(c[1])
        .arg(c[2])
        .arg(c[3])
        .arg(c[4])
        .arg(c[5])
        .arg(c[6]);
}

QWidget* TFrmKombrixMain::BuildResultPage() {
    auto* page = new QWidget;
    L_ResultHeading =
        MakeIntro(page, "Výsledek sehrání dat pro ''",
                  "Nyní máte možnost zhodnotit výsledek sehrání dat a případně ručně provést další "
                  "korekce dat pomocí programu Kalmor.",
                  48);
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        auto* strip = new QLabel(page);
        strip->setAutoFillBackground(true);
        QPalette colors = strip->palette();
        colors.setColor(QPalette::Window, kRows[i].strip);
        strip->setPalette(colors);
        strip->setFrameShape(QFrame::Panel);
        strip->setFrameShadow(QFrame::Sunken);
        strip->setGeometry(24, kRows[i].top, 360, 20);
        auto* caption = new QLabel(QString::fromUtf8(kRows[i].caption), strip);
        caption->setGeometry(54 - 24, 0, 180, 20);
        auto* number = new QLabel("0", strip);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        number->setGeometry(214 - 24, 0, 150, 20);
        L_ResultNumbers[i] = number;
    }
    BtnDetail = new QPushButton("Detail...", page);
    BtnDetail->setObjectName("BtnDetail");
    BtnDetail->setGeometry(24 + 360 - 80, 338, 80, 23);
    BtnDetail->setAutoDefault(false);
    return page;
}

void TFrmKombrixMain::BtnDetailClick() {
    // The merge writes its log into the current folder.
    const QString logFile = QDir::current().filePath(QString::fromLatin1(ImportLog::FileName));
    QList<TMergeLogEntry> entries;
    if (!ReadMergeLog(logFile, entries)) {
        UserPrompt.showError(
            QStringLiteral("Protokol sehrání %1 nelze přečíst.").arg(QDir::toNativeSeparators(logFile)));
        return;
    }
    // One view at a time, of the log as it is now: the next source's merge writes it anew.
    if (LogView)
        LogView->deleteLater();
    LogView = new TMergeLogView(logFile, std::move(entries), UserPrompt, this);
    LogView->setAttribute(Qt::WA_DeleteOnClose);
    LogView->show();
}
