#include "BatchRun.h"

#include "BatchGroups.h"
#include "BatchPrompt.h"
#include "ResultCounts.h"
#include "SourcesGrid.h"
#include "TFrmKombrixMain.h"
#include "WizardStepEvent.h"
#include "mergerules/TKombrix.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

double secondsOf(qint64 milliseconds) {
    return double(milliseconds) / 1000;
}

} // namespace

TBatchRun::TBatchRun(TFrmKombrixMain& wizard, const TBatchPrompt& prompt, const TBatchLog& log,
                     const TCommandLine& options)
    : wizard_(wizard), prompt_(prompt), log_(log), options_(options) {
    wizard_.installEventFilter(this);
    // Start's own handler is connected first, so `clicked` reaches the run after the merge.
    connect(wizard_.Btn_Start, &QPushButton::pressed, this, [this] { beginSource(); });
    connect(wizard_.Btn_Start, &QPushButton::clicked, this, [this] { endSource(); });
    wizard_.OnMergeStep = [this](const QString& caption, const TKombrix& engine) {
        mergeStep(caption, engine);
    };
}

int TBatchRun::Run() {
    QElapsedTimer clock;
    clock.start();
    report_.ExitStatus = drive();
    report_.Seconds = secondsOf(clock.elapsed());
    wizard_.OnMergeStep = nullptr;
    return report_.ExitStatus;
}

int TBatchRun::drive() {
    TFrmKombrixMain& w = wizard_;
    if (options_.Sources)
        w.SG_DataPaths->SetRows(DecodeSourceRows(*options_.Sources));
    if (options_.Groups)
        BatchGroups::Apply(w, *options_.Groups);
    if (options_.Journal) {
        w.CB_KopieZurnal->setChecked(options_.Journal->Copy);
        w.CB_VerifyZaloha->setChecked(true);
        w.ME_DnyZurnal->setText(QString::number(options_.Journal->Days));
    }

    log_.Line(QStringLiteral("Příprava zdrojů"));
    QElapsedTimer clock;
    clock.start();
    if (!pressNext())
        return failed(sourcesProblem());
    report_.PreparationSeconds = secondsOf(clock.elapsed());
    for (const QString& id : w.StationIds)
        report_.Sources.append({id});
    if (w.Page() != TFrmKombrixMain::PageGroups || prompt_.Failed())
        return failed(stageOfPage());
    if (!pressNext())
        return failed(QStringLiteral("Není vybrána žádná skupina tabulek k sehrání (--groups)."));

    w.CB_AutoChange->setChecked(true);
    w.CB_Automat->setChecked(true);
    w.Btn_Start->click();
    while (!prompt_.Failed() && deliverStep()) {
    }
    return outcome();
}

bool TBatchRun::pressNext() {
    wizard_.TimerTimer();
    if (!wizard_.Btn_Next->isEnabled())
        return false;
    wizard_.Btn_Next->click();
    return true;
}

bool TBatchRun::deliverStep() {
    const int before = delivered_;
    QCoreApplication::sendPostedEvents(&wizard_, TWizardStepEvent::EventType);
    return delivered_ > before;
}

bool TBatchRun::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &wizard_ || event->type() != TWizardStepEvent::EventType)
        return false;
    ++delivered_;
    if (options_.NoFinish && static_cast<TWizardStepEvent*>(event)->Code == TWizardStepEvent::PressFinally) {
        finishHeld_ = true;
        return true;
    }
    return false;
}

int TBatchRun::outcome() {
    const int page = wizard_.Page();
    if (page == TFrmKombrixMain::PageDone)
        report_.Completion = TBatchReport::CompletionDone;
    else if (finishHeld_)
        report_.Completion = TBatchReport::CompletionSkipped;
    else if (page == TFrmKombrixMain::PageFinish)
        report_.Completion = TBatchReport::CompletionFailed;
    if (prompt_.Failed() || (page != TFrmKombrixMain::PageDone && !finishHeld_))
        return failed(stageOfPage());
    if (finishHeld_)
        log_.Line(QStringLiteral("Všechny zdroje jsou sehrány. Sehraná data zůstávají v %1, hlavní databáze "
                                 "se nezměnila.")
                      .arg(QDir::toNativeSeparators(QDir(wizard_.WorkDir).filePath("Main.fdb"))));
    else
        log_.Line(QStringLiteral("Sehrávání dat bylo úspěšně dokončeno."));
    return Success;
}

