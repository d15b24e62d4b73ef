// The table of code pages that the extended conversions choose their route
// by: each code page carries whether ICU can convert it (cpfInstalled) and
// whether glibc iconv, our MLang stand-in, can (cpfMLang).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace lpj {

enum TLxCodePageFlag : uint8_t {
  cpfInstalled = 1,  // ICU can open a converter for it
  cpfMLang = 2,      // iconv can open a converter for it
};
using TLxCodePageFlags = uint8_t;  // a set of TLxCodePageFlag

struct TLxCodePageData {
  int32_t CodePage = 0;
  TLxCodePageFlags Flags = 0;
};

// The 142 code pages, in this order. 20932 occurs twice; only the first
// occurrence is ever found (and flagged).
inline constexpr std::array<int32_t, 142> CodePageTable = {
    1252,  1250,  1251,  1253,  1254,  1255,  1256,  1257,  1258,  874,   932,   936,
    949,   950,   28591, 28592, 28593, 28594, 28595, 28596, 28597, 28598, 28599, 28605,
    38598, 50220, 50221, 50222, 50225, 50227, 50229, 20269, 10000, 10001, 10002, 10003,
    10004, 10005, 10006, 10007, 10008, 10010, 10017, 10021, 10029, 10079, 10081, 10082,
    708,   720,   737,   775,   850,   852,   855,   857,   858,   860,   861,   862,
    863,   864,   865,   866,   869,   870,   875,   1026,  1047,  1140,  1141,  1142,
    1143,  1144,  1145,  1146,  1147,  1148,  1149,  20273, 20277, 20278, 20280, 20284,
    20285, 20290, 20297, 20420, 20423, 20424, 20833, 20838, 20871, 20880, 20905, 20924,
    21025, 50930, 50931, 50933, 50935, 50937, 50939, 65000, 65001, 1200,  1201,  1361,
    20000, 20001, 20002, 20003, 20004, 20005, 20105, 20106, 20107, 20108, 20127, 20261,
    20866, 20932, 20936, 20949, 21027, 21866, 20932, 51936, 51949, 51950, 52936, 54936,
    57002, 57003, 57004, 57005, 57006, 57007, 57008, 57009, 57010, 57011,
};

// Start-up: clears the flags of every entry. The flags are then worked out
// per entry on its first query (opening an ICU and an iconv converter costs
// up to a millisecond each; doing all 142 at once would slow every start).
void FillCodePageTable();

// The first entry with that number, with its flags; none for 0 or for a
// number the table lacks.
std::optional<TLxCodePageData> FindCodePageData(int32_t codePage);

// True when the table has the code page and only iconv can convert it.
bool IsMLangOnlyCodePage(int32_t codePage);

// Locale texts take the wide route here, as on Windows NT.
bool IsWindowsNT();

}  // namespace lpj
