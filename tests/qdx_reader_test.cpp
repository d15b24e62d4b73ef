// The dictionary reader: every record kind written by the real writer and read
// back in every encoding, byte order and version; a hand-assembled file; and
// damaged files, each of which must be reported at the right byte.
#include <gtest/gtest.h>

#include <tuple>

#include "qdx_test_support.h"
#include "text/utf.h"

using namespace lpj;
using namespace lpj::test;

namespace {

// A text as the file stores it: code-page bytes in a code-page file, UTF-8 in
// a UTF-8 file (encodings 2 and above), UTF-16 units in a UTF-16 file.
TQdxText Stored(int encoding, const std::u16string& wide, const std::string& codePageBytes) {
  if (encoding == 0) return TQdxText::FromUnits(wide);
  if (encoding == 1) return TQdxText::FromBytes(codePageBytes);
  return TQdxText::FromBytes(WideToUtf8(wide));
}

// A Fixed2 field: two bytes in a code-page file, two UTF-16 units otherwise.
TQdxText Fixed(int encoding, const std::u16string& wide, const std::string& codePageBytes) {
  return encoding == 1 ? TQdxText::FromBytes(codePageBytes) : TQdxText::FromUnits(wide);
}

// German and Russian next to the native record; the Russian native name and
// row texts are code page 1251, everything else ANSI (1252).
TKvLanguage German() {
  TKvLanguage l = MakeLanguage(7, 1, 1252, 0, "de", "DE", "German", "Deutsch");
  l.ExtraList = {"x", "y"};
  l.ExtraText = "caf\xe9";
  l.ExtraValue = 5;
  l.Flags = 1;
  return l;
}
TKvLanguage Russian() {
  return MakeLanguage(25, 1, 1251, 204, "ru_RU", "RU", "Russian", "\xd0\xf3\xf1\xf1\xea\xe8\xe9");
}

struct TRowTexts {
  std::u16string Wide[3];
  std::string CodePage[3];  // native and German in 1252, Russian in 1251
  std::string Context1, Context2;  // UTF-8
};
const TRowTexts kRows[] = {
    {{u"Caf\u00e9\r\n", u"K\u00e4se", u"\u0421\u044b\u0440"},
     {"Caf\xe9\r\n", "K\xe4se", "\xd1\xfb\xf0"},
     "Form1.Label1",
     "Caption \xc3\xa9"},
    {{u"Yes", u"", u""}, {"Yes", "", ""}, "", "Yes"},
};

// Writes the three languages, the rows of kRows and an info block, the way
// the engine does for the given character set.
void WriteSample(TKvWriteableQDXFile& f, int encoding) {
  f.WriteLanguage(NativeLanguage());
  f.WriteLanguage(German());
  f.WriteLanguage(Russian());
  for (const TRowTexts& row : kRows) {
    if (encoding == 0) {
      f.WriteWideStrings(WideRow({row.Wide[0], row.Wide[1], row.Wide[2]}), row.Context1, row.Context2);
    } else if (encoding == 1) {
      f.WriteAnsiStrings(AnsiRow({row.CodePage[0], row.CodePage[1], row.CodePage[2]}), row.Context1, row.Context2);
    } else {
      f.WriteAnsiStrings(AnsiRow({WideToUtf8(row.Wide[0]), WideToUtf8(row.Wide[1]), WideToUtf8(row.Wide[2])}),
                         row.Context1, row.Context2);
    }
  }
  TKvStringList items = AnsiRow({"a", "b\xe9"});
  f.WriteInfo("Demo \xe9", "second", &items);
}

class ReadBack : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(ReadBack, EveryRecordAsWritten) {
  auto [encoding, little, contextMode] = GetParam();
  ScratchDir dir;
  ScopedEnv epoch("SOURCE_DATE_EPOCH", "1700000000");  // 2023-11-14 22:13:20 UTC
  std::string bytes = WriteQdx(dir / "d.qdx", {uint8_t(little), uint8_t(encoding), uint8_t(contextMode), 3},
                               [&](TKvWriteableQDXFile& f) { WriteSample(f, encoding); });
  TQdxDictionary d = TQdxDictionary::FromBytes(bytes);
  auto text = [&](const std::u16string& wide, const std::string& cp) { return Stored(encoding, wide, cp); };

