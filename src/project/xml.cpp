#include "project/xml.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "project/parse_buffer.h"
#include "text/message_text.h"
#include "text/utf.h"

namespace lpj {
namespace {

// The encoding named by the XML declaration, lower case; empty when there is
// none or when a byte order mark decides.
std::string DeclaredEncoding(std::string_view bytes) {
  if (bytes.size() >= 2 && ((bytes[0] == '\xff' && bytes[1] == '\xfe') || (bytes[0] == '\xfe' && bytes[1] == '\xff')))
    return {};
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xef\xbb\xbf") == 0) return {};
  if (bytes.compare(0, 5, "<?xml") != 0) return {};
  size_t end = bytes.find("?>");
  std::string decl(bytes.substr(0, end == std::string::npos ? std::min<size_t>(bytes.size(), 200) : end));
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
std::string ToUtf8(std::string_view bytes, const std::string& encoding, const std::string& name) {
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

// Parses a project's bytes in place; the document keeps the buffer. On
// malformed XML the error names the line and column, counted in the text
// that `originalText` gives back (read again only then).
void LoadBuffer(TXmlDocument& document, TPugiBuffer bytes, const std::string& name,
                const std::function<std::string()>& originalText) {
  std::string encoding = DeclaredEncoding(bytes.View());
  pugi::xml_parse_result result;
  std::string utf8;
  bool legacy = !IsUnicodeName(encoding);
  if (!legacy) {
    size_t size = bytes.Size();
    result = document.load_buffer_inplace_own(bytes.Release(), size, kProjectParseOptions, pugi::encoding_auto);
  } else {
    utf8 = ToUtf8(bytes.View(), encoding, name);
    TPugiBuffer converted = TPugiBuffer::CopyOf(utf8);
    size_t size = converted.Size();
    result = document.load_buffer_inplace_own(converted.Release(), size, kProjectParseOptions, pugi::encoding_utf8);
  }
  if (!result) {
    document.reset();
    std::string text = legacy ? std::move(utf8) : originalText();
    auto [line, column] = LineAndColumn(text, result.offset);
    std::ostringstream message;
    message << "The project file '" << name << "' is not well-formed XML: " << result.description()
            << " at line " << line << ", column " << column;
    throw std::runtime_error(message.str());
  }
  if (!document.document_element())
    throw std::runtime_error("The project file '" + name + "' has no root element");
}

}  // namespace

void LoadDocument(TXmlDocument& document, const std::string& fileName) {
  LoadBuffer(document, ReadProjectFile(fileName), fileName, [&fileName] {
    TPugiBuffer again = ReadProjectFile(fileName);
    return std::string(again.View());
  });
}

void LoadDocumentFromBytes(TXmlDocument& document, const std::string& bytes, const std::string& name) {
  LoadBuffer(document, TPugiBuffer::CopyOf(bytes), name, [&bytes] { return bytes; });
}

namespace {

constexpr char kOffsetAttribute[] = "lpj2qdx.offset";

uint32_t Unit(std::string_view bytes, size_t at, size_t width, bool bigEndian) {
  uint32_t value = 0;
  for (size_t k = 0; k < width; ++k) {
    auto b = static_cast<unsigned char>(bytes[at + (bigEndian ? k : width - 1 - k)]);
    value = (value << 8) | b;
  }
  return value;
}

// UTF-16 as pugixml decodes it: a surrogate that is not part of a pair is
// left out; an odd last byte too.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  size_t n = bytes.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    uint32_t lead = Unit(bytes, 2 * i, 2, bigEndian);
    if (lead < 0xD800 || lead >= 0xE000) {
      AppendUtf8(out, lead);
    } else if (lead < 0xDC00 && i + 1 < n) {
      uint32_t next = Unit(bytes, 2 * i + 2, 2, bigEndian);
      if (next >= 0xDC00 && next < 0xE000) {
        AppendUtf8(out, 0x10000 + ((lead & 0x3FF) << 10) + (next & 0x3FF));
        ++i;
      }
    }
  }
  return out;
}

std::string Utf32ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) AppendUtf8(out, Unit(bytes, i, 4, bigEndian));
  return out;
}

}  // namespace

void ReadParsedProjectText(const std::string& fileName, const std::function<void(std::string_view)>& consume) {
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct TCloser {
    int fd;
    ~TCloser() { ::close(fd); }
  } closer{fd};
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return;

  // Reads the next piece into `piece`: full, or shorter at the end.
  constexpr size_t kPieceSize = size_t{1} << 20;
  std::string piece;
  auto readPiece = [&] {
    piece.resize(kPieceSize);
    size_t filled = 0;
    while (filled < piece.size()) {
      const ssize_t n = ::read(fd, piece.data() + filled, piece.size() - filled);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      filled += static_cast<size_t>(n);
    }
    piece.resize(filled);
    return filled > 0;
  };
  if (!readPiece()) return;

  std::string encoding = DeclaredEncoding(piece);
  using namespace std::string_view_literals;
  auto startsWith = [&](std::string_view prefix) { return std::string_view(piece).substr(0, prefix.size()) == prefix; };
  // pugixml's guess: a byte order mark, else the pattern of "<" or "<?".
  std::function<std::string(std::string_view)> convert;
  if (!IsUnicodeName(encoding))
    convert = [&](std::string_view bytes) { return ToUtf8(bytes, encoding, fileName); };
  else if (startsWith("\0\0\xfe\xff"sv) || startsWith("\0\0\0<"sv))
    convert = [](std::string_view bytes) { return Utf32ToUtf8(bytes, true); };
  else if (startsWith("\xff\xfe\0\0"sv) || startsWith("<\0\0\0"sv))
    convert = [](std::string_view bytes) { return Utf32ToUtf8(bytes, false); };
  else if (startsWith("\xfe\xff"sv) || startsWith("\0<\0?"sv))
    convert = [](std::string_view bytes) { return Utf16ToUtf8(bytes, true); };
  else if (startsWith("\xff\xfe"sv) || startsWith("<\0?\0"sv))
    convert = [](std::string_view bytes) { return Utf16ToUtf8(bytes, false); };

  if (!convert) {
    do consume(piece);
    while (readPiece());
    return;
  }
  std::string whole = piece;  // converted in one go: a piece may end inside a character
  while (readPiece()) whole += piece;
  consume(convert(whole));
}

std::ptrdiff_t ElementOffset(TXmlElement element) {
  if (pugi::xml_attribute recorded = element.attribute(kOffsetAttribute)) return recorded.as_llong(-1);
  std::ptrdiff_t name = element.offset_debug();
  return name > 0 ? name - 1 : -1;
}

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
  // Depth first, in document order, as xml_node::traverse visits them.
  pugi::xml_node node = element.first_child();
  while (node) {
    if (node.type() == pugi::node_element && HasName(node, name)) list.push_back(node);
    if (pugi::xml_node child = node.first_child()) {
      node = child;
      continue;
    }
    for (;;) {
      if (pugi::xml_node next = node.next_sibling()) {
        node = next;
        break;
      }
      node = node.parent();
      if (node == element) {
        node = pugi::xml_node();
        break;
      }
    }
  }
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
