#include "project/xml.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "project/parse_buffer.h"
#include "project/parsed_text.h"
#include "text/message_text.h"
#include "text/utf.h"

namespace lpj {
namespace {

bool SameAsciiCaseBlind(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

// Element names match exactly; the first letter is compared before the call.
bool HasName(pugi::xml_node node, const char* name) {
  const char* own = node.name();
  return own[0] == name[0] && std::strcmp(own, name) == 0;
}

pugi::xml_attribute FindAttribute(TXmlElement element, const char* name) {
  char first = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
    const char* own = a.name();
    if (std::tolower(static_cast<unsigned char>(own[0])) == first && SameAsciiCaseBlind(own, name)) return a;
  }
  return {};
}

// Parses a project's text in place; the document keeps the buffer. The
// positions are taken from the text before the parser overwrites it. On
// malformed XML the error names the line and column, counted in the text
// that `readAgain` gives back (the file read again: nothing has been written
// yet) unless the positions were taken.
void LoadBuffer(TXmlDocument& document, TPugiBuffer bytes, const std::string& name, TTextPositions* positions,
                const std::function<TPugiBuffer()>& readAgain) {
  TPugiBuffer text = ParsedText(std::move(bytes), name);
  if (positions) *positions = TTextPositions(text.View());
  const size_t size = text.Size();
  pugi::xml_parse_result result =
      document.load_buffer_inplace_own(text.Release(), size, kProjectParseOptions, pugi::encoding_utf8);
  if (!result) {
    document.reset();
    TTextPosition at = positions ? positions->Position(result.offset)
                                 : TTextPositions(ParsedText(readAgain(), name).View()).Position(result.offset);
    std::ostringstream message;
    message << "The project file '" << name << "' is not well-formed XML: " << result.description() << " at line "
            << at.Line << ", column " << at.Column;
    throw std::runtime_error(message.str());
  }
  if (!document.document_element())
    throw std::runtime_error("The project file '" + name + "' has no root element");
}

constexpr char kOffsetAttribute[] = "lpj2qdx.offset";

}  // namespace

void LoadDocument(TXmlDocument& document, const std::string& fileName, TTextPositions* positions) {
  LoadBuffer(document, ReadProjectFile(fileName), fileName, positions, [&fileName] { return ReadProjectFile(fileName); });
}

void LoadDocumentFromBytes(TXmlDocument& document, const std::string& bytes, const std::string& name,
                           TTextPositions* positions) {
  LoadBuffer(document, TPugiBuffer::CopyOf(bytes), name, positions, [&bytes] { return TPugiBuffer::CopyOf(bytes); });
}

std::ptrdiff_t ElementOffset(TXmlElement element) {
  // An element of the file has its name in the parsed text. Only one that
  // the pre-processor built (whose name is not) reads the offset recorded
  // for it: an attribute of that name in the file means nothing.
  std::ptrdiff_t name = element.offset_debug();
  if (name > 0) return name - 1;
  pugi::xml_attribute recorded = element.attribute(kOffsetAttribute);
  return recorded ? recorded.as_llong(-1) : -1;
}

bool IsBuiltElement(TXmlElement element) { return element && element.offset_debug() <= 0; }

void SetElementOffset(TXmlElement element, std::ptrdiff_t offset) {
  element.append_attribute(kOffsetAttribute).set_value(static_cast<long long>(offset));
}

TXmlElement RootElement(const TXmlDocument& document) { return document.document_element(); }

TXmlElement FirstDescendant(TXmlElement element, const char* name) {
  if (!element) return {};
  return element.find_node([name](pugi::xml_node n) { return n.type() == pugi::node_element && HasName(n, name); });
}

void AllDescendants(TXmlElement element, const char* name, std::vector<TXmlElement>& list) {
  list.clear();
  if (!element) return;
  VisitDescendants(element, [name, &list](TXmlElement node) {
    if (HasName(node, name)) list.push_back(node);
    return true;
  });
}

std::string_view ElementTextView(TXmlElement element, std::string& buffer) {
  // Text parsed into the element itself comes first: it is only kept there
  // when it precedes every child.
  std::string_view text = element.type() == pugi::node_element ? element.value() : "";
  bool copied = false;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata) continue;
    std::string_view piece = child.value();
    if (text.empty() && !copied) {
      text = piece;
      continue;
    }
    if (!copied) {
      buffer.assign(text);
      copied = true;
    }
    buffer += piece;
    text = buffer;
  }
  bool blank = std::all_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20; });
  return blank ? std::string_view() : text;
}

std::string ElementTextUtf8(TXmlElement element) {
  std::string buffer;
  return std::string(ElementTextView(element, buffer));
}

std::u16string ElementText(TXmlElement element) {
  std::string buffer;
  return Utf8ToWide(ElementTextView(element, buffer));
}

const char* FindAttributeValue(TXmlElement element, const char* name) {
  pugi::xml_attribute a = FindAttribute(element, name);
  return a ? a.value() : nullptr;
}

std::string AttributeValueUtf8(TXmlElement element, const char* name) {
  pugi::xml_attribute a = FindAttribute(element, name);
  return a ? a.value() : "";
}

std::u16string AttributeValue(TXmlElement element, const char* name) {
  return Utf8ToWide(AttributeValueUtf8(element, name));
}

bool AttributeExists(TXmlElement element, const char* name) { return bool(FindAttribute(element, name)); }

void ClearDocument(TXmlDocument& document) { document.reset(); }

TXmlElement NewElement(pugi::xml_node document, const char* name) {
  // pugixml has no free-standing nodes: new elements live under a holder
  // element beside the root, where no search of the project reaches them.
  pugi::xml_node top = document.root();
  TXmlElement holder = top.child("lpj2qdx.built-rows");
  if (!holder) holder = top.append_child("lpj2qdx.built-rows");
  return holder.append_child(name);
}

void AddAttribute(TXmlElement element, const char* name, const std::u16string& value) {
  element.append_attribute(name).set_value(WideToUtf8(value).c_str());
}

void SetElementText(TXmlElement element, const std::u16string& text) {
  element.text().set(WideToUtf8(text).c_str());
}

void AppendChild(TXmlElement parent, TXmlElement child) {
  parent.append_move(child);
}

}  // namespace lpj
