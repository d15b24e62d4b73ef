#include "gui/settings.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QSettings>

namespace lpj {
namespace {

// A settings file is a few hundred bytes; one larger than this, or one that
// is not a regular file (a named pipe would block the start), is not read.
constexpr std::uintmax_t kMaxSettingsFileSize = 1 << 20;
// Recent projects read from the file: a few more than the menu shows, so
// that entries gone meanwhile do not hide the ones after them.
constexpr int kMaxRecentProjectsRead = 4 * 8;

// What the settings file is: absent, a regular file small enough to read,
// or something else.
enum class TSettingsFile { Absent, Readable, Other };

std::filesystem::path SettingsPath() { return QFile::encodeName(SettingsFileName()).toStdString(); }

TSettingsFile SettingsFileKind() {
  std::error_code error;
  std::filesystem::path path = SettingsPath();
  std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return TSettingsFile::Absent;
  if (!std::filesystem::is_regular_file(status)) return TSettingsFile::Other;
  std::uintmax_t size = std::filesystem::file_size(path, error);
  return !error && size <= kMaxSettingsFileSize ? TSettingsFile::Readable : TSettingsFile::Other;
}

// The flag under `key`: "true" or "false" in any letter case, as QSettings
// writes them; anything else gives `fallback`.
bool Flag(const QSettings& settings, const char* key, bool fallback) {
  QString value = settings.value(key).toString();
  if (value.compare("true", Qt::CaseInsensitive) == 0) return true;
  if (value.compare("false", Qt::CaseInsensitive) == 0) return false;
  return fallback;
}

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
  TDesktopSettings settings;
  if (SettingsFileKind() != TSettingsFile::Readable) return settings;
  QSettings file(SettingsFileName(), QSettings::IniFormat);
  settings.ProjectFile = file.value("Files/Project").toString();
  settings.DrcFile = file.value("Files/Drc").toString();
  settings.ReportFolder = file.value("Files/ReportFolder").toString();
  settings.JavaTarget = Choice(file, "Project/Target", kTargets) == 1;
  settings.CheckTranslations = Flag(file, "Project/CheckTranslations", settings.CheckTranslations);
  settings.CharacterSet = CharacterSet(file.value("QDX/CharacterSet").toString());
  settings.BigEndian = Choice(file, "QDX/ByteOrder", kByteOrders) == 1;
  settings.FileVersion = file.value("QDX/FileVersion", settings.FileVersion).toString();
  settings.ContextSensitive = Choice(file, "QDX/TableFormat", kTableFormats) == 1;
  settings.Preprocess = Flag(file, "QDX/Preprocess", settings.Preprocess);
  int count = std::min(file.beginReadArray("RecentProjects"), kMaxRecentProjectsRead);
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
  // QSettings reads the file it replaces. One that was not read at the start
  // (a named pipe, an oversized file) goes first: it is replaced whole anyway.
  if (SettingsFileKind() == TSettingsFile::Other) {
    std::error_code ignored;
    std::filesystem::remove(SettingsPath(), ignored);
  }
  QSettings file(SettingsFileName(), QSettings::IniFormat);
  file.clear();
  file.setValue("Files/Project", settings.ProjectFile);
  file.setValue("Files/Drc", settings.DrcFile);
  if (!settings.ReportFolder.isEmpty()) file.setValue("Files/ReportFolder", settings.ReportFolder);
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
