#include "project/parsed_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string_view>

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

UConverter* OpenConverter(const std::string& encoding, const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(encoding.c_str(), &status);
  if (U_FAILURE(status))
    throw std::runtime_error("The project file '" + name + "' names the unknown encoding '" + ForMessage(encoding) + "'");
  return converter;
}

[[noreturn]] void ThrowUnreadable(const std::string& encoding, const std::string& name) {
  throw std::runtime_error("The project file '" + name + "' could not be read as '" + ForMessage(encoding) + "'");
}

// Converts bytes in a legacy encoding to UTF-8 with ICU.
std::string ToUtf8(std::string_view bytes, const std::string& encoding, const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = OpenConverter(encoding, name);
  std::u16string wide(bytes.size() * 2 + 2, u'\0');
  int32_t n = ucnv_toUChars(converter, wide.data(), static_cast<int32_t>(wide.size()), bytes.data(),
                            static_cast<int32_t>(bytes.size()), &status);
  ucnv_close(converter);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) ThrowUnreadable(encoding, name);
  wide.resize(n);
  return WideToUtf8(wide);
}

// The Unicode encodings told apart by the first four bytes, as pugixml
// guesses them.
enum class TUnitEncoding { Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

TUnitEncoding GuessEncoding(std::string_view text) {
  if (text.size() < 4) return TUnitEncoding::Utf8;
  const auto b = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned d0 = b(0), d1 = b(1), d2 = b(2), d3 = b(3);
  if (d0 == 0 && d1 == 0 && d2 == 0xfe && d3 == 0xff) return TUnitEncoding::Utf32Be;
  if (d0 == 0xff && d1 == 0xfe && d2 == 0 && d3 == 0) return TUnitEncoding::Utf32Le;
  if (d0 == 0xfe && d1 == 0xff) return TUnitEncoding::Utf16Be;
  if (d0 == 0xff && d1 == 0xfe) return TUnitEncoding::Utf16Le;
  if (d0 == 0 && d1 == 0 && d2 == 0 && d3 == '<') return TUnitEncoding::Utf32Be;
  if (d0 == '<' && d1 == 0 && d2 == 0 && d3 == 0) return TUnitEncoding::Utf32Le;
  if (d0 == 0 && d1 == '<') return TUnitEncoding::Utf16Be;  // "<?" and "<" then a name alike
  if (d0 == '<' && d1 == 0) return TUnitEncoding::Utf16Le;
  return TUnitEncoding::Utf8;
}

uint32_t Unit(const unsigned char* at, size_t width, bool bigEndian) {
  uint32_t value = 0;
  for (size_t k = 0; k < width; ++k) value = (value << 8) | at[bigEndian ? k : width - 1 - k];
  return value;
}

// Writes a code point as pugixml does: one to three bytes below U+10000
// (a surrogate too), four above, whatever the value.
template <typename Sink>
void Put(Sink& sink, uint32_t c) {
  if (c < 0x80) {
    sink(c);
  } else if (c < 0x800) {
    sink(0xC0 | (c >> 6)), sink(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    sink(0xE0 | (c >> 12)), sink(0x80 | ((c >> 6) & 0x3F)), sink(0x80 | (c & 0x3F));
  } else {
    sink(0xF0 | (c >> 18)), sink(0x80 | ((c >> 12) & 0x3F)), sink(0x80 | ((c >> 6) & 0x3F)), sink(0x80 | (c & 0x3F));
  }
}

// Decodes UTF-16 or UTF-32 into `sink`, one byte of UTF-8 a call.
template <typename Sink>
void Decode(std::string_view bytes, TUnitEncoding encoding, Sink& sink) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const bool bigEndian = encoding == TUnitEncoding::Utf16Be || encoding == TUnitEncoding::Utf32Be;
  if (encoding == TUnitEncoding::Utf32Le || encoding == TUnitEncoding::Utf32Be) {
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) Put(sink, Unit(data + i, 4, bigEndian));
    return;
  }
  const size_t n = bytes.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t lead = Unit(data + 2 * i, 2, bigEndian);
    if (lead < 0xD800 || lead >= 0xE000) {
      Put(sink, lead);
    } else if (lead < 0xDC00 && i + 1 < n) {
      const uint32_t next = Unit(data + 2 * i + 2, 2, bigEndian);
      if (next >= 0xDC00 && next < 0xE000) {
        Put(sink, 0x10000 + ((lead & 0x3FF) << 10) + (next & 0x3FF));
        ++i;
      }
    }
  }
}

