#include "project/xml.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "text/message_text.h"
#include "text/utf.h"

namespace lpj {
namespace {

constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_doctype;

// The encoding named by the XML declaration, lower case; empty when there is
// none or when a byte order mark decides.
std::string DeclaredEncoding(const std::string& bytes) {
  if (bytes.size() >= 2 && ((bytes[0] == '\xff' && bytes[1] == '\xfe') || (bytes[0] == '\xfe' && bytes[1] == '\xff')))
    return {};
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xef\xbb\xbf") == 0) return {};
  if (bytes.compare(0, 5, "<?xml") != 0) return {};
  size_t end = bytes.find("?>");
  std::string decl = bytes.substr(0, end == std::string::npos ? std::min<size_t>(bytes.size(), 200) : end);
  size_t at = decl.find("encoding");
  if (at == std::string::npos) return {};
  size_t quote = decl.find_first_of("\"'", at);
  if (quote == std::string::npos) return {};
  size_t close = decl.find(decl[quote], quote + 1);
  if (close == std::string::npos) return {};
  std::string name = decl.substr(quote + 1, close - quote - 1);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

bool IsUnicodeName(const std::string& name) {
  return name.empty() || name == "utf-8" || name == "utf8" || name == "utf-16" || name == "utf16";
}

// Converts bytes in a legacy encoding to UTF-8 with ICU.
std::string ToUtf8(const std::string& bytes, const std::string& encoding, const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(encoding.c_str(), &status);
  if (U_FAILURE(status))
    throw std::runtime_error("The project file '" + name + "' names the unknown encoding '" + ForMessage(encoding) + "'");
  std::u16string wide(bytes.size() * 2 + 2, u'\0');
  int32_t n = ucnv_toUChars(converter, wide.data(), static_cast<int32_t>(wide.size()), bytes.data(),
                            static_cast<int32_t>(bytes.size()), &status);
  ucnv_close(converter);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
    throw std::runtime_error("The project file '" + name + "' could not be read as '" + ForMessage(encoding) + "'");
  wide.resize(n);
  return WideToUtf8(wide);
}

// Line and column (1-based) of a byte offset.
std::pair<int, int> LineAndColumn(const std::string& text, ptrdiff_t offset) {
  int line = 1, column = 1;
  for (ptrdiff_t i = 0; i < offset && i < static_cast<ptrdiff_t>(text.size()); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++column;
    }
  }
  return {line, column};
}

bool SameAsciiCaseBlind(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

pugi::xml_attribute FindAttribute(TXmlElement element, const char* name) {
  for (pugi::xml_attribute a : element.attributes())
    if (SameAsciiCaseBlind(a.name(), name)) return a;
  return {};
}

}  // namespace

void LoadDocument(TXmlDocument& document, const std::string& fileName) {
  // With stdio rather than a stream: a stream reports a read error (a folder,
  // an I/O error) as its own exception, without the file's name.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"), &std::fclose);
  if (!file) throw std::runtime_error("Could not open the project file '" + fileName + "': " + std::strerror(errno));
  std::string bytes;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, n);
  if (std::ferror(file.get()))
    throw std::runtime_error("Could not read the project file '" + fileName + "': " + std::strerror(errno));
  LoadDocumentFromBytes(document, bytes, fileName);
}

void LoadDocumentFromBytes(TXmlDocument& document, const std::string& bytes, const std::string& name) {
  std::string encoding = DeclaredEncoding(bytes);
  pugi::xml_parse_result result;
  std::string utf8;
  const std::string* text = &bytes;
  if (IsUnicodeName(encoding)) {
    result = document.load_buffer(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_auto);
  } else {
    utf8 = ToUtf8(bytes, encoding, name);
    text = &utf8;
    result = document.load_buffer(utf8.data(), utf8.size(), kParseOptions, pugi::encoding_utf8);
  }
  if (!result) {
    auto [line, column] = LineAndColumn(*text, result.offset);
    std::ostringstream message;
    message << "The project file '" << name << "' is not well-formed XML: " << result.description()
            << " at line " << line << ", column " << column;
    document.reset();
    throw std::runtime_error(message.str());
  }
  if (!document.document_element())
    throw std::runtime_error("The project file '" + name + "' has no root element");
}

TXmlElement RootElement(const TXmlDocument& document) { return document.document_element(); }

TXmlElement FirstDescendant(TXmlElement element, const char* name) {
  if (!element) return {};
  return element.find_node([name](pugi::xml_node n) {
    return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
  });
}

void AllDescendants(TXmlElement element, const char* name, std::vector<TXmlElement>& list) {
  list.clear();
  if (!element) return;
  struct Walker : pugi::xml_tree_walker {
    const char* name;
    std::vector<TXmlElement>* list;
    bool for_each(pugi::xml_node& n) override {
      if (n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0) list->push_back(n);
      return true;
    }
  } walker;
  walker.name = name;
  walker.list = &list;
  element.traverse(walker);
}

std::string ElementTextUtf8(TXmlElement element) {
  std::string text;
  for (pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  }
  bool blank = std::all_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20; });
  return blank ? std::string() : text;
}

std::u16string ElementText(TXmlElement element) { return Utf8ToWide(ElementTextUtf8(element)); }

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