  const TQdxHeader& h = d.Header;
  EXPECT_EQ(h.Version, 3);
  EXPECT_EQ(h.ByteOrder, little);
  EXPECT_EQ(h.Encoding, encoding);
  EXPECT_EQ(h.ContextMode, contextMode);
  EXPECT_EQ(h.LanguageCount, 3);
  EXPECT_EQ(h.LanguageOffset, 42u);
  EXPECT_EQ(h.RowCount, 2);
  EXPECT_EQ(h.RowOffset, d.Languages.back().Offset + d.Languages.back().Size);
  EXPECT_EQ(h.InfoOffset, d.Rows.back().Offset + d.Rows.back().Size);
  EXPECT_EQ(d.FileSize, bytes.size());

  ASSERT_EQ(d.Languages.size(), 3u);
  const TQdxLanguageRecord& native = d.Languages[0];
  EXPECT_EQ(native.Length, encoding == 1 ? 38 : encoding == 0 ? 54 : 42);
  EXPECT_EQ(native.PrimaryLanguage, 0);
  EXPECT_EQ(native.LanguageCode, Fixed(encoding, std::u16string(2, u'\0'), std::string(2, '\0')));
  EXPECT_EQ(native.CodePage, 0);
  EXPECT_EQ(native.Flags, 2);
  EXPECT_EQ(native.EnglishName, text(u"Native", "Native"));
  EXPECT_EQ(native.NativeName, text(u"Native", "Native"));

  const TQdxLanguageRecord& de = d.Languages[1];
  EXPECT_EQ(de.PrimaryLanguage, 7);
  EXPECT_EQ(de.SubLanguage, 1);
  EXPECT_EQ(de.LanguageCode, Fixed(encoding, u"de", "de"));
  EXPECT_EQ(de.CountryCode, Fixed(encoding, u"DE", "DE"));
  EXPECT_EQ(de.SubLanguages, text(u"1", "1"));
  EXPECT_EQ(de.ExtraList, text(u"x,y", "x,y"));
  EXPECT_EQ(de.CodePage, 1252);
  EXPECT_EQ(de.Flags, 1);
  EXPECT_EQ(de.ExtraText, text(u"caf\u00e9", "caf\xe9"));
  EXPECT_EQ(de.ExtraValue, 5);

  const TQdxLanguageRecord& ru = d.Languages[2];
  EXPECT_EQ(ru.LanguageCode, Fixed(encoding, u"ru", "ru"));
  EXPECT_EQ(ru.Charset, 204);
  EXPECT_EQ(ru.CodePage, 1251);
  EXPECT_EQ(ru.EnglishName, text(u"Russian", "Russian"));
  EXPECT_EQ(ru.NativeName, text(u"\u0420\u0443\u0441\u0441\u043a\u0438\u0439", "\xd0\xf3\xf1\xf1\xea\xe8\xe9"));

  ASSERT_EQ(d.Rows.size(), 2u);
  for (size_t r = 0; r < 2; ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    const TQdxRow& row = d.Rows[r];
    const TRowTexts& want = kRows[r];
    EXPECT_EQ(row.Native, text(want.Wide[0], want.CodePage[0]));
    ASSERT_EQ(row.Translations.size(), 2u);
    EXPECT_EQ(row.Translations[0], text(want.Wide[1], want.CodePage[1]));
    EXPECT_EQ(row.Translations[1], text(want.Wide[2], want.CodePage[2]));
    // Contexts are UTF-8; a UTF-16 file widens them.
    auto context = [&](const std::string& utf8) { return Stored(encoding, Utf8ToWide(utf8), utf8); };
    bool first = contextMode == 1 || contextMode == 3, second = contextMode == 1 || contextMode == 2;
    EXPECT_EQ(row.Context1, first ? std::optional(context(want.Context1)) : std::nullopt);
    EXPECT_EQ(row.Context2, second ? std::optional(context(want.Context2)) : std::nullopt);
  }

  ASSERT_TRUE(d.Info);
  EXPECT_EQ(d.Info->Description, text(u"Demo \u00e9", "Demo \xe9"));
  EXPECT_EQ(d.Info->SecondText, text(u"second", "second"));
  ASSERT_EQ(d.Info->Items.size(), 2u);
  EXPECT_EQ(d.Info->Items[1], text(u"b\u00e9", "b\xe9"));
  EXPECT_EQ(d.Info->TimeStamp, (TQdxTimeStamp{14, 11, 2023, 22, 13, 20}));
  EXPECT_EQ(d.Info->Size, h.InfoLength);
  EXPECT_EQ(d.Info->Offset + d.Info->Size, bytes.size());
}

// Encoding 5 is not one of the three: it reads (and is written) as UTF-8.
INSTANTIATE_TEST_SUITE_P(AllEncodingsOrdersAndContextModes, ReadBack,
                         ::testing::Combine(::testing::Values(0, 1, 2, 5), ::testing::Values(1, 0),
                                            ::testing::Values(0, 1, 2, 3)),
                         [](const auto& info) {
                           return "Encoding" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "Little" : "Big") + "Context" +
                                  std::to_string(std::get<2>(info.param));
                         });

