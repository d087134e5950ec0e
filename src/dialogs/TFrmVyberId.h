#pragma once

#include <QDialog>
#include <QVector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace fb {
class Query;
}

// The selection dialog: shows the rows of a query and returns the identifier in the first column of
// the row the user picks.
class TFrmVyberId : public QDialog {
public:
    explicit TFrmVyberId(QWidget* parent = nullptr);

    QLabel* StaticTextInfo;
    QTableWidget* DBGridLines;
    QPushButton* ButtonCancel;
    QPushButton* ButtonOK;

    void SetTitle(const QString& Text);
    void SetInfo(const QString& Text);
    // Binds the grid to Query, whose text is set, and (re)opens it.
    void SetLines(fb::Query& Query);

    // -1 until a row is chosen with OK.
    int SelectedId = -1;

private:
    void Choose();

    fb::Query* lines_ = nullptr;
    QVector<int> ids_; // the first column of every row, -1 where it holds no number
};
