#pragma once

#include <QString>

// The folder the wizard takes its Kombrix.ini from and makes its work folder in, when the command line
// names none: the program's own folder where a Kombrix.ini lies beside the program (a practice's program
// folder, as the practice system installs it), otherwise the user's own data folder, because an installed
// program's folder (/usr/bin) is neither the practice's nor writable.
QString WizardProgramDir(const QString& given, const QString& applicationDir);

// The lock file that keeps one run of Kombrix per program folder.
QString ProgramLockFile(const QString& programDir);
