#pragma once

#include <QString>
#include <functional>

// A name that is not taken yet, derived from `path`: the path itself when it is free, otherwise the
// part of the file name before its first "." gets "_1" appended, or its trailing "_n" counted up, and
// the file's last extension follows: zal.fbk gives zal_1.fbk and then zal_2.fbk, a.tar.gz gives
// a_1.gz. `taken` tells whether a candidate is in use; by default, whether such a file exists.
QString UniqueFileName(const QString& path, const std::function<bool(const QString&)>& taken = {});
