#pragma once

#include "BatchLog.h"
#include "BatchReport.h"
#include "CommandLine.h"

#include <QElapsedTimer>
#include <QObject>

class TBatchPrompt;
class TFrmKombrixMain;
class TKombrix;

// Drives the merge wizard with nobody at it, exactly as its unattended chain runs: Další on the first
// page prepares the sources, Další on the groups page, then Start on the first source with
// "Automatiky pokračovat s daty dalších počítačů" and "&Změny provádět automaticky" ticked. From there
// the wizard's own continue messages press Další, Start and Dokončit; the run delivers them one by one
// and ends when the chain reaches the final page or stops short. With --no-finish the message that
// would press Dokončit is held back, leaving the merged working copy for a look.
class TBatchRun : public QObject {
public:
    enum TExitStatus { Success = 0, Failure = 1, WrongUsage = 2 };

    // The wizard is shown and wired to its data module and dialogs; `prompt` is the one it asks.
    TBatchRun(TFrmKombrixMain& wizard, const TBatchPrompt& prompt, const TBatchLog& log,
              const TCommandLine& options);

    // The exit status; the report tells the details.
    int Run();
    const TBatchReport& Report() const { return report_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int drive();
    // Presses Další on a page as the user would, once the page's check lets it.
    bool pressNext();
    // Delivers the continue message the last step posted; false when there was none.
    bool deliverStep();
    int outcome();
    int failed(const QString& stage);
    QString sourcesProblem() const;
    QString stageOfPage() const;
    QString sourceId() const;

    void beginSource();
    void mergeStep(const QString& caption, const TKombrix& engine);
    void endSource();

    TFrmKombrixMain& wizard_;
    const TBatchPrompt& prompt_;
    const TBatchLog& log_;
    const TCommandLine& options_;
    TBatchReport report_;

    int delivered_ = 0;
    bool finishHeld_ = false;
    int source_ = -1;
    bool firstStep_ = false;
    QElapsedTimer sourceClock_;
};
