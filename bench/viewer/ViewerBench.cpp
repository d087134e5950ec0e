// Loads a folder of exchange files of realistic size with the viewer's reader and, in the same run, reads
// the same bytes from disk without parsing them: the baseline. Prints both times and their ratio.

#include "EI_Import.h"
#include "support/KxdWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

struct Options {
    int files = 1000;
    int rounds = 7;
    QString dir; // where to write the files; a temporary folder when empty
};

Options ParseOptions(const QStringList& arguments) {
    Options options;
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == "--files")
            options.files = arguments[i + 1].toInt();
        else if (arguments[i] == "--rounds")
            options.rounds = arguments[i + 1].toInt();
        else if (arguments[i] == "--dir")
            options.dir = arguments[i + 1];
    }
    return options;
}

const QStringList Sentences = {
    QStringLiteral("Pacient přiveden majitelem pro nechutenství trvající tři dny."),
    QStringLiteral("Sliznice růžové, kapilární návrat do dvou sekund, mízní uzliny nezvětšené."),
    QStringLiteral("Auskultace srdce a plic bez patologického nálezu, dech sklípkový."),
    QStringLiteral("Břicho palpačně citlivé v epigastriu, peristaltika zvýšená."),
    QStringLiteral("Aplikováno: Metacam 0,2 mg/kg s.c., Synulox 8,75 mg/kg i.m."),
    QStringLiteral("Doporučena dieta, kontrola za pět dní, při zhoršení ihned."),
    QStringLiteral("Odebrána krev na biochemii a hematologii, výsledky telefonicky."),
    QStringLiteral("Ušní boltec zarudlý, výtok hnědý, cytologie: kvasinky Malassezia."),
};

// A daily-record text of about size bytes: plain lines, or every third one a rich-text document.
QByteArray DailyText(std::mt19937& random, int size, bool document) {
    QByteArray text = document ? QByteArray("-8 1 3\r\n") : QByteArray();
    while (text.size() < size) {
        const QByteArray line = cp1250::encode(Sentences[random() % Sentences.size()]);
        text += document ? "0 1 0 0 0 0\r\n" + line + "\r\n" : line + "\r\n";
    }
    return text;
}

QByteArray ExchangeFile(std::mt19937& random, int number) {
    KxdWriter file;
    file.Header().PA({{"PartnerNazev", QStringLiteral("Majitel č. %1").arg(number)},
                      {"Prijmeni", QStringLiteral("Novotný")}, {"Obec", QStringLiteral("Třebíč")}});
    for (int pc = 0; pc < 10; ++pc) {
        file.PC({{"PacientNazev", QStringLiteral("Zvíře %1").arg(pc)}, {"Druh", QStringLiteral("pes")},
                 {"Rasa", QStringLiteral("kříženec")}, {"Datum_Narozeni", QStringLiteral("01.02.2003")}},
                DailyText(random, 200, false), QByteArray(50, 'x'));
        for (int dz = 0; dz < 20; ++dz) {
            file.DZ({{"Datum", QStringLiteral("%1.03.2006").arg(dz + 1, 2, 10, QChar(u'0'))},
                     {"Cas", QStringLiteral("8:30:")}, {"DiagnozaPopis", QStringLiteral("kontrola, otitis externa")},
                     {"Hodnoceni", QStringLiteral("zlepšení")}},
                    DailyText(random, 1000 + int(random() % 3000), dz % 3 == 0));
            for (int dh = 0; dh < 2; ++dh)
                file.DH({{"Cas", QStringLiteral("9:15")}, {"Teplota", QStringLiteral("38.5")},
                         {"Tep", QStringLiteral("90")}, {"Hmotnost", QStringLiteral("12.5")}});
        }
        file.VO({{"Datum", QStringLiteral("01.04.2006")}, {"VariantaNazev", QStringLiteral("Nobivac DHPPi")}});
        file.VO({{"Datum", QStringLiteral("01.05.2006")}, {"VariantaNazev", QStringLiteral("Drontal Plus")}});
        file.KO({{"Datum", QStringLiteral("02.04.2006")}, {"Vysledek", QStringLiteral("negativní")}});
        for (int lb = 0; lb < 3; ++lb)
            file.LB({{"Datum", QStringLiteral("03.04.2006")}, {"Kod", QStringLiteral("ALT")},
                     {"Nazev", QStringLiteral("alaninaminotransferáza")}, {"Vysledek", QStringLiteral("0.8")}});
    }
    return file.Bytes();
}

qint64 WriteFolder(const QString& folder, int files) {
    std::mt19937 random(2006);
    qint64 total = 0;
    for (int i = 0; i < files; ++i) {
        const QByteArray bytes = ExchangeFile(random, i);
        QFile file(QStringLiteral("%1/%2.kxd").arg(folder).arg(i, 4, 10, QChar(u'0')));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the benchmark folder");
        total += bytes.size();
    }
    return total;
}

// The baseline: the same files read whole into memory, as the reader reads them, and nothing else.
qint64 ReadBytesOnly(const QString& folder) {
    qint64 total = 0;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.kxd")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QFile file(folder + u'/' + name);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the benchmark folder");
        total += file.readAll().size();
    }
    return total;
}

// The best round: the machine is shared, and other work only ever adds time.
double Best(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const Options options = ParseOptions(app.arguments());
    QTemporaryDir temporary;
    const QString folder = options.dir.isEmpty() ? temporary.path() : options.dir;
    QDir().mkpath(folder);
    const qint64 total = WriteFolder(folder, options.files);
    std::printf("%d exchange files, %.1f MB\n", options.files, total / 1e6);

    TKalmorViewPacientData data;
    data.FilePath = folder;
    ReadBytesOnly(folder); // both measure from the page cache
    std::vector<double> baseline, reader;
    QElapsedTimer timer;
    for (int round = 0; round < options.rounds; ++round) {
        timer.start();
        if (ReadBytesOnly(folder) != total)
            qFatal("baseline read the wrong amount");
        baseline.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        data.Load();
        reader.push_back(timer.nsecsElapsed() / 1e6);
        if (data.Partneri().Count() != options.files)
            qFatal("reader read the wrong number of partners");
    }
    const double base = Best(baseline);
    const double read = Best(reader);
    std::printf("baseline (read the bytes only): %8.1f ms  %7.0f MB/s\n", base, total / 1e3 / base);
    std::printf("reader (TKalmorViewPacientData::Load): %8.1f ms  %7.0f MB/s\n", read, total / 1e3 / read);
    std::printf("ratio reader / baseline: %.2f (best of %d rounds each)\n", read / base, options.rounds);
    return 0;
}
