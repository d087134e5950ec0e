#include "SampleBuilder.h"
#include "Transport.h"
#include "Week.h"

#include "fb/Error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace {

struct Usage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <typename T> T number(const QCommandLineParser& p, const QString& name, T low, bool (*ok)(T, T)) {
    bool valid = false;
    const QString text = p.value(name);
    const T value = std::is_same_v<T, double> ? T(text.toDouble(&valid)) : T(text.toLongLong(&valid));
    if (!valid || !ok(value, low))
        throw Usage(QStringLiteral("Neplatná hodnota --%1: %2").arg(name, text).toStdString());
    return value;
}

// What to make: the sample, and how many weeks of the practice to play on it.
struct Request {
    sample::Options sample;
    int cycles = 0;
    QString kombrix; // the program that merges between the weeks
};

// The given kombrix, else the one beside this program (as installed), else the one on PATH.
QString kombrixProgram(const QCommandLineParser& p) {
    if (p.isSet(QStringLiteral("kombrix")))
        return p.value(QStringLiteral("kombrix"));
    QString found =
        QStandardPaths::findExecutable(QStringLiteral("kombrix"), {QCoreApplication::applicationDirPath()});
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(QStringLiteral("kombrix"));
    if (found.isEmpty())
        throw Usage("Program kombrix pro sehrání mezi cykly nebyl nalezen; zadejte jej volbou --kombrix.");
    return found;
}

Request request(const QCoreApplication& app) {
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Vytvoří vzorovou hlavní databázi a zálohy ostatních počítačů praxe."));
    p.addHelpOption();
    p.addOptions(
        {{QStringLiteral("out"), QStringLiteral("Výstupní složka."), QStringLiteral("složka")},
         {QStringLiteral("sources"), QStringLiteral("Počet ostatních počítačů."), QStringLiteral("N"),
          QStringLiteral("2")},
         {QStringLiteral("scale"), QStringLiteral("Velikost praxe (1 malá, 100 velká)."), QStringLiteral("S"),
          QStringLiteral("1")},
         {QStringLiteral("activity"),
          QStringLiteral("Objem práce od poslední kopie jako u praxe této velikosti (výchozí --scale)."),
          QStringLiteral("A"), QStringLiteral("0")},
         {QStringLiteral("seed"), QStringLiteral("Semínko náhody."), QStringLiteral("K"),
          QStringLiteral("1")},
         {QStringLiteral("version"), QStringLiteral("Verze databáze (VERZE)."), QStringLiteral("V"),
          QStringLiteral("200629")},
         {QStringLiteral("today"), QStringLiteral("Dnešní den vzorku (rrrr-mm-dd)."),
          QStringLiteral("datum")},
         {QStringLiteral("cycles"),
          QStringLiteral("Po vytvoření N-krát: sehrání a dokončení bez obsluhy (kombrix --batch), pak "
                         "týden práce na každém počítači, hlavním i ostatních. Práce posledního "
                         "týdne zůstane nesehraná. Nastavení těchto běhů je ve složce nastaveni vzorku."),
          QStringLiteral("N"), QStringLiteral("0")},
         {QStringLiteral("kombrix"),
          QStringLiteral("Program kombrix pro sehrání mezi cykly (výchozí: vedle tohoto programu, "
                         "jinak z PATH)."),
          QStringLiteral("cesta")}});
    p.process(app);
    if (!p.isSet(QStringLiteral("out")))
        throw Usage("Chybí --out.");
    sample::Options o;
    o.out = p.value(QStringLiteral("out"));
    o.sources = number<qlonglong>(p, QStringLiteral("sources"), 0,
                                  [](qlonglong v, qlonglong l) { return v >= l && v <= 50; });
    o.scale =
        number<double>(p, QStringLiteral("scale"), 0, [](double v, double l) { return v > l && v <= 1000; });
    o.activity = number<double>(p, QStringLiteral("activity"), 0,
                                [](double v, double l) { return v >= l && v <= 1000; });
    o.seed = quint64(
        number<qlonglong>(p, QStringLiteral("seed"), 0, [](qlonglong v, qlonglong l) { return v >= l; }));
    o.version = int(number<qlonglong>(p, QStringLiteral("version"), 1,
                                      [](qlonglong v, qlonglong l) { return v >= l && v < 100000000; }));
    o.today = p.isSet(QStringLiteral("today"))
                  ? QDate::fromString(p.value(QStringLiteral("today")), Qt::ISODate)
                  : QDate::currentDate();
    if (!o.today.isValid())
        throw Usage("Neplatné datum --today.");
    o.password = qEnvironmentVariable("ISC_PASSWORD");
    Request r;
    r.sample = o;
    r.cycles = int(number<qlonglong>(p, QStringLiteral("cycles"), 0,
                                     [](qlonglong v, qlonglong l) { return v >= l && v <= 520; }));
    if (r.cycles > 0)
        r.kombrix = kombrixProgram(p);
    return r;
}

