#pragma once

#include "CompletionJournal.h"
#include "KombrixSettings.h"
#include "ResultBackup.h"
#include "SourcePreparation.h"
#include "platform/RegistryStore.h"
#include "platform/RunFiles.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class Prompt;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTextBrowser;
class QTimer;
class QToolButton;
class TMergeLogView;
class TCopyAnimation;
class TFormPlacementManager;
class TIndicatorPanel;
class TKombrix;
class TRecordChange;
class TRightsResolver;
class TSourcesGrid;
namespace fb {
class Query;
}

// The merge wizard, the program's only window. It leads the user through naming the sources (page 0),
// choosing the table groups (1), merging each source (2) and reviewing its counts (3), completing the
// merge (4) and the final page (5). It owns the source lists and the state that the work behind its
// buttons shares; that work is in PrepareSources, MergeSource and FinishMerge.
class TFrmKombrixMain : public QWidget {
    Q_OBJECT
public:
    enum class TModalResult { None, Ok, Cancel };
    enum TPage { PageSources, PageGroups, PageStart, PageResult, PageFinish, PageDone, PageCount };

    static const QString Caption;
    static const QString StornoQuestion;

    // programDir is the folder of the program: "Kombrix.ini" is read from it and the work folder
    // "MAINDATA" made in it.
    TFrmKombrixMain(const QString& programDir, Prompt& prompt, QWidget* parent = nullptr);
    ~TFrmKombrixMain() override;

    // --- Settings and stored state -------------------------------------------------------------------
    const QString ProgramDir;
    const QString RegistryRoot;    // "Oxlund" or "Tesmar"
    const RegistryStore WizardKey; // root / "Kalmor"
    KombrixSettings Settings;
    const QString WorkDir;

    // The progress marks by which the practice program tells how far the last merge got.
    void WriteLevel(int level) const;
    // The start of the latest merge; a null time clears the mark after a successful completion.
    void WriteLastHarmonised(const QDateTime& started) const;
    void WriteLastOK(const QDate& day) const;

    // --- Wizard state shared with the work behind the buttons ----------------------------------------
    QStringList SourceFiles;
    QStringList OriginalPaths;
    QStringList StationIds;
    QVector<qint32> JournalMarks;
    int CurrentSource = 0;
    QString CurrentStationId;
    bool Unattended = false;
    bool Busy = false;
    bool HandlerRunning = false; // a button's handler works, letting window events through
    bool CopyJournal = true;
    int JournalDays = 999;
    int StepTotal = 0;
    TModalResult ModalResult = TModalResult::None;
    Prompt& UserPrompt;

    // --- Work behind the buttons, completed by the source preparation, the merge and the completion
    // (each in its own file). Until then each reports that it is not available.
    virtual bool PrepareSources();
    // Restores source i's backup into its working database, which `workingDatabase` names.
    bool RestoreSource(int i, QString& workingDatabase);
    // The data module, handed over by the program once it exists; the source preparation works
    // through it.
    void SetDataModule(TDMKombrix& dm);
    // The dialogs through which the merge asks about differing records and access rights.
    void SetMergeDialogs(TRecordChange& changeDialog, TRightsResolver& rightsDialog);
    std::unique_ptr<TSourcePreparation> Preparation;
    TDMKombrix* DataModule = nullptr;
    TRecordChange* ChangeDialog = nullptr;
    TRightsResolver* RightsDialog = nullptr;
    virtual bool MergeSource(int source);
    virtual bool FinishMerge();

    // Every file this run reads, makes, moves or deletes, with what it is to the user, from the sources
    // prepared and the settings.
    TRunFiles RunFiles() const;
    // The report an unattended run writes when it ends (empty for none), and its role among the run's files.
    QString ReportFile;
    static const QString ReportRole;
    // Raises an error naming both when two files of the run are one.
    void CheckRunFiles() const;
    // The folder into which completion moves the work files.
    QString ArchiveFolder() const;
    // Generation n of the backups that the backup folder keeps of the merged database, 0 the newest.
    static constexpr int BackupGenerations = 5;
    QString BackupGeneration(int n) const;

