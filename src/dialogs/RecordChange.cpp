#include "ConflictResolver.h"
#include "mergefw/FieldText.h"

#include "fb/DataSet.h"
#include "fb/Error.h"

namespace {

const fb::FieldInfo& fieldInfo(const fb::Query& query, const QString& name) {
    const int index = query.fieldIndex(name);
    if (index < 0)
        throw fb::Error(QStringLiteral("Pole %1 nebylo nalezeno.").arg(name));
    return query.fieldInfo(index);
}

bool isLargeObject(const fb::FieldInfo& field) {
    return field.type == fb::FieldType::TextBlob || field.type == fb::FieldType::BinaryBlob;
}

// Sets one field of the edited record; true when its value has really changed.
bool assign(fb::DataSet& target, int index, const QVariant& value) {
    const QVariant before = target.field(index);
    target.setField(target.fieldName(index), value);
    const QVariant after = target.field(index);
    if (fb::isNull(before) || fb::isNull(after))
        return fb::isNull(before) != fb::isNull(after);
    return before != after;
}

// Sets a field from a text when its current text differs; an empty text makes it Null. Where the text
// is the source's own, the source's value is written, so that nothing is lost to the text form
// (fractions of a second, digits beyond those shown).
bool assignText(fb::DataSet& target, int index, const QString& text, const QString& sourceText,
                const QVariant& sourceValue) {
    if (text.isEmpty())
        return assign(target, index, QVariant());
    if (FieldText(target.fieldInfo(index), target.field(index)) == text)
        return false;
    return assign(target, index, text == sourceText ? sourceValue : QVariant(text));
}

} // namespace

void TRecordChange::Fill(const fb::Query& Source, const fb::Query& Target, const QString& Columns) {
    rows_.clear();
    for (const QString& item : Columns.split(QLatin1Char('|'))) {
        if (item.isEmpty())
            break;
        ChangeRow row;
        row.caption = item.section(QLatin1Char(';'), 0, 0);
        row.fieldName = item.section(QLatin1Char(';'), 1);
        const fb::FieldInfo& target = fieldInfo(Target, row.fieldName);
        const fb::FieldInfo& source = fieldInfo(Source, row.fieldName);
        if (target.type == fb::FieldType::Float) {
            row.original = FloatText(Target.field(row.fieldName));
            row.changed = FloatText(Source.field(row.fieldName));
        } else {
            row.original = FieldText(target, Target.field(row.fieldName));
            row.changed = FieldText(source, Source.field(row.fieldName));
        }
        rows_ << row;
    }
    RowsFilled();
}

bool TRecordChange::Apply(const fb::Query& Source, fb::DataSet& Target, const QString& KeyText) {
    Target.edit();
    try {
        bool modified = false;
        for (int i = 0; i < Target.fieldCount(); ++i)
            modified = applyField(Source, Target, i, KeyText) || modified;
        if (modified)
            Target.post();
        else
            Target.cancel();
    } catch (...) {
        // A value the column cannot take reaches the caller with the record as it was.
        Target.cancel();
        throw;
    }
    return true;
}

const ChangeRow* TRecordChange::rowOf(const QString& fieldName) const {
    for (const ChangeRow& row : rows_)
        if (row.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

bool TRecordChange::applyField(const fb::Query& Source, fb::DataSet& Target, int index,
                               const QString& KeyText) const {
    const fb::FieldInfo& field = Target.fieldInfo(index);
    // The keep text is matched as a substring: "ID_ZARIZENI_NEW" in it keeps ID_ZARIZENI as well.
    if (KeyText.contains(field.name) || field.name == QLatin1String("ST"))
        return false;
    const int sourceIndex = Source.fieldIndex(field.name);
    const QVariant sourceValue = sourceIndex < 0 ? QVariant() : Source.field(sourceIndex);
    const QString sourceText =
        sourceIndex < 0 ? QString() : FieldText(Source.fieldInfo(sourceIndex), sourceValue);
    if (const ChangeRow* row = rowOf(field.name))
        return assignText(Target, index, row->changed, sourceText, sourceValue);
    if (sourceIndex < 0)
        return false;
    if (!sourceText.isEmpty() && isLargeObject(field))
        return assign(Target, index, sourceValue);
    return assignText(Target, index, sourceText, sourceText, sourceValue);
}
