#include "BatchLog.h"

#include <cstdio>

TBatchLog::TBatchLog(Sink sink) : sink_(std::move(sink)) {}

void TBatchLog::Line(const QString& text) const {
    if (sink_) {
        sink_(text);
        return;
    }
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}
