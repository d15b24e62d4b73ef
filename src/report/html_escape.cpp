#include "report/html_escape.h"

#include "text/visible_line.h"

namespace lpj {
namespace {

// The character reference for `c`, or "" for a character that needs none.
std::string_view Reference(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return {};
  }
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // The bytes between two references are appended as one run.
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const std::string_view reference = Reference(text[i]);
    if (reference.empty()) continue;
    out.append(text, from, i - from);
    out += reference;
    from = i + 1;
  }
  out.append(text, from);
  return out;
}

std::string HtmlText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  AppendHtmlText(out, utf8);
  return out;
}

void AppendHtmlText(std::string& out, std::string_view utf8) {
  // The escapes VisibleLine writes hold no character that needs a
  // reference, so both are written in one pass.
  for (size_t at = 0; at < utf8.size();) {
    const size_t run = LinePlainRunEnd(utf8, at);
    out.append(utf8.data() + at, run - at);
    if (run == utf8.size()) break;
    const std::string_view reference = Reference(utf8[run]);
    if (reference.empty()) {
      at = AppendLineEscape(out, utf8, run, kVisibleLine);
    } else {
      out += reference;
      at = run + 1;
    }
  }
}

}  // namespace lpj
