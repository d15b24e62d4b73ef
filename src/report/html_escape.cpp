#include "report/html_escape.h"

#include "text/visible_line.h"

namespace lpj {

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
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
