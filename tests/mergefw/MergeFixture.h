#pragma once

#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "dbaccess/DMKombrix.h"
#include "fb/Query.h"
#include "fb/Script.h"
#include "mergefw/ValueText.h"
#include "platform/IniFile.h"

#include <QDir>
#include <gtest/gtest.h>

// A data module with a fresh source and main database, working in a temporary current folder (where the
// import log goes).
class MergeFixture : public ::testing::Test {
protected:
    MergeFixture() : dm(IniFile(), prompt) {
        previousFolder = QDir::currentPath();
        QDir::setCurrent(dir.path());
        dm.OpenSrcDatabase(createPracticeDatabase(dir.file("src.fdb")), kTestUser, kTestPassword);
        dm.OpenDstDatabase(createPracticeDatabase(dir.file("dst.fdb")), kTestUser, kTestPassword);
    }
    ~MergeFixture() override { QDir::setCurrent(previousFolder); }

    static void script(fb::Transaction& tr, const QString& text) {
        if (!tr.active())
            tr.start();
        fb::runScript(tr, text);
        tr.commitRetaining();
    }
    void srcScript(const QString& text) { script(dm.IBTransactionSrc, text); }
    void dstScript(const QString& text) { script(dm.IBTransactionDst, text); }

    QVariant src(const QString& sql) {
        QVariant v;
        dm.SelectSrcValue(sql, v);
        return v;
    }
    QVariant dst(const QString& sql) {
        QVariant v;
        dm.SelectDstValue(sql, v);
        return v;
    }
    // All rows of a select on the main database, each as its values' texts joined by ";" (Null as "-").
    QStringList dstRows(const QString& sql) {
        if (!dm.IBTransactionDst.active())
            dm.IBTransactionDst.start();
        fb::Query q(dm.Dst, dm.IBTransactionDst);
        q.setSql(sql);
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next()) {
            QStringList values;
            for (int i = 0; i < q.fieldCount(); ++i)
                values << (fb::isNull(q.field(i)) ? QStringLiteral("-") : valueText(q.field(i)));
            rows << values.join(QLatin1Char(';'));
        }
        return rows;
    }

    TestDir dir;
    ScriptedPrompt prompt;
    QString previousFolder;
    TDMKombrix dm;
};

// Run lengths of equal neighbours: {a, a, b, c, c, c} gives {2, 1, 3}.
inline QList<int> runLengths(const QStringList& values) {
    QList<int> lengths;
    for (int i = 0; i < values.size(); ++i) {
        if (i == 0 || values[i] != values[i - 1])
            lengths << 0;
        ++lengths.last();
    }
    return lengths;
}
