/*
 * Sorts a drag's files into two slots and refuses the whole drag at the first one that does not
 * fit.
 */
#include "gui/file_drop.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace lpj {

std::optional<TDroppedFiles> DroppedFiles(const QMimeData* data) {
  if (!data || !data->hasUrls()) return std::nullopt;
  TDroppedFiles files;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) return std::nullopt;
    QFileInfo file(url.toLocalFile());
    if (!file.isFile()) return std::nullopt;
    QString suffix = file.suffix().toLower();
    QString* slot = suffix == "lpj" ? &files.Project : suffix == "drc" ? &files.Drc : nullptr;
    // A filled slot means a second file of that kind.
    if (!slot || !slot->isEmpty()) return std::nullopt;
    *slot = file.absoluteFilePath();
  }
  // An empty URL list passes through the loop untouched.
  if (files.Project.isEmpty() && files.Drc.isEmpty()) return std::nullopt;
  return files;
}

}  // namespace lpj
