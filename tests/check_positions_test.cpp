// Where the checks' findings are: the line and column of the translation's
// "lang" element in the project file, whatever its encoding and line ends,
// and for a joined memo row the first of its lines translated.
#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "conversion_util.h"
#include "engine/convert.h"
#include "project/text_positions.h"
#include "text/codepage.h"
#include "text/utf.h"

using namespace lpj;
using namespace lpj::test;

namespace lpj {
void PrintTo(const TTextPosition& p, std::ostream* os) { *os << p.Line << ":" << p.Column; }
}  // namespace lpj

namespace {

// The fixture in another encoding, its declaration saying so; "-bom" adds
// a byte order mark to UTF-8, "-nobom" leaves it out of UTF-16, and
// "-nodecl" also drops the declaration (the encoding is told by how "<"
// is written).
std::string Encoded(const std::string& utf8, std::string encoding) {
  const bool withoutDeclaration = encoding.ends_with("-nodecl");
  const bool withoutMark = withoutDeclaration || encoding.ends_with("-nobom");
  if (withoutMark) encoding = encoding.substr(0, encoding.rfind('-'));
  if (encoding == "utf-8-bom") return "\xef\xbb\xbf" + utf8;
  std::string text = utf8;
  const std::string declared = "encoding=\"utf-8\"";
  text.replace(text.find(declared), declared.size(), "encoding=\"" + encoding + "\"");
  if (withoutDeclaration) text.erase(0, text.find("<project>"));
  const std::u16string wide = Utf8ToWide(text);
  const bool bigEndian = encoding.ends_with("be");
  auto put = [bigEndian](std::string& bytes, uint32_t unit, int width) {
    for (int k = 0; k < width; ++k)
      bytes += static_cast<char>(unit >> (8 * (bigEndian ? width - 1 - k : k)));
  };
  if (encoding.starts_with("utf-16") || encoding.starts_with("utf-32")) {
    const int width = encoding.starts_with("utf-16") ? 2 : 4;
    std::string bytes;
    if (!withoutMark) put(bytes, 0xFEFF, width);
    for (char16_t c : wide) put(bytes, c, width);  // the fixture has no surrogates
    return bytes;
  }
  if (encoding == "windows-1251") return WideToAnsi(wide, 1251);
  if (encoding == "shift_jis") return WideToAnsi(wide, 932);
  return text;
}

// The text with its line ends LF replaced by `end`.
std::string WithLineEnds(const std::string& text, const std::string& end) {
  return ReplaceAll(text, "\n", end);
}

struct Place {
  std::string row, language;
  TCheckKind kind;
  int line, column;
  bool operator==(const Place&) const = default;
};

void PrintTo(const Place& p, std::ostream* os) {
  *os << p.row << " [" << p.language << "] " << CheckName(p.kind) << " " << p.line << ":" << p.column;
}

// The fixture's findings; `shift` lines were added before its rows.
std::vector<Place> ExpectedPlaces(bool preprocess, int shift) {
  // Line 12 has three multi-byte characters before its second "lang"; the
  // memo's first line (row Strings[0], line 15) holds both of its positions.
  std::vector<Place> places;
  if (preprocess)
    places = {
        {"Forms.TForm1.Label1.Caption", "de", TCheckKind::Placeholders, 12, 11},
        {"Forms.TForm1.Label1.Caption", "ru", TCheckKind::Punctuation, 12, 47},
        {"Forms.TForm1.Memo1.Lines", "de", TCheckKind::Whitespace, 15, 2},
        {"Forms.TForm1.Memo1.Lines", "de", TCheckKind::Lines, 15, 2},
        {"Forms.TForm1.Memo1.Lines", "ru", TCheckKind::Punctuation, 15, 28},
    };
  else
    places = {
        {"Forms.TForm1.Label1.Caption", "de", TCheckKind::Placeholders, 12, 11},
        {"Forms.TForm1.Label1.Caption", "ru", TCheckKind::Punctuation, 12, 47},
        {"Forms.TForm1.Memo1.Lines.Strings[1]", "ru", TCheckKind::Punctuation, 13, 102},
    };
  for (Place& place : places) place.line += shift;
  return places;
}

std::vector<Place> FoundPlaces(const std::string& bytes, bool preprocess) {
  ConversionFixture f(bytes);
  ScopedEnv tmp("TMPDIR", f.tmp().path());
  TConversionRequest request;
  request.ProjectFile = f.project();
  request.Preprocess = preprocess;
  request.Check = true;
  TConversionResult r = Convert(request, nullptr);
  std::vector<Place> found;
  for (const TFinding& x : r.Findings) found.push_back({x.Row, x.Language, x.Kind, x.Line, x.Column});
  return found;
}

TEST(CheckPositions, FindingsPointAtTheirLangElement) {
  const std::string fixture = ReadFile(Fixture("check/positions.lpj"));
  for (const std::string encoding : {"utf-8", "utf-8-bom", "utf-8-nodecl", "utf-16le", "utf-16be", "utf-16le-nobom",
                                     "utf-16le-nodecl", "utf-16be-nodecl", "utf-32le", "utf-32be-nodecl",
                                     "windows-1251", "shift_jis"}) {
    for (const std::string lineEnd : {"\n", "\r\n", "\r"}) {
      for (bool preprocess : {true, false}) {
        SCOPED_TRACE(encoding + (lineEnd == "\n" ? " LF" : lineEnd == "\r" ? " CR" : " CR LF") +
                     (preprocess ? " joined" : " lines"));
        const std::string bytes = Encoded(WithLineEnds(fixture, lineEnd), encoding);
        const int shift = encoding.ends_with("-nodecl") ? -1 : 0;
        EXPECT_EQ(FoundPlaces(bytes, preprocess), ExpectedPlaces(preprocess, shift));
      }
    }
  }
}

// An attribute of the project cannot move a finding: the offset that the
// pre-processor records for the rows it builds means nothing on a "lang"
// element of the file.
TEST(CheckPositions, NoAttributeMovesAFinding) {
  const std::string fixture = ReadFile(Fixture("check/positions.lpj"));
  const std::string forged = ReplaceAll(fixture, "<lang id=", "<lang lpj2qdx.offset=\"7\" id=");
  const std::string harmless = ReplaceAll(fixture, "<lang id=", "<lang lpj2qdx.harmle=\"7\" id=");
  for (bool preprocess : {true, false}) EXPECT_EQ(FoundPlaces(forged, preprocess), FoundPlaces(harmless, preprocess));
}

// A project of several MiB is read again in pieces: the positions past
// the first pieces count every line and character before them.
TEST(CheckPositions, FindingsPastTheFirstPieces) {
  const std::string fixture = ReadFile(Fixture("check/positions.lpj"));
  const int lines = 40000;
  std::string comment = "<!--";
  for (int i = 0; i < lines; ++i) {
    comment += std::string(static_cast<size_t>(i % 61), ' ');
    for (int k = 0; k < 3; ++k) comment += "\xc3\xa9t\xc3\xa9 \xe8\xaa\x9e\xe8\xaa\x9e ";
    comment += "\n";
  }
  comment += "-->\n";
  std::string padded = fixture;
  padded.insert(padded.find('\n') + 1, comment);
  ASSERT_GT(padded.size(), size_t{2} << 20);
  for (const char* encoding : {"utf-8", "utf-16le"}) {
    for (bool preprocess : {true, false}) {
      SCOPED_TRACE(std::string(encoding) + (preprocess ? " joined" : " lines"));
      EXPECT_EQ(FoundPlaces(Encoded(padded, encoding), preprocess), ExpectedPlaces(preprocess, lines + 1));
    }
  }
}

TEST(CheckPositions, LinesAndColumnsOfOffsets) {
  // "é" and "語" take one column each; a byte order mark takes none. The
  // offsets come in any order, unknown ones among them; the end of the
  // text has a position.
  const std::string text = "\xef\xbb\xbf<a>\n\xc3\xa9<b/>\r\n\xe8\xaa\x9e<c/>\n";
  const std::vector<std::tuple<std::ptrdiff_t, int, int>> cases = {
      {9, 2, 2}, {3, 1, 1}, {5, 1, 3}, {-1, 0, 0}, {6, 1, 4}, {18, 3, 2}, {7, 2, 1}, {100, 0, 0},
      {15, 3, 1}, {0, 1, 1}, {7, 2, 1}, {21, 3, 5}, {22, 3, 6}, {23, 4, 1}, {24, 0, 0}};
  std::vector<std::ptrdiff_t> offsets;
  for (const auto& c : cases) offsets.push_back(std::get<0>(c));
  const std::vector<TTextPosition> positions = TextPositions(text, offsets);
  ASSERT_EQ(positions.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto& [offset, line, column] = cases[i];
    EXPECT_EQ(positions[i], (TTextPosition{line, column})) << "offset " << offset;
  }
  EXPECT_EQ(TextPositions("", {0, 1}), (std::vector<TTextPosition>{{1, 1}, {}}));

  // CR alone ends a line as LF does; CR LF is one line end; a CR at the
  // very end too.
  const std::string ends = "a\rb\r\nc\n\rd\r";
  EXPECT_EQ(TextPositions(ends, {0, 2, 3, 5, 7, 8, 9}),
            (std::vector<TTextPosition>{{1, 1}, {2, 1}, {2, 2}, {3, 1}, {4, 1}, {5, 1}, {5, 2}}));
}

// Offsets far into a long text of one line, and past many lines: the
// counts of the blocks before them hold.
TEST(CheckPositions, LongLinesAndManyLines) {
  std::string text(5000, 'x');
  for (int i = 0; i < 1000; ++i) text += "\xc3\xa9";
  text += "\n";
  for (int i = 0; i < 3000; ++i) text += "line\r\n";
  EXPECT_EQ(TextPositions(text, {4999, 5000, 6998, 7000, 7001, 7001 + 2999 * 6}),
            (std::vector<TTextPosition>{{1, 5000}, {1, 5001}, {1, 6000}, {1, 6001}, {2, 1}, {3001, 1}}));
  // A part of nothing but line ends, many more than a byte counts.
  const std::string ends(10000, '\n');
  TTextCursor cursor;
  cursor.NextPart(ends);
  EXPECT_EQ(cursor.Position(9999), (TTextPosition{10000, 1}));
  cursor.FinishPart();
  cursor.NextPart("x");
  EXPECT_EQ(cursor.Position(10000), (TTextPosition{10001, 1}));
}

}  // namespace

