// The default ANSI code page that Windows gives a locale
// (LOCALE_IDEFAULTANSICODEPAGE). ICU does not carry it, so it is our table.
#pragma once

#include <optional>
#include <string_view>

namespace lpj {

// By ICU locale name (any form; likely subtags are added to find the
// script). 0 for Unicode-only languages; nothing for a language the table
// does not know.
std::optional<int> WindowsAnsiCodePageOf(std::string_view icuLocale);

}  // namespace lpj
