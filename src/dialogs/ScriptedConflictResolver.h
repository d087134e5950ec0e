#pragma once

#include "ConflictResolver.h"

#include <QHash>
#include <QQueue>
#include <QStringList>

// Answers the merge's conflicts without a window, from a script: in tests, and wherever a merge runs
// with nobody to ask. What it was asked is recorded.
class ScriptedConflictResolver : public TRecordChange, public TRightsResolver {
public:
    struct ChangeAnswer {
        bool change = false;           // "Změnit"; false is "Přeskočit"
        QHash<QString, QString> edits; // changed texts typed by column name
    };
    struct RightsAnswer {
        int decision = 0;
        int chosenId = -1;
        QString newName;
    };

    // Answers in order. Beyond them a record is skipped, and a right is decided as by closing the
    // dialog at once: ignore the source right's changes, no right chosen, the source's name.
    QQueue<ChangeAnswer> changeAnswers;
    QQueue<RightsAnswer> rightsAnswers;

    QString caption;
    bool notShow = false;
    QStringList shownCaptions;                              // the caption of every change decision asked
    QVector<QVector<ChangeRow>> shownRows;                  // and the rows it showed
    QVector<QPair<TRightValues, TRightValues>> rightsAsked; // main and source right of every rights decision

    void SetCaption(const QString& Caption) override { caption = Caption; }
    bool NotShow() const override { return notShow; }
    void SetNotShow(bool Checked) override { notShow = Checked; }
    bool Execute() override;
    void DecideRights(TDMKombrix& Module, const TRightValues& MainRight,
                      const TRightValues& SourceRight) override;
};
