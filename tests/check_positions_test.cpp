// Where the checks' findings are: the line and column of the translation's
// "lang" element in the project file, whatever its encoding and line ends,
// and for a joined memo row the first of its lines translated.
#include <gtest/gtest.h>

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

// The fixture in another encoding, its declaration saying so; "utf-8-bom"
// and "utf-16le-nobom" are told by their byte order mark or by its absence.
std::string Encoded(const std::string& utf8, std::string encoding) {
  bool withoutMark = encoding == "utf-16le-nobom";
  if (withoutMark) encoding = "utf-16le";
  if (encoding == "utf-8-bom") return "\xef\xbb\xbf" + utf8;
  std::string text = utf8;
  const std::string declared = "encoding=\"utf-8\"";
  text.replace(text.find(declared), declared.size(), "encoding=\"" + encoding + "\"");
  if (withoutMark) {
    std::string bytes;
    for (char16_t c : Utf8ToWide(text)) {
      bytes += static_cast<char>(c & 0xFF);
      bytes += static_cast<char>(c >> 8);
    }
    return bytes;
  }
  std::u16string wide = Utf8ToWide(text);
  auto units = [&wide](bool bigEndian) {
    std::string bytes = bigEndian ? "\xfe\xff" : "\xff\xfe";
    for (char16_t c : wide) {
      char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
      bytes += bigEndian ? high : low;
      bytes += bigEndian ? low : high;
    }
    return bytes;
  };
  if (encoding == "utf-16le") return units(false);
  if (encoding == "utf-16be") return units(true);
  if (encoding == "windows-1251") return WideToAnsi(wide, 1251);
  if (encoding == "shift_jis") return WideToAnsi(wide, 932);
  return text;
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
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
  for (const char* encoding :
       {"utf-8", "utf-8-bom", "utf-16le", "utf-16be", "utf-16le-nobom", "windows-1251", "shift_jis"}) {
    for (bool crlf : {false, true}) {
      for (bool preprocess : {true, false}) {
        SCOPED_TRACE(std::string(encoding) + (crlf ? " CR LF" : " LF") + (preprocess ? " joined" : " lines"));
        std::string bytes = Encoded(crlf ? WithCrLf(fixture) : fixture, encoding);
        EXPECT_EQ(FoundPlaces(bytes, preprocess), ExpectedPlaces(preprocess, 0));
      }
    }
  }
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
  // offsets come in any order, unknown ones among them.
  const std::string text = "\xef\xbb\xbf<a>\n\xc3\xa9<b/>\r\n\xe8\xaa\x9e<c/>\n";
  const std::vector<std::tuple<std::ptrdiff_t, int, int>> cases = {
      {9, 2, 2}, {3, 1, 1}, {5, 1, 3}, {-1, 0, 0}, {6, 1, 4}, {18, 3, 2}, {7, 2, 1}, {100, 0, 0},
      {15, 3, 1}, {0, 1, 1}, {7, 2, 1}, {21, 3, 5}, {22, 3, 6}, {23, 0, 0}};
  std::vector<std::ptrdiff_t> offsets;
  for (const auto& c : cases) offsets.push_back(std::get<0>(c));
  const std::vector<TTextPosition> positions = TextPositions(text, offsets);
  ASSERT_EQ(positions.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto& [offset, line, column] = cases[i];
    EXPECT_EQ(positions[i], (TTextPosition{line, column})) << "offset " << offset;
  }
  EXPECT_EQ(TextPositions("", {0}), std::vector<TTextPosition>{TTextPosition{}});

  // The same text in pieces: cut at every byte after the mark, and in
  // pieces of one byte.
  for (size_t cut = 3; cut <= text.size(); ++cut) {
    TTextPositions pieces(offsets);
    pieces.Add(std::string_view(text).substr(0, cut));
    pieces.Add(std::string_view(text).substr(cut));
    EXPECT_EQ(pieces.Positions(), positions) << "cut at " << cut;
  }
  TTextPositions bytes(offsets);
  bytes.Add(std::string_view(text).substr(0, 3));
  for (size_t i = 3; i < text.size(); ++i) bytes.Add(std::string_view(text).substr(i, 1));
  EXPECT_EQ(bytes.Positions(), positions);
}

}  // namespace
