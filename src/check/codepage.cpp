// The code page check: in a code-page dictionary, a character that the
// language's code page cannot hold reaches the application as "?". The
// answer comes from the conversion that writes the dictionary, never from a
// table of our own, so that the check and the file always agree.
#include "check/codepage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "text/codepage.h"
#include "text/utf.h"

namespace lpj {
namespace {

// "?" as the code page writes it (0x3F, 0x6F in EBCDIC), found once per
// code page and thread and kept in a small table by the code page's number:
// a row's translations take turns in a handful of code pages, which hardly
// ever share a slot (a code page that takes another's slot finds its own
// mark again). The table is of plain values, which a thread reaches
// without the set-up check that a thread_local object with a constructor
// costs at every use; the marks it points at are made on a miss.
const std::string& QuestionMark(int codePage) {
  constexpr size_t kSlots = 97;
  thread_local int slotCodePages[kSlots];
  thread_local const std::string* slotMarks[kSlots];  // null for a slot not taken yet
  const size_t slot = static_cast<unsigned>(codePage) % kSlots;
  if (slotMarks[slot] && slotCodePages[slot] == codePage) return *slotMarks[slot];
  thread_local std::array<std::string, kSlots> marks;
  marks[slot] = WideToAnsi(u"?", codePage);
  slotCodePages[slot] = codePage;
  slotMarks[slot] = &marks[slot];
  return marks[slot];
}

// The text up to its first NUL: the conversion drops the rest.
template <typename Text>
Text BeforeNul(Text text) {
  return text.substr(0, std::min(text.find(typename Text::value_type(0)), text.size()));
}

// How often `c` occurs in `text`; most texts hold no "?" at all.
size_t Count(std::string_view text, char c) {
  size_t count = 0;
  if (text.empty()) return 0;
  for (const char* at = text.data(); const void* found = std::memchr(at, c, text.data() + text.size() - at);
       at = static_cast<const char*>(found) + 1)
    ++count;
  return count;
}

// The characters that the conversion writes as `mark`, each converted on
// its own: each once, in order of first appearance.
std::u32string Unheld(std::u16string_view wide, int codePage, const std::string& mark) {
  std::u32string found;
  for (size_t i = 0; i < wide.size();) {
    size_t length = 1;
    char32_t c = wide[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
      length = 2;
    }
    if (c != U'?' && found.find(c) == std::u32string::npos && WideToAnsi(wide.substr(i, length), codePage) == mark)
      found += c;
    i += length;
  }
  return found;
}

}  // namespace

std::u32string UnheldCharacters(std::string_view utf8, int codePage, std::string_view written) {
  if (codePage == 0) codePage = AnsiCodePage();
  const std::string& mark = QuestionMark(codePage);
  if (mark.empty()) return {};  // a code page that cannot be converted writes nothing at all
  // Each "?" of the text is a mark in the written bytes; any further mark
  // may be a character that the code page lacks (or, in a multi-byte code
  // page, a byte of a longer character): those texts are read closely.
  // Most written texts hold no mark at all.
  if (mark.size() == 1) {
    const size_t marks = Count(written, mark[0]);
    if (marks == 0 || marks == Count(BeforeNul(utf8), '?')) return {};
  }
  const std::u16string wide = Utf8ToWide(BeforeNul(utf8));
  return Unheld(BeforeNul(std::u16string_view(wide)), codePage, mark);
}

TCheckMessages CheckCodePage(std::string_view utf8, int codePage, std::string_view written) {
  if (codePage == 0) codePage = AnsiCodePage();
  // The usual case, answered at once: no mark written at all.
  const std::string& mark = QuestionMark(codePage);
  if (mark.size() == 1 && (written.empty() || !std::memchr(written.data(), mark[0], written.size()))) return {};
  const std::u32string unheld = UnheldCharacters(utf8, codePage, written);
  if (unheld.empty()) return {};
  std::string message = "characters that code page " + std::to_string(codePage) + " cannot hold are written as \"?\": ";
  for (size_t i = 0; i < unheld.size(); ++i) {
    if (i > 0) message += ", ";
    message += '"';
    AppendUtf8(message, unheld[i]);
    message += '"';
  }
  return {message};
}

TCheckMessages CheckCodePage(std::string_view utf8, int codePage) {
  if (codePage == 0) codePage = AnsiCodePage();
  return CheckCodePage(utf8, codePage, WideToAnsi(Utf8ToWide(utf8), codePage));
}

}  // namespace lpj