// Two passes: the size, then the bytes straight into the parser's buffer.
TPugiBuffer DecodeUnits(std::string_view bytes, TUnitEncoding encoding) {
  size_t size = 0;
  auto count = [&size](uint32_t) { ++size; };
  Decode(bytes, encoding, count);
  TPugiBuffer text(size);
  char* to = text.Data();
  auto write = [&to](uint32_t byte) { *to++ = static_cast<char>(static_cast<uint8_t>(byte)); };
  Decode(bytes, encoding, write);
  return text;
}

}  // namespace

TPugiBuffer ParsedText(TPugiBuffer bytes, const std::string& fileName) {
  const std::string declared = DeclaredEncoding(bytes.View());
  if (!IsUnicodeName(declared)) return TPugiBuffer::CopyOf(ToUtf8(bytes.View(), declared, fileName));
  const TUnitEncoding encoding = GuessEncoding(bytes.View());
  if (encoding == TUnitEncoding::Utf8) return bytes;
  return DecodeUnits(bytes.View(), encoding);
}

namespace {

// Enough of the file's start to hold any XML declaration a project has.
constexpr size_t kDeclarationRoom = 64 * 1024;

// How many of the `size` bytes decode now: whole units, and not a lead
// surrogate that the next read may pair (unless the file has ended).
size_t Decodable(std::string_view bytes, TUnitEncoding encoding, bool ended) {
  if (encoding == TUnitEncoding::Utf32Le || encoding == TUnitEncoding::Utf32Be) return bytes.size() / 4 * 4;
  size_t n = bytes.size() / 2 * 2;
  if (!ended && n >= 2) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const uint32_t last = Unit(data + n - 2, 2, encoding == TUnitEncoding::Utf16Be);
    if (last >= 0xD800 && last < 0xDC00) n -= 2;
  }
  return n;
}

}  // namespace

TParsedTextReader::TParsedTextReader(const std::string& fileName) : file_name_(fileName) {
  fd_ = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw std::runtime_error("Could not open the project file '" + fileName + "': " + std::strerror(errno));
  struct stat info{};
  const size_t fileSize = ::fstat(fd_, &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  while (start_.size() < kDeclarationRoom && ReadFile(start_, kDeclarationRoom - start_.size()) > 0) {
  }
  const bool declarationEnds = start_.compare(0, 5, "<?xml") != 0 || start_.find("?>") != std::string::npos;
  const std::string declared = declarationEnds ? DeclaredEncoding(start_) : std::string("?");
  if (declarationEnds && !IsUnicodeName(declared)) {
    // Converted by ICU as it is read; the converter keeps what a read cut.
    converter_.reset(OpenConverter(declared, fileName));
    encoding_name_ = declared;
    mode_ = TMode::Legacy;
    expected_size_ = fileSize;
    carry_ = std::move(start_);
    start_.clear();
    return;
  }
  if (!declarationEnds) {
    // Read whole, as the document reading reads it.
    std::string rest = std::move(start_);
    while (ReadFile(rest, 1 << 20) > 0) {
    }
    TPugiBuffer text = ParsedText(TPugiBuffer::CopyOf(rest), fileName);
    whole_.assign(text.View());
    mode_ = TMode::Whole;
    expected_size_ = whole_.size();
    return;
  }
  const TUnitEncoding encoding = GuessEncoding(start_);
  encoding_ = static_cast<int>(encoding);
  mode_ = encoding == TUnitEncoding::Utf8 ? TMode::Utf8 : TMode::Units;
  const bool wide = encoding == TUnitEncoding::Utf32Le || encoding == TUnitEncoding::Utf32Be;
  expected_size_ = mode_ == TMode::Utf8 ? fileSize : fileSize / (wide ? 4 : 2);
  carry_ = std::move(start_);
  start_.clear();
}

TParsedTextReader::~TParsedTextReader() {
  if (fd_ >= 0) ::close(fd_);
}

void TParsedTextReader::TCloseConverter::operator()(UConverter* converter) const { ucnv_close(converter); }

bool TParsedTextReader::ReadLegacy(std::string& into, size_t size) {
  std::u16string& wide = wide_;
  for (;;) {
    if (carry_.empty() && !file_ended_) ReadFile(carry_, size);
    const bool flush = file_ended_;
    if (carry_.empty() && !flush) continue;
    if (carry_.empty() && flushed_) return false;
    // The units: a lead surrogate held back from the last part, then what
    // the converter gives for the bytes read (all of them, or up to a full
    // target), then flushing its state at the end of the file.
    const char* source = carry_.data();
    const char* const sourceEnd = carry_.data() + carry_.size();
    const size_t held = wide.size();
    wide.resize(held + carry_.size() * 2 + 32);
    UChar* target = wide.data() + held;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter_.get(), &target, wide.data() + wide.size(), &source, sourceEnd, nullptr, flush, &status);
    if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR) ThrowUnreadable(encoding_name_, file_name_);
    wide.resize(static_cast<size_t>(target - wide.data()));
    carry_.erase(0, static_cast<size_t>(source - carry_.data()));
    if (flush && carry_.empty() && status != U_BUFFER_OVERFLOW_ERROR) flushed_ = true;
    // A lead surrogate at the end may pair with the next part's first unit.
    size_t ready = wide.size();
    if (!flushed_ && ready > 0 && wide[ready - 1] >= 0xD800 && wide[ready - 1] < 0xDC00) --ready;
    if (ready > 0) {
      into += WideToUtf8(std::u16string_view(wide).substr(0, ready));
      wide.erase(0, ready);
      return true;
    }
    if (flushed_) return false;
  }
}

