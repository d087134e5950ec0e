#include "MessageBoxPrompt.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

const QString MessageBoxPrompt::ApplicationTitle = "Sehrávání dat Kalmor";

namespace {

// The extension of the first pattern of a Qt filter, "zip" for "Komprimované soubory (*.zip);;…".
QString firstExtension(const QString& filter) {
    static const QRegularExpression pattern(R"(\(\*\.(\w+)\))");
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

bool MessageBoxPrompt::askYesNo(const QString& text) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle, text, QMessageBox::NoButton, parent_);
    QPushButton* yes = box.addButton("&Ano", QMessageBox::YesRole);
    box.setDefaultButton(box.addButton("&Ne", QMessageBox::NoRole));
    box.exec();
    return box.clickedButton() == yes;
}

void MessageBoxPrompt::inform(const QString& text) {
    QMessageBox box(QMessageBox::Information, ApplicationTitle, text, QMessageBox::NoButton, parent_);
    box.addButton("OK", QMessageBox::AcceptRole);
    box.exec();
}

void MessageBoxPrompt::showError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle, text, QMessageBox::NoButton, parent_);
    box.addButton("OK", QMessageBox::AcceptRole);
    box.exec();
}

QString MessageBoxPrompt::chooseFile(const QString& title, const QString& filter,
                                     const QString& initialPath) {
    return choose(QFileDialog::AcceptOpen, title, filter, initialPath);
}

QString MessageBoxPrompt::chooseSaveFile(const QString& title, const QString& filter,
                                         const QString& initialPath) {
    return choose(QFileDialog::AcceptSave, title, filter, initialPath);
}

QString MessageBoxPrompt::choose(QFileDialog::AcceptMode mode, const QString& title, const QString& filter,
                                 const QString& initialPath) {
    QFileDialog dialog(parent_, title, initialPath, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(firstExtension(filter));
    dialog.setLabelText(QFileDialog::LookIn, "Oblast hledání:");
    dialog.setLabelText(QFileDialog::FileName, "Název souboru:");
    dialog.setLabelText(QFileDialog::FileType, "Soubory typu:");
    dialog.setLabelText(QFileDialog::Accept, mode == QFileDialog::AcceptSave ? "&Uložit" : "&Otevřít");
    dialog.setLabelText(QFileDialog::Reject, "Storno");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
