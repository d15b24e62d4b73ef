// The desktop program's remembered settings: the main window's files and
// options and the recent projects, kept from one start to the next.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include "qdx/format.h"

namespace lpj {

// What the main window shows, as it is remembered. The defaults are those
// of a first start.
struct TDesktopSettings {
  QString ProjectFile;
  QString DrcFile;
  QString ReportFolder;  // where the last report was saved; empty: none yet
  bool JavaTarget = false;
  bool CheckTranslations = false;
  TCharacterSet CharacterSet = csCodePage;
  bool BigEndian = false;
  QString FileVersion = "3";  // the version box's text, as typed
  bool ContextSensitive = false;
  bool Preprocess = false;
  QStringList RecentProjects;  // most recent first
  QSize WindowSize;              // the main window's; invalid: its smallest
  QByteArray StatisticsSplitter;  // the Statistics page's splitter (QSplitter::saveState)

  bool operator==(const TDesktopSettings&) const = default;
};

// The settings file: "Lexora/lpj2qdx.conf" in the user's configuration
// folder, $XDG_CONFIG_HOME or else ~/.config, looked up at each call. It is
// the file QSettings uses for organisation "Lexora" and application
// "lpj2qdx".
QString SettingsFileName();

// The remembered settings; a value that is missing or not understood keeps
// its default.
TDesktopSettings ReadDesktopSettings();

// Remembers `settings`. Throws std::runtime_error naming the file when it
// cannot be written.
void WriteDesktopSettings(const TDesktopSettings& settings);

}  // namespace lpj
