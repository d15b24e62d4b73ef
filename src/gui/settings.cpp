#include "gui/settings.h"

#include <stdexcept>

#include <QDir>
#include <QSettings>

namespace lpj {
namespace {

// The words the file holds for the choices, first the default.
constexpr const char* kTargets[] = {"vcl", "java"};
constexpr const char* kByteOrders[] = {"little", "big"};
constexpr const char* kTableFormats[] = {"flat", "context"};

// Index of the word `settings` holds under `key` among `words`; 0 (the
// default) when it holds none of them.
template <size_t N>
int Choice(const QSettings& settings, const char* key, const char* const (&words)[N]) {
  QString value = settings.value(key).toString();
  for (size_t i = 0; i < N; ++i)
    if (value == words[i]) return static_cast<int>(i);
  return 0;
}

const char* CharacterSetWord(TCharacterSet set) {
  switch (set) {
    case csUnicode: return "unicode";
    case csUtf8: return "utf8";
    case csCodePage: break;
  }
  return "codepage";
}

TCharacterSet CharacterSet(const QString& word) {
  if (word == "unicode") return csUnicode;
  if (word == "utf8") return csUtf8;
  return csCodePage;
}

}  // namespace

QString SettingsFileName() {
  // Only an absolute path counts, as the XDG base directory rules say.
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (!QDir::isAbsolutePath(config)) config = QDir::homePath() + "/.config";
  return QDir::cleanPath(config + "/Lexora/lpj2qdx.conf");
}

TDesktopSettings ReadDesktopSettings() {
  QSettings file(SettingsFileName(), QSettings::IniFormat);
  TDesktopSettings settings;
  settings.ProjectFile = file.value("Files/Project").toString();
  settings.DrcFile = file.value("Files/Drc").toString();
  settings.JavaTarget = Choice(file, "Project/Target", kTargets) == 1;
  settings.CheckTranslations = file.value("Project/CheckTranslations", false).toBool();
  settings.CharacterSet = CharacterSet(file.value("QDX/CharacterSet").toString());
  settings.BigEndian = Choice(file, "QDX/ByteOrder", kByteOrders) == 1;
  settings.FileVersion = file.value("QDX/FileVersion", settings.FileVersion).toString();
  settings.ContextSensitive = Choice(file, "QDX/TableFormat", kTableFormats) == 1;
  settings.Preprocess = file.value("QDX/Preprocess", false).toBool();
  int count = file.beginReadArray("RecentProjects");
  for (int i = 0; i < count; ++i) {
    file.setArrayIndex(i);
    if (QString name = file.value("File").toString(); !name.isEmpty()) settings.RecentProjects << name;
  }
  file.endArray();
  settings.WindowSize = file.value("Window/Size").toSize();
  settings.StatisticsSplitter = file.value("Window/StatisticsSplitter").toByteArray();
  return settings;
}

void WriteDesktopSettings(const TDesktopSettings& settings) {
  QSettings file(SettingsFileName(), QSettings::IniFormat);
  file.clear();
  file.setValue("Files/Project", settings.ProjectFile);
  file.setValue("Files/Drc", settings.DrcFile);
  file.setValue("Project/Target", kTargets[settings.JavaTarget ? 1 : 0]);
  file.setValue("Project/CheckTranslations", settings.CheckTranslations);
  file.setValue("QDX/CharacterSet", CharacterSetWord(settings.CharacterSet));
  file.setValue("QDX/ByteOrder", kByteOrders[settings.BigEndian ? 1 : 0]);
  file.setValue("QDX/FileVersion", settings.FileVersion);
  file.setValue("QDX/TableFormat", kTableFormats[settings.ContextSensitive ? 1 : 0]);
  file.setValue("QDX/Preprocess", settings.Preprocess);
  file.beginWriteArray("RecentProjects", static_cast<int>(settings.RecentProjects.size()));
  for (int i = 0; i < settings.RecentProjects.size(); ++i) {
    file.setArrayIndex(i);
    file.setValue("File", settings.RecentProjects[i]);
  }
  file.endArray();
  if (settings.WindowSize.isValid()) file.setValue("Window/Size", settings.WindowSize);
  if (!settings.StatisticsSplitter.isEmpty()) file.setValue("Window/StatisticsSplitter", settings.StatisticsSplitter);
  file.sync();
  if (file.status() != QSettings::NoError)
    throw std::runtime_error("Could not save the settings in " + SettingsFileName().toStdString());
}

}  // namespace lpj
