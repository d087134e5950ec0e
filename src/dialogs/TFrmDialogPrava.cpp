#include "TFrmDialogPrava.h"
#include "platform/ExceptionText.h"
#include "TFrmVyberId.h"

#include "dbaccess/DMKombrix.h"
#include "platform/Prompt.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kChoices[] = {
    QStringLiteral("Přepsat (nahradit) právo v hlavní databázi sehrávaným právem"),
    QStringLiteral("Přidat právo do hlavní databáze s jiným jménem (nové)"),
    QStringLiteral("Přiřadit právo k jinému právu v hlavní databázi (převzetí jiných práv) "),
    QStringLiteral("Ignorovat změny (objekty ze sehrávané databáze podědí práva z hlavní)"),
};
enum { ChoiceReplace, ChoiceAdd, ChoiceMap, ChoiceIgnore };

QLabel* boldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

void fill(QLineEdit* const* edits, const QString& name, const QString& administrator, const QString& database,
          const QString& settings, const QString& note) {
    // The edits are in the order Název, Admin, Poznámka, Nastavení, Databáze.
    const QString texts[] = {name, TFrmDialogPrava::FlagText(administrator), note,
                             TFrmDialogPrava::FlagText(settings), TFrmDialogPrava::FlagText(database)};
    for (int i = 0; i < 5; ++i) {
        edits[i]->setText(texts[i]);
        // A long note is read from its start; the whole of it shows when the pointer rests on it.
        edits[i]->setCursorPosition(0);
        edits[i]->setToolTip(texts[i]);
    }
}

} // namespace

TFrmDialogPrava::TFrmDialogPrava(TDMKombrix& module, QWidget* parent) : QDialog(parent), module_(module) {
    setObjectName(QStringLiteral("FrmDialogPrava"));
    setWindowTitle(QStringLiteral("Přístupová práva - rozhodnutí při shodě"));

    Label1 = boldLabel(
        QStringLiteral("    V hlavní databázi bylo nalzeno přístupové právo se shodným názvem, které bylo "
                       "v se- hrávané databázi změněno. Je třeba rozhodnout, jakým způsobem má  "
                       "sehrávání práv pokračovat."),
        this);
    Label1->setWordWrap(true);
    QPalette maroon = Label1->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    Label1->setPalette(maroon);

    auto* decision = new QGroupBox(QStringLiteral("Rozhodnutí o záznamu"), this);
    auto* decisionLayout = new QVBoxLayout(decision);
    QLineEdit* main[5];
    QLineEdit* source[5];
    decisionLayout->addWidget(BuildRight(QStringLiteral("Přístupové právo v hlavní databázi:"), main));
    decisionLayout->addWidget(BuildRight(QStringLiteral("koliduje s právem ze sehrávané databáze:"), source));
    decisionLayout->addWidget(
        boldLabel(QStringLiteral("Vyberte, co se se sehrávaným právem má udělat:"), decision));
    decisionLayout->addWidget(BuildChoices());
    LENazev = main[0], LEAdmin = main[1], LEPozn = main[2], LENastav = main[3], LEDatabaze = main[4];
    LENazevS = source[0], LEAdminS = source[1], LEPoznS = source[2], LENastavS = source[3],
    LEDatabazeS = source[4];

    // The three buttons share one place; only one of them is visible at a time.
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setDefault(true);
    BtnPridej = new QPushButton(QStringLiteral("Přidej"), this);
    BtnVyber = new QPushButton(QStringLiteral("Vyber"), this);
    for (QPushButton* button : {BtnPridej, BtnVyber}) {
        button->setEnabled(false);
        button->hide();
    }
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPridej, &QPushButton::clicked, this, &TFrmDialogPrava::Pridej);
    connect(BtnVyber, &QPushButton::clicked, this, &TFrmDialogPrava::Vyber);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {BtnOK, BtnPridej, BtnVyber})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(decision);
    layout->addLayout(buttons);
}

QWidget* TFrmDialogPrava::BuildRight(const QString& title, QLineEdit** edits) {
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(boldLabel(title, panel), 0, 0, 1, 5);
    const QString captions[] = {QStringLiteral("Název"), QStringLiteral("Admin"), QStringLiteral("Poznámka"),
                                QStringLiteral("Nastavení"), QStringLiteral("Databáze")};
    for (int i = 0; i < 5; ++i) {
        edits[i] = new QLineEdit(panel);
        edits[i]->setEnabled(false);
        auto* label = new QLabel(captions[i], panel);
        label->setBuddy(edits[i]);
        grid->addWidget(label, 1, i);
        grid->addWidget(edits[i], 2, i);
    }
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(2, 3);
    return panel;
}

