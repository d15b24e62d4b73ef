// Where a project's text is cut into pieces: past each "row" that stands in
// no other row, never inside markup that merely holds the characters
// "</row>".
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "project/parsed_text.h"
#include "project/row_cuts.h"
#include "project/xml.h"
#include "test_util.h"

using namespace lpj;

namespace {

// The cuts the scanner finds in `text`, read in steps of `step` bytes.
std::vector<size_t> Cuts(const std::string& text, size_t step) {
  TRowCutScanner scanner;
  std::vector<size_t> cuts;
  for (size_t at = 0; at < text.size();) {
    std::string_view piece = std::string_view(text).substr(at, step);
    at += scanner.Scan(piece);
    if (scanner.AtRowEnd()) cuts.push_back(at);
  }
  EXPECT_EQ(scanner.Offset(), text.size());
  return cuts;
}

// The text without its "|" marks, and where the marks stood.
std::pair<std::string, std::vector<size_t>> Marked(const std::string& marked) {
  std::string text;
  std::vector<size_t> marks;
  for (char c : marked) {
    if (c == '|')
      marks.push_back(text.size());
    else
      text += c;
  }
  return {text, marks};
}

TEST(RowCuts, FallBetweenOuterRowsOnlyWhateverTheSteps) {
  // "|" marks each cut.
  const char* cases[] = {
      "<p><t><s><row n=\"a\"><native>x</native></row>|<row n=\"b\"/>|</s></t></p>",
      // Rows inside rows are one piece with their outer row.
      "<s><row><row><lang>1</lang></row><row/></row>|<row/>|</s>",
      // What looks like an end tag inside a comment, a CDATA section, an
      // instruction or an attribute value is none.
      "<s><row><!-- </row> --></row>|</s>",
      "<s><row><!----></row>|<!-- -- > </row> --></s>",
      "<s><row><![CDATA[</row>]]]></row>|</s>",
      "<?xml version=\"1.0\"?><?pi </row> ?><s><row><?x </row>?\?></row>|</s>",
      "<s><row n=\"</row>\" m='/>'></row>|<row a='>'/>|</s>",
      "<s><row n='\"'><lang id=\"'\">x</lang></row>|</s>",
      // A DOCTYPE's internal subset holds ">" and quotes and comments.
      "<!DOCTYPE p [<!ENTITY e \"<row/>\"><!-- ] > --><?pi ]> ?>]><p><row/>|</p>",
      "<!DOCTYPE p SYSTEM \"a>b\"><p><row>&e;</row>|</p>",
      // Names match exactly; blanks in tags are allowed where XML allows them.
      "<s><Row></Row><rows/><row\n  a=\"1\"\n/>|<row ></row >|</s>",
      // A text with no row has no cut.
      "<p><languages><language>de_DE</language></languages></p>",
  };
  for (const char* marked : cases) {
    auto [text, marks] = Marked(marked);
    for (size_t step : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, text.size()})
      EXPECT_EQ(Cuts(text, step), marks) << marked << " in steps of " << step;
  }
}

TEST(RowCuts, KeepTheStartTagsOfTheElementsOpenAtACut) {
  const std::string text =
      "<project a=\"1\">\n <targets>\n  <target scanner='{X}' >\n   <stringdata><row n=\"r\"><native/></row>"
      "<row/></stringdata></target></targets></project>";
  TRowCutScanner scanner;
  size_t read = scanner.Scan(text);
  ASSERT_TRUE(scanner.AtRowEnd());
  EXPECT_EQ(text.substr(read - 6, 6), "</row>");
  std::vector<std::string> names, tags;
  for (const TRowCutScanner::TOpenElement& e : scanner.OpenElements()) {
    names.push_back(e.Name);
    tags.push_back(e.StartTag);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"project", "targets", "target", "stringdata"}));
  EXPECT_EQ(tags, (std::vector<std::string>{"<project a=\"1\">", "<targets>", "<target scanner='{X}' >", "<stringdata>"}));

  // The next cut: the empty row; then none, with nothing left open.
  read += scanner.Scan(std::string_view(text).substr(read));
  EXPECT_TRUE(scanner.AtRowEnd());
  EXPECT_EQ(text.substr(read - 6, 6), "<row/>");
  scanner.Scan(std::string_view(text).substr(read));
  EXPECT_FALSE(scanner.AtRowEnd());
  EXPECT_TRUE(scanner.OpenElements().empty());
}

// Against the parser: in every project of the source tree (the fixtures,
// the examples, the fuzz seeds and the kept fuzz corpus) that parses, one
// cut per "row" element that has no "row" above it, each just past a row's
// end.
TEST(RowCuts, OnePerOuterRowOfEveryProjectThatParses) {
  namespace fs = std::filesystem;
  const fs::path root(LPJ2QDX_SOURCE_DIR);
  std::vector<std::pair<fs::path, size_t>> files;  // with the bytes to skip
  for (const auto& entry : fs::recursive_directory_iterator(root / "tests/fixtures"))
    if (entry.path().extension() == ".lpj") files.push_back({entry.path(), 0});
  for (const fs::path& folder : {root / "examples", root / "fuzz/seeds/project"})
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() != ".drc") files.push_back({entry.path(), 0});
  for (const auto& entry : fs::directory_iterator(root / "fuzz/corpus/project")) files.push_back({entry.path(), 1});
  int parsed = 0;
  for (const auto& [path, skip] : files) {
    std::string bytes = test::ReadFile(path.string());
    if (bytes.size() < skip) continue;
    std::string text;
    try {
      text = std::string(ParsedText(TPugiBuffer::CopyOf(std::string_view(bytes).substr(skip)), "p").View());
    } catch (const std::runtime_error&) {
      continue;
    }
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size(), kProjectParseOptions, pugi::encoding_utf8)) continue;
    ++parsed;
    size_t outerRows = 0;
    std::vector<TXmlElement> rows;
    AllDescendants(document, "row", rows);
    for (TXmlElement row : rows) {
      bool outer = true;
      for (pugi::xml_node up = row.parent(); up; up = up.parent()) outer = outer && std::string(up.name()) != "row";
      outerRows += outer;
    }
    for (size_t step : {size_t{1}, size_t{4096}}) {
      std::vector<size_t> cuts = Cuts(text, step);
      EXPECT_EQ(cuts.size(), outerRows) << path << " in steps of " << step;
      for (size_t cut : cuts) {
        // The tag that ends there: "</row...>" or "<row.../>".
        std::string_view tag = std::string_view(text).substr(0, cut);
        tag = tag.substr(tag.rfind('<'));
        EXPECT_TRUE(tag.starts_with("</row") || (tag.starts_with("<row") && tag.ends_with("/>")))
            << path << " at " << cut;
      }
    }
  }
  EXPECT_GT(parsed, 100);
}

}  // namespace
