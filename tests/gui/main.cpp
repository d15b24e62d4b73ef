// The GUI tests run with one QApplication on the offscreen platform.
#include <cstdlib>
#include <optional>

#include <QApplication>
#include <QSettings>

#include <gtest/gtest.h>

#include "test_util.h"

namespace {

// Each test starts with an empty configuration folder of its own: the main
// window remembers its settings there, so no test sees what another left,
// and none writes into the user's.
class TFreshConfigFolder : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    folder_.emplace();
    env_.emplace("XDG_CONFIG_HOME", folder_->path());
  }
  void OnTestEnd(const testing::TestInfo&) override {
    env_.reset();
    folder_.reset();
  }

  std::optional<lpj::test::TempDir> folder_;
  std::optional<lpj::test::ScopedEnv> env_;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("LPJ2QDX_ANSI_CODEPAGE", "1252", 0);
  QApplication app(argc, argv);
  QApplication::setApplicationName("lpj2qdx");
  // Qt's own settings (the file dialogs keep theirs) go into a folder of the
  // run's, not the user's; Qt looks that folder up once per process.
  lpj::test::TempDir qtSettings;
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, QString::fromStdString(qtSettings.path()));
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new TFreshConfigFolder);
  return RUN_ALL_TESTS();
}