// Versions 1 and 2: no Length word, no Charset, no contexts and no time stamp;
// version 1 also lacks the two Fixed2 fields and ExtraList.
TEST(ReadBackOlderVersions, FieldsFollowTheVersion) {
  struct Case {
    int Version, Encoding;
    uint32_t NativeSize;
  };
  const Case cases[] = {{2, 1, 34}, {2, 0, 50}, {2, 2, 38}, {1, 1, 28}, {1, 0, 40}, {1, 2, 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.Version) + ", encoding " + std::to_string(c.Encoding));
    ScratchDir dir;
    std::string bytes = WriteQdx(dir / "d.qdx", {1, uint8_t(c.Encoding), 1, c.Version},
                                 [&](TKvWriteableQDXFile& f) { WriteSample(f, c.Encoding); });
    TQdxDictionary d = TQdxDictionary::FromBytes(bytes);
    EXPECT_EQ(d.Header.Version, c.Version);
    EXPECT_EQ(d.Header.ContextMode, 0);  // asked for 1
    ASSERT_EQ(d.Languages.size(), 3u);
    EXPECT_EQ(d.Languages[0].Size, c.NativeSize);
    const TQdxLanguageRecord& ru = d.Languages[2];
    EXPECT_EQ(ru.Length, 0);
    EXPECT_EQ(ru.Charset, 0);
    EXPECT_EQ(ru.CodePage, 1251);
    EXPECT_EQ(ru.LanguageCode.Empty(), c.Version == 1);
    EXPECT_EQ(d.Languages[1].ExtraList.Empty(), c.Version == 1);
    EXPECT_EQ(ru.NativeName, Stored(c.Encoding, u"\u0420\u0443\u0441\u0441\u043a\u0438\u0439",
                                    "\xd0\xf3\xf1\xf1\xea\xe8\xe9"));
    ASSERT_EQ(d.Rows.size(), 2u);
    EXPECT_FALSE(d.Rows[0].Context1);
    EXPECT_FALSE(d.Rows[0].Context2);
    EXPECT_EQ(d.Rows[0].Translations[1], Stored(c.Encoding, kRows[0].Wide[2], kRows[0].CodePage[2]));
    ASSERT_TRUE(d.Info);
    EXPECT_FALSE(d.Info->TimeStamp);
    EXPECT_EQ(d.Info->Size, d.Header.InfoLength);
  }
}

// A version-2, big-endian UTF-16 file assembled by hand from the layout, so
// that the reader is not only checked against our own writer.
std::string HandAssembledVersion2() {
  std::string b = std::string("QDX\x02\x00\x00\x00", 7) + std::string(5, '\0');
  b += std::string("\x00\x01" "\x00\x00\x00\x2A", 6);   // 1 language at 42
  b += std::string("\x00\x01" "\x00\x00\x00\x4A", 6);   // 1 row at 74
  b += std::string(6, '\0');                            // reserved count and offset
  b += std::string("\x00\x10" "\x00\x00\x00\x50", 6);   // info: 16 bytes at 80
  b += std::string(6, '\0');
  // Language record at 42 (32 bytes).
  b += std::string("\x00\x09", 2);                      // PrimaryLanguage 9
  b += std::string("\x00" "e" "\x00" "n", 4);           // LanguageCode "en"
  b += std::string("\x00\x01", 2);                      // SubLanguage 1
  b += std::string("\x00" "U" "\x00" "S", 4);           // CountryCode "US"
  b += std::string("\x00\x01\x00" "1", 4);              // SubLanguages "1"
  b += std::string("\x00\x00", 2);                      // ExtraList ""
  b += std::string("\x04\xE4", 2);                      // CodePage 1252
  b += std::string("\x02", 1);                          // Flags
  b += std::string("\x00\x01\x00" "E", 4);              // EnglishName "E"
  b += std::string("\x00\x01\x00" "N", 4);              // NativeName "N"
  b += std::string("\x00\x00", 2);                      // ExtraText ""
  b += std::string("\x07", 1);                          // ExtraValue 7
  // Row at 74: the native text "A€" only (one language).
  b += std::string("\x00\x02\x00" "A" "\x20\xAC", 6);
  // Info block at 80: "d", "", one item "x" U+1F600.
  b += std::string("\x00\x01\x00" "d" "\x00\x00" "\x00\x01", 8);
  b += std::string("\x00\x03\x00" "x" "\xD8\x3D\xDE\x00", 8);
  return b;
}

