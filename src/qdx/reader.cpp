/*
 * Turns the bytes of a dictionary file into a TQdxDictionary and refuses the file at the first
 * inconsistency. FromBytes has the header checked first, because it gives the byte order, the text
 * encoding and the place of each table; one TCursor then walks the language records, the rows and
 * the info block with those settings. Nothing in the file lists where single records start, so
 * each begins where the one before it ended. The offsets and sizes noted on the way let
 * CheckCoverage prove at the end that the tables fill the file exactly.
 */
#include "qdx/reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "qdx/coding.h"
#include "qdx/format.h"

namespace lpj {
namespace {

std::string Hex(unsigned value) {
  // Room for "0x", the eight digits of a 32-bit value and the closing zero. The format pads to two
  // digits, so 5 gives 0x05.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%02X", value);
  return buffer;
}

// A read position in the file's bytes. Every read checks the bounds and raises
// TQdxFormatError naming the record and field being read.
class TCursor {
 public:
  // Keeps only a view, so the bytes must outlive the cursor. Byte order and encoding stay fixed
  // for its lifetime and have to be known before it is made.
  TCursor(std::string_view data, bool little, uint8_t encoding)
      : data_(data), little_(little), encoding_(encoding) {}

  size_t Pos() const { return pos_; }
  size_t Size() const { return data_.size(); }
  // Not checked here: past the end, Left() gives 0 and the next checked read fails. For a table
  // without records FromBytes seeks to offset 0 and then reads nothing.
  void Seek(size_t pos) { pos_ = pos; }
  // The record being read, for the messages ("row 3").
  void SetRecord(std::string record) { record_ = std::move(record); }

  // Joins record and field, as in "row 3, native text"; without a record the comma drops out too.
  // The caller passes `at` because pos_ may already have moved past the faulty value.
  [[noreturn]] void Fail(size_t at, const std::string& field, const std::string& reason) const {
    std::string where = record_;
    if (!field.empty()) where += (where.empty() ? "" : ", ") + field;
    throw TQdxFormatError(at, where, reason);
  }

  uint8_t Byte(const std::string& field) {
    Need(1, field, "the Byte lies past the end of the file");
    return static_cast<uint8_t>(data_[pos_++]);
  }

  uint16_t Word(const std::string& field) {
    Need(2, field, "the Word runs past the end of the file");
    uint16_t value = GetWord(pos_);
    pos_ += 2;
    return value;
  }

  // Reads a length Word, then that many units. In UTF-16 files a unit is two bytes, so length 300
  // needs 600 bytes; elsewhere it needs 300. The size left is compared before anything is copied,
  // and `at` lets a bad length be reported at its Word instead of behind it. Length 0 gives an
  // empty text.
  TQdxText Text(const std::string& field) {
    size_t at = pos_;
    uint16_t n = Word(field);
    if (encoding_ == csUnicode) {
      if (Left() < 2u * n)
        Fail(at, field, "the text length " + std::to_string(n) + " (" + std::to_string(2u * n) +
                            " bytes) runs past the end of the file");
      return TQdxText::FromUnits(Units(n));
    }
    if (Left() < n)
      Fail(at, field, "the text length " + std::to_string(n) + " runs past the end of the file");
    TQdxText text = TQdxText::FromBytes(std::string(data_.substr(pos_, n)));
    pos_ += n;
    return text;
  }

  // Two units without a length Word. Only code-page files store them as two bytes; otherwise they
  // take four bytes, read as UTF-16 units in the file's byte order. In a UTF-8 file this value is
  // therefore Wide although the results of Text are not.
  TQdxText Fixed2(const std::string& field) {
    if (encoding_ == csCodePage) {
      Need(2, field, "the two-byte field runs past the end of the file");
      TQdxText text = TQdxText::FromBytes(std::string(data_.substr(pos_, 2)));
      pos_ += 2;
      return text;
    }
    Need(4, field, "the two-unit field runs past the end of the file");
    return TQdxText::FromUnits(Units(2));
  }

