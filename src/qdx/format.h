// The QDX dictionary format.
//
// Header, 42 bytes at offset 0:
//
//   offset size field
//    0     3   Magic "QDX" (never byte-swapped)
//    3     1   Version: 1, 2 or 3 (we write 3)
//    4     1   ByteOrder: 1 little-endian, 0 big-endian
//    5     1   Encoding: 0 UTF-16, 1 code-page bytes, 2 UTF-8 (any other value reads as 2)
//    6     1   ContextMode (version 3, else 0): 0 none, 1 both contexts,
//              2 second context only, 3 first context only
//    7     5   reserved, zero
//   12     2   LanguageCount        14  4  LanguageOffset (0 while there is none)
//   18     2   RowCount             20  4  RowOffset
//   24     2   ReservedCount (0)    26  4  ReservedOffset (0)
//   30     2   InfoLength (bytes)   32  4  InfoOffset
//   36     6   reserved, zero
//
// Offsets 12 to 35 follow ByteOrder; every other header byte is a single byte.
//
// Values used by the records:
//   Byte     one byte
//   Word     unsigned 16 bits in the file's byte order
//   Text     Word N, then N bytes (Encoding 1 and 2) or N UTF-16 units as
//            Words (Encoding 0). UTF-8 is written unit by unit: each half of
//            a surrogate pair takes three bytes.
//   AnsiText Word N, then N bytes, whatever the encoding.
//   Fixed2   two characters, no length: 2 bytes (Encoding 1) or 2 UTF-16
//            units as Words (any other encoding); zero padded.
//   Section  (version 3) Word holding the section's total length, itself
//            included, then the content.
//
// Language record (a Section in version 3):
//   Word PrimaryLanguage; Fixed2 LanguageCode (v2+); Word SubLanguage;
//   Fixed2 CountryCode (v2+); Text SubLanguages; Text ExtraList (v2+);
//   Word Charset (v3); Word CodePage; Byte Flags & 3; Text EnglishName;
//   Text NativeName; Text ExtraText; Byte ExtraValue.
//
// Translation row: Text native; in version 3 the contexts that ContextMode
// selects (first, then second); then LanguageCount - 1 translation Texts.
//
// Info block (InfoLength bytes at InfoOffset): Text Description;
//   Text SecondText; Word ItemCount; ItemCount Texts; in version 3 the UTC
//   time stamp: Byte day, Byte month, Word year, Byte hour, minute, second.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lpj {

// How a dictionary stores its texts: the header's Encoding, and the
// character set a conversion is asked for.
enum TCharacterSet : uint8_t { csUnicode = 0, csCodePage = 1, csUtf8 = 2 };

}  // namespace lpj

namespace lpj::qdx {

constexpr size_t kHeaderSize = 42;
constexpr uint8_t kMagic[3] = {'Q', 'D', 'X'};
constexpr int kCurrentVersion = 3;

// Header field offsets.
constexpr size_t kVersionAt = 3, kByteOrderAt = 4, kEncodingAt = 5, kContextModeAt = 6;
constexpr size_t kLanguageCountAt = 12, kLanguageOffsetAt = 14;
constexpr size_t kRowCountAt = 18, kRowOffsetAt = 20;
constexpr size_t kReservedCountAt = 24, kReservedOffsetAt = 26;
constexpr size_t kInfoLengthAt = 30, kInfoOffsetAt = 32;

// The largest count, text length or section the 16-bit fields can hold.
constexpr uint32_t kMax16 = 0xFFFF;

inline bool HasFirstContext(uint8_t contextMode) { return contextMode == 1 || contextMode == 3; }
inline bool HasSecondContext(uint8_t contextMode) { return contextMode == 1 || contextMode == 2; }

}  // namespace lpj::qdx
