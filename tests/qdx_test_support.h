// Helpers for the dictionary tests: dictionaries written with the real
// writer, language records, and byte edits of a file.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "locale/language.h"
#include "qdx/coding.h"
#include "qdx/reader.h"
#include "qdx/writer.h"
#include "test_util.h"

namespace lpj {

// Readable test failures: u"..." for UTF-16 units, "..." for bytes.
inline void PrintTo(const TQdxText& text, std::ostream* os) {
  *os << (text.Wide ? "u\"" : "\"");
  // gtest finds PrintTo by argument-dependent lookup, which is why it sits in the namespace of
  // TQdxText and not in lpj::test. Both branches below feed this lambda: units up to 0xFFFF from
  // wide text, single bytes otherwise.
  auto put = [&](unsigned c) {
    char buffer[12];
    // Quotes and backslashes are escaped too, so a quote inside the text can't be taken for its
    // end: it prints as \x22.
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      *os << static_cast<char>(c);
      return;
    }
    std::snprintf(buffer, sizeof buffer, c > 0xFF ? "\\u%04X" : "\\x%02X", c);
    *os << buffer;
  };
  if (text.Wide)
    for (char16_t u : text.Units) put(u);
  else
    for (unsigned char b : text.Bytes) put(b);
  *os << '"';
}

}  // namespace lpj

