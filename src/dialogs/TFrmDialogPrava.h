#pragma once

#include "ConflictResolver.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

// The access-rights decision: a merged right has the name of a main-database right but other content,
// and the user chooses one of four ways to go on. Whenever the dialog closes its choice is written into the
// module's RightsDecision, RightsChosenId and RightsNewName; closed without a button (the close box,
// Escape) it ignores the source right's changes.
class TFrmDialogPrava : public QDialog {
public:
    explicit TFrmDialogPrava(TDMKombrix& module, QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit *LENazev, *LEAdmin, *LEPozn, *LENastav, *LEDatabaze;
    QLineEdit *LENazevS, *LEAdminS, *LEPoznS, *LENastavS, *LEDatabazeS;
    QButtonGroup* RadioGroupRozhodni;
    QPushButton* BtnOK;
    QPushButton* BtnPridej;
    QPushButton* BtnVyber;

    int Decision = 0;
    int ChosenId = -1;

    void ShowMainRight(const QString& Name, const QString& Administrator, const QString& Database,
                       const QString& Settings, const QString& Note);
    void ShowSourceRight(const QString& Name, const QString& Administrator, const QString& Database,
                         const QString& Settings, const QString& Note);

    // A flag column as shown: "ANO" for A or Y in either case, "NE" for anything else.
    static QString FlagText(const QString& value);

    void done(int result) override;

private:
    QWidget* BuildRight(const QString& title, QLineEdit** edits);
    QWidget* BuildChoices();
    void UpdateButtons();
    void Pridej();
    void Vyber();

    TDMKombrix& module_;
};

// Asks through TFrmDialogPrava, one dialog per conflicting right.
class TRightsDialogResolver : public TRightsResolver {
public:
    explicit TRightsDialogResolver(QWidget* parent = nullptr) : parent_(parent) {}
    void DecideRights(TDMKombrix& Module, const TRightValues& MainRight,
                      const TRightValues& SourceRight) override;

private:
    QWidget* parent_;
};
