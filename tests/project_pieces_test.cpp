// A project read in pieces holds the same rows as the project read whole:
// each row's name, native text and translations with the offsets of their
// elements, in document order, rows inside rows included.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "project/parsed_text.h"
#include "project/project_pieces.h"
#include "project/xml.h"
#include "test_util.h"

using namespace lpj;

namespace {

namespace fs = std::filesystem;

// One row as the engine reads it, offsets mapped by `offset`.
template <class Offset>
std::string RowText(TXmlElement row, Offset offset) {
  std::string text = AttributeValueUtf8(row, "name") + " @" + std::to_string(offset(ElementOffset(row)));
  if (TXmlElement native = FirstDescendant(row, "native"))
    text += " native[" + ElementTextUtf8(native) + "]@" + std::to_string(offset(ElementOffset(native)));
  std::vector<TXmlElement> langs;
  AllDescendants(row, "lang", langs);
  for (TXmlElement lang : langs) {
    const char* id = FindAttributeValue(lang, "id");
    text += std::string(" ") + (id ? id : "(none)") + "[" + ElementTextUtf8(lang) + "]@" +
            std::to_string(offset(ElementOffset(lang)));
  }
  return text;
}

template <class Offset>
void AddRows(const TXmlDocument& document, Offset offset, std::vector<std::string>& rows) {
  std::vector<TXmlElement> found;
  AllDescendants(document, "row", found);
  for (TXmlElement row : found) rows.push_back(RowText(row, offset));
}

std::vector<std::string> WholeRows(const std::string& text) {
  TXmlDocument document;
  std::vector<std::string> rows;
  if (!document.load_buffer(text.data(), text.size(), kProjectParseOptions, pugi::encoding_utf8))
    throw std::runtime_error("not well-formed");
  AddRows(document, [](std::ptrdiff_t o) { return o; }, rows);
  return rows;
}

std::vector<std::string> PieceRows(const std::string& text, size_t pieceSize, bool& parsed) {
  TProjectPieces pieces(text, pieceSize);
  TXmlDocument document;
  pugi::xml_parse_result result;
  std::vector<std::string> rows;
  parsed = true;
  while (pieces.Next(document, result)) {
    parsed = parsed && result;
    AddRows(document, [&pieces](std::ptrdiff_t o) { return pieces.TextOffset(o); }, rows);
  }
  return rows;
}

TEST(ProjectPieces, HoldTheRowsOfTheWholeProject) {
  // A small project that puts rows in every place they may stand.
  const std::string text =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE p [<!ENTITY e \"x\">]>\n<p><languages><language>de_DE</language>"
      "<row name=\"early\"><native>n</native></row></languages>\n<targets><target scanner=\"s\"><stringdata>\n"
      " <row name=\"a\"><native>\"A\"</native><lang id=\"de_DE\">\"a&amp;&e;\"</lang><lang>x</lang></row>\n"
      " <row name=\"b\"><row name=\"b.inner\"><native>i</native></row><native>B<!-- c -->b</native></row>\n"
      " <row name=\"c\"/><!-- </row> --><row name=\"d\"><native><![CDATA[</row>]]></native></row>\n"
      "</stringdata></target><target><stringdata><row name=\"e\"><native>E</native></row></stringdata></target>"
      "</targets><infos><info infotype=\"description\">d</info></infos></p>\n";
  const std::vector<std::string> whole = WholeRows(text);
  ASSERT_EQ(whole.size(), 7u);
  for (size_t pieceSize : {size_t{1}, size_t{40}, size_t{200}, text.size()}) {
    bool parsed = false;
    EXPECT_EQ(PieceRows(text, pieceSize, parsed), whole) << "pieces of " << pieceSize;
    EXPECT_TRUE(parsed);
  }
}

// Every project of the source tree that parses whole (the fixtures, the
// examples, the fuzz seeds and the kept fuzz corpus) parses in pieces of
// any size into the same rows.
TEST(ProjectPieces, HoldTheRowsOfEveryProjectThatParses) {
  const fs::path root(LPJ2QDX_SOURCE_DIR);
  std::vector<std::pair<fs::path, size_t>> files;  // with the bytes to skip
  for (const auto& entry : fs::recursive_directory_iterator(root / "tests/fixtures"))
    if (entry.path().extension() == ".lpj") files.push_back({entry.path(), 0});
  for (const fs::path& folder : {root / "examples", root / "fuzz/seeds/project"})
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() != ".drc") files.push_back({entry.path(), 0});
  for (const auto& entry : fs::directory_iterator(root / "fuzz/corpus/project")) files.push_back({entry.path(), 1});
  int compared = 0;
  for (const auto& [path, skip] : files) {
    const std::string bytes = test::ReadFile(path.string());
    if (bytes.size() < skip) continue;
    std::string text;
    std::vector<std::string> whole;
    try {
      text = std::string(ParsedText(TPugiBuffer::CopyOf(std::string_view(bytes).substr(skip)), "p").View());
      whole = WholeRows(text);
    } catch (const std::runtime_error&) {
      continue;
    }
    ++compared;
    for (size_t pieceSize : {size_t{1}, size_t{512}}) {
      bool parsed = false;
      EXPECT_EQ(PieceRows(text, pieceSize, parsed), whole) << path << " in pieces of " << pieceSize;
      EXPECT_TRUE(parsed) << path << " in pieces of " << pieceSize;
    }
  }
  EXPECT_GT(compared, 100);
}

}  // namespace
