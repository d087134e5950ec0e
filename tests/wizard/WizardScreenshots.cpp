// Shows the wizard on the display it is given and saves a picture of each of its six pages, filled as
// a merge of two computers would fill them, so that the layout can be checked by eye.
#include "CopyAnimation.h"
#include "MergeLogView.h"
#include "MoveFileWithRetry.h"
#include "ScriptedPrompt.h"
#include "ScriptedWizard.h"
#include "mergefw/ImportLog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Reports every caption on the current page or the frame that is wider than its control.
void reportCutCaptions(ScriptedWizard& wizard) {
    for (QWidget* widget : wizard.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        QString text;
        int room = widget->width();
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap()) {
            text = label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            text = button->text();
            QStyleOptionButton option;
            option.initFrom(button);
            const int margin =
                qobject_cast<QCheckBox*>(button)
                    ? button->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8
                    : 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
            room -= margin;
        }
        text.remove('&');
        if (!text.isEmpty() && widget->fontMetrics().horizontalAdvance(text) > room)
            std::fprintf(stderr, "page %d: '%s' needs %d px, has %d\n", wizard.Page(), qPrintable(text),
                         widget->fontMetrics().horizontalAdvance(text), room);
    }
}

void saveWindow(QWidget& window, const QString& file) {
    for (int round = 0; round < 10; ++round)
        QApplication::processEvents();
    QTest::qWait(100);
    const QRect at = window.frameGeometry();
    const QPixmap shot = window.screen()->grabWindow(0, at.x(), at.y(), at.width(), at.height());
    if (!shot.save(file))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
}

void save(ScriptedWizard& wizard, const QDir& out) {
    reportCutCaptions(wizard);
    saveWindow(wizard, out.filePath(QString("wizard-page-%1.png").arg(wizard.Page())));
}

// The log of a merge as Detail... shows it.
void saveLogView(ScriptedWizard& wizard, const QDir& out) {
    {
        ImportLog log;
        log.saved("PARTNER", "Nováková Jana, Komenského 12, Brno");
        log.saved("PACIENT", "Alík, pes, Nováková Jana");
        log.changed("PACIENT", "Micka, kočka, Dvořák Petr");
        log.skipped("DOKLAD", "Faktura 2026/0117");
        log.conversionError("PACIENT", "DATUM_NAROZENI", "Bobík, 31.02.2020");
        log.changed("VARIANTA", "Vakcína Nobivac DHPPi");
    }
    wizard.BtnDetailClick();
    if (!wizard.LogView)
        return;
    wizard.LogView->activateWindow();
    QTest::qWaitForWindowActive(wizard.LogView);
    saveWindow(*wizard.LogView, out.filePath("merge-log.png"));
    wizard.LogView->close();
}

QString makeFile(const QDir& dir, const QString& name) {
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    return file.fileName();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s output-folder\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir program;
    QTemporaryDir config;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    const QDir data(program.path());
    QDir::setCurrent(program.path()); // where the merge writes its log

    ScriptedPrompt prompt;
    ScriptedWizard wizard(program.path(), prompt);
    wizard.show();
    wizard.activateWindow();
    if (!QTest::qWaitForWindowActive(&wizard))
        return 1;
    wizard.SG_DataPaths->SetRows({{"Počítač 2", makeFile(data, "pocitac2.zip")},
                                  {"Ordinace Čáslav", makeFile(data, "ordinace-čáslav-záloha.fbk")}});
    wizard.SG_DataPaths->setFocus();
    wizard.SG_DataPaths->setCurrentCell(1, 1);
    wizard.TimerTimer();
    save(wizard, out);

    wizard.Btn_Next->click();
    wizard.TimerTimer();
    save(wizard, out);

    wizard.Btn_Next->click();
    wizard.StepHandler(12, wizard.StepTotal, "Sehrávání tabulky: Denní záznamy");
    wizard.RowHandler(15, 240, {});
    wizard.AnimateStart->Start();
    save(wizard, out);

    wizard.Btn_Start->click();
    const TFrmKombrixMain::TResultNumbers counts = {1280, 1210, 52, 0, 18, 0, 0};
    for (std::size_t row = 0; row < std::size(counts); ++row)
        wizard.L_ResultNumbers[row]->setText(QString::number(counts[row]));
    save(wizard, out);
    saveLogView(wizard, out);
    wizard.MergeCounts = {{0, counts}, {1, {310, 290, 12, 0, 8, 0, 0}}};

    wizard.Btn_Next->click();
    wizard.Btn_Start->click();
    wizard.Btn_Next->click();
    wizard.L_Station->setText("Identifikace stanice: Ordinace Čáslav");
    wizard.SetFinishProgress(1, 2, "Zálohování hotové databáze");
    wizard.AnimateFinish->Start();
    save(wizard, out);

    for (int i = 0; i < wizard.OriginalPaths.size(); ++i)
        wizard.PlacedResults.append({wizard.OriginalPaths[i], wizard.OriginalPaths[i],
                                     OldFileName(wizard.OriginalPaths[i])});
    wizard.Btn_Finally->click();
    save(wizard, out);
    return 0;
}
