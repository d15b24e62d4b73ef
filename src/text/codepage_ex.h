// The extended conversion pair: like AnsiToWide and WideToAnsi, but NUL
// characters that separate the pieces of a multi-part text are kept (each NUL
// of the input becomes one NUL of the output, a NUL at the very end too), and
// code pages that only iconv can convert go through GlobalMLang while it is
// available.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lpj {

// Throw the errors of TMLang when the iconv route fails.
std::u16string AnsiToWideEx(std::string_view text, int32_t codePage);
std::string WideToAnsiEx(std::u16string_view text, int32_t codePage);

}  // namespace lpj