    // --- The parts of the completion --------------------------------------------------------------------
    bool FinishSource(int i);
    bool CopyLocalTablesFromSource();
    bool CopyLocalTablesFromMain();
    bool RestoreMainDatabase();
    QString AskDestination(const QString& path, const QString& identification);
    void RotateBackups();
    void ArchiveWorkFiles();
    // The backup of the merged database in the work folder. It is named apart from the backup of the main
    // database taken at preparation, which is kept as the main database's state before the merge.
    QString MergedBackupName() const;
    // A source's result, written in full beside its destination, waiting for the main database to be
    // replaced before it takes the destination's name.
    using TStagedResult = TCompletionJournal::TStaged;
    QList<TStagedResult> StagedResults;
    // A source's result whose backup is still being made: it is staged once the next local tables are in
    // the working copy, the next source's or the main database's.
    struct TPendingResult {
        QString Station, Original, Destination, Merged;
        std::unique_ptr<TResultBackup> Backup;
    };
    std::optional<TPendingResult> PendingResult;
    // Waits for the pending result's backup and stages it; true when there is none.
    bool StagePendingResult();
    // The closed working copy as it is now, copied and backed up into `backup` on a thread of its own; the
    // working window shows `caption` while it is copied.
    std::unique_ptr<TResultBackup> BackUpWorkingCopy(const QString& backup, const QString& caption);
    // Waits for a backup, with the working window showing `caption` and the backup's file.
    void AwaitBackup(TResultBackup& backup, const QString& caption, const QString& file);
    // The merged backup of the main database, started once its local tables are in the working copy,
    // which nothing writes any more; and the version the working copy took from the main database.
    void StartMergedBackup();
    std::unique_ptr<TResultBackup> MergedBackup;
    int MergedVersion = 0;
    // What the running completion has begun, for the next start when it is cut short.
    std::unique_ptr<TCompletionJournal> Journal;
    // Finishes or undoes a completion that a kill or a power failure cut short, as its journal in the work
    // folder tells, says which and cleans its leftovers. False when it could do neither: the journal then
    // stays for the next start and no merge may begin.
    bool RecoverCompletion();
    // Where each result went, for the summary on the last page.
    struct TPlacedResult {
        QString Original, Result, Old;
    };
    QList<TPlacedResult> PlacedResults;
    // Each source's counters in the order of the result page's rows, by source.
    using TResultNumbers = std::array<int, 7>;
    QMap<int, TResultNumbers> MergeCounts;
    // What the run did, on the last page.
    void ShowRunSummary();

    // --- Button handlers ----------------------------------------------------------------------------
    void Btn_NextClick();
    void Btn_PrevClick();
    void Btn_StartClick();
    void Btn_FinallyClick();
    void Btn_OKClick();
    void Btn_StornoClick();
    void BtnDetailClick();
    void TimerTimer();
    void NotebookPageChanged();
    int Page() const;

    // --- Progress shown while the engine runs (its OnStep and OnProgress) and while completing -------
    void StepHandler(int step, int count, const QString& caption);
    void RowHandler(int current, int total, const QString& message);
    void SetFinishProgress(int position, int maximum, const QString& text);
    // The result page shows the counters of the last merge pass.
    void ShowResults(const TKombrix& engine);
    // Told of every merge step after the step handler, with the pass's counters so far: the merge run
    // without a window reports its progress from them.
    std::function<void(const QString& caption, const TKombrix& engine)> OnMergeStep;

    // Posts the continue message with a code of TWizardStepEvent.
    void PostContinue(int code);

    // --- Group rules --------------------------------------------------------------------------------
    void ZakladRules();
    void KartyRules();
    void DokladyRules();
    int ComputeStepTotal() const;

    // --- Controls -----------------------------------------------------------------------------------
    TIndicatorPanel* Indicators = nullptr;
    QStackedWidget* Notebook = nullptr;
    QPushButton* Btn_Storno = nullptr;
    QPushButton* Btn_Prev = nullptr;
    QPushButton* Btn_Next = nullptr;
    QPushButton* Btn_Start = nullptr;
    QPushButton* Btn_Finally = nullptr;
    QPushButton* Btn_OK = nullptr;
    QTimer* Timer = nullptr;
    TFormPlacementManager* FormManager = nullptr;

