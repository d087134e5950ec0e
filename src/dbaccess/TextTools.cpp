#include "DMKombrix.h"

void TDMKombrix::CutToken(QString& Text, QChar Separator, QString& Token) {
    const qsizetype at = Text.indexOf(Separator);
    if (at < 0) {
        Token = Text;
        Text.clear();
        return;
    }
    Token = Text.left(at).trimmed();
    Text.remove(0, at + 1);
}

int TDMKombrix::SplitText(QStringList* List, const QString& Text, QChar Separator) {
    if (!List)
        return 0;
    List->clear();
    QString rest = Text;
    QString token;
    while (!rest.isEmpty()) {
        CutToken(rest, Separator, token);
        List->append(token);
    }
    return List->size();
}

int TDMKombrix::LastCharPos(QChar Ch, const QString& Text) { return static_cast<int>(Text.lastIndexOf(Ch)) + 1; }
