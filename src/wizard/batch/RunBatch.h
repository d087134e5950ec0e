#pragma once

class TBatchLog;
struct TCommandLine;

// The program's merge without a window (kombrix --batch): the real wizard on Qt's offscreen platform
// with the settings and stored state of --program-dir, its prompt and working windows writing to the
// log, and the merge dialogs answered as the unattended mode answers them. Writes the report when one
// is asked for and returns the exit status (TBatchRun).
int RunBatch(const TCommandLine& options, const TBatchLog& log);
