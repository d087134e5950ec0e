#pragma once

#include <QString>

// The small windows in which the data module shows the progress of its long steps: backup and restore
// jobs, and the archive work of the wizard. They are widgets, which the data module does not link, so
// the program creates them and hands them over (TDMKombrix::SetWorkingWindows). Until then the module
// uses these bases, which show nothing: a module without windows (a tool, a test) works the same way.
class JobWindow {
public:
    virtual ~JobWindow() = default;

    // The caption label that names the running step.
    virtual void setCaption(const QString&) {}
    // Shows the window on top of the others, centred, with the busy cursor, and paints it at once.
    virtual void showWindow() {}
    // Hides it and gives the normal cursor back.
    virtual void hideWindow() {}
};

// The working window: a picture, the caption, a status bar and a progress bar.
class WorkingWindow : public JobWindow {
public:
    // Enables and shows the status bar, or disables and hides it.
    virtual void setStatusVisible(bool) {}
    virtual void setStatusText(const QString&) {}
    // Paints the whole window now.
    virtual void repaintWindow() {}
    // Makes room for the progress bar and shows it with the maximum `max`, a step of a hundredth of it
    // and the position 0.
    virtual void beginProgress(int) {}
    // Sets the bar's position and paints the bar now.
    virtual void setProgress(int) {}
    // Advances the bar by its step and paints it now.
    virtual void stepProgress() {}
    // Hides the bar, puts the layout back and sets the position 0.
    virtual void endProgress() {}
};

// The log window: a picture, the caption and a memo that lists the lines of a job's output.
class LogWindow : public JobWindow {
public:
    virtual void clearLog() {}
    virtual void appendLine(const QString&) {}
    // Paints the memo now.
    virtual void repaintLog() {}
};
