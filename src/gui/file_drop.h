// Files dragged onto the main window: a project (.lpj) and a DRC file (.drc).
#pragma once

#include <optional>

#include <QString>

class QMimeData;

namespace lpj {

struct TDroppedFiles {
  QString Project;  // empty when the drag brings none
  QString Drc;
};

// What a drag of `data` brings, as absolute file names: at most one project
// and at most one DRC file, told apart by their extensions (".lpj" and
// ".drc", in any letter case). Nothing (std::nullopt) when the drag carries
// anything else, a name that is not an existing local file, two files of
// one kind, or no file at all.
std::optional<TDroppedFiles> DroppedFiles(const QMimeData* data);

}  // namespace lpj
