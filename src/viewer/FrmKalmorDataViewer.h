#pragma once

#include "EI_Import.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTableWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// What the viewer asks of the user: the error box and the input box. The window shows real dialogs;
// tests answer with scripts.
class TViewerDialogs {
public:
    virtual ~TViewerDialogs() = default;
    virtual void ShowError(const QString& text) = 0;
    // The answer, or value itself when the user cancels.
    virtual QString InputBox(const QString& caption, const QString& prompt, const QString& value) = 0;
};

// The viewer's one window: the tree of partners, patients and their records on the left, the selected
// item's fields in a grid on the right, and the patient's note or the daily record's text below it.
class TFrmKalmorDataViewer : public QMainWindow {
    Q_OBJECT

public:
    // programFolder is read by "Načíst data"; startArgument is the program's first argument, if any.
    explicit TFrmKalmorDataViewer(const QString& programFolder, const QString& startArgument = {},
                                  QWidget* parent = nullptr);
    ~TFrmKalmorDataViewer() override;

    // Replaces the dialogs; the window does not own them.
    void SetDialogs(TViewerDialogs* dialogs);

    // Reads the exchange files of folder (asking for another while it has none) and rebuilds the tree.
    // An error is shown in the error box and leaves the tree as it was.
    void LoadData(const QString& folder);

    TKalmorViewPacientData& Data() { return *data_; }
    QString StatusText() const;

    // Tree node data: the item's position in its collection, and the node's icon, which tells its kind.
    static constexpr int PositionRole = Qt::UserRole;
    static constexpr int ImageIndexRole = Qt::UserRole + 1;
    enum ImageIndex { PartnerImage, PacientImage, DenniZaznamImage, HodnotaImage, VakcinaceImage,
                      KoprologieImage, LaboratorImage };

    QWidget* Panel2;
    QToolButton* BtnNacistData;
    QTreeWidget* TreeView;
    QSplitter* Splitter;
    QWidget* RightPanel;
    QTableWidget* Grid;
    QPlainTextEdit* Memo;
    QTextBrowser* DenniZaznam;
    QAction* ActNacistData;
    QAction* ActNastaveni;
    QAction* ActKonec;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Below { Nothing, Memo, DenniZaznam };

    void CreateMenu();
    QWidget* CreateTopBar();
    void CreateTree();
    QWidget* CreateRightPanel();
    void BuildTree();
    QTreeWidgetItem* Node(const QString& text, ImageIndex image, int position) const;
    void ShowNode(QTreeWidgetItem* node);
    void ShowGrid(const QStringList& captions, const QString& values);
    void ShowBelow(Below below);
    void FitBelowHeight();
    void FitColumnWidth();
    void SetStatus(const QString& text);

    std::unique_ptr<TKalmorViewPacientData> data_;
    std::shared_ptr<TPartneri> shown_; // the partners the tree shows
    QString programFolder_;
    QString startArgument_;
    bool started_ = false;
    std::unique_ptr<TViewerDialogs> ownDialogs_;
    TViewerDialogs* dialogs_;
    QList<QIcon> ImageList;
    QLabel* statusLabel_;
};