  // Neither checks the bounds nor moves pos_: the caller must know that two bytes exist at `at`,
  // or four for GetLong. Word and Units rely on an earlier size check, ReadHeader on the header
  // being complete.
  uint16_t GetWord(size_t at) const { return qdx::DecodeWord(Bytes(at), little_); }
  uint32_t GetLong(size_t at) const { return qdx::DecodeLong(Bytes(at), little_); }

 private:
  const uint8_t* Bytes(size_t at) const { return reinterpret_cast<const uint8_t*>(data_.data()) + at; }
  // The comparison guards the subtraction, which would wrap to a huge size with pos_ past the end.
  size_t Left() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }

  void Need(size_t size, const std::string& field, const char* reason) const {
    if (Left() < size) Fail(pos_, field, reason);
  }

  // Moves pos_ on by 2 * n bytes. Text and Fixed2 check beforehand that these exist.
  std::u16string Units(size_t n) {
    std::u16string units(n, u'\0');
    for (size_t i = 0; i < n; ++i, pos_ += 2) units[i] = static_cast<char16_t>(GetWord(pos_));
    return units;
  }

  std::string_view data_;
  size_t pos_ = 0;
  bool little_;
  uint8_t encoding_;
  std::string record_;
};

// The order of the checks matters: the size comes before any fixed position is read, and the
// single bytes before the Words, since ByteOrder decides how those are decoded. Once it returns, a
// table with records starts inside the file, and rows imply at least one language.
TQdxHeader ReadHeader(std::string_view data) {
  if (data.size() < qdx::kHeaderSize)
    throw TQdxFormatError(data.size(), "header",
                          "the file ends after " + std::to_string(data.size()) + " bytes, inside the 42-byte header");
  auto byte = [&](size_t at) { return static_cast<uint8_t>(data[at]); };
  auto fail = [](size_t at, const std::string& field, const std::string& reason) {
    throw TQdxFormatError(at, "header, " + field, reason);
  };
  for (size_t i = 0; i < 3; ++i)
    if (byte(i) != qdx::kMagic[i]) fail(i, "magic", "the file does not start with \"QDX\"");

  TQdxHeader h;
  h.Version = byte(qdx::kVersionAt);
  h.ByteOrder = byte(qdx::kByteOrderAt);
  h.Encoding = byte(qdx::kEncodingAt);
  h.ContextMode = byte(qdx::kContextModeAt);
  if (h.Version < 1 || h.Version > 3)
    fail(qdx::kVersionAt, "Version", "version " + std::to_string(h.Version) + " is not 1, 2 or 3");
  if (h.ByteOrder > 1)
    fail(qdx::kByteOrderAt, "ByteOrder",
         "byte order " + std::to_string(h.ByteOrder) + " is neither 1 (little-endian) nor 0 (big-endian)");
  if (h.Version == 3 && h.ContextMode > 3)
    fail(qdx::kContextModeAt, "ContextMode", "context mode " + std::to_string(h.ContextMode) + " is not 0 to 3");
  if (h.Version < 3 && h.ContextMode != 0)
    fail(qdx::kContextModeAt, "ContextMode",
         "context mode " + std::to_string(h.ContextMode) + " in a version-" + std::to_string(h.Version) +
             " file (only version 3 has contexts)");
  for (size_t at : {7, 8, 9, 10, 11, 36, 37, 38, 39, 40, 41})
    if (byte(at) != 0) fail(at, "reserved", "the reserved byte is " + Hex(byte(at)) + ", not zero");

  TCursor c(data, h.LittleEndian(), h.TextEncoding());
  h.LanguageCount = c.GetWord(qdx::kLanguageCountAt);
  h.LanguageOffset = c.GetLong(qdx::kLanguageOffsetAt);
  h.RowCount = c.GetWord(qdx::kRowCountAt);
  h.RowOffset = c.GetLong(qdx::kRowOffsetAt);
  h.ReservedCount = c.GetWord(qdx::kReservedCountAt);
  h.ReservedOffset = c.GetLong(qdx::kReservedOffsetAt);
  h.InfoLength = c.GetWord(qdx::kInfoLengthAt);
  h.InfoOffset = c.GetLong(qdx::kInfoOffsetAt);
  if (h.ReservedCount != 0)
    fail(qdx::kReservedCountAt, "ReservedCount", "ReservedCount is " + std::to_string(h.ReservedCount) + ", not 0");
  if (h.ReservedOffset != 0)
    fail(qdx::kReservedOffsetAt, "ReservedOffset",
         "ReservedOffset is " + std::to_string(h.ReservedOffset) + ", not 0");

  // Each table: no offset without records; else an offset inside the file.
  auto table = [&](const char* name, uint32_t count, size_t offsetAt, uint32_t offset, const char* records) {
    std::string field = std::string(name) + "Offset";
    if (count == 0) {
      if (offset != 0)
        fail(offsetAt, field, field + " " + std::to_string(offset) + " with no " + records);
      return;
    }
    if (offset < qdx::kHeaderSize)
      fail(offsetAt, field, field + " " + std::to_string(offset) + " lies inside the header");
    // An offset equal to the size is refused as well, since a record has to start there. In a file
    // of 100 bytes, offsets 42 to 99 pass.
    if (offset >= data.size())
      fail(offsetAt, field,
           field + " " + std::to_string(offset) + " lies past the end of the file (" +
               std::to_string(data.size()) + " bytes)");
  };
  table("Language", h.LanguageCount, qdx::kLanguageOffsetAt, h.LanguageOffset, "language records");
  table("Row", h.RowCount, qdx::kRowOffsetAt, h.RowOffset, "rows");
  if (h.RowCount > 0 && h.LanguageCount == 0)
    fail(qdx::kRowCountAt, "RowCount",
         std::to_string(h.RowCount) + " rows but no language records (a row holds one text per language)");
  if (h.InfoOffset == 0) {
    if (h.InfoLength != 0)
      fail(qdx::kInfoLengthAt, "InfoLength",
           "InfoLength " + std::to_string(h.InfoLength) + " without an info block (InfoOffset 0)");
  } else {
    // The count of 1 applies the rules for a table that has records, so the last argument is not
    // used and can stay empty.
    table("Info", 1, qdx::kInfoOffsetAt, h.InfoOffset, "");
    // Added in 64 bits, as a 32-bit sum could wrap for a large offset and pass. A block that ends
    // exactly at the end of the file is accepted.
    if (uint64_t{h.InfoOffset} + h.InfoLength > data.size())
      fail(qdx::kInfoLengthAt, "InfoLength",
           "the info block of " + std::to_string(h.InfoLength) + " bytes at byte " + std::to_string(h.InfoOffset) +
               " runs past the end of the file (" + std::to_string(data.size()) + " bytes)");
  }
  return h;
}

// Which fields are present depends on the version alone; absent ones keep their defaults. In
// version 3 the Length Word counts itself, so r.Offset is taken before it, and the distance walked
// from there must equal it in the end.
TQdxLanguageRecord ReadLanguage(TCursor& c, int version) {
  TQdxLanguageRecord r;
  r.Offset = static_cast<uint32_t>(c.Pos());
  if (version >= 3) {
    r.Length = c.Word("Length");
    if (r.Length < 2) c.Fail(r.Offset, "Length", "the record length " + std::to_string(r.Length) + " is below 2");
    if (r.Offset + size_t{r.Length} > c.Size())
      c.Fail(r.Offset, "Length", "the record length " + std::to_string(r.Length) + " runs past the end of the file");
  }
  r.PrimaryLanguage = c.Word("PrimaryLanguage");
  if (version >= 2) r.LanguageCode = c.Fixed2("LanguageCode");
  r.SubLanguage = c.Word("SubLanguage");
  if (version >= 2) r.CountryCode = c.Fixed2("CountryCode");
  r.SubLanguages = c.Text("SubLanguages");
  if (version >= 2) r.ExtraList = c.Text("ExtraList");
  if (version >= 3) r.Charset = c.Word("Charset");
  r.CodePage = c.Word("CodePage");
  r.Flags = c.Byte("Flags");
  r.EnglishName = c.Text("EnglishName");
  r.NativeName = c.Text("NativeName");
  r.ExtraText = c.Text("ExtraText");
  r.ExtraValue = c.Byte("ExtraValue");
  // Set for all versions, because CheckCoverage works out the end of the table from the last
  // record's Offset and Size.
  r.Size = static_cast<uint32_t>(c.Pos() - r.Offset);
  if (version >= 3 && r.Size != r.Length)
    c.Fail(r.Offset, "Length",
           "the Length Word says " + std::to_string(r.Length) + " bytes, the record's fields take " +
               std::to_string(r.Size));
  return r;
}

// A row stores no length of its own, so its end is found only by reading each text in turn. The
// contexts lie between the native text and the translations, in the order in which the writer's
// row methods put them.
TQdxRow ReadRow(TCursor& c, const TQdxHeader& h) {
  TQdxRow row;
  row.Offset = static_cast<uint32_t>(c.Pos());
  row.Native = c.Text("native text");
  if (h.HasFirstContext()) row.Context1 = c.Text("context 1");
  if (h.HasSecondContext()) row.Context2 = c.Text("context 2");
  // Cannot wrap below zero, as ReadHeader refuses rows without a language. With 3 languages a row
  // holds 2 translations, for records 1 and 2; the native text stands for record 0.
  row.Translations.reserve(h.LanguageCount - 1u);
  for (unsigned i = 1; i < h.LanguageCount; ++i)
    row.Translations.push_back(c.Text("translation " + std::to_string(i)));
  row.Size = static_cast<uint32_t>(c.Pos() - row.Offset);
  return row;
}

// Seeks to the block's own offset, wherever the tables read before it ended. InfoLength does not
// limit the reads; it is compared afterwards with the bytes they took.
TQdxInfo ReadInfo(TCursor& c, const TQdxHeader& h) {
  TQdxInfo info;
  info.Offset = h.InfoOffset;
  c.Seek(h.InfoOffset);
  c.SetRecord("info block");
  info.Description = c.Text("Description");
  info.SecondText = c.Text("SecondText");
  uint16_t count = c.Word("ItemCount");
  for (unsigned i = 0; i < count; ++i) info.Items.push_back(c.Text("item " + std::to_string(i)));
  if (h.Version >= 3) {
    TQdxTimeStamp t;
    // A Byte of the time stamp within [low, high].
    auto part = [&](const char* name, int low, int high) {
      // Taken before Byte moves the cursor, so that the error points at the value itself.
      size_t at = c.Pos();
      uint8_t value = c.Byte(name);
      if (value < low || value > high)
        c.Fail(at, name,
               std::string("the ") + name + " " + std::to_string(value) + " is not " + std::to_string(low) +
                   " to " + std::to_string(high));
      return value;
    };
    t.Day = part("day", 1, 31);
    t.Month = part("month", 1, 12);
    t.Year = c.Word("year");
    t.Hour = part("hour", 0, 23);
    t.Minute = part("minute", 0, 59);
    t.Second = part("second", 0, 59);
    info.TimeStamp = t;
  }
  info.Size = static_cast<uint32_t>(c.Pos() - h.InfoOffset);
  // Reported at the header's InfoLength Word, since by now the fields of the block itself have
  // been read without an error.
  if (info.Size != h.InfoLength)
    throw TQdxFormatError(qdx::kInfoLengthAt, "header, InfoLength",
                          "InfoLength " + std::to_string(h.InfoLength) + " differs from the " +
                              std::to_string(info.Size) + " bytes the info block takes");
  return info;
}

// Every byte belongs to the header or to exactly one record: the three tables
// may lie in any order, but they neither overlap nor leave bytes between or
// after them.
void CheckCoverage(const TQdxDictionary& d) {
  // A stretch of the file from begin up to but not including end; 64 bits keep Offset + Size from
  // wrapping.
  struct Span {
    uint64_t begin, end;
    const char* name;
  };
  std::vector<Span> spans{{0, qdx::kHeaderSize, "the header"}};
  // The first and the last record are enough to bound the table: its records were read back to
  // back, so no gap can lie between them.
  if (!d.Languages.empty())
    spans.push_back({d.Languages.front().Offset, d.Languages.back().Offset + uint64_t{d.Languages.back().Size},
                     "the language records"});
  if (!d.Rows.empty())
    spans.push_back({d.Rows.front().Offset, d.Rows.back().Offset + uint64_t{d.Rows.back().Size}, "the rows"});
  if (d.Info) spans.push_back({d.Info->Offset, d.Info->Offset + uint64_t{d.Info->Size}, "the info block"});
  // The header stays in front, as ReadHeader lets no table with records begin before byte 42.
  std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
  // Once sorted, comparing neighbours is enough. If the language records end at byte 100, rows
  // starting at 100 fit, rows at 98 overlap them, and rows at 103 leave bytes 100 to 102 without
  // an owner.
  for (size_t i = 1; i < spans.size(); ++i) {
    const Span& before = spans[i - 1];
    const Span& span = spans[i];
    if (span.begin < before.end)
      throw TQdxFormatError(span.begin, "",
                            std::string(before.name) + ", ending at byte " + std::to_string(before.end) + ", and " +
                                span.name + " overlap");
    if (span.begin > before.end)
      throw TQdxFormatError(before.end, "",
                            "bytes " + std::to_string(before.end) + " to " + std::to_string(span.begin - 1) +
                                " belong to no record");
  }
  // Without overlaps the last span has the greatest end. The reads were bounds-checked, so this
  // end can fall short of the file size but not exceed it.
  if (spans.back().end < d.FileSize)
    throw TQdxFormatError(spans.back().end, "",
                          "the file goes on for " + std::to_string(d.FileSize - spans.back().end) +
                              (d.FileSize - spans.back().end == 1 ? " byte" : " bytes") + " after its last record");
}

// CheckCoverage passes an empty `where`, as a gap or overlap belongs to no single record; the
// parentheses are then left out.
std::string WhereText(uint64_t offset, const std::string& where, const std::string& reason) {
  std::string text = "at byte " + std::to_string(offset);
  if (!where.empty()) text += " (" + where + ")";
  return text + ": " + reason;
}

}  // namespace

