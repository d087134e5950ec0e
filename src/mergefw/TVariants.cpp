#include "TVariants.h"

#include <stdexcept>

void TVariants::Add(const QString& Name, const QVariant& Value) {
    items_.append({Name, Value});
}

int TVariants::IndexOf(const QString& Name) const {
    for (int i = 0; i < items_.size(); ++i)
        if (items_[i].name.compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TVariants::Get(int Index) const {
    if (Index < 0 || Index >= items_.size())
        throw std::out_of_range(
            QStringLiteral("Položka %1 seznamu hodnot neexistuje.").arg(Index).toStdString());
    return items_[Index].value;
}
