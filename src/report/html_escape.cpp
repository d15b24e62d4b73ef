#include "report/html_escape.h"

#include "text/visible_line.h"

namespace lpj {

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // The bytes between two references are appended as one run.
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    std::string_view reference;
    switch (text[i]) {
      case '&': reference = "&amp;"; break;
      case '<': reference = "&lt;"; break;
      case '>': reference = "&gt;"; break;
      case '"': reference = "&quot;"; break;
      case '\'': reference = "&#39;"; break;
      default: continue;
    }
    out.append(text, from, i - from);
    out += reference;
    from = i + 1;
  }
  out.append(text, from);
  return out;
}

std::string HtmlText(std::string_view utf8) {
  // Printable ASCII without a backslash (most row names and codes) is its
  // own visible line.
  for (unsigned char c : utf8)
    if (c < 0x20 || c >= 0x7F || c == '\\') return HtmlEscape(VisibleLine(utf8));
  return HtmlEscape(utf8);
}

}  // namespace lpj
