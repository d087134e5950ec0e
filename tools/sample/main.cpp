#include "SampleBuilder.h"
#include "Transport.h"

#include "fb/Error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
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

sample::Options options(const QCoreApplication& app) {
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Vytvoří vzorovou hlavní databázi a zálohy ostatních počítačů praxe."));
    p.addHelpOption();
    p.addOptions({{QStringLiteral("out"), QStringLiteral("Výstupní složka."), QStringLiteral("složka")},
                  {QStringLiteral("sources"), QStringLiteral("Počet ostatních počítačů."),
                   QStringLiteral("N"), QStringLiteral("2")},
                  {QStringLiteral("scale"), QStringLiteral("Velikost praxe (1 malá, 100 velká)."),
                   QStringLiteral("S"), QStringLiteral("1")},
                  {QStringLiteral("activity"),
                   QStringLiteral("Objem práce od poslední kopie jako u praxe této velikosti (výchozí --scale)."),
                   QStringLiteral("A"), QStringLiteral("0")},
                  {QStringLiteral("seed"), QStringLiteral("Semínko náhody."), QStringLiteral("K"),
                   QStringLiteral("1")},
                  {QStringLiteral("version"), QStringLiteral("Verze databáze (VERZE)."), QStringLiteral("V"),
                   QStringLiteral("200629")},
                  {QStringLiteral("today"), QStringLiteral("Dnešní den vzorku (rrrr-mm-dd)."),
                   QStringLiteral("datum")}});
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
    return o;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    try {
        const sample::Options o = options(app);
        QElapsedTimer clock;
        clock.start();
        const sample::Sample s =
            sample::buildSample(o, [&](const QString& line) { out << line << Qt::endl; });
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