TEST(ReadHandAssembled, BigEndianUtf16Version2) {
  std::string bytes = HandAssembledVersion2();
  ASSERT_EQ(bytes.size(), 96u);
  TQdxDictionary d = TQdxDictionary::FromBytes(bytes);
  EXPECT_FALSE(d.Header.LittleEndian());
  ASSERT_EQ(d.Languages.size(), 1u);
  const TQdxLanguageRecord& en = d.Languages[0];
  EXPECT_EQ(en.Size, 32u);
  EXPECT_EQ(en.PrimaryLanguage, 9);
  EXPECT_EQ(en.LanguageCode, TQdxText::FromUnits(u"en"));
  EXPECT_EQ(en.CountryCode, TQdxText::FromUnits(u"US"));
  EXPECT_EQ(en.SubLanguages, TQdxText::FromUnits(u"1"));
  EXPECT_EQ(en.CodePage, 1252);
  EXPECT_EQ(en.Flags, 2);
  EXPECT_EQ(en.NativeName, TQdxText::FromUnits(u"N"));
  EXPECT_EQ(en.ExtraValue, 7);
  ASSERT_EQ(d.Rows.size(), 1u);
  EXPECT_EQ(d.Rows[0].Native, TQdxText::FromUnits(u"A\u20ac"));
  EXPECT_TRUE(d.Rows[0].Translations.empty());
  ASSERT_TRUE(d.Info);
  EXPECT_EQ(d.Info->Description, TQdxText::FromUnits(u"d"));
  ASSERT_EQ(d.Info->Items.size(), 1u);
  EXPECT_EQ(d.Info->Items[0], TQdxText::FromUnits(u"x\U0001F600"));
}

TEST(ReadEmpty, HeaderOnlyDictionary) {
  ScratchDir dir;
  std::string bytes = WriteQdx(dir / "e.qdx", {0, 0, 2, 3}, nullptr);
  TQdxDictionary d = TQdxDictionary::FromBytes(bytes);
  EXPECT_EQ(d.FileSize, 42u);
  EXPECT_EQ(d.Header.ContextMode, 2);
  EXPECT_TRUE(d.Languages.empty());
  EXPECT_TRUE(d.Rows.empty());
  EXPECT_FALSE(d.Info);
}

TEST(ReadFile, ReadsFromAPathAndReportsFilesItCannotRead) {
  ScratchDir dir;
  SmallDictionary(dir / "s.qdx");
  EXPECT_EQ(TQdxDictionary::FromFile(dir / "s.qdx").Rows.size(), 2u);
  for (const fs::path path : {dir / "missing.qdx", dir.path()}) {
    try {
      TQdxDictionary::FromFile(path.string());
      ADD_FAILURE() << path;
    } catch (const TQdxFormatError&) {
      ADD_FAILURE() << "not a format error: " << path;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("Could not read '" + path.string() + "'"), std::string::npos);
    }
  }
}

// --- Damaged files ---

TEST(ReadDamaged, SmallDictionaryHasTheLayoutTheDamageTableAssumes) {
  ScratchDir dir;
  TQdxDictionary d = TQdxDictionary::FromBytes(SmallDictionary(dir / "s.qdx"));
  using L = TSmallLayout;
  EXPECT_EQ(d.FileSize, L::kSize);
  EXPECT_EQ(d.Languages[0].Offset, L::kNative);
  EXPECT_EQ(d.Languages[1].Offset, L::kGerman);
  EXPECT_EQ(d.Rows[0].Offset, L::kRow0);
  EXPECT_EQ(d.Rows[1].Offset, L::kRow1);
  EXPECT_EQ(d.Info->Offset, L::kInfo);
  EXPECT_EQ(d.Header.InfoLength, 23);
}