TQdxFormatError::TQdxFormatError(uint64_t offset, const std::string& where, const std::string& reason)
    : std::runtime_error(WhereText(offset, where, reason)), offset_(offset), where_(where), reason_(reason) {}

// The record name is set before each record is read, so that an error in it can say which one it
// was. The result holds copies of the texts, so `bytes` is not needed after the return.
TQdxDictionary TQdxDictionary::FromBytes(std::string_view bytes) {
  TQdxDictionary d;
  d.FileSize = bytes.size();
  d.Header = ReadHeader(bytes);
  const TQdxHeader& h = d.Header;
  TCursor c(bytes, h.LittleEndian(), h.TextEncoding());

  c.Seek(h.LanguageOffset);
  for (unsigned i = 0; i < h.LanguageCount; ++i) {
    c.SetRecord("language record " + std::to_string(i));
    d.Languages.push_back(ReadLanguage(c, h.Version));
  }
  c.Seek(h.RowOffset);
  for (unsigned i = 0; i < h.RowCount; ++i) {
    c.SetRecord("row " + std::to_string(i));
    d.Rows.push_back(ReadRow(c, h));
  }
  if (h.InfoOffset != 0) d.Info = ReadInfo(c, h);
  CheckCoverage(d);
  return d;
}

TQdxDictionary TQdxDictionary::FromFile(const std::string& path) { return FromBytes(ReadWholeFile(path)); }

// Reads until end of file and takes no size from fstat, which serves only to turn folders away
// with a clear error.
std::string ReadWholeFile(const std::string& path) {
  // Always throws; the return type only allows `return fail(...)` in a function that returns a
  // string. The error number is an argument so that it is fetched before building the message can
  // change errno.
  auto fail = [&](int error) -> std::string {
    throw std::runtime_error("Could not read '" + path + "': " + std::strerror(error));
  };
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  // Declared as soon as the open has succeeded, so that each later return or throw closes the
  // descriptor.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st{};
  if (::fstat(fd, &st) != 0) return fail(errno);
  if (S_ISDIR(st.st_mode)) return fail(EISDIR);
  std::string data;
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      // A signal came before any byte was read, so the read can simply be repeated.
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  return data;
}

}  // namespace lpj
