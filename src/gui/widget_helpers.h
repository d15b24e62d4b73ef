// Small helpers that the desktop program's windows share.
#pragma once

#include <QFileInfo>
#include <QString>

namespace lpj {

// `object` with its objectName set: controls are found by their names.
template <typename T>
T* Named(T* object, const char* name) {
  object->setObjectName(name);
  return object;
}

// A name of a file that exists (not a folder).
inline bool IsExistingFile(const QString& name) { return !name.isEmpty() && QFileInfo(name).isFile(); }

}  // namespace lpj
