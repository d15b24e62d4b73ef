// The windows' icons: the main window shows the program's icon, the progress
// dialog one of its own, and the program's icon is the icon theme's where an
// installed copy put it there.
#include <fstream>
#include <memory>

#include <QColor>
#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

#include "gui/main_window.h"
#include "gui/progress_dialog.h"
#include "gui/window_icons.h"
#include "gui_test_support.h"

namespace lpj {
namespace {

using test::TempDir;

QImage Picture(const QIcon& icon) { return icon.pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32); }

// Some pixels are opaque: something was drawn.
bool Drawn(const QImage& picture) {
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixelColor(x, y).alpha() == 255) return true;
  return false;
}

TEST(WindowIconsTest, TheMainWindowAndTheProgressDialogShowIconsOfTheirOwn) {
  TfrmDictionary window;
  TfrmProgressDialog dialog(std::make_shared<TProgressState>());
  ASSERT_FALSE(window.windowIcon().isNull());
  ASSERT_FALSE(dialog.windowIcon().isNull());
  QImage program = Picture(window.windowIcon()), progress = Picture(dialog.windowIcon());
  EXPECT_TRUE(Drawn(program));
  EXPECT_TRUE(Drawn(progress));
  EXPECT_TRUE(program != progress);
}

// While it lives, Qt looks for themed icons only in the theme "hicolor"
// under `folder`; then the search paths and theme are as they were.
class TIconThemeOverride {
 public:
  explicit TIconThemeOverride(const QString& folder)
      : searchPaths_(QIcon::themeSearchPaths()), themeName_(QIcon::themeName()) {
    QIcon::setThemeSearchPaths({folder});
    QIcon::setThemeName("hicolor");
  }
  ~TIconThemeOverride() {
    QIcon::setThemeSearchPaths(searchPaths_);
    QIcon::setThemeName({});  // the system's theme again, unless another had been chosen
    if (QIcon::themeName() != themeName_) QIcon::setThemeName(themeName_);
  }
  TIconThemeOverride(const TIconThemeOverride&) = delete;
  TIconThemeOverride& operator=(const TIconThemeOverride&) = delete;

 private:
  QStringList searchPaths_;
  QString themeName_;
};

// An icon theme "hicolor" with a folder of fixed 32 pixel icons and one of
// scalable ones.
void WriteTheme(const std::filesystem::path& themes) {
  std::filesystem::create_directories(themes / "hicolor/32x32/apps");
  std::filesystem::create_directories(themes / "hicolor/scalable/apps");
  std::ofstream(themes / "hicolor/index.theme") << "[Icon Theme]\nName=hicolor\n"
                                                   "Directories=32x32/apps,scalable/apps\n\n"
                                                   "[32x32/apps]\nSize=32\nType=Fixed\n\n"
                                                   "[scalable/apps]\nSize=64\nMinSize=8\nMaxSize=512\nType=Scalable\n";
}

TEST(WindowIconsTest, TheProgramIconIsTheThemesWhereOneIsInstalled) {
  TempDir dir;
  const auto themes = dir.Path("icons");
  WriteTheme(themes);
  const QImage drawn = Picture(ProgramIcon());
  {
    TIconThemeOverride theme(QString::fromStdString(themes.string()));
    EXPECT_TRUE(Picture(ProgramIcon()) == drawn) << "a theme without the icon";

    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString((themes / "hicolor/32x32/apps/lpj2qdx.png").string())));
    QImage themed = Picture(ProgramIcon());
    EXPECT_EQ(themed.pixelColor(16, 16), QColor(Qt::red));
    EXPECT_TRUE(Picture(TfrmDictionary().windowIcon()) == themed) << "the main window shows the theme's icon";

    // Only an SVG file: without an icon engine for SVG, Qt finds it but
    // cannot draw it, and the drawn icon stands in.
    std::filesystem::remove(themes / "hicolor/32x32/apps/lpj2qdx.png");
    std::filesystem::copy_file(LPJ2QDX_PROGRAM_SVG, themes / "hicolor/scalable/apps/lpj2qdx.svg");
    EXPECT_TRUE(Drawn(Picture(ProgramIcon())));
  }
  EXPECT_TRUE(Picture(ProgramIcon()) == drawn) << "the theme is as it was";
}

}  // namespace
}  // namespace lpj
