// Text in an HTML page.
#pragma once

#include <string>
#include <string_view>

namespace lpj {

// `text` as the content of an element or a quoted attribute value: & < > "
// and ' written as character references, everything else as it is.
std::string HtmlEscape(std::string_view text);

// A project's text in a page: VisibleLine (controls and bidirectional
// controls escaped as on the console, ill-formed bytes as \xHH), then
// HtmlEscape. Whatever the project holds, the result is well-formed UTF-8
// that the page shows as the text it is, on one line of its own cell.
std::string HtmlText(std::string_view utf8);
// HtmlText(utf8) appended to `out`.
void AppendHtmlText(std::string& out, std::string_view utf8);

}  // namespace lpj
