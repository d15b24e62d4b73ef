// The line check: a translation keeps the native text's lines. A lost or
// added line break moves the layout of a label or a memo; a line left empty
// is what a partly translated memo looks like once its lines are joined.
#include "check/lines.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "check/unicode.h"
#include "text/utf.h"

namespace lpj {
namespace {

// True for a line that is empty or white space only.
bool IsBlank(std::string_view line) {
  for (size_t i = 0; i < line.size();) {
    const auto [c, length] = Utf8CodePointAt(line, i);
    if (!IsWhiteSpace(c)) return false;
    i += length;
  }
  return true;
}

// False where the text's first byte starts no white space: an ASCII
// character other than a blank or a control, or the first byte of a
// sequence that encodes none (white space above U+007F starts with C2, E1,
// E2 or E3). Most texts are answered by this.
bool CanStartWhiteSpace(std::string_view utf8) {
  if (utf8.empty()) return true;
  const auto first = static_cast<unsigned char>(utf8[0]);
  if (first < 0x80) return first <= ' ';
  return first == 0xC2 || first == 0xE1 || first == 0xE2 || first == 0xE3;
}

// The first CR or LF from `at` on, or the text's size.
size_t NextLineBreak(std::string_view text, size_t at) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  for (; at + 16 <= text.size(); at += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
    if (found) return at + static_cast<size_t>(__builtin_ctz(found));
  }
#endif
  while (at < text.size() && text[at] != '\n' && text[at] != '\r') ++at;
  return at;
}

std::string NumberList(const std::vector<size_t>& numbers) {
  std::string list;
  for (size_t n : numbers) {
    if (!list.empty()) list += ", ";
    list += std::to_string(n);
  }
  return list;
}

}  // namespace

void ReadLines(std::string_view utf8, TLines& lines, bool hasLineBreak) {
  lines.Breaks = 0;
  lines.BlankLines.clear();
  // Most texts are one line, and most lines start with a character that is
  // not white space.
  if (!hasLineBreak) {
    if (!CanStartWhiteSpace(utf8) || !IsBlank(utf8)) return;
    lines.BlankLines.push_back(1);
    return;
  }
  size_t start = 0;
  for (size_t i = NextLineBreak(utf8, 0); i < utf8.size(); i = NextLineBreak(utf8, start)) {
    if (IsBlank(utf8.substr(start, i - start))) lines.BlankLines.push_back(lines.Breaks + 1);
    ++lines.Breaks;
    if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;  // CR LF is one break
    start = i + 1;
  }
  if (IsBlank(utf8.substr(start))) lines.BlankLines.push_back(lines.Breaks + 1);
}

TCheckMessages CheckLines(const TLines& native, const TLines& translation) {
  if (native.Breaks == translation.Breaks && translation.BlankLines.empty()) return {};  // the usual case
  if (native.Breaks != translation.Breaks)
    return {"line breaks differ: the native text has " + std::to_string(native.Breaks) + ", the translation " +
            std::to_string(translation.Breaks)};
  // Both lists are in line order: the translation's blank lines that are
  // not blank in the native text.
  std::vector<size_t> emptied;
  size_t n = 0;
  for (size_t line : translation.BlankLines) {
    while (n < native.BlankLines.size() && native.BlankLines[n] < line) ++n;
    if (n == native.BlankLines.size() || native.BlankLines[n] != line) emptied.push_back(line);
  }
  if (emptied.empty()) return {};
  return {"lines left empty in the translation: " + NumberList(emptied)};
}

}  // namespace lpj
