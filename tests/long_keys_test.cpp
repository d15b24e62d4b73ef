// Rows whose keys are longer than the blocks the written-key set packs keys
// into, among ordinary rows: the set itself at its boundaries, and whole
// conversions in every character set, read back row by row.
#include <gtest/gtest.h>

#include "conversion_util.h"
#include "engine/written_keys.h"
#include "text/utf.h"

using namespace lpj;
using namespace lpj::test;

namespace {

constexpr size_t kBlock = TWrittenKeys::kBlockSize;

// A key of `bytes` UTF-8 bytes (ASCII) that differs from others by `tag`.
std::u16string AsciiKey(size_t bytes, char16_t tag) { return std::u16string(bytes - 1, u'k') + tag; }

TEST(WrittenKeys, KeysAroundTheBlockSizeStayApartAndIntact) {
  // Sizes that end a block exactly, pass it by one, and dwarf it, each
  // followed by small keys that must land in a block of their own.
  const std::vector<size_t> sizes = {1,          kBlock / 4, kBlock / 4 + 1, kBlock - 1, kBlock,
                                     kBlock + 1, 3 * kBlock, 10,             kBlock / 2, kBlock / 2,
                                     2,          kBlock * 3 + 7};
  TWrittenKeys keys(4);
  std::vector<std::u16string> all;
  char16_t tag = u'A';
  for (size_t size : sizes) {
    for (int copy = 0; copy < 3; ++copy) {
      all.push_back(AsciiKey(size, tag++));
      EXPECT_TRUE(keys.Insert(all.back())) << "size " << size;
    }
  }
  // Every key is found again with its own bytes: none overwrote another.
  for (const std::u16string& key : all) EXPECT_FALSE(keys.Insert(key)) << "size " << key.size();
  EXPECT_EQ(keys.Count(), all.size());
  EXPECT_TRUE(keys.Insert(u""));
  EXPECT_FALSE(keys.Insert(u""));
}

TEST(WrittenKeys, MultiByteKeysPastTheBlock) {
  TWrittenKeys keys(0);
  const std::u16string cjk(30000, u'\u4e00');                   // 90,000 bytes as UTF-8
  std::u16string astral;                                        // 68,000 bytes as UTF-8
  for (int i = 0; i < 17000; ++i) astral += u"\U0001F600";
  for (const std::u16string& key : {cjk, astral, cjk + u"x", astral + u"x"}) EXPECT_TRUE(keys.Insert(key));
  for (int i = 0; i < 2000; ++i) EXPECT_TRUE(keys.Insert(u"row " + Utf8ToWide(std::to_string(i))));
  EXPECT_FALSE(keys.Insert(cjk));
  EXPECT_FALSE(keys.Insert(astral + u"x"));
  EXPECT_FALSE(keys.Insert(u"row 1999"));
}

// One long row of a conversion: its native text and the component name
// that becomes its second context, each as so many repetitions of a piece.
struct LongRow {
  std::string native_piece;
  int native_count;
  std::string component_piece;
  int component_count;
};

std::string Repeat(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

struct LongKeyCase {
  const char* name;
  std::vector<LongRow> rows;  // placed one after another among short rows
  bool fits_utf8;             // false: a native text passes 65535 bytes as UTF-8
};

const char kCjk[] = "\u4e00";       // 3 bytes, one UTF-16 unit
const char kAstral[] = "\U0001F600";  // 4 bytes, two units; 6 bytes in a UTF-8 dictionary
const char kUmlaut[] = "\u00c4";     // folds to U+00E4

const LongKeyCase kLongKeyCases[] = {
    {"NearTheBlock", {{kCjk, 21800, "c", 1}}, true},
    {"JustPastTheBlock", {{kCjk, 20000, kCjk, 2000}}, true},
    {"ContextNear64KiB", {{kCjk, 20000, kCjk, 21000}}, true},
    {"AstralAndCjk", {{Repeat(kAstral, 10) + kCjk, 1000, kCjk, 8000}}, true},
    {"SeveralInARow", {{kCjk, 20000, kCjk, 2000}, {kCjk, 20000, kCjk, 21000}, {kCjk, 21800, "c", 1}}, true},
    {"LongNativeAlone", {{kCjk, 30000, "c", 1}}, false},
    {"LatinFoldedPastTheBlock", {{kUmlaut, 30000, kCjk, 3000}}, true},
};

class LongKeys : public ::testing::TestWithParam<std::tuple<LongKeyCase, int, bool>> {};

TEST_P(LongKeys, ConvertAndReadBack) {
  const auto& [c, characterSet, contextSensitive] = GetParam();
  std::vector<ProjectRow> rows;
  auto addShort = [&rows](int from, int to) {
    for (int i = from; i < to; ++i)
      rows.push_back({"Forms.TMain.B" + std::to_string(i) + ".Caption", "\"Button " + std::to_string(i) + "\"",
                      {{"de_DE", "\"Knopf " + std::to_string(i) + "\""}}, "componentname=\"B" + std::to_string(i) + "\""});
  };
  addShort(0, 40);
  std::vector<std::string> longNatives;
  for (size_t i = 0; i < c.rows.size(); ++i) {
    const LongRow& r = c.rows[i];
    longNatives.push_back(Repeat(r.native_piece, r.native_count) + std::to_string(i));
    rows.push_back({"Forms.TLong.L" + std::to_string(i) + ".Caption", "\"" + longNatives.back() + "\"",
                    {{"de_DE", "\"Lang " + std::to_string(i) + "\""}},
                    "componentname=\"" + Repeat(r.component_piece, r.component_count) + "\""});
  }
  addShort(40, 340);
  // A long native text again in other letter case, same contexts: a duplicate.
  if (std::string(c.name) == "LatinFoldedPastTheBlock")
    rows.push_back({"Forms.TLong.L0.Caption", "\"" + Repeat("\u00e4", c.rows[0].native_count) + "0\"",
                    {{"de_DE", "\"Doppelt\""}}, "componentname=\"" + Repeat(kCjk, c.rows[0].component_count) + "\""});

  ConversionFixture f(ProjectXml({"de_DE"}, rows));
  if (characterSet == 2 && !c.fits_utf8) {
    try {
      f.Convert(2, contextSensitive);
      FAIL() << "a native text past 65535 bytes was written";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("65535"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(FileExists(f.output()));
    return;
  }
  ASSERT_TRUE(f.Convert(static_cast<uint8_t>(characterSet), contextSensitive));
  TQdxDictionary d = f.Read();
  ASSERT_EQ(d.Rows.size(), 340 + c.rows.size());
  for (size_t i = 0; i < d.Rows.size(); ++i) {
    const TQdxRow& row = d.Rows[i];
    bool isLong = i >= 40 && i < 40 + c.rows.size();
    size_t k = i - 40;
    std::string expected = isLong ? longNatives[k] : "Button " + std::to_string(i < 40 ? i : i - c.rows.size());
    std::string translation = isLong ? "Lang " + std::to_string(k) : "Knopf " + std::to_string(i < 40 ? i : i - c.rows.size());
    if (characterSet == 1) {
      // Code page 1252 holds the umlaut but neither the CJK nor the astral
      // characters: each becomes one "?".
      std::u16string wide = Utf8ToWide(expected), narrowed;
      for (size_t u = 0; u < wide.size(); ++u) {
        if (wide[u] >= 0xD800 && wide[u] <= 0xDBFF) ++u;
        narrowed += wide[u] < 0x100 ? wide[u] : u'?';
      }
      expected = WideToUtf8(narrowed);
      EXPECT_EQ(Utf8Of(row.Native, 1252), expected) << "row " << i;
    } else {
      // A UTF-8 dictionary stores each half of a pair on its own.
      EXPECT_EQ(WideToUtf8(Utf8ToWide(Utf8Of(row.Native))), expected) << "row " << i;
    }
    ASSERT_EQ(row.Translations.size(), 1u);
    EXPECT_EQ(Utf8Of(row.Translations[0], 1252), translation) << "row " << i;
    if (contextSensitive && isLong) {
      ASSERT_TRUE(row.Context2.has_value());
      EXPECT_EQ(Utf8Of(*row.Context2), Repeat(c.rows[k].component_piece, c.rows[k].component_count));
    }
  }
}

std::string CaseName(const ::testing::TestParamInfo<LongKeys::ParamType>& info) {
  static const char* const kSets[] = {"Utf16", "CodePage", "Utf8"};
  const auto& [c, characterSet, contextSensitive] = info.param;
  return std::string(c.name) + "_" + kSets[characterSet] + (contextSensitive ? "_Contexts" : "_Flat");
}

INSTANTIATE_TEST_SUITE_P(Rows, LongKeys,
                         ::testing::Combine(::testing::ValuesIn(kLongKeyCases), ::testing::Values(0, 1, 2),
                                            ::testing::Bool()),
                         CaseName);

}  // namespace
