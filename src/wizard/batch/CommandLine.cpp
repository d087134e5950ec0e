#include "CommandLine.h"

#include "BatchGroups.h"

namespace {

const QStringList kValueOptions = {"program-dir", "sources", "groups", "device", "report", "journal"};
const QStringList kFlags = {"batch", "no-finish", "help"};
// Options that make sense only for the run without a window.
const QStringList kBatchOnly = {"groups", "device", "report", "no-finish", "journal"};
// The most days the completion page's day field holds.
constexpr int kMostJournalDays = 99;

struct Usage {
    QString message;
};

// "--name value" and "--name=value" pairs, flags as empty values; -h is --help.
QList<QPair<QString, QString>> split(const QStringList& arguments) {
    QList<QPair<QString, QString>> options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("-h")) {
            options.append({QStringLiteral("help"), {}});
            continue;
        }
        if (!argument.startsWith(QLatin1String("--")))
            throw Usage{QStringLiteral("Nečekaný argument: %1").arg(argument)};
        QString name = argument.mid(2);
        std::optional<QString> value;
        if (const int equals = name.indexOf('='); equals >= 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        }
        if (kFlags.contains(name)) {
            if (value)
                throw Usage{QStringLiteral("Přepínač --%1 nemá hodnotu.").arg(name)};
        } else if (kValueOptions.contains(name)) {
            if (!value && i + 1 >= arguments.size())
                throw Usage{QStringLiteral("Přepínač --%1 vyžaduje hodnotu.").arg(name)};
            if (!value)
                value = arguments[++i];
        } else {
            throw Usage{QStringLiteral("Neznámý přepínač: %1").arg(argument)};
        }
        for (const auto& [earlier, unused] : options) {
            if (earlier == name)
                throw Usage{QStringLiteral("Přepínač --%1 je zadán vícekrát.").arg(name)};
        }
        options.append({name, value.value_or(QString())});
    }
    return options;
}

TCommandLine::TJournal journalOf(const QString& value) {
    const QString text = value.trimmed();
    if (text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return {false, 0};
    bool number = false;
    const int days = text.toInt(&number);
    if (!number || days < 0 || days > kMostJournalDays)
        throw Usage{
            QStringLiteral("Neplatná hodnota --journal: \"%1\". Povolen je počet dnů 0 až %2, nebo none.")
                .arg(value)
                .arg(kMostJournalDays)};
    return {true, days};
}

void apply(TCommandLine& line, const QString& name, const QString& value) {
    if (name == QLatin1String("program-dir")) {
        line.ProgramDir = value;
    } else if (name == QLatin1String("sources")) {
        line.Sources = value;
    } else if (name == QLatin1String("groups")) {
        QString error;
        line.Groups = BatchGroups::Parse(value, error);
        if (!error.isEmpty())
            throw Usage{error};
    } else if (name == QLatin1String("device")) {
        const QString device = value.trimmed().toLower();
        if (device != QLatin1String("add") && device != QLatin1String("replace"))
            throw Usage{
                QStringLiteral("Neplatná hodnota --device: \"%1\". Povolené jsou add a replace.").arg(value)};
        line.ReplaceDevice = device == QLatin1String("replace");
    } else if (name == QLatin1String("journal")) {
        line.Journal = journalOf(value);
    } else if (name == QLatin1String("report")) {
        line.ReportFile = value;
    } else if (name == QLatin1String("no-finish")) {
        line.NoFinish = true;
    }
}

} // namespace

TCommandLine TCommandLine::Parse(const QStringList& arguments) {
    TCommandLine line;
    try {
        const auto options = split(arguments);
        bool batch = false;
        for (const auto& [name, value] : options) {
            if (name == QLatin1String("help")) {
                line.Mode = TMode::Help;
                return line;
            }
            batch = batch || name == QLatin1String("batch");
        }
        for (const auto& [name, value] : options) {
            if (!batch && kBatchOnly.contains(name))
                throw Usage{QStringLiteral("Přepínač --%1 platí jen spolu s --batch.").arg(name)};
            apply(line, name, value);
        }
        if (batch && line.ProgramDir.isEmpty())
            throw Usage{
                QStringLiteral("Sehrávání bez okna (--batch) potřebuje složku programu: --program-dir.")};
        line.Mode = batch ? TMode::Batch : TMode::Wizard;
    } catch (const Usage& usage) {
        line.Error = usage.message;
    }
    return line;
}

QString TCommandLine::HelpText() {
    return QStringLiteral(
        "Použití:\n"
        "  kombrix [--program-dir SLOŽKA] [--sources \"id|cesta;id|cesta\"]\n"
        "  kombrix --batch --program-dir SLOŽKA [--sources \"id|cesta;id|cesta\"] [--groups SKUPINY]\n"
        "          [--no-finish] [--device add|replace] [--journal DNY|none] [--report SOUBOR]\n"
        "\n"
        "Bez --batch otevře průvodce sehráváním dat.\n"
        "\n"
        "  --program-dir SLOŽKA  Složka s Kombrix.ini a pracovní složkou MAINDATA\n"
        "                        (průvodce: výchozí je složka programu).\n"
        "  --sources ZDROJE      Zdroje \"id|cesta;id|cesta\"; bez něj zdroje posledního běhu.\n"
        "  --batch               Sehraje data bez okna a bez obsluhy: příprava zdrojů, sehrání všech\n"
        "                        zdrojů a dokončení, stejně jako automatické pokračování průvodce.\n"
        "                        Změny se provádějí automaticky; průběh, zprávy a dotazy s použitou\n"
        "                        odpovědí jdou na standardní chybový výstup.\n"
        "  --groups SKUPINY      Skupiny tabulek oddělené čárkou: zaklad, expartner, expacient, karty,\n"
        "                        doklady, ciselniky, uzaverky, nebo all; bez něj poslední volba.\n"
        "  --no-finish           Skončí po sehrání posledního zdroje; sehraná pracovní kopie zůstane\n"
        "                        v MAINDATA/Main.fdb a hlavní databáze se nezmění.\n"
        "  --device add|replace  Odpověď na dotaz na zařízení se stejným kódem: add přidá zařízení do\n"
        "                        organizační struktury (výchozí), replace nahradí záznam hlavní databáze.\n"
        "  --journal DNY|none    Historie změn (žurnál) do sehraných databází: DNY (0 až 99) zkopíruje\n"
        "                        změny za posledních DNY dní, none žurnál nekopíruje; bez něj poslední\n"
        "                        volba stránky dokončení.\n"
        "  --report SOUBOR       Zapíše výsledek ve formátu JSON.\n"
        "  -h, --help            Vypíše tuto nápovědu.\n"
        "\n"
        "Návratový kód: 0 vše sehráno (a dokončeno), 1 sehrávání selhalo, 2 chybný příkazový řádek\n"
        "nebo nečitelné nastavení.\n");
}
