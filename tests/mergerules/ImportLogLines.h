#pragma once

#include "platform/CodePage.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

const QString kSkippedLine = "Přeskočeno        : ";

// The lines of the import log in the current folder so far.
inline QStringList importLogLines() {
    QFile file("Import.txt");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return cp1250::decode(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
}
