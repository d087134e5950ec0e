#include "KombrixSettings.h"

#include "IntegerText.h"
#include "platform/Prompt.h"
#include "platform/RegistryStore.h"

#include <QDir>

namespace {

QString withDataFolder(const QString& installPath) {
    return installPath.isEmpty() ? QString() : QDir(installPath).filePath("DataFB");
}

// The practice program's data folder, in the order in which its newer and older installations keep it.
QString practiceDataPath(const RegistryStore& key) {
    QString path = key.ReadString("Config", "DataPathNew");
    if (path.isEmpty())
        path = withDataFolder(key.ReadString("Config", "InstallPathNew"));
    if (path.isEmpty())
        path = key.ReadString("Config", "DataPath");
    if (path.isEmpty())
        path = withDataFolder(key.ReadString("Config", "InstallPath"));
    return path;
}

struct Counter {
    const char* key;
    int defaultValue;
};
constexpr Counter kCommitAfter{"CommitAfter", 900};
constexpr Counter kWorkFlowCycles{"WorkFlowCycles", 1};

QString counterText(const IniFile& file, const Counter& counter) {
    return file.value("PROGRAM_FLOW", counter.key, QString::number(counter.defaultValue)).trimmed();
}

QString wrongCounterText(const Counter& counter, const QString& text) {
    return QString("Kombrix.ini, %1: %2").arg(counter.key, ConversionErrorText(text));
}

int readCounter(const IniFile& file, const Counter& counter, Prompt& prompt) {
    const QString text = counterText(file, counter);
    if (const auto value = ParseInteger(text))
        return *value;
    prompt.showError(QString("%1 Použije se výchozí hodnota %2.")
                         .arg(wrongCounterText(counter, text), QString::number(counter.defaultValue)));
    return counter.defaultValue;
}

} // namespace

KombrixSettings KombrixSettings::Load(const QString& programDir, const RegistryStore& practiceProgramKey,
                                      Prompt& prompt) {
    KombrixSettings s;
    const QDir program(programDir);
    s.File = IniFile::load(program.filePath("Kombrix.ini"));
    s.Path = s.Read("DATABAZE", "Path", "");
    // The Windows installation kept its backups beside the practice program; here they stay beside
    // this program unless the settings file names another folder.
    s.BkpPath = s.Read("DATABAZE", "BkpPath", program.filePath("Zaloha.dat"));
    if (s.Path.isEmpty())
        s.Path = practiceDataPath(practiceProgramKey);
    s.DBFileName = s.Read("DATABAZE", "DBFileName", "");
    s.BkpFileName = s.Read("DATABAZE", "BkpFileName", "");
    s.ShareDataDir = s.Read("WORKSTATION", "ShareDataDir", "");
    s.CommitAfter = readCounter(s.File, kCommitAfter, prompt);
    s.WorkFlowCycles = readCounter(s.File, kWorkFlowCycles, prompt);
    s.RequestForDestination = s.Read("RESULTS", "RequestForDestination", "NE");
    if (s.Path.isEmpty())
        s.Path = program.filePath("Data");
    if (s.DBFileName.isEmpty())
        s.DBFileName = "Kalmor.gdb";
    if (s.BkpFileName.isEmpty())
        s.BkpFileName = "Kalmor.gbk";
    return s;
}

QString KombrixSettings::WrongCounter(const IniFile& file) {
    for (const Counter& counter : {kCommitAfter, kWorkFlowCycles})
        if (const QString text = counterText(file, counter); !ParseInteger(text))
            return wrongCounterText(counter, text);
    return {};
}

QString KombrixSettings::Read(const QString& section, const QString& key, const QString& defaultValue) const {
    return File.value(section, key, defaultValue).trimmed();
}

bool KombrixSettings::AsksForDestination() const {
    return RequestForDestination.contains("ANO", Qt::CaseInsensitive);
}
