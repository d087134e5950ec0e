#pragma once

#include "MergeFixture.h"
#include "ScriptedConflictResolver.h"
#include "mergerules/TKombrix.h"
#include "platform/CodePage.h"

#include <QFile>
#include <ostream>

// Texts in failure messages as text rather than as bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// A merge engine on a fresh source and main database whose questions are answered from a script.
class EngineFixture : public MergeFixture {
protected:
    EngineFixture() {
        engine.TableImport.ProcessMessages = [] {};
        engine.OnStep = [this](int, int, const QString& caption) { steps << caption; };
    }

    // The identifier changes noted so far for the journal of the first source.
    QStringList journal() const { return dm.IdChangeLists.value(0); }

    ScriptedConflictResolver resolver;
    TKombrix engine{dm, resolver, resolver};
    QStringList steps; // the captions of the steps begun
};

inline const QString kSkippedLine = "Přeskočeno        : ";

// The lines of the import log (by default the one in the current folder) so far.
inline QStringList importLogLines(const QString& path = "Import.txt") {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = cp1250::decode(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    // Saved records are logged too; the tests look at what was not simply saved.
    lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("Uloženo ")); });
    return lines;
}