namespace {

// Every offset of texts made of line ends, ASCII and pieces of UTF-8, from
// a byte order mark or none, against a count one byte at a time: the index
// and the cursor read 64 bytes at a time, so line ends fall at every place
// in a word, and the cursor counts each part on its own. A U+FEFF after the start is a
// character like any other.
TEST(CheckPositions, EveryOffsetAsCountedByteByByte) {
  // Every other text has no CR: the index reads such words without a look for one.
  const std::string pieces[] = {"a", "\n", "\xc3\xa9", "\xe8\xaa\x9e", "\xf0\x9f\x98\x80", "\x80", "<",
                                "\xef\xbb\xbf", "\r", "\r\n"};
  std::mt19937 random(20261214);
  for (int round = 0; round < 200; ++round) {
    std::string text = round % 3 == 0 ? "\xef\xbb\xbf" : "<";
    const size_t length = random() % (round % 40 == 0 ? 9000 : 700);  // now and then past 255 runs of 16 bytes
    const size_t kinds = round % 2 ? std::size(pieces) : std::size(pieces) - 2;
    while (text.size() < length) text += pieces[random() % kinds];
    std::vector<std::ptrdiff_t> offsets;
    std::vector<TTextPosition> expected;
    int line = 1, column = 1;
    for (size_t i = 0; i <= text.size(); ++i) {
      offsets.push_back(static_cast<std::ptrdiff_t>(i));
      expected.push_back({line, column});
      if (i == text.size()) break;
      const auto b = static_cast<unsigned char>(text[i]);
      const bool mark = round % 3 == 0 && i < 3;
      if (b == '\n' || (b == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
        ++line;
        column = 1;
      } else if ((b & 0xC0) != 0x80 && !mark) {
        ++column;
      }
    }
    ASSERT_EQ(TextPositions(text, offsets), expected) << ::testing::PrintToString(text);

    // The cursor, given the text in parts of any size (the first holding a
    // byte order mark whole), finds the same positions going forward (some
    // offsets of each part skipped, some parts empty) and, now and then,
    // back to an offset asked for before.
    TTextCursor cursor;
    std::string part;  // each part in the same room, as a reader gives them
    for (size_t start = 0; start < text.size();) {
      const size_t size = start > 0 && random() % 7 == 0
                              ? 0
                              : std::min(text.size() - start, (start == 0 ? 3 : 1) + random() % (length > 700 ? 6000 : 200));
      part.assign(text, start, size);
      cursor.NextPart(part);
      for (size_t i = start; i < start + size; ++i)
        if (random() % 3 != 0) {
          ASSERT_EQ(cursor.Position(static_cast<std::ptrdiff_t>(i)), expected[i]) << i;
          if (random() % 50 == 0) {
            const size_t back = start + static_cast<size_t>(random()) % (i - start + 1);
            ASSERT_EQ(cursor.Position(static_cast<std::ptrdiff_t>(back)), expected[back]) << back;
          }
        }
      EXPECT_EQ(cursor.Position(static_cast<std::ptrdiff_t>(start + size)), TTextPosition{});
      cursor.FinishPart();
      part.assign(part.size(), '#');  // the cursor holds nothing of a finished part
      start += size;
    }
  }
}

}  // namespace
