// The about box and the version block it reads from the program file.
#include <fstream>

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/version_info.h"
#include "gui/about_box.h"
#include "gui_test_support.h"
#include "text/utf.h"

namespace lpj {
namespace {

using test::Child;

// Lets the UTF-16 fields be compared with the narrow literals and build macros used below.
std::string Utf8(const std::u16string& text) { return WideToUtf8(text); }

// Reads the block out of the built GUI program's file, not out of this test. Version has four
// parts and ShortVersion the first three, hence the ".0" added to the one and not to the other.
TEST(VersionInfoTest, TheBuiltProgramCarriesItsVersionBlock) {
  TLxExeVersionInfo info = ReadExeVersionInfo(LPJ2QDX_GUI_EXE);
  EXPECT_EQ(Utf8(info.Version), LPJ2QDX_VERSION ".0");
  EXPECT_EQ(Utf8(info.ShortVersion), LPJ2QDX_VERSION);
  EXPECT_EQ(Utf8(info.Copyright), LPJ2QDX_COPYRIGHT);
  EXPECT_EQ(Utf8(info.ProductName), "lpj2qdx");
  EXPECT_EQ(Utf8(info.Comments), LPJ2QDX_DESCRIPTION);
}

// The block's first line, put together at run time: written as one literal,
// this test program would carry a version block of its own.
std::string Marker() { return std::string("LXVERSION") + "INFO/1"; }

// Each case writes a whole program file by hand. A block is the marker line followed by key=value
// lines, up to a NUL or the end of the file; bytes before and after it are ignored.
TEST(VersionInfoTest, HandWrittenBlocks) {
  using namespace std::string_literals;
  const std::string M = Marker();
  struct Case {
    const char* name;
    std::string content;
    // A null comments field stands for the 70000 letters of the long case, which are compared
    // separately at the end of the loop.
    const char *version, *shortVersion, *copyright, *product, *comments;
  };
  const Case cases[] = {
      {"string table under 04090000 only",
       "\x7f" "ELF junk\0"s + M + "\nFixedProductVersion=2.4.1.85\n"
       "StringFileInfo\\04090000\\LegalCopyright=(c) 2024 Someone\n"
       "StringFileInfo\\04090000\\ProductName=Tool\n\0trailing junk"s,
       "2.4.1.85", "2.4.1", "(c) 2024 Someone", "Tool", ""},
      {"040904E4 wins over 04090000",
       M + "\nStringFileInfo\\04090000\\Comments=neutral\n"
       "StringFileInfo\\040904E4\\Comments=latin-1\nFixedProductVersion=65535.0.7.1\n\0"s,
       "65535.0.7.1", "65535.0.7", "", "", "latin-1"},
      {"no LegalCopyright, a broken version, UTF-8 text, CR LF lines",
       M + "\r\nFixedProductVersion=1.2.x.4\r\n"
       "StringFileInfo\\040904E4\\ProductName=Pr\xC3\xBC" "fer \xC2\xA9\r\n"s,
       "", "", "", "Pr\xC3\xBC" "fer \xC2\xA9", ""},
      {"a marker with no entries is not a block; the next one is",
       M + "\0"s + M + "\n\0"s + M + "\nFixedProductVersion=3.0.0.1\n\0"s, "3.0.0.1",
       "3.0.0", "", "", ""},
      {"a block across the first piece the reader reads",
       std::string(64 * 1024 - 5, 'x') + M + "\nFixedProductVersion=4.3.2.1\nStringFileInfo\\040904E4\\Comments=" +
           std::string(70000, 'c') + "\n\0"s,
       "4.3.2.1", "4.3.2", "", "", nullptr},
      {"no block", "\x7f" "ELF nothing to see here\0\0"s, "", "", "", "", ""},
      {"empty file", ""s, "", "", "", "", ""},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto file = dir.Path("program");
    // The same file is overwritten for each case. The unnamed stream closes at the end of this
    // statement, so all bytes are on disk before the reader opens the file.
    std::ofstream(file, std::ios::binary) << c.content;
    TLxExeVersionInfo info = ReadExeVersionInfo(file.string());
    EXPECT_EQ(Utf8(info.Version), c.version);
    EXPECT_EQ(Utf8(info.ShortVersion), c.shortVersion);
    EXPECT_EQ(Utf8(info.Copyright), c.copyright);
    EXPECT_EQ(Utf8(info.ProductName), c.product);
    if (c.comments) EXPECT_EQ(Utf8(info.Comments), c.comments);
    else EXPECT_EQ(info.Comments, std::u16string(70000, u'c'));
  }
  // A file that cannot be opened gives empty fields, not an exception.
  TLxExeVersionInfo missing = ReadExeVersionInfo(dir.Path("missing").string());
  EXPECT_TRUE(missing.Version.empty() && missing.Copyright.empty());
}

// The test program has no version block of its own, only the search string
// in the reader's code, which must not pass for one.
TEST(VersionInfoTest, EmptyNameReadsTheRunningProgram) {
  TLxExeVersionInfo info = ReadExeVersionInfo();
  EXPECT_EQ(info.Version, u"");
  EXPECT_EQ(info.ProductName, u"");
}

TEST(AboutBoxTest, ShowsTheProgramsVersionAndCopyright) {
  // The form takes the program file to describe as its argument; without the GUI program's path
  // the labels would not show its version, as this test program has no block.
  TLxAboutForm about(LPJ2QDX_GUI_EXE);
  EXPECT_EQ(about.windowTitle(), "About lpj2qdx");
  EXPECT_EQ(about.size(), QSize(413, 272));
  EXPECT_EQ(Child<QLabel>(about, "lVersion")->text(), LPJ2QDX_VERSION ".0");
  EXPECT_EQ(Child<QLabel>(about, "lCopyrigth")->text(), LPJ2QDX_COPYRIGHT);
  EXPECT_EQ(Child<QLabel>(about, "lProductName")->text(), QString::fromUtf8("LEXORA\u00AE"));
  EXPECT_EQ(Child<QLabel>(about, "lProductSubName")->text(), "lpj2qdx");
  EXPECT_EQ(about.findChild<QLabel*>("lFileVersionStatic")->text(), "File version:");
  EXPECT_EQ(about.findChild<QLabel*>("lCopyrightStaticText")->text(), "Copyright:");
  auto* memo = Child<QPlainTextEdit>(about, "mCopyrightMemo");
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_TRUE(memo->toPlainText().contains("pugixml"));
  // A pixmap that failed to load would have the size 0 by 0, so this also shows that the picture
  // was found.
  EXPECT_EQ(Child<QLabel>(about, "Image1")->pixmap().size(), QSize(118, 257));
  EXPECT_EQ(Child<QPushButton>(about, "btnOK")->text(), "OK");

  // Nothing overlaps: the rows of texts stay between the line and the memo.
  auto* copyright = Child<QLabel>(about, "lCopyrigth");
  auto* link = Child<QLabel>(about, "lLexoraLink");
  for (QLabel* label : {Child<QLabel>(about, "lVersion"), copyright, link}) {
    // QRect::bottom() is the last row inside the rectangle, so a strict comparison is enough to
    // keep two widgets apart.
    EXPECT_GT(label->geometry().top(), Child<QFrame>(about, "Bevel1")->geometry().bottom())
        << label->objectName().toStdString();
    EXPECT_LT(label->geometry().bottom(), memo->geometry().top()) << label->objectName().toStdString();
  }
  EXPECT_LE(copyright->geometry().bottom(), link->geometry().top());

  // No file "none" was ever created in this directory: the form must still open, with empty
  // labels.
  TLxAboutForm noBlock(test::TempDir().Path("none").string());
  EXPECT_EQ(Child<QLabel>(noBlock, "lVersion")->text(), "");
  EXPECT_EQ(Child<QLabel>(noBlock, "lCopyrigth")->text(), "");
}

TEST(AboutBoxTest, OkAndEscapeCloseIt) {
  TLxAboutForm about(LPJ2QDX_GUI_EXE);
  // show() returns at once, where exec() would block the test until someone closed the box.
  about.show();
  Child<QPushButton>(about, "btnOK")->click();
  EXPECT_FALSE(about.isVisible());
  EXPECT_EQ(about.result(), QDialog::Accepted);
  // Shown again first, since after the OK click the box is hidden already and the last check would
  // pass without reject() doing anything.
  about.show();
  about.reject();  // what Escape does
  EXPECT_FALSE(about.isVisible());
}

}  // namespace
}  // namespace lpj
