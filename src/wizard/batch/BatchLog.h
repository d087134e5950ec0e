#pragma once

#include <QString>

#include <functional>

// Where the merge run without a window tells what it does: one line per message, step or question.
// The program writes them to standard error as they come, so that a scheduled run leaves its story in
// the journal of whatever started it.
class TBatchLog {
public:
    using Sink = std::function<void(const QString& line)>;

    // Without a sink the lines go to standard error, in UTF-8, each flushed at once.
    explicit TBatchLog(Sink sink = {});

    void Line(const QString& text) const;

private:
    Sink sink_;
};
