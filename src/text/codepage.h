// Conversion between UTF-16 and numbered Windows code pages, on ICU.
//
// The process has one ANSI code page, the stand-in for the Windows system
// code page: $LPJ2QDX_ANSI_CODEPAGE when it names a code page we can convert,
// else the Windows default for the language of the user's locale
// (LC_ALL, LC_CTYPE, LANG), else 1252.
#pragma once

#include <string>
#include <string_view>

namespace lpj {

// The process-wide ANSI code page (determined once, on first use).
int AnsiCodePage();
// Replaces the process-wide ANSI code page (tests and start-up only).
void SetAnsiCodePage(int codePage);
// The ANSI code page that the environment asks for (see above).
int AnsiCodePageFromEnvironment();

// True when ICU can open a converter for the code page (its data is present,
// not merely its name). A code page number is tried as an explicit ICU name
// first, then as windows-N, cpN and ibm-N.
bool IsCodePageInstalled(int codePage);

// The plain pair. Code page 0 means the ANSI code page. The text ends at its
// first NUL; an empty result comes back for an empty text or an unknown code
// page. Characters the target cannot hold become '?' in the target's encoding
// (no best-fit or fallback mappings, never 0x1A); bytes that are invalid in
// the source become U+FFFD. Converters are opened once per thread. Never
// throws.
std::u16string AnsiToWide(std::string_view text, int codePage);
std::string WideToAnsi(std::u16string_view text, int codePage);

// WideToAnsi(Utf8ToWide(text), codePage) into `out`, without the UTF-16,
// when the code page's unit table (WideToAnsi learns one after a few texts)
// already knows every character of `text`: true then; false otherwise,
// `out` unspecified.
bool Utf8ToAnsiFromTable(std::string_view text, int codePage, std::string& out);

}  // namespace lpj
