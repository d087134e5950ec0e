#pragma once

#include "Query.h"

namespace fb {

// A generator moved through gen_id with one prepared statement.
class Generator {
public:
    Generator(Database& database, Transaction& transaction, const QString& name);
    // Moves the generator by `step` (0 reads it) and returns the new value.
    qint64 next(qint64 step = 1);
    const QString& name() const { return name_; }

private:
    QString name_;
    Query query_;
};

} // namespace fb
