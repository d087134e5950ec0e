#pragma once

#include <QString>

// Whether a path lies on a mounted optical medium (a CD or DVD file system). Such media cannot be
// written by copying files to them; this platform offers no burning interface either.
bool IsOpticalDrive(const QString& path);
// The mount point of the file system that holds the path: the "drive" of a message.
QString DriveOf(const QString& path);
