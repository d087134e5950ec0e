#pragma once

#include <QList>
#include <QString>

// The files one run of the merge reads, makes, moves or deletes, each with what it is to the user. When
// two of them are one file, a step of the run would overwrite or delete what another keeps: such a run
// must not begin, and no step may resolve it by deleting.
class TRunFiles {
public:
    enum class TKind {
        Own,  // the user's file, or one the run makes for the user: no other file of the run may be it
        Work, // a work file of the run: work files may reuse each other's names, never an own file's
    };

    void Add(const QString& path, const QString& role, TKind kind = TKind::Own);
    // The first two files that are one, as a Czech message naming both; empty when there are none.
    QString Clash() const;
    // The same, for the clashes of the file added with `role` only.
    QString ClashOf(const QString& role) const;
    // What the own file that `path` names is to the user; empty when `path` names none.
    QString OwnRole(const QString& path) const;

private:
    struct TEntry {
        QString Path;
        QString Role;
        TKind Kind;
    };
    static QString named(const TEntry& entry);
    // The first clash of two files of which `involves` holds for one; empty when there is none.
    template <typename TInvolves>
    QString firstClash(TInvolves involves) const;

    QList<TEntry> entries_;
};