namespace lpj::test {

namespace fs = std::filesystem;

// An aggregate that the tests fill by position, so the order of the fields matters: {1, 2, 0, 3}
// is little-endian, UTF-8, no contexts, version 3.
struct TQdxOptions {
  uint8_t LittleEndian = 1;
  // 0 is UTF-16, 1 a code page, 2 UTF-8.
  uint8_t Encoding = 1;
  // 0 stores no contexts, 1 both, 2 the second only, 3 the first only.
  uint8_t ContextMode = 0;
  int Version = 3;
};

// Opens a writer on `target`, lets `write` add the records, posts, and
// returns the bytes of the posted file.
inline std::string WriteQdx(const fs::path& target, const TQdxOptions& o,
                            const std::function<void(TKvWriteableQDXFile&)>& write) {
  TKvWriteableQDXFile file;
  file.Open(target.string(), o.LittleEndian, o.Encoding, o.ContextMode, o.Version);
  // An empty function, as made from nullptr, is skipped, because calling it would throw
  // std::bad_function_call. The result is then a bare header.
  if (write) write(file);
  // The target gets its new content only here, so reading it back has to come after the post.
  file.Post();
  return ReadWholeFile(target.string());
}

// The native entry as the engine writes it first.
inline TKvLanguage NativeLanguage() {
  TKvLanguage language;
  language.Update();
  return language;
}

// A project language; `nativeName` is in `codePage`.
inline TKvLanguage MakeLanguage(int primary, int sub, int codePage, uint8_t charset, const std::string& code,
                                const std::string& country, const std::string& englishName,
                                const std::string& nativeName) {
  TKvLanguage language;
  language.PrimaryLanguage = primary;
  language.SubLanguage = sub;
  language.CodePage = codePage;
  language.Charset = charset;
  language.LanguageCode = code;
  language.CountryCode = country;
  language.EnglishName = englishName;
  language.NativeName = nativeName;
  // The sub-language is stored a second time as decimal text: sub 1 gives the list {"1"}.
  language.SubLanguages = {std::to_string(sub)};
  return language;
}

// The first text is the native one and the translations follow in the order of the language
// records: Hello, Hallo for native, German.
inline TKvStringList AnsiRow(const std::vector<std::string>& texts) {
  TKvStringList list;
  for (const auto& text : texts) list.Add(text);
  return list;
}

inline TKvWideStringList WideRow(const std::vector<std::u16string>& texts) {
  TKvWideStringList list;
  for (const auto& text : texts) list.Add(text);
  return list;
}

// Byte edits of a file's content.
inline void PutWordAt(std::string& bytes, size_t at, uint16_t value, bool little) {
  // Overwrites in place and never grows the string. The index isn't checked, so at + 1 must lie
  // inside the content, and at + 3 for a Long.
  qdx::EncodeWord(reinterpret_cast<uint8_t*>(&bytes[at]), value, little);
}
inline void PutLongAt(std::string& bytes, size_t at, uint32_t value, bool little) {
  qdx::EncodeLong(reinterpret_cast<uint8_t*>(&bytes[at]), value, little);
}
inline uint16_t WordAt(const std::string& bytes, size_t at, bool little) {
  return qdx::DecodeWord(reinterpret_cast<const uint8_t*>(&bytes[at]), little);
}

// Returns void because the ASSERT macros leave the function with a plain return. A failed
// assertion ends only this helper; the calling test goes on.
inline void WriteFileBytes(const fs::path& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
}

// A small, complete dictionary: version 3, little-endian, code page, both
// contexts; the native record, German, two rows, an info block with one item
// (unless left out).
inline std::string SmallDictionary(const fs::path& target, bool withInfo = true) {
  // Fixes the time stamp at 2023-11-14 22:13:20 UTC, so the bytes are the same on every run.
  // ItemCountTooLarge in DamagedDictionaries relies on that day and month.
  ScopedEnv epoch("SOURCE_DATE_EPOCH", "1700000000");
  return WriteQdx(target, {1, 1, 1, 3}, [withInfo](TKvWriteableQDXFile& f) {
    f.WriteLanguage(NativeLanguage());
    f.WriteLanguage(MakeLanguage(7, 1, 1252, 0, "de", "DE", "German", "Deutsch"));
    f.WriteAnsiStrings(AnsiRow({"Hello", "Hallo"}), "Form1", "Caption");
    f.WriteAnsiStrings(AnsiRow({"Yes", "Ja"}), "Form1", "Yes.Caption");
    // The writer gets the address of this list, so it is declared outside the if and lives through
    // the WriteInfo call.
    TKvStringList items = AnsiRow({"item"});
    if (withInfo) f.WriteInfo("Demo", "", &items);
  });
}

// A damaged version of SmallDictionary and where the reader must find it.
struct TDamage {
  // Identifies the case. Each function below edits the bytes in place and may also change their
  // number, as TrailingByte does.
  std::string Name;
  std::function<void(std::string&)> Damage;
  std::optional<uint64_t> Offset;  // expected TQdxFormatError::Offset(), when foreseeable
  std::string Reason;   // a part of the expected what()
};

// The offsets in SmallDictionary's layout (asserted by the reader tests).
struct TSmallLayout {
  // Each offset is the previous one plus the size of that record: 42 + 38 = 80, + 40 = 120, + 30 =
  // 150, + 29 = 179, + 23 = 202. Row 0 takes 7 + 7 + 9 + 7 = 30 bytes, a length Word before each
  // of its four texts. A changed text in SmallDictionary moves all that follows.
  static constexpr size_t kNative = 42, kGerman = 80, kRow0 = 120, kRow1 = 150, kInfo = 179, kSize = 202;
};

// Offsets and numbers in the reasons come from SmallDictionary with its info block. With an item
// count of 2, for example, the reader takes the stamp's day 14 and month 11 for a text length: 14
// + 11 * 256 = 2830. A count of 3 languages makes it read row 0 as a language record, and where
// that fails isn't foreseen, hence nullopt.
inline std::vector<TDamage> DamagedDictionaries() {
  using L = TSmallLayout;
  // These three build the edits. The inner lambdas capture by value because they run long after
  // the builder's parameters are gone. Words and Longs are written little-endian, as in
  // SmallDictionary.
  auto set = [](size_t at, uint8_t value) { return [=](std::string& b) { b[at] = static_cast<char>(value); }; };
  auto word = [](size_t at, uint16_t value) { return [=](std::string& b) { PutWordAt(b, at, value, true); }; };
  auto longAt = [](size_t at, uint32_t value) { return [=](std::string& b) { PutLongAt(b, at, value, true); }; };
  return {
      {"BadMagic", set(2, 'Y'), 2, "does not start with \"QDX\""},
      {"VersionZero", set(3, 0), 3, "version 0 is not 1, 2 or 3"},
      {"VersionFour", set(3, 4), 3, "version 4 is not 1, 2 or 3"},
      {"ByteOrderTwo", set(4, 2), 4, "byte order 2"},
      {"ContextModeFour", set(6, 4), 6, "context mode 4 is not 0 to 3"},
      {"ContextsInVersionTwo", set(3, 2), 6, "context mode 1 in a version-2 file"},
      {"ReservedByte", set(9, 1), 9, "reserved byte is 0x01"},
      {"ReservedCount", word(24, 1), 24, "ReservedCount is 1"},
      {"LanguageOffsetInHeader", longAt(14, 10), 14, "LanguageOffset 10 lies inside the header"},
      {"LanguageOffsetPastEnd", longAt(14, 5000), 14, "LanguageOffset 5000 lies past the end of the file (202 bytes)"},
      {"RowOffsetPastEnd", longAt(20, L::kSize), 20, "RowOffset 202 lies past the end"},
      {"RowsWithoutLanguages", [](std::string& b) { PutWordAt(b, 12, 0, true); PutLongAt(b, 14, 0, true); }, 18,
       "2 rows but no language records"},
      {"OffsetWithoutRecords", word(18, 0), 20, "RowOffset 120 with no rows"},
      {"InfoOffsetPastEnd", longAt(32, 9999), 32, "InfoOffset 9999 lies past the end"},
      {"InfoLengthPastEnd", word(30, 24), 30, "the info block of 24 bytes at byte 179 runs past the end"},
      {"InfoLengthWithoutInfo", longAt(32, 0), 30, "InfoLength 23 without an info block"},
      {"InfoLengthShort", word(30, 22), 30, "InfoLength 22 differs from the 23 bytes the info block takes"},
      {"LanguageCountTooLarge", word(12, 3), std::nullopt, "(language record 2, "},
      {"LanguageCountHuge", word(12, 0xFFFF), std::nullopt, "(language record 2, "},
      {"RowCountTooLarge", word(18, 3), std::nullopt, "(row 2, "},
      {"RowCountHuge", word(18, 0xFFFF), std::nullopt, "(row 2, "},
      {"LengthWordShort", word(L::kGerman, 39), L::kGerman,
       "(language record 1, Length): the Length Word says 39 bytes, the record's fields take 40"},
      {"LengthWordLong", word(L::kGerman, 41), L::kGerman, "the Length Word says 41 bytes, the record's fields take 40"},
      {"LengthWordBelowTwo", word(L::kNative, 1), L::kNative, "the record length 1 is below 2"},
      {"LengthWordPastEnd", word(L::kGerman, 200), L::kGerman, "the record length 200 runs past the end of the file"},
      {"TextPastEnd", word(L::kRow1, 300), L::kRow1,
       "at byte 150 (row 1, native text): the text length 300 runs past the end of the file"},
      {"ItemCountTooLarge", word(L::kInfo + 8, 2), L::kInfo + 16,
       "(info block, item 1): the text length 2830 runs past the end of the file"},
      {"MonthThirteen", set(L::kInfo + 17, 13), L::kInfo + 17, "(info block, month): the month 13 is not 1 to 12"},
      {"HourTwentyFour", set(L::kInfo + 20, 24), L::kInfo + 20, "the hour 24 is not 0 to 23"},
      {"TrailingByte", [](std::string& b) { b += '\0'; }, L::kSize,
       "the file goes on for 1 byte after its last record"},
      {"GapBeforeInfo",
       [](std::string& b) {
         // The new byte pushes the info block from 179 to 180. InfoOffset has to follow, or the
         // block would be read from the wrong place instead of the gap being noticed.
         b.insert(L::kInfo, 1, '\0');
         PutLongAt(b, 32, L::kInfo + 1, true);
       },
       L::kInfo, "bytes 179 to 179 belong to no record"},
  };
}

}  // namespace lpj::test
