#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

// An ordered list of named values: insertion order, duplicates allowed, names compared without regard to
// letter case. The table import keeps the default values of its target fields in one.
class TVariants {
public:
    // Appends Name with a copy of Value.
    void Add(const QString& Name, const QVariant& Value);
    // Position of the first item named Name in any letter case; -1 when there is none.
    int IndexOf(const QString& Name) const;
    // A copy of the value at Index; raises std::out_of_range for a position outside the list.
    QVariant Get(int Index) const;
    void Clear() { items_.clear(); }

private:
    struct Item {
        QString name;
        QVariant value;
    };
    QVector<Item> items_;
};