    // Page 0: sources.
    QPlainTextEdit* ME_Warning = nullptr;
    TSourcesGrid* SG_DataPaths = nullptr;
    QToolButton* Btn_Folder = nullptr;
    // Page 1: table groups.
    QCheckBox* CB_Zaklad = nullptr;
    QCheckBox* CB_ExPartner = nullptr;
    QCheckBox* CB_ExPacient = nullptr;
    QCheckBox* CB_Karty = nullptr;
    QCheckBox* CB_Doklady = nullptr;
    QCheckBox* CB_Uzaverky = nullptr;
    QCheckBox* CB_Ciselniky = nullptr;
    // Page 2: start of a source's merge.
    QLabel* L_StartHeading = nullptr;
    TCopyAnimation* AnimateStart = nullptr;
    QLabel* L_Step = nullptr;
    QProgressBar* PB_Steps = nullptr;
    QProgressBar* PB_Rows = nullptr;
    QLabel* L_Rows = nullptr;
    QElapsedTimer rowsShown_; // since the record count was last shown
    QCheckBox* CB_AutoChange = nullptr;
    QCheckBox* CB_Automat = nullptr;
    // Page 3: counts of the merge, in the order of the rows from "Záznamů ke zpracování" to
    // "Chyb při uložení dat".
    QLabel* L_ResultHeading = nullptr;
    std::array<QLabel*, 7> L_ResultNumbers{};
    QPushButton* BtnDetail = nullptr;
    QPointer<TMergeLogView> LogView; // the merge log as Detail... showed it last
    // Page 4: completion.
    TCopyAnimation* AnimateFinish = nullptr;
    QLabel* L_Station = nullptr;
    QLabel* L_FinishProgress = nullptr;
    QProgressBar* PB_Finish = nullptr;
    QCheckBox* CB_PonechatData = nullptr;
    QGroupBox* GB_Zurnal = nullptr;
    QCheckBox* CB_KopieZurnal = nullptr;
    QCheckBox* CB_VerifyZaloha = nullptr;
    QLineEdit* ME_DnyZurnal = nullptr;
    QLabel* L_Dni = nullptr;
    // Shown while the completion runs, which Storno and the close box cannot stop.
    QLabel* L_FinishNote = nullptr;
    static const QString kFinishNote;
    // Page 5: the summary of the run.
    QTextBrowser* TB_Summary = nullptr;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildFrame();
    QWidget* BuildSourcesPage();
    QWidget* BuildGroupsPage();
    QWidget* BuildStartPage();
    QWidget* BuildResultPage();
    QWidget* BuildFinishPage();
    QWidget* BuildDonePage();
    void ConnectHandlers();

    void FormManagerRestorePlacement();
    void FormManagerSavePlacement();
    void MakeWorkDir();

    // The button and timer rules of a page reached with Další, Předchozí or an indicator square.
    void ApplyPageButtonRules();
    void GoBackTo(int page);
    bool PageValid() const;
    bool SourcesValid() const;
    bool GroupsValid() const;
    void SetIndicators(int page);
    void EnterStartPage();

    void MoveFolderButton();
    void ShowFilePicker();
    void FocusChanged(QWidget* now);

    void ShowStation(const QString& station);
    // The main database as its connection names it: the server's name in front unless it is this computer.
    QString MainDatabaseText() const;
    bool EmptyLocalTable(const QString& table);
    // Copies the nine local tables into the working copy from `rows`' database: `select` gives a table's
    // select, `value` the value stored for a table's column's value, `generator` sets a table's generator.
    bool
    CopyLocalTables(fb::Query& rows, const std::function<QString(const QString&)>& select,
                    const std::function<QVariant(const QString&, const QString&, const QVariant&)>& value,
                    const std::function<void(const QString&)>& generator);
    bool StageResult(const QString& original, const QString& destination, const QString& merged);
    bool PlaceResults();
    void DiscardResults();
    bool RestoreOnServer();
    // Writes the journal at `phase` before the phase begins.
    void JournalPhase(TCompletionJournal::TPhase phase);
    // Restores the backup from before the merge over the main database on its server; false, with `told`
    // saying where that backup lies, when it fails. `told` says what was done.
    bool PutBackPreMerge(QString& told);
    // Drops the merged database restored beside the main one on its server; a text for the user when it
    // stays there (a restore that failed leaves it shut).
    QString DropBeside();
    // Waits while the server still restores `database` (it is then shut), at most `longestMs`; false when
    // it has not finished by then.
    bool AwaitServerRestore(const QString& database, qint64 longestMs = 10 * 60 * 1000);
    std::optional<bool> MainDatabaseReplaced(QStringList& notes);
    void RollBack(QStringList& notes);
    void RollForward(QStringList& notes);

    // Runs a handler; an error it raises reaches the default error box instead of the event loop.
    void Guarded(const std::function<void()>& handler);
    // Runs a button's or an indicator square's handler, unless one runs already; meanwhile the squares,
    // Storno and the close box do nothing.
    void RunHandler(const std::function<void()>& handler);
    void OnClick(QPushButton* button, void (TFrmKombrixMain::*handler)());
};
