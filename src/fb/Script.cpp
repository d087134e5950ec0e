#include "Script.h"

#include "SqlText.h"
#include "platform/CodePage.h"

#include <QRegularExpression>

namespace fb {
namespace {

const QRegularExpression& setTerm() {
    static const QRegularExpression re(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

bool isToolCommand(const QString& statement) {
    static const QRegularExpression re(
        QStringLiteral("^(SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|ECHO|BAIL|LIST|HEADING|WARNINGS)\\b|COMMIT(\\s+WORK)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(statement).hasMatch();
}

} // namespace

QStringList splitScript(const QString& script) {
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    qsizetype i = 0;
    auto finish = [&] {
        const QString statement = current.trimmed();
        current.clear();
        if (statement.isEmpty())
            return;
        const auto term = setTerm().match(statement);
        if (term.hasMatch())
            terminator = term.captured(1);
        else if (!isToolCommand(statement))
            statements << statement;
    };
    while (i < script.size()) {
        const qsizetype skipped = skipQuoted(script, i);
        if (skipped != i) {
            const QString piece = script.mid(i, skipped - i);
            // Comments outside a statement are dropped so they cannot hide a tool command.
            if (!current.trimmed().isEmpty() || piece.startsWith(QLatin1Char('\'')) || piece.startsWith(QLatin1Char('"')))
                current += piece;
            i = skipped;
        } else if (script.mid(i, terminator.size()) == terminator) {
            finish();
            i += terminator.size();
        } else {
            current += script[i++];
        }
    }
    finish();
    return statements;
}

void runScript(Transaction& transaction, const QString& script) {
    Firebird::IAttachment* attachment = transaction.database().attachment();
    for (const QString& statement : splitScript(script)) {
        const QByteArray bytes = cp1250::encode(statement);
        client::Status status;
        transaction.database().writes().note(WriteLog::targetOf(statement));
        try {
            attachment->execute(&status, transaction.handle(), bytes.size(), bytes.constData(), 3, nullptr,
                                nullptr, nullptr, nullptr);
        } catch (const Firebird::FbException& e) {
            throw Error(client::describe(e) + QStringLiteral("\n") + statement.left(200));
        }
        transaction.commitRetaining();
    }
}

} // namespace fb
