// The XML operations the engine reads a project file with, on pugixml.
// Element names match exactly; attribute names match ignoring letter case.
// Descendant searches visit every depth in document order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "project/text_positions.h"

namespace lpj {

using TXmlDocument = pugi::xml_document;
using TXmlElement = pugi::xml_node;  // empty (false) for "none"

// How project files are parsed. A text that is an element's first content is
// kept in the element itself (parse_embed_pcdata), which saves a node per
// text: about a third of the document's memory. ElementText reads both forms.
inline constexpr unsigned kProjectParseOptions =
    pugi::parse_default | pugi::parse_doctype | pugi::parse_embed_pcdata;

// Loads a project file. The file is read once into memory that the document
// takes over and parses in place, after ParsedText made it UTF-8. Raises an
// error naming the file for an unreadable file, and its line and column for
// malformed XML. DTDs are skipped: no entity is expanded, nothing is
// fetched. With `positions`, the line and column of every offset in the
// parsed text (ElementOffset) are taken from the text before it is parsed.
void LoadDocument(TXmlDocument& document, const std::string& fileName, TTextPositions* positions = nullptr);
// The same for a project held in memory; `name` names it in errors.
void LoadDocumentFromBytes(TXmlDocument& document, const std::string& bytes, const std::string& name,
                           TTextPositions* positions = nullptr);

// The byte offset of the element's "<" in the parsed text; for a row that
// the pre-processor built, the offset it recorded (SetElementOffset); -1
// when unknown.
std::ptrdiff_t ElementOffset(TXmlElement element);
void SetElementOffset(TXmlElement element, std::ptrdiff_t offset);
// True for an element built in memory (NewElement), false for one of the
// project file.
bool IsBuiltElement(TXmlElement element);

TXmlElement RootElement(const TXmlDocument& document);
TXmlElement FirstDescendant(TXmlElement element, const char* name);
void AllDescendants(TXmlElement element, const char* name, std::vector<TXmlElement>& list);
// The element's own character data, references decoded and white space kept;
// data made only of characters up to U+0020 reads as empty.
std::u16string ElementText(TXmlElement element);

// Calls `visit` with each element below `element`, depth first in document
// order, until it returns false; false when it did.
template <typename Visit>
bool VisitDescendants(TXmlElement element, Visit visit) {
  for (pugi::xml_node node = element.first_child(); node;) {
    if (node.type() == pugi::node_element && !visit(TXmlElement(node))) return false;
    if (pugi::xml_node child = node.first_child()) {
      node = child;
      continue;
    }
    while (node != element && !node.next_sibling()) node = node.parent();
    if (node == element) break;
    node = node.next_sibling();
  }
  return true;
}
std::string ElementTextUtf8(TXmlElement element);
// The same as ElementTextUtf8 without a copy when the data is one piece (the
// usual case); `buffer` holds it otherwise. Valid while the document and
// `buffer` are unchanged.
std::string_view ElementTextView(TXmlElement element, std::string& buffer);
std::u16string AttributeValue(TXmlElement element, const char* name);
std::string AttributeValueUtf8(TXmlElement element, const char* name);
bool AttributeExists(TXmlElement element, const char* name);
// The attribute's value (UTF-8, held by the document), or null when the
// element has no such attribute.
const char* FindAttributeValue(TXmlElement element, const char* name);
void ClearDocument(TXmlDocument& document);

// Building rows in memory (the pre-processor); the project file never changes.
// `document` is the document or any node of it.
TXmlElement NewElement(pugi::xml_node document, const char* name);
void AddAttribute(TXmlElement element, const char* name, const std::u16string& value);
void SetElementText(TXmlElement element, const std::u16string& text);
void AppendChild(TXmlElement parent, TXmlElement child);

}  // namespace lpj
