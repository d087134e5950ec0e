#pragma once

#include <QString>

// File operations for replacing a file that must exist whole, old or new, at every moment, even when the
// process is killed or the power fails: write the new file under another name in the same folder, sync
// it, then put it in place by a rename.
namespace safefiles {

// The path of the file itself: symbolic links followed, "." and ".." resolved. A file still to be made
// gets the real path of its folder with its own name.
QString RealPath(const QString& path);
// Whether two paths name one file: the same real path, or, for files that exist, the same file under
// two names (a hard link).
bool SameFile(const QString& a, const QString& b);

// Makes a file readable and writable by its owner only: a backup of the practice's database holds its
// clients and their money. False when the file's mode cannot be changed (another user's file).
bool MakePrivate(const QString& path);

// Writes the file's data to the disk; false when it cannot be opened or synced.
bool SyncFile(const QString& path);
// Writes a folder's entries (names made or renamed in it) to the disk.
bool SyncFolder(const QString& path);

// Swaps two files of one folder, so that `b` names a whole file, old or new, at every moment. Where the
// file system cannot swap in one step, the old `b` is kept by a second name while `a` replaces it.
// Returns an empty text on success, otherwise why it failed, in Czech.
QString Exchange(const QString& a, const QString& b);

} // namespace safefiles
