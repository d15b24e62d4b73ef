/*
 * Checks where the list of custom languages is looked up and how it is loaded, kept and dropped.
 * Each test points XDG_DATA_DIRS at a temporary folder, puts files or folders in place, calls
 * InitCustomLanguages and then looks at the document CustomLanguages returns. Both the variable
 * and the document belong to the whole process, so TearDown undoes them before the next test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "locale/custom_languages.h"
#include "text/utf.h"

using namespace lpj;
namespace fs = std::filesystem;

namespace {

// A temporary data folder named by XDG_DATA_DIRS; restores the variable.
class CustomLanguagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before the ASSERT below: TearDown runs even after a failed SetUp and would unset a
    // variable that had not been saved.
    if (const char* v = std::getenv("XDG_DATA_DIRS")) saved_ = v;
    std::string pattern = (fs::temp_directory_path() / "lpjlocaleXXXXXX").string();
    // mkdtemp fills in the six X in the buffer itself, so root_ can take the path only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    SetDataDirs(root_.string() + ":/usr/share");
  }
  void TearDown() override {
    // Also reached when a test loaded no list or has dropped it already, so a call without a
    // document must be harmless.
    DoneCustomLanguages();
    if (saved_) setenv("XDG_DATA_DIRS", saved_->c_str(), 1);
    else unsetenv("XDG_DATA_DIRS");
    std::error_code error;
    fs::remove_all(root_, error);
  }
  static void SetDataDirs(const std::string& value) { setenv("XDG_DATA_DIRS", value.c_str(), 1); }
  fs::path Settings() const { return root_ / "Lexora" / "settings"; }
  void Install(const char* fixture) const {
    fs::create_directories(Settings());
    // copy_file throws if the target exists, so a test can install one fixture only.
    fs::copy_file(fs::path(LPJ2QDX_FIXTURES) / "locale" / fixture, Settings() / "customlangs.xml");
  }
  static std::string Root() {
    pugi::xml_document* document = CustomLanguages();
    return document ? document->document_element().name() : "<no document>";
  }

  fs::path root_;

 private:
  std::optional<std::string> saved_;
};

}  // namespace

// Empty and relative entries are skipped: "relative/dir::/srv/share" has one of each and yields
// its third entry. With none left, /usr/local/share applies. A closing slash is not doubled, so
// "/" gives "/Lexora/".
TEST_F(CustomLanguagesTest, ProductFolderIsTheFirstAbsoluteDataDir) {
  const struct { const char* dirs; const char* folder; } cases[] = {
      {"/opt/data:/usr/share", "/opt/data/Lexora/"},
      {"/opt/data/", "/opt/data/Lexora/"},
      {"relative/dir::/srv/share", "/srv/share/Lexora/"},
      {"", "/usr/local/share/Lexora/"},
      {"relative", "/usr/local/share/Lexora/"},
      {"/", "/Lexora/"},
      {"/d\xc3\xa4ta", "/d\xc3\xa4ta/Lexora/"},
  };
  for (const auto& c : cases) {
    // The variable changes between calls, so a folder remembered from the first row would fail the
    // second.
    SetDataDirs(c.dirs);
    EXPECT_EQ(WideToUtf8(CommonProductFolder()), c.folder) << c.dirs;
  }
  unsetenv("XDG_DATA_DIRS");
  EXPECT_EQ(CommonProductFolder(), u"/usr/local/share/Lexora/");
  EXPECT_EQ(CustomLanguagesFileName(), u"/usr/local/share/Lexora/settings/customlangs.xml");
}

TEST_F(CustomLanguagesTest, StartUpCreatesTheSettingsFolderOnly) {
  fs::create_directory(root_ / "Lexora");
  EXPECT_EQ(CustomLanguages(), nullptr);
  InitCustomLanguages();
  EXPECT_TRUE(fs::is_directory(Settings()));
  EXPECT_EQ(Root(), "custom_languages");
  EXPECT_TRUE(CustomLanguages()->document_element().first_child().empty());
  DoneCustomLanguages();
  EXPECT_EQ(CustomLanguages(), nullptr);

  // Without the product folder nothing is created and nothing fails.
  fs::remove_all(root_ / "Lexora");
  InitCustomLanguages();
  EXPECT_FALSE(fs::exists(root_ / "Lexora"));
  EXPECT_EQ(Root(), "custom_languages");

  // A file where the folder should be: ignored as well.
  DoneCustomLanguages();
  fs::create_directory(root_ / "Lexora");
  { std::ofstream(Settings()) << "not a folder"; }
  InitCustomLanguages();
  EXPECT_TRUE(fs::is_regular_file(Settings()));
  EXPECT_EQ(Root(), "custom_languages");
}

TEST_F(CustomLanguagesTest, LoadsTheListAtStartUp) {
  Install("customlangs.xml");
  {
    // The scope object loads the list when it is built and drops it when it is destroyed, hence
    // the null document after the block.
    TCustomLanguagesScope scope;
    ASSERT_EQ(Root(), "custom_languages");
    pugi::xml_node second = CustomLanguages()->document_element().child("language").next_sibling();
    EXPECT_STREQ(second.attribute("code").value(), "sr_ME.cyr");
    EXPECT_STREQ(second.attribute("name").value(), "Српски (Црна Гора)");
  }
  EXPECT_EQ(CustomLanguages(), nullptr);
}

TEST_F(CustomLanguagesTest, AMalformedListLeavesItEmpty) {
  Install("customlangs_malformed.xml");
  InitCustomLanguages();
  // The root element exists even when parsing fails, so the list reads as empty and not as
  // missing.
  EXPECT_EQ(Root(), "custom_languages");
  EXPECT_TRUE(CustomLanguages()->document_element().first_child().empty());

  // Unreadable: a folder of that name.
  DoneCustomLanguages();
  // The file has to go first, because a folder cannot be created under a name in use.
  fs::remove(Settings() / "customlangs.xml");
  fs::create_directory(Settings() / "customlangs.xml");
  InitCustomLanguages();
  EXPECT_EQ(Root(), "custom_languages");
  EXPECT_TRUE(CustomLanguages()->document_element().first_child().empty());
}