size_t TParsedTextReader::ReadFile(std::string& into, size_t size) {
  if (file_ended_) return 0;
  // Read through a buffer of its own: a string grown by the size asked for
  // would keep that room for a small file.
  char chunk[16 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd_, chunk, std::min(size, sizeof chunk));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error("Could not read the project file '" + file_name_ + "': " + std::strerror(errno));
    into.append(chunk, static_cast<size_t>(n));
    if (n == 0) file_ended_ = true;
    return static_cast<size_t>(n);
  }
}

bool TParsedTextReader::Read(std::string& into, size_t size) {
  if (size == 0) size = 1;
  if (mode_ == TMode::Whole) {
    if (whole_at_ >= whole_.size()) return false;
    const size_t n = std::min(size, whole_.size() - whole_at_);
    into.append(whole_, whole_at_, n);
    whole_at_ += n;
    return true;
  }
  if (mode_ == TMode::Legacy) return ReadLegacy(into, size);
  if (mode_ == TMode::Utf8) {
    if (!carry_.empty()) {
      into += carry_;
      carry_.clear();
      return true;
    }
    return ReadFile(into, size) > 0;
  }
  // UTF-16 or UTF-32: what is read goes after the bytes carried over.
  const auto encoding = static_cast<TUnitEncoding>(encoding_);
  for (;;) {
    if (carry_.size() < size && !file_ended_) ReadFile(carry_, size);
    const size_t n = Decodable(carry_, encoding, file_ended_);
    if (n == 0 && !file_ended_) continue;
    if (n == 0 && file_ended_) {
      // What is left is short of a unit, or a lone lead surrogate: left out.
      if (carry_.empty()) return false;
      const size_t before = into.size();
      auto write = [&into](uint32_t byte) { into += static_cast<char>(static_cast<uint8_t>(byte)); };
      Decode(carry_, encoding, write);
      carry_.clear();
      if (into.size() == before) return false;
      return true;
    }
    const size_t before = into.size();
    auto write = [&into](uint32_t byte) { into += static_cast<char>(static_cast<uint8_t>(byte)); };
    Decode(std::string_view(carry_).substr(0, n), encoding, write);
    carry_.erase(0, n);
    if (into.size() > before) return true;
  }
}

}  // namespace lpj