int TBatchRun::failed(const QString& stage) {
    report_.Error = prompt_.Failed() ? stage + QLatin1Char(' ') + prompt_.Failure() : stage;
    log_.Line(QStringLiteral("Sehrávání dat skončilo chybou: %1").arg(report_.Error));
    return Failure;
}

QString TBatchRun::stageOfPage() const {
    switch (wizard_.Page()) {
    case TFrmKombrixMain::PageSources:
    case TFrmKombrixMain::PageGroups:
        return QStringLiteral("Příprava zdrojů se nezdařila.");
    case TFrmKombrixMain::PageStart:
    case TFrmKombrixMain::PageResult:
        return QStringLiteral("Sehrání zdroje \"%1\" se nezdařilo.").arg(sourceId());
    default:
        return QStringLiteral("Dokončení sehrávání se nezdařilo.");
    }
}

// Why the first page does not let the run go on: the first row that fails its check.
QString TBatchRun::sourcesProblem() const {
    const QList<SourceRow> rows = wizard_.SG_DataPaths->Rows();
    for (const SourceRow& row : rows) {
        if (row.Id.trimmed().isEmpty())
            return QStringLiteral("Zdroj %1 nemá identifikaci stanice.").arg(row.Path);
        if (row.Path.trimmed().isEmpty())
            return QStringLiteral("Zdroj \"%1\" nemá zadanou cestu k datům (--sources).").arg(row.Id);
        if (QFileInfo(row.Path).isDir())
            return QStringLiteral("Zdroj \"%1\" není soubor, ale složka: %2").arg(row.Id, row.Path);
        if (!QFileInfo(row.Path).isFile())
            return QStringLiteral("Soubor zdroje \"%1\" neexistuje: %2").arg(row.Id, row.Path);
    }
    return QStringLiteral("Zdroje nelze připravit.");
}

QString TBatchRun::sourceId() const {
    return wizard_.StationIds.value(wizard_.CurrentSource);
}

void TBatchRun::beginSource() {
    source_ = wizard_.CurrentSource;
    firstStep_ = true;
    sourceClock_.start();
    log_.Line(QStringLiteral("[%1] Sehrávání zdroje %2 z %3")
                  .arg(sourceId())
                  .arg(source_ + 1)
                  .arg(wizard_.StationIds.size()));
}

void TBatchRun::mergeStep(const QString& caption, const TKombrix& engine) {
    if (firstStep_ && source_ < report_.Sources.size())
        report_.Sources[source_].PrepareSeconds = secondsOf(sourceClock_.elapsed());
    firstStep_ = false;
    const int errors = engine.InitErrorCount() + engine.ConversionErrorCount() + engine.SaveErrorCount();
    log_.Line(QStringLiteral("[%1] krok %2: %3 (uloženo %4, změněno %5, přeskočeno %6, chyb %7)")
                  .arg(sourceId())
                  .arg(engine.StepNumber)
                  .arg(caption.trimmed())
                  .arg(engine.SavedCount())
                  .arg(engine.ChangedCount())
                  .arg(engine.SkippedCount())
                  .arg(errors));
}

void TBatchRun::endSource() {
    if (source_ < 0 || source_ >= report_.Sources.size())
        return;
    TBatchReport::TSource& source = report_.Sources[source_];
    const double seconds = secondsOf(sourceClock_.elapsed());
    if (firstStep_)
        source.PrepareSeconds = seconds;
    source.MergeSeconds = seconds - source.PrepareSeconds;
    source.Merged = wizard_.Page() == TFrmKombrixMain::PageResult;
    if (!source.Merged) {
        log_.Line(QStringLiteral("[%1] Sehrání zdroje se nezdařilo.").arg(source.Id));
        return;
    }
    // The counters exactly as the result page shows them.
    for (std::size_t i = 0; i < source.Counters.size(); ++i)
        source.Counters[i] = wizard_.L_ResultNumbers[i]->text().toInt();
    log_.Line(QStringLiteral("[%1] Sehráno: %2").arg(source.Id, ResultCountsText(source.Counters)));
}
