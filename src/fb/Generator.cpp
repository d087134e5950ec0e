#include "Generator.h"

#include "Table.h"

namespace fb {

Generator::Generator(Database& database, Transaction& transaction, const QString& name)
    : name_(identifier(name)), query_(database, transaction) {
    query_.setSql(QStringLiteral("select gen_id(%1, cast(? as bigint)) from rdb$database").arg(name_));
}

qint64 Generator::next(qint64 step) {
    query_.setParam(0, step);
    query_.open();
    const qint64 value = query_.field(0).toLongLong();
    query_.close();
    return value;
}

} // namespace fb