QWidget* TFrmDialogPrava::BuildChoices() {
    auto* box = new QGroupBox(this);
    auto* layout = new QVBoxLayout(box);
    RadioGroupRozhodni = new QButtonGroup(box);
    for (int i = 0; i < 4; ++i) {
        auto* choice = new QRadioButton(kChoices[i], box);
        RadioGroupRozhodni->addButton(choice, i);
        layout->addWidget(choice);
    }
    RadioGroupRozhodni->button(ChoiceReplace)->setChecked(true);
    connect(RadioGroupRozhodni, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (!checked)
            return;
        Decision = id;
        UpdateButtons();
    });
    return box;
}

QString TFrmDialogPrava::FlagText(const QString& value) {
    const QString flag = value.toUpper();
    return flag == QLatin1String("A") || flag == QLatin1String("Y") ? QStringLiteral("ANO")
                                                                    : QStringLiteral("NE");
}

void TFrmDialogPrava::ShowMainRight(const QString& Name, const QString& Administrator,
                                    const QString& Database, const QString& Settings, const QString& Note) {
    QLineEdit* const edits[] = {LENazev, LEAdmin, LEPozn, LENastav, LEDatabaze};
    fill(edits, Name, Administrator, Database, Settings, Note);
    UpdateButtons();
}

void TFrmDialogPrava::ShowSourceRight(const QString& Name, const QString& Administrator,
                                      const QString& Database, const QString& Settings, const QString& Note) {
    QLineEdit* const edits[] = {LENazevS, LEAdminS, LEPoznS, LENastavS, LEDatabazeS};
    fill(edits, Name, Administrator, Database, Settings, Note);
    UpdateButtons();
}

void TFrmDialogPrava::UpdateButtons() {
    const int choice = RadioGroupRozhodni->checkedId();
    LENazevS->setEnabled(choice == ChoiceAdd);
    if (choice == ChoiceAdd)
        LENazevS->setFocus();
    const std::pair<QPushButton*, bool> buttons[] = {
        {BtnOK, choice == ChoiceReplace || choice == ChoiceIgnore},
        {BtnPridej, choice == ChoiceAdd},
        {BtnVyber, choice == ChoiceMap},
    };
    for (const auto& [button, active] : buttons) {
        button->setEnabled(active);
        button->setVisible(active);
    }
}

void TFrmDialogPrava::Pridej() {
    if (LENazevS->text() == LENazev->text()) {
        module_.prompt().showError(QStringLiteral("Nelze přidat právo se stejným jménem!"));
        return;
    }
    accept();
}

void TFrmDialogPrava::Vyber() {
    fb::Query& lines = module_.IBQueryDSearch;
    lines.close();
    lines.setSql(QStringLiteral("select * from pristupova_prava"));
    TFrmVyberId selection(this);
    selection.SetTitle(QStringLiteral("Přiřazení práva z hlavní databáze"));
    selection.SetInfo(QStringLiteral("Vyberte jaké právo se má dále používat místo: ") + LENazevS->text());
    try {
        selection.SetLines(lines);
    } catch (const std::exception& e) {
        // The rights cannot be listed; the user may choose another way.
        module_.prompt().showError(ExceptionText(e));
        return;
    }
    selection.exec();
    ChosenId = selection.SelectedId;
    if (ChosenId < 0) {
        module_.prompt().showError(QStringLiteral("Nebylo vybráno žádné přístupové právo pro přiřazení!"));
        return;
    }
    accept();
}

void TFrmDialogPrava::done(int result) {
    // Closed without a choice (the close box, Escape): nothing of the source right is taken over.
    if (result == QDialog::Rejected) {
        Decision = ChoiceIgnore;
        ChosenId = -1;
    }
    module_.RightsChosenId = ChosenId;
    module_.RightsDecision = Decision;
    module_.RightsNewName = LENazevS->text();
    QDialog::done(result);
}

void TRightsDialogResolver::DecideRights(TDMKombrix& Module, const TRightValues& MainRight,
                                         const TRightValues& SourceRight) {
    TFrmDialogPrava dialog(Module, parent_);
    dialog.ShowMainRight(MainRight.Name, MainRight.Administrator, MainRight.Database, MainRight.Settings,
                         MainRight.Note);
    dialog.ShowSourceRight(SourceRight.Name, SourceRight.Administrator, SourceRight.Database,
                           SourceRight.Settings, SourceRight.Note);
    dialog.exec();
}