// The merge and completion of every source, as a scheduled job runs them. Its settings store is the
// sample's own, so that the runs leave the settings of whoever makes the sample alone.
void mergeUnattended(const Request& r, const sample::Sample& s, QTextStream& out) {
    QProcess kombrix;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       QDir(r.sample.out).filePath(QStringLiteral("nastaveni")));
    kombrix.setProcessEnvironment(environment);
    kombrix.setWorkingDirectory(r.sample.out);
    kombrix.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QFile grid(s.grid);
    if (!grid.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Seznam zdrojů %1 nelze přečíst.").arg(s.grid).toStdString());
    const QStringList arguments{QStringLiteral("--batch"),
                                QStringLiteral("--program-dir"),
                                r.sample.out,
                                QStringLiteral("--sources"),
                                QString::fromUtf8(grid.readAll()).trimmed(),
                                QStringLiteral("--groups"),
                                QStringLiteral("all")};
    QStringList shown;
    for (const QString& argument : arguments)
        shown << (argument.contains(QLatin1Char(' ')) ? QStringLiteral("'%1'").arg(argument) : argument);
    out << QStringLiteral("Sehrání: %1 %2").arg(r.kombrix, shown.join(QLatin1Char(' '))) << Qt::endl;
    kombrix.start(r.kombrix, arguments);
    if (!kombrix.waitForStarted(-1))
        throw std::runtime_error(QStringLiteral("Program %1 nelze spustit.").arg(r.kombrix).toStdString());
    kombrix.waitForFinished(-1);
    if (kombrix.exitStatus() != QProcess::NormalExit || kombrix.exitCode() != 0)
        throw std::runtime_error(
            QStringLiteral("Sehrání programem %1 skončilo chybou (stav %2); jeho hlášení je výše.")
                .arg(r.kombrix)
                .arg(kombrix.exitStatus() == QProcess::NormalExit ? kombrix.exitCode() : -1)
                .toStdString());
}

// Weeks of the practice: each starts with the merge and completion of the week before.
void playCycles(const Request& r, const sample::Sample& s, QTextStream& out) {
    for (int week = 1; week <= r.cycles; ++week) {
        mergeUnattended(r, s, out);
        const sample::Week played = sample::playWeek(r.sample, s, week);
        for (const sample::WorkDone& done : played.computers) {
            int rows = 0;
            for (const int n : done.newRows)
                rows += n;
            out << QStringLiteral("Týden %1, %2: nových řádků %3").arg(week).arg(done.station).arg(rows)
                << Qt::endl;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    try {
        const Request r = request(app);
        QElapsedTimer clock;
        clock.start();
        const sample::Sample s =
            sample::buildSample(r.sample, [&](const QString& line) { out << line << Qt::endl; });
        playCycles(r, s, out);
        out << QStringLiteral("Hlavní databáze: %1").arg(s.mainDatabase) << Qt::endl;
        for (const auto& src : s.sources)
            out << src.station << QStringLiteral(": ") << (src.archive.isEmpty() ? src.backup : src.archive)
                << Qt::endl;
        out << QStringLiteral("Nastavení: %1").arg(s.settings) << Qt::endl
            << QStringLiteral("Zdroje: %1").arg(s.grid) << Qt::endl
            << QStringLiteral("Hotovo za %1 s.").arg(clock.elapsed() / 1000.0, 0, 'f', 1) << Qt::endl;
        for (const QString& m : s.missingColumns)
            err << QStringLiteral("Schéma nemá %1; vynecháno.").arg(m) << Qt::endl;
        return 0;
    } catch (const Usage& e) {
        err << QString::fromUtf8(e.what()) << Qt::endl;
        return 2;
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }
}
