#include "SampleRun.h"

#include "SourceRows.h"
#include "SourcesGrid.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

sample::Options optionsFor(const TestDir& dir, const QDate& today) {
    sample::Options options;
    options.out = dir.file("vzorek");
    options.today = today;
    return options;
}

} // namespace

SampleRun::SettingsStore::SettingsStore() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
}

SampleRun::SampleRun(const QDate& today)
    : options(optionsFor(dir, today)), practice(sample::buildSample(options)),
      previousFolder(QDir::currentPath()), m(IniFile::load(practice.settings)),
      wizard(options.out, m.prompt) {
    QDir::setCurrent(dir.path());
    wizard.SetDataModule(m.dm);
    wizard.SetMergeDialogs(resolver, resolver);
    wizard.show();
    wizard.SG_DataPaths->SetRows(DecodeSourceRows(ReadUtf8(practice.grid)));
    wizard.TimerTimer();
}

SampleRun::~SampleRun() {
    QDir::setCurrent(previousFolder);
}

QString SampleRun::ReadUtf8(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll()).trimmed();
}
