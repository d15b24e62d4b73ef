// The dictionary writer: header and value bytes against the layout, the
// native record, the format's limits, and how a dictionary is put in place.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>

#include "qdx_test_support.h"

using namespace lpj;
using namespace lpj::test;

namespace {

// Takes ints so that values above 127, such as 0xE7, need no cast in a braced list. Appending one
// by one keeps zero bytes, where a string literal would end at the first.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// The bytes that follow the 42-byte header.
std::string Body(const std::string& file) { return file.substr(qdx::kHeaderSize); }

// Used on both sides of a comparison so that a failure shows readable bytes. A space follows the
// last byte too, so literals compared with it must end in one.
std::string Hex(const std::string& bytes) {
  std::string out;
  char buffer[4];
  // Unsigned, because a negative char would be widened with its sign: 0xE9 would become FFFFFFE9
  // and not fit the buffer.
  for (unsigned char b : bytes) {
    std::snprintf(buffer, sizeof buffer, "%02X ", b);
    out += buffer;
  }
  return out;
}

// --- Header ---

TEST(WriterHeader, OpenThenPostGivesTheBareHeader) {
  struct Case {
    uint8_t Little, Encoding, ContextMode;
  };
  // The last case stores the encoding 5 as given: the writer doesn't limit this byte, unlike the
  // version and the context mode in the next test.
  for (Case c : {Case{1, 1, 0}, Case{0, 0, 1}, Case{1, 2, 3}, Case{0, 5, 2}}) {
    ScratchDir dir;
    std::string file = WriteQdx(dir / "e.qdx", {c.Little, c.Encoding, c.ContextMode, 3}, nullptr);
    // 3 letters, 4 option bytes and 35 zeros make the 42 bytes of the header. All counts and
    // offsets stay 0 without records.
    std::string expected = "QDX" + Bytes({3, c.Little, c.Encoding, c.ContextMode}) + std::string(35, '\0');
    EXPECT_EQ(Hex(file), Hex(expected));
  }
}

TEST(WriterHeader, VersionAndContextModeAreClamped) {
  struct Case {
    int Version;
    uint8_t ContextMode;
    int StoredVersion, StoredContextMode;
  };
  // Version 7 is stored as 3. Below version 3 the context mode is stored as 0 whatever was asked
  // for; in version 3 it stays.
  for (Case c : {Case{7, 1, 3, 1}, Case{2, 1, 2, 0}, Case{1, 3, 1, 0}, Case{3, 2, 3, 2}}) {
    ScratchDir dir;
    std::string file = WriteQdx(dir / "v.qdx", {1, 1, c.ContextMode, c.Version}, nullptr);
    // The magic takes bytes 0 to 2, so the version is byte 3 and the context mode byte 6.
    EXPECT_EQ(file[3], c.StoredVersion) << c.Version;
    EXPECT_EQ(file[6], c.StoredContextMode) << c.Version;
  }
}

// Counts and offsets follow the byte order; the single bytes do not.
TEST(WriterHeader, CountsAndOffsetsFollowTheByteOrder) {
  ScratchDir dir;
  auto write = [&](uint8_t little) {
    return WriteQdx(dir / "b.qdx", {little, 1, 0, 3}, [](TKvWriteableQDXFile& f) {
      // Three native records of 38 bytes put the row at 42 + 114 = 156. Its three one-letter texts
      // take 9 bytes, so the info block starts at 165. That block has 13 bytes: two empty texts
      // (4), the item count (2) and the stamp (7).
      for (int i = 0; i < 3; ++i) f.WriteLanguage(NativeLanguage());
      f.WriteAnsiStrings(AnsiRow({"a", "b", "c"}), "", "");
      f.WriteInfo("", "", nullptr);
    });
  };
  // Each call replaces the same target. The two files are written at different moments and may
  // differ in their time stamps, so only the header, the size and one Word are compared.
  std::string big = write(0), little = write(1);
  EXPECT_EQ(big.substr(0, 12), "QDX" + Bytes({3, 0, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(little.substr(0, 12), "QDX" + Bytes({3, 1, 1, 0, 0, 0, 0, 0, 0}));
  // LanguageCount 3 at 42, RowCount 1 at 156, ReservedCount/Offset 0,
  // InfoLength 13 at 165.
  EXPECT_EQ(Hex(big.substr(12, 30)), Hex(Bytes({0, 3, 0, 0, 0, 42, 0, 1, 0, 0, 0, 156, 0, 0, 0, 0, 0, 0,
                                                0, 13, 0, 0, 0, 165, 0, 0, 0, 0, 0, 0})));
  EXPECT_EQ(Hex(little.substr(12, 30)), Hex(Bytes({3, 0, 42, 0, 0, 0, 1, 0, 156, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                   13, 0, 165, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
  // The records themselves differ only in their Words.
  EXPECT_EQ(big.size(), little.size());
  // The first record's length, 38 or 0x26, with the high byte first.
  EXPECT_EQ(Hex(big.substr(42, 2)), "00 26 ");
}

// --- Values ---

// Each case writes one value into a fresh file and names the bytes it takes.
struct TValueCase {
  // Streamed when a comparison fails, since all cases share one EXPECT.
  const char* Name;
  TQdxOptions Options;
  std::function<void(TKvWriteableQDXFile&)> Write;
  // Without the header, which the test cuts off with Body.
  std::string Expected;
};

// A text's length Word counts units in UTF-16 (AB gives 2) but bytes in the other encodings. In
// UTF-8 each half of a surrogate pair is encoded alone: U+1F600 is D83D DE00, which gives ED A0 BD
// and ED B8 80, length 6. Fixed texts have no length Word; they are cut or filled with zeros to
// their size, and in a UTF-8 file they take two bytes per character, as in UTF-16.
TEST(WriterValues, BytesFollowTheLayout) {
  const TValueCase cases[] = {
      {"empty AnsiText, code page", {1, 1, 0, 3}, [](auto& f) { f.WriteAnsiText(""); }, Bytes({0, 0})},
      {"empty wide Text, UTF-16", {0, 0, 0, 3}, [](auto& f) { f.WriteWideText(u""); }, Bytes({0, 0})},
      {"empty wide Text, UTF-8", {1, 2, 0, 3}, [](auto& f) { f.WriteWideText(u""); }, Bytes({0, 0})},
      {"empty Text, UTF-16", {1, 0, 0, 3}, [](auto& f) { f.WriteText("", 0); }, Bytes({0, 0})},
      {"UTF-16 AB, big-endian", {0, 0, 0, 3}, [](auto& f) { f.WriteWideText(u"AB"); },
       Bytes({0x00, 0x02, 0x00, 0x41, 0x00, 0x42})},
      {"UTF-16 AB, little-endian", {1, 0, 0, 3}, [](auto& f) { f.WriteWideText(u"AB"); },
       Bytes({0x02, 0x00, 0x41, 0x00, 0x42, 0x00})},
      {"non-BMP character in UTF-8: two 3-byte halves", {1, 2, 0, 3},
       [](auto& f) { f.WriteWideText(u"\U0001F600"); }, Bytes({6, 0, 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80})},
      {"Text from code page 1251 in UTF-8", {1, 2, 0, 3}, [](auto& f) { f.WriteText("\xd0\xf3", 1251); },
       Bytes({4, 0, 0xD0, 0xA0, 0xD1, 0x83})},
      {"Text in a code-page file: bytes unchanged", {0, 1, 0, 3}, [](auto& f) { f.WriteText("\xd0\xf3", 1251); },
       Bytes({0, 2, 0xD0, 0xF3})},
      {"AnsiText in a UTF-16 file stays bytes", {1, 0, 0, 3}, [](auto& f) { f.WriteAnsiText("ab"); },
       Bytes({2, 0, 'a', 'b'})},
      {"Fixed2 empty, code page", {1, 1, 0, 3}, [](auto& f) { f.WriteFixedText("", 2, 0); }, Bytes({0, 0})},
      {"Fixed2 one character, code page", {1, 1, 0, 3}, [](auto& f) { f.WriteFixedText("e", 2, 0); },
       Bytes({'e', 0})},
      {"Fixed2 cut to two, code page", {1, 1, 0, 3}, [](auto& f) { f.WriteFixedText("en_US", 2, 0); },
       Bytes({'e', 'n'})},
      {"Fixed2 empty, UTF-8", {1, 2, 0, 3}, [](auto& f) { f.WriteFixedText("", 2, 0); }, Bytes({0, 0, 0, 0})},
      {"Fixed2 one character, UTF-8", {1, 2, 0, 3}, [](auto& f) { f.WriteFixedText("e", 2, 0); },
       Bytes({'e', 0, 0, 0})},
      {"Fixed2 from the ANSI code page, UTF-8", {1, 2, 0, 3}, [](auto& f) { f.WriteFixedText("\xe9t\xe9", 2, 0); },
       Bytes({0xE9, 0, 't', 0})},
      {"Fixed2 big-endian UTF-16", {0, 0, 0, 3}, [](auto& f) { f.WriteFixedText("de", 2, 0); },
       Bytes({0, 'd', 0, 'e'})},
      {"section of 10 content bytes", {1, 1, 0, 3},
       [](auto& f) {
         // The section's length Word counts itself: 2 + 10 content bytes = 12.
         f.BeginSection();
         for (int i = 0; i < 10; ++i) f.WriteByte(static_cast<uint8_t>(i));
         f.EndSection();
       },
       Bytes({12, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
      {"no section Word before version 3", {1, 1, 0, 2},
       [](auto& f) {
         // In version 2 the section calls add nothing, so only the Word 0x0102 remains, low byte
         // first.
         f.BeginSection();
         f.WriteWord(0x0102);
         f.EndSection();
       },
       Bytes({2, 1})},
      {"row with both contexts: string 0, contexts, the rest", {1, 1, 1, 3},
       [](auto& f) { f.WriteAnsiStrings(AnsiRow({"a", "b", "c"}), "x", "y"); },
       Bytes({1, 0, 'a', 1, 0, 'x', 1, 0, 'y', 1, 0, 'b', 1, 0, 'c'})},
      {"row with the second context only", {1, 1, 2, 3},
       [](auto& f) { f.WriteAnsiStrings(AnsiRow({"a", "b"}), "x", "y"); },
       Bytes({1, 0, 'a', 1, 0, 'y', 1, 0, 'b'})},
      {"row without contexts ignores the ones passed", {1, 1, 0, 3},
       [](auto& f) { f.WriteAnsiStrings(AnsiRow({"a", "b"}), "x", "y"); }, Bytes({1, 0, 'a', 1, 0, 'b'})},
      {"UTF-16 row: contexts widened from UTF-8", {1, 0, 3, 3},
       [](auto& f) { f.WriteWideStrings(WideRow({u"a"}), "\xc3\xa9", "y"); },
       Bytes({1, 0, 'a', 0, 1, 0, 0xE9, 0})},
  };
  // The write functions run here, each on its own writer and directory, so no case sees bytes of
  // another.
  for (const TValueCase& c : cases) {
    ScratchDir dir;
    EXPECT_EQ(Hex(Body(WriteQdx(dir / "v.qdx", c.Options, c.Write))), Hex(c.Expected)) << c.Name;
  }
}

// --- Records ---

TEST(WriterRecords, NativeRecordBytes) {
  // Both names of the native entry are "Native", so one string serves twice in each expected
  // record: 19 + 8 + 8 + 3 = 38 bytes.
  std::string name = Bytes({6, 0}) + "Native";
  // The length stays 6, as it counts units, but the text takes 12 bytes. With 4 more bytes ahead
  // of the names the record grows from 38 to 54.
  std::string wideName = Bytes({6, 0, 'N', 0, 'a', 0, 't', 0, 'i', 0, 'v', 0, 'e', 0});
  const struct {
    uint8_t Encoding;
    std::string Expected;
  } cases[] = {
      {1, Bytes({38, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}) + name + name + Bytes({0, 0, 0})},
      {0, Bytes({54, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}) + wideName + wideName +
              Bytes({0, 0, 0})},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    std::string file =
        WriteQdx(dir / "n.qdx", {1, c.Encoding, 0, 3}, [](auto& f) { f.WriteLanguage(NativeLanguage()); });
    // The cast makes the encoding print as a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(Hex(Body(file)), Hex(c.Expected)) << "encoding " << int(c.Encoding);
  }
}

TEST(WriterRecords, InfoBlockLayoutAndLength) {
  ScratchDir dir;
  ScopedEnv epoch("SOURCE_DATE_EPOCH", "1700000000");  // 2023-11-14 22:13:20 UTC
  std::string file = WriteQdx(dir / "i.qdx", {1, 1, 0, 3}, [](auto& f) { f.WriteInfo("D", "", nullptr); });
  // Description, an empty text, the item count 0, then the stamp as day, month, year Word, hour,
  // minute and second. 0x07E7 is 2023. Together 3 + 2 + 2 + 7 = 14 bytes.
  EXPECT_EQ(Hex(Body(file)), Hex(Bytes({1, 0, 'D', 0, 0, 0, 0, 14, 11, 0xE7, 0x07, 22, 13, 20})));
  // With no languages or rows the block follows the header directly, at 42.
  EXPECT_EQ(Hex(file.substr(30, 6)), Hex(Bytes({14, 0, 42, 0, 0, 0})));  // InfoLength, InfoOffset

  // Items, and version 2 without the time stamp.
  file = WriteQdx(dir / "i.qdx", {0, 1, 0, 2}, [](auto& f) {
    // The empty item still takes its length Word, so the block has 2 + 3 + 2 + 3 + 2 = 12 bytes,
    // here with the high byte first.
    TKvStringList items = AnsiRow({"x", ""});
    f.WriteInfo("", "S", &items);
  });
  EXPECT_EQ(Hex(Body(file)), Hex(Bytes({0, 0, 0, 1, 'S', 0, 2, 0, 1, 'x', 0, 0})));
  EXPECT_EQ(Hex(file.substr(30, 2)), Hex(Bytes({0, 12})));
}

TEST(WriterRecords, TimeStampIsNowInUtcWithoutSourceDateEpoch) {
  ScratchDir dir;
  // The writer prefers SOURCE_DATE_EPOCH to the clock, so a value set in the caller's environment
  // would break the comparison below.
  ScopedEnv noEpoch("SOURCE_DATE_EPOCH", std::nullopt);
  auto before = std::chrono::system_clock::now();
  std::string file = WriteQdx(dir / "t.qdx", {1, 1, 0, 3}, [](auto& f) { f.WriteInfo("", "", nullptr); });
  auto after = std::chrono::system_clock::now();
  // Dereferenced without a check: a version-3 file with an info block carries a stamp.
  TQdxTimeStamp t = *TQdxDictionary::FromBytes(file).Info->TimeStamp;
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, while the file stores 2023 and 1 to 12.
  tm.tm_year = t.Year - 1900;
  tm.tm_mon = t.Month - 1;
  tm.tm_mday = t.Day;
  tm.tm_hour = t.Hour;
  tm.tm_min = t.Minute;
  tm.tm_sec = t.Second;
  // timegm reads the fields as UTC. mktime would take them as local time and shift the result by
  // the zone's offset.
  auto stamp = std::chrono::system_clock::from_time_t(timegm(&tm));
  EXPECT_LE(stamp, after);
  // The stamp holds whole seconds and may lie up to a second before the first reading: a start at
  // 20.7 s can be stamped 20.
  EXPECT_GT(stamp, before - std::chrono::seconds(1));
}

// --- Limits: never cut silently ---

TEST(WriterLimits, OverlongValuesRaiseAndPostNothing) {
  // Lengths and counts are stored in Words, so 65535 is the largest. 21846 euro signs of 3 bytes
  // each make 65538; one fewer would make exactly 65535. In the two 70000-byte cases each text
  // fits its own Word, but the sum doesn't fit the length of the record or block.
  const struct {
    const char* Name;
    uint8_t Encoding;
    std::function<void(TKvWriteableQDXFile&)> Write;
  } cases[] = {
      {"65536 bytes", 1, [](auto& f) { f.WriteAnsiText(std::string(65536, 'a')); }},
      {"65536 UTF-16 units", 0, [](auto& f) { f.WriteWideText(std::u16string(65536, u'a')); }},
      {"65538 UTF-8 bytes", 2, [](auto& f) { f.WriteWideText(std::u16string(21846, u'\u20ac')); }},
      {"a language record of 70000 bytes", 1,
       [](auto& f) {
         TKvLanguage l = NativeLanguage();
         l.EnglishName = std::string(40000, 'e');
         l.NativeName = std::string(30000, 'n');
         f.WriteLanguage(l);
       }},
      {"an info block of 70000 bytes", 1,
       [](auto& f) {
         TKvStringList items = AnsiRow({std::string(40000, 'i')});
         f.WriteInfo(std::string(30000, 'd'), "", &items);
       }},
      {"65536 rows", 1,
       [](auto& f) {
         TKvStringList row = AnsiRow({"r"});
         // The first 65535 calls must pass; the last one raises, as the row count can't hold it.
         for (int i = 0; i < 65536; ++i) f.WriteAnsiStrings(row, "", "");
       }},
      {"65536 languages", 1,
       [](auto& f) {
         TKvLanguage l = NativeLanguage();
         for (int i = 0; i < 65536; ++i) f.WriteLanguage(l);
       }},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    {
      // The inner block destroys the writer before the checks below, since its temporary file goes
      // only then. Post is never called, so no target may appear.
      TKvWriteableQDXFile f;
      f.Open(dir / "l.qdx", 1, c.Encoding, 0, 3);
      EXPECT_THROW(c.Write(f), TQdxLimitError) << c.Name;
    }
    EXPECT_FALSE(fs::exists(dir / "l.qdx")) << c.Name;
    EXPECT_TRUE(dir.TempFiles().empty()) << c.Name;
  }
}

TEST(WriterLimits, LargestValuesFit) {
  ScratchDir dir;
  std::string file = WriteQdx(dir / "m.qdx", {1, 0, 0, 3}, [](auto& f) {
    f.WriteLanguage(NativeLanguage());
    // 65535 units take 131070 bytes. That fits because the Word counts units, and a row has no
    // length Word of its own.
    TKvWideStringList row = WideRow({std::u16string(65535, u'x')});
    f.WriteWideStrings(row, "", "");
    TKvWideStringList small = WideRow({u"r"});
    // Starts at 1 because the long row is already written: 1 + 65534 = 65535 rows.
    for (int i = 1; i < 65535; ++i) f.WriteWideStrings(small, "", "");
  });
  TQdxDictionary d = TQdxDictionary::FromBytes(file);
  // Stops the test on a mismatch, so that Rows[0] isn't read from an empty list.
  ASSERT_EQ(d.Rows.size(), 65535u);
  EXPECT_EQ(d.Rows[0].Native.Units.size(), 65535u);
}

// --- Putting the file in place ---

mode_t ModeOf(const fs::path& path) {
  // Zeroed, so a failed stat yields mode 0 as well as a test failure. ASSERT can't be used here
  // because the function returns a value.
  struct stat st{};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  // Drops the file type and keeps the permission, set-id and sticky bits.
  return st.st_mode & 07777;
}

std::string Content(const fs::path& path) { return ReadWholeFile(path.string()); }

// Restores the umask at the end of a scope.
struct TUmask {
  // umask sets the new mask and returns the previous one. The mask belongs to the whole process,
  // so leaving it changed would affect later tests.
  explicit TUmask(mode_t mask) : old(::umask(mask)) {}
  ~TUmask() { ::umask(old); }
  mode_t old;
};

TEST(WriterPost, ReplacesAnExistingFileAndKeepsItsMode) {
  ScratchDir dir;
  fs::path target = dir / "d.qdx";
  WriteFileBytes(target, "old content");
  // An unusual mode on purpose: a file created with the common mask 022 would get 0644, so 0604
  // can only come from the replaced file.
  ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
  std::string file = WriteQdx(target, {1, 1, 0, 3}, [](auto& f) { f.WriteLanguage(NativeLanguage()); });
  EXPECT_EQ(file.size(), 42u + 38u);
  EXPECT_EQ(ModeOf(target), 0604u);
  EXPECT_TRUE(dir.TempFiles().empty());
}

TEST(WriterPost, NewFileGetsTheModeOfANormallyCreatedFile) {
  // The expected modes are 0644, 0640 and 0666. Several masks are needed to show that the mode
  // follows the umask and isn't a constant.
  for (mode_t mask : {022, 027, 0}) {
    ScratchDir dir;
    TUmask umask(mask);
    WriteQdx(dir / "d.qdx", {1, 1, 0, 3}, nullptr);
    EXPECT_EQ(ModeOf(dir / "d.qdx"), 0666u & ~mask) << std::oct << mask;
  }
}

// Posting fails: the target is a directory, or its parent is a regular file.
// The error names the post, the dictionary and the system's reason; what was
// there stays; no temporary file is left.
TEST(WriterPost, FailedPostLeavesEverythingAsItWas) {
  ScratchDir dir;
  fs::create_directory(dir / "folder.qdx");
  WriteFileBytes(fs::path(dir / "folder.qdx") / "inside", "keep");
  WriteFileBytes(dir / "plain", "plain");
  // The reasons are the system's texts for EISDIR and ENOTDIR, and the test compares the whole
  // message with them.
  const std::pair<fs::path, const char*> cases[] = {{fs::path(dir / "folder.qdx"), "Is a directory"},
                                                    {fs::path(dir / "plain") / "d.qdx", "Not a directory"}};
  for (const auto& [target, reason] : cases) {
    {
      TKvWriteableQDXFile f;
      f.Open(target.string(), 1, 1, 0, 3);
      f.WriteLanguage(NativeLanguage());
      try {
        f.Post();
        // Reached only if Post returns without raising. Without it such a run would pass
        // unnoticed.
        ADD_FAILURE() << "posted to " << target;
      } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), "Could not post the QDX file '" + target.string() + "': " + reason);
      }
    }
    // Checked after the block has destroyed the writer, whose own temporary file may last until
    // then.
    EXPECT_TRUE(dir.TempFiles().empty()) << target;
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder.qdx"));
  EXPECT_EQ(Content(fs::path(dir / "folder.qdx") / "inside"), "keep");
  EXPECT_EQ(Content(dir / "plain"), "plain");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);  // tmp, folder, plain
}

TEST(WriterPost, DiscardedWriterLeavesNoTemporaryFileAndTheTargetUntouched) {
  ScratchDir dir;
  fs::path target = dir / "d.qdx";
  WriteFileBytes(target, "old");
  {
    TKvWriteableQDXFile f;
    f.Open(target.string(), 1, 1, 0, 3);
    f.WriteLanguage(NativeLanguage());
    // Taken while the writer is open, to show that the records go to one temporary file in the
    // scratch tmp directory and not to the target.
    std::vector<std::string> temps = dir.TempFiles();
    ASSERT_EQ(temps.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix "dic".
    EXPECT_EQ(temps[0].rfind("dic", 0), 0u) << temps[0];
    EXPECT_EQ(fs::path(dir.tmp()) / temps[0], fs::path(f.TempFileName()));
    // Still one temporary file after this: the second Open starts a new one. The block then ends
    // without a post, which must remove that one too.
    f.Open(target.string(), 1, 1, 0, 3);  // opened again: the first temporary file goes
    EXPECT_EQ(dir.TempFiles().size(), 1u);
  }
  EXPECT_TRUE(dir.TempFiles().empty());
  EXPECT_EQ(Content(target), "old");
}

// With $TMPDIR on another file system the data is copied beside the target
// before the rename; nothing is left behind in either place.
TEST(WriterPost, PostsAcrossFileSystems) {
  ScratchDir dir;
  struct stat shm{}, here{};
  // Different device numbers mean different file systems, between which rename can't move a file.
  // Without such a pair the copying path wouldn't be used, so the test is skipped.
  if (::stat("/dev/shm", &shm) != 0 || ::stat(dir.path().c_str(), &here) != 0 || shm.st_dev == here.st_dev)
    GTEST_SKIP() << "no second file system for $TMPDIR";
  std::string pattern = "/dev/shm/qdxtestXXXXXX";
  // mkdtemp replaces the six X in place, so it needs a writable buffer; the string then holds the
  // real path.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  fs::path other = pattern;
  {
    // Limited to this block, so that TMPDIR has its former value again before the directory is
    // removed.
    ScopedEnv tmpdir("TMPDIR", other.string());
    // Fixes the mask so that the expected mode is 0666 less 022 = 0644, wherever the test runs.
    TUmask umask(022);
    std::string file = WriteQdx(dir / "d.qdx", {1, 1, 0, 3}, [](auto& f) { f.WriteLanguage(NativeLanguage()); });
    EXPECT_EQ(TQdxDictionary::FromBytes(file).Languages.size(), 1u);
    EXPECT_EQ(ModeOf(dir / "d.qdx"), 0644u);
  }
  // Has to come before remove_all, which would hide a temporary file left behind.
  EXPECT_TRUE(fs::is_empty(other));
  fs::remove_all(other);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);  // tmp, d.qdx
}

}  // namespace
