// TQdxDictionary reads a dictionary file (layout in qdx/format.h) of any
// version from 1 to 3, either byte order and any encoding, record by record,
// and checks its structure strictly: the first inconsistency is raised as a
// TQdxFormatError that names its byte offset. Texts are kept as stored (bytes
// or UTF-16 units); decoding them for display is left to the caller.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lpj {

// A dictionary file is not what its header and records say it is.
// what() reads "at byte 57 (row 2, translation 1): the text length 300 runs
// past the end of the file".
class TQdxFormatError : public std::runtime_error {
 public:
  TQdxFormatError(uint64_t offset, const std::string& where, const std::string& reason);

  uint64_t Offset() const { return offset_; }
  const std::string& Where() const { return where_; }    // the record and field, may be empty
  const std::string& Reason() const { return reason_; }  // what is wrong there

 private:
  uint64_t offset_;
  std::string where_;
  std::string reason_;
};

// A Text or Fixed2 value as stored: bytes in code-page and UTF-8 files, UTF-16
// units (in host order) in UTF-16 files.
struct TQdxText {
  bool Wide = false;      // Units holds the value, else Bytes
  std::string Bytes;      // without the length Word
  std::u16string Units;

  static TQdxText FromBytes(std::string bytes) { return {false, std::move(bytes), {}}; }
  static TQdxText FromUnits(std::u16string units) { return {true, {}, std::move(units)}; }
  bool Empty() const { return Wide ? Units.empty() : Bytes.empty(); }
  bool operator==(const TQdxText&) const = default;
};

struct TQdxHeader {
  uint8_t Version = 0;      // 1 to 3
  uint8_t ByteOrder = 0;    // 1 little-endian, 0 big-endian
  uint8_t Encoding = 0;     // as stored; see TextEncoding()
  uint8_t ContextMode = 0;  // 0 to 3 (always 0 below version 3)
  uint16_t LanguageCount = 0, RowCount = 0, ReservedCount = 0, InfoLength = 0;
  uint32_t LanguageOffset = 0, RowOffset = 0, ReservedOffset = 0, InfoOffset = 0;

  bool LittleEndian() const { return ByteOrder == 1; }
  // The encoding the texts are read in: 0 UTF-16, 1 code page, 2 UTF-8 (any
  // other stored value reads as 2).
  uint8_t TextEncoding() const { return Encoding <= 1 ? Encoding : 2; }
  bool HasFirstContext() const { return Version >= 3 && (ContextMode == 1 || ContextMode == 3); }
  bool HasSecondContext() const { return Version >= 3 && (ContextMode == 1 || ContextMode == 2); }
};

// One language record; the fields a version lacks stay empty or 0.
struct TQdxLanguageRecord {
  uint32_t Offset = 0;   // where the record starts (its Length Word in version 3)
  uint32_t Size = 0;     // bytes the record takes (equal to Length in version 3)
  uint16_t Length = 0;   // the Length Word (version 3)
  uint16_t PrimaryLanguage = 0;
  TQdxText LanguageCode;  // Fixed2 (version 2 and 3)
  uint16_t SubLanguage = 0;
  TQdxText CountryCode;   // Fixed2 (version 2 and 3)
  TQdxText SubLanguages;
  TQdxText ExtraList;     // version 2 and 3
  uint16_t Charset = 0;   // version 3
  uint16_t CodePage = 0;
  uint8_t Flags = 0;
  TQdxText EnglishName;
  TQdxText NativeName;
  TQdxText ExtraText;
  uint8_t ExtraValue = 0;
};

// One translation row: the native text, the contexts that the header's
// ContextMode selects (version 3), one translation per further language.
struct TQdxRow {
  uint32_t Offset = 0;
  uint32_t Size = 0;
  TQdxText Native;
  std::optional<TQdxText> Context1;
  std::optional<TQdxText> Context2;
  std::vector<TQdxText> Translations;  // Translations[i] belongs to language record i + 1
};

struct TQdxTimeStamp {  // UTC
  uint8_t Day = 0, Month = 0;
  uint16_t Year = 0;
  uint8_t Hour = 0, Minute = 0, Second = 0;
  bool operator==(const TQdxTimeStamp&) const = default;
};

struct TQdxInfo {
  uint32_t Offset = 0;
  uint32_t Size = 0;  // equal to the header's InfoLength
  TQdxText Description;
  TQdxText SecondText;
  std::vector<TQdxText> Items;
  std::optional<TQdxTimeStamp> TimeStamp;  // version 3
};

struct TQdxDictionary {
  uint64_t FileSize = 0;
  TQdxHeader Header;
  std::vector<TQdxLanguageRecord> Languages;
  std::vector<TQdxRow> Rows;
  std::optional<TQdxInfo> Info;  // none when InfoOffset is 0

  // Both raise TQdxFormatError for a damaged dictionary; FromFile raises
  // std::runtime_error when the file cannot be read.
  static TQdxDictionary FromBytes(std::string_view bytes);
  static TQdxDictionary FromFile(const std::string& path);
};

// The whole content of a file (std::runtime_error when it cannot be read).
std::string ReadWholeFile(const std::string& path);

}  // namespace lpj
