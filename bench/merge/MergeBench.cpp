// Times, in one run on one sample practice, a restore of a source's backup by the engine (every row,
// indexes built) as the baseline, then the whole merge day as the wizard runs it: the preparation (Další on
// the first page), the merge of every source with every group (Start), and the completion (Dokončit) that
// writes the result back to every source and over the main database. Prints each phase's time with its
// processor time, the ratios against the restore, the records merged per second and the peak memory; the
// merge's ratio on the last line. Start waits for its source's restore when the preparation's restores made
// ahead have not ended yet: that wait is counted in the merge, as ever, and printed as its own phase too,
// with the merge's figures without it beside. The sample is made once per scale, activity, seed and number of
// sources and reused afterwards; each run works on a copy of it, so the completion never changes the sample.
#include "SampleBuilder.h"
#include "ScriptedConflictResolver.h"
#include "SourceRows.h"
#include "SourcesGrid.h"
#include "TFrmKombrixMain.h"
#include "TfrmPracuji.h"
#include "TfrmPracujiMemo.h"
#include "dbaccess/DMKombrix.h"
#include "fb/Service.h"
#include "platform/IniFile.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>
#include <sys/resource.h>

namespace {

// Answers no question (the sample needs none) and shows every message on standard error.
class ConsolePrompt : public Prompt {
public:
    bool askYesNo(const QString& text) override {
        std::fprintf(stderr, "otázka (odpověď Ne): %s\n", qPrintable(text));
        return false;
    }
    void inform(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void showError(const QString& text) override {
        std::fprintf(stderr, "chyba: %s\n", qPrintable(text));
        failed = true;
    }
    QString chooseFile(const QString&, const QString&, const QString&) override { return {}; }
    bool failed = false;
};

struct Options {
    double scale = 10;
    double activity = 0; // as the scale
    quint64 seed = 11;
    int sources = 1;
    bool finish = true;
    QString folder;
};

Options parse(const QApplication& app) {
    QCommandLineParser p;
    p.addHelpOption();
    p.addOptions({{"scale", "Velikost ukázkové praxe.", "S", "10"},
                  {"activity", "Objem práce od poslední kopie jako u praxe této velikosti (výchozí --scale).",
                   "A", "0"},
                  {"seed", "Semínko náhody.", "K", "11"},
                  {"sources", "Počet ostatních počítačů, které se sehrají.", "N", "1"},
                  {"no-finish", "Bez dokončení (zápisu výsledků a náhrady hlavní databáze)."},
                  {"dir", "Složka s ukázkovými praxemi (znovu použitými).", "složka"}});
    p.process(app);
    Options o;
    o.scale = p.value("scale").toDouble();
    o.activity = p.value("activity").toDouble();
    o.seed = p.value("seed").toULongLong();
    o.sources = qMax(1, p.value("sources").toInt());
    o.finish = !p.isSet("no-finish");
    o.folder = p.isSet("dir") ? p.value("dir") : QDir::current().filePath("merge-bench");
    return o;
}

QString readText(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll()).trimmed();
}

// The sample of this scale and seed, made when it is not there yet. Its folder is never merged into: each
// run copies what it changes into a working folder of its own.
QString samplePractice(const Options& o) {
    QString name = QStringLiteral("vzorek-s%1-k%2").arg(o.scale).arg(o.seed);
    if (o.activity > 0)
        name += QStringLiteral("-a%1").arg(o.activity);
    if (o.sources > 1)
        name += QStringLiteral("-z%1").arg(o.sources);
    const QString folder = QDir(o.folder).filePath(name);
    if (QFile::exists(QDir(folder).filePath(sample::kSettingsFile)))
        return folder;
    QDir(folder).removeRecursively();
    QDir().mkpath(o.folder);
    sample::Options options;
    options.out = folder;
    options.sources = o.sources;
    options.scale = o.scale;
    options.activity = o.activity;
    options.seed = o.seed;
    options.today = QDate(2026, 12, 15);
    std::fprintf(stderr, "Vytvářím ukázkovou praxi %s …\n", qPrintable(folder));
    sample::buildSample(options,
                        [](const QString& line) { std::fprintf(stderr, "  %s\n", qPrintable(line)); });
    return folder;
}

// A copy of the sample in the run's folder, its settings and source list naming the copy: the completion
// replaces the main database and every source's file, and the next run needs them as they were made.
QString copyPractice(const QString& practice, const QString& runDir) {
    const QString copy = QDir(runDir).filePath("praxe");
    QDirIterator files(practice, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = copy + file.mid(practice.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
    for (const char* name : {sample::kSettingsFile, sample::kGridFile}) {
        QFile file(QDir(copy).filePath(name));
        file.open(QIODevice::ReadOnly);
        const QByteArray text = file.readAll().replace(practice.toUtf8(), copy.toUtf8());
        file.close();
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
    }
    return copy;
}

// Wall-clock and processor time of one phase. The embedded engine works in this process, so its processor
// time counts too, and so does that of the processes that restore the sources ahead, counted in the phase
// in which each ends; on a machine busy with other work the processor time still compares phases fairly.
class PhaseClock {
public:
    PhaseClock() { wall_.start(); cpu_ = cpuSeconds(); }
    double wall() const { return wall_.elapsed() / 1000.0; }
    double cpu() const { return cpuSeconds() - cpu_; }

private:
    static double cpuSeconds() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        rusage children{};
        getrusage(RUSAGE_CHILDREN, &children);
        return now.tv_sec + now.tv_nsec / 1e9 + seconds(children.ru_utime) + seconds(children.ru_stime);
    }
    static double seconds(const timeval& time) {
        return time.tv_sec + time.tv_usec / 1e6;
    }
    QElapsedTimer wall_;
    double cpu_ = 0;
};

struct Phase {
    double wall = 0;
    double cpu = 0;
};

void printPhase(const QString& name, const Phase& phase) {
    std::printf("%s %.2f s (cpu %.2f s)\n", qPrintable(name), phase.wall, phase.cpu);
}

Phase done(const QString& name, const PhaseClock& clock) {
    const Phase phase{clock.wall(), clock.cpu()};
    printPhase(name, phase);
    return phase;
}

// The working window that also times how long Start shows it for the wait on its source's restore made
// ahead: only that wait shows this window with this caption, so the merge's own time is told apart without
// the program knowing of the benchmark.
class RestoreWaitWindow : public TfrmPracuji {
public:
    void setCaption(const QString& caption) override {
        caption_ = caption;
        TfrmPracuji::setCaption(caption);
    }
    void showWindow() override {
        if (caption_ == QStringLiteral("Přípravná fáze: Rozbalování...") && !clock_)
            clock_.emplace();
        TfrmPracuji::showWindow();
    }
    void hideWindow() override {
        if (clock_) {
            waited_.wall += clock_->wall();
            waited_.cpu += clock_->cpu();
            clock_.reset();
        }
        TfrmPracuji::hideWindow();
    }
    // The time waited since the last call.
    Phase takeWait() { return std::exchange(waited_, Phase{}); }

private:
    QString caption_;
    std::optional<PhaseClock> clock_;
    Phase waited_;
};

Phase minus(const Phase& a, const Phase& b) {
    return {a.wall - b.wall, a.cpu - b.cpu};
}

void printRatio(const char* name, const Phase& phase, const Phase& restore) {
    std::printf("ratio %s %.2f (cpu %.2f)\n", name, phase.wall / restore.wall, phase.cpu / restore.cpu);
}

// The largest resident size the process had: the embedded engine's page caches included.
double peakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void timeRestore(const QString& backup, const QString& target) {
    fb::Service service(QString(), "SYSDBA", QString());
    service.attach();
    service.startRestore(backup, target, true, 8192, false);
    QString line;
    while (service.nextLine(line)) {
    }
    service.detach();
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Options o = parse(app);
    const QString sampleFolder = samplePractice(o);
    QTemporaryDir runDir(QDir(o.folder).filePath("run-XXXXXX"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, runDir.filePath("nastaveni"));
    const QString practice = copyPractice(sampleFolder, runDir.path());
    const QList<SourceRow> rows = DecodeSourceRows(readText(QDir(practice).filePath(sample::kGridFile)));
    if (rows.isEmpty()) {
        std::fprintf(stderr, "Ukázková praxe nemá žádný zdroj.\n");
        return 1;
    }

    PhaseClock restoreClock;
    timeRestore(rows.first().Path, runDir.filePath("obnova.fdb"));
    const Phase restore = done("restore", restoreClock);

    ConsolePrompt prompt;
    ScriptedConflictResolver resolver;
    RestoreWaitWindow frmPracuji;
    TfrmPracujiMemo frmPracujiMemo;
    TFrmKombrixMain wizard(practice, prompt);
    TDMKombrix dm(IniFile::load(QDir(practice).filePath(sample::kSettingsFile)), prompt);
    dm.SetWorkingWindows(&frmPracuji, &frmPracujiMemo);
    wizard.SetDataModule(dm);
    wizard.SetMergeDialogs(resolver, resolver);
    QDir::setCurrent(runDir.path()); // the merge log goes here
    wizard.show();
    wizard.SG_DataPaths->SetRows(rows);
    wizard.TimerTimer();

    PhaseClock wholeClock;
    PhaseClock preparationClock;
    wizard.Btn_Next->click();
    if (wizard.Page() != TFrmKombrixMain::PageGroups || prompt.failed) {
        std::fprintf(stderr, "Příprava zdrojů se nezdařila.\n");
        return 1;
    }
    const Phase preparation = done("preparation", preparationClock);
    for (QCheckBox* group : {wizard.CB_Zaklad, wizard.CB_ExPartner, wizard.CB_ExPacient, wizard.CB_Karty,
                             wizard.CB_Doklady, wizard.CB_Ciselniky, wizard.CB_Uzaverky})
        group->setChecked(true);
    wizard.TimerTimer();
    wizard.Btn_Next->click();
    wizard.CB_AutoChange->setChecked(true);

    Phase merge;
    Phase wait;
    qint64 records = 0;
    for (int source = 0; source < rows.size(); ++source) {
        if (source > 0)
            wizard.Btn_Next->click(); // from the result page to the next source's start page
        PhaseClock mergeClock;
        wizard.Btn_Start->click();
        if (wizard.Page() != TFrmKombrixMain::PageResult || prompt.failed) {
            std::fprintf(stderr, "Sehrání zdroje %s se nezdařilo.\n", qPrintable(rows[source].Id));
            return 1;
        }
        const QString suffix = rows.size() > 1 ? QLatin1Char(' ') + rows[source].Id : QString();
        const Phase one = done(QStringLiteral("merge") + suffix, mergeClock);
        const Phase waited = frmPracuji.takeWait();
        printPhase(QStringLiteral("waiting for restore") + suffix, waited);
        merge.wall += one.wall;
        merge.cpu += one.cpu;
        wait.wall += waited.wall;
        wait.cpu += waited.cpu;
        std::printf("records");
        for (QLabel* number : wizard.L_ResultNumbers)
            std::printf(" %s", qPrintable(number->text()));
        std::printf("\n");
        records += wizard.L_ResultNumbers[0]->text().toLongLong();
    }
    if (rows.size() > 1) {
        printPhase(QStringLiteral("merge"), merge);
        printPhase(QStringLiteral("waiting for restore"), wait);
    }
    const Phase mergeAlone = minus(merge, wait);

    Phase completion;
    if (o.finish) {
        wizard.Btn_Next->click(); // to the completion page
        PhaseClock completionClock;
        wizard.Btn_Finally->click();
        if (wizard.Page() != TFrmKombrixMain::PageDone || prompt.failed) {
            std::fprintf(stderr, "Dokončení sehrávání se nezdařilo.\n");
            return 1;
        }
        completion = done("completion", completionClock);
    }
    const Phase whole = done("whole run", wholeClock);

    std::printf("records merged per second %.0f\n", records / merge.wall);
    std::printf("records merged per second without the wait %.0f\n", records / mergeAlone.wall);
    std::printf("peak memory %.0f MiB\n", peakMemoryMiB());
    printRatio("preparation", preparation, restore);
    if (o.finish)
        printRatio("completion", completion, restore);
    printRatio("whole run", whole, restore);
    printRatio("merge without the wait", mergeAlone, restore);
    std::printf("cpu ratio preparation+merge %.2f\n", (preparation.cpu + merge.cpu) / restore.cpu);
    std::printf("cpu ratio %.2f\n", merge.cpu / restore.cpu);
    std::printf("ratio preparation+merge %.2f\n", (preparation.wall + merge.wall) / restore.wall);
    std::printf("ratio %.2f\n", merge.wall / restore.wall);
    return 0;
}