TEST(ReadDamaged, EachInconsistencyAtItsByte) {
  ScratchDir dir;
  const std::string good = SmallDictionary(dir / "s.qdx");
  for (const TDamage& damage : DamagedDictionaries()) {
    SCOPED_TRACE(damage.Name);
    std::string bytes = good;
    damage.Damage(bytes);
    try {
      TQdxDictionary::FromBytes(bytes);
      ADD_FAILURE() << "read without complaint";
    } catch (const TQdxFormatError& error) {
      EXPECT_NE(std::string(error.what()).find(damage.Reason), std::string::npos) << error.what();
      if (damage.Offset) {
        EXPECT_EQ(error.Offset(), *damage.Offset) << error.what();
      }
      EXPECT_LE(error.Offset(), bytes.size());
    }
  }
}

// Cut at the start of each record and inside the last one. The header's
// offsets show most cuts; without an info block, a cut in the rows is found
// in the row itself.
TEST(ReadDamaged, TruncatedAtRecordBoundaries) {
  ScratchDir dir;
  using L = TSmallLayout;
  const struct {
    bool WithInfo;
    size_t Size;
    std::string Message;
  } cases[] = {
      {true, 0, "at byte 0 (header): the file ends after 0 bytes, inside the 42-byte header"},
      {true, 41, "at byte 41 (header): the file ends after 41 bytes, inside the 42-byte header"},
      {true, L::kNative, "at byte 14 (header, LanguageOffset): LanguageOffset 42 lies past the end of the file (42 bytes)"},
      {true, L::kGerman, "at byte 20 (header, RowOffset): RowOffset 120 lies past the end of the file (80 bytes)"},
      {true, L::kRow0, "at byte 20 (header, RowOffset): RowOffset 120 lies past the end of the file (120 bytes)"},
      {true, L::kRow1, "at byte 32 (header, InfoOffset): InfoOffset 179 lies past the end of the file (150 bytes)"},
      {true, L::kInfo, "at byte 32 (header, InfoOffset): InfoOffset 179 lies past the end of the file (179 bytes)"},
      {true, L::kSize - 1, "at byte 30 (header, InfoLength): the info block of 23 bytes at byte 179 runs past the end of "
                           "the file (201 bytes)"},
      {false, L::kRow1, "at byte 150 (row 1, native text): the Word runs past the end of the file"},
      {false, L::kRow1 - 1, "at byte 143 (row 0, translation 1): the text length 5 runs past the end of the file"},
      {false, L::kInfo - 1, "at byte 175 (row 1, translation 1): the text length 2 runs past the end of the file"},
  };
  const std::string files[] = {SmallDictionary(dir / "n.qdx", false), SmallDictionary(dir / "s.qdx", true)};
  ASSERT_EQ(files[0].size(), L::kInfo);
  for (const auto& c : cases) {
    try {
      TQdxDictionary::FromBytes(std::string_view(files[c.WithInfo]).substr(0, c.Size));
      ADD_FAILURE() << "cut at " << c.Size << " read without complaint";
    } catch (const TQdxFormatError& error) {
      EXPECT_EQ(error.what(), c.Message);
    }
  }
}

// Whatever the bytes, the reader either reads the file or raises a
// TQdxFormatError that points into it: cut at every byte, and every byte
// replaced by a few values, in several layouts.
TEST(ReadDamaged, EveryCutAndEveryByteChangeIsReportedOrRead) {
  ScratchDir dir;
  std::vector<std::string> files = {SmallDictionary(dir / "s.qdx"), HandAssembledVersion2()};
  for (auto [encoding, little, version] : {std::tuple{0, 0, 3}, {2, 1, 3}, {0, 1, 1}, {1, 0, 2}})
    files.push_back(WriteQdx(dir / "t.qdx", {uint8_t(little), uint8_t(encoding), 1, version},
                             [&](TKvWriteableQDXFile& f) { WriteSample(f, encoding); }));
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE("file " + std::to_string(i));
    const std::string& good = files[i];
    ASSERT_NO_THROW(TQdxDictionary::FromBytes(good));
    for (size_t n = 0; n < good.size(); ++n) {
      try {
        TQdxDictionary::FromBytes(std::string_view(good).substr(0, n));
        ADD_FAILURE() << "cut at " << n << " read without complaint";
      } catch (const TQdxFormatError& error) {
        EXPECT_LE(error.Offset(), n);
      }
    }
    for (size_t at = 0; at < good.size(); ++at) {
      for (int value : {0x00, 0xFF, 0x80, static_cast<uint8_t>(good[at]) ^ 0x01}) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(value);
        try {
          TQdxDictionary::FromBytes(bytes);
        } catch (const TQdxFormatError& error) {
          EXPECT_LE(error.Offset(), bytes.size()) << error.what();
        }
      }
    }
  }
}

}  // namespace
