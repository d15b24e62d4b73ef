#include "app/version_info.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <string_view>

#include "text/utf.h"

namespace lpj {
namespace {

using TEntries = std::map<std::string, std::string, std::less<>>;

// The block's first line. Written without its line break here, so that the
// search string in this program's own data is never taken for a block.
constexpr std::string_view kMarker = "LXVERSIONINFO/1";

// The string tables, searched in this order: US English with the Windows
// Latin-1 code page, then US English language-neutral.
constexpr std::string_view kStringTables[] = {"StringFileInfo\\040904E4\\", "StringFileInfo\\04090000\\"};

// The "key=value" lines of the block that starts at `text` (just after its
// first line), up to the terminating NUL or the end of the file.
TEntries ParseEntries(std::string_view text) {
  TEntries entries;
  text = text.substr(0, text.find('\0'));
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) continue;
    entries.emplace(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
  }
  return entries;
}

// The entries of the first version block in the file: the marker line, then
// at least one entry. The file is read in pieces from the start, so a
// program's debug data at its end is rarely read at all.
TEntries FindBlock(const std::string& fileName) {
  constexpr size_t kPiece = 64 * 1024;
  std::ifstream in(fileName, std::ios::binary);
  std::string data;  // unsearched bytes (and a marker that began in the last piece)
  bool atEnd = !in;
  auto readPiece = [&] {
    size_t had = data.size();
    data.resize(had + kPiece);
    in.read(data.data() + had, kPiece);
    data.resize(had + static_cast<size_t>(in.gcount()));
    atEnd = !in;
  };
  while (!atEnd) {
    readPiece();
    size_t from = 0;
    for (size_t at; (at = data.find(kMarker, from)) != std::string::npos; from = at + 1) {
      // The whole block up to its NUL, reading on where it continues.
      while (data.find('\0', at) == std::string::npos && !atEnd) readPiece();
      size_t body = at + kMarker.size();
      if (body < data.size() && data[body] == '\r') ++body;
      if (body >= data.size() || data[body] != '\n') continue;
      TEntries entries = ParseEntries(std::string_view(data).substr(body + 1));
      if (!entries.empty()) return entries;
    }
    // Keep a tail that may hold the start of a marker.
    data.erase(0, data.size() - std::min(data.size(), kMarker.size() - 1));
  }
  return {};
}

// "major.minor.release.build", each a 16-bit number.
bool ParseVersion(std::string_view text, unsigned (&parts)[4]) {
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 4; ++i) {
    if (i > 0 && (at == end || *at++ != '.')) return false;
    auto [next, error] = std::from_chars(at, end, parts[i]);
    if (error != std::errc() || parts[i] > 0xFFFF) return false;
    at = next;
  }
  return at == end;
}

std::u16string StringEntry(const TEntries& entries, std::string_view key) {
  for (std::string_view table : kStringTables) {
    auto found = entries.find(std::string(table) + std::string(key));
    if (found != entries.end()) return Utf8ToWide(found->second);
  }
  return {};
}

}  // namespace

TLxExeVersionInfo ReadExeVersionInfo(const std::string& fileName) {
  TLxExeVersionInfo info;
  TEntries entries = FindBlock(fileName.empty() ? "/proc/self/exe" : fileName);
  if (entries.empty()) return info;

  unsigned parts[4];
  auto fixed = entries.find("FixedProductVersion");
  if (fixed != entries.end() && ParseVersion(fixed->second, parts)) {
    std::string shortVersion =
        std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]);
    info.ShortVersion = Utf8ToWide(shortVersion);
    info.Version = Utf8ToWide(shortVersion + "." + std::to_string(parts[3]));
  }
  info.Copyright = StringEntry(entries, "LegalCopyright");
  info.ProductName = StringEntry(entries, "ProductName");
  info.Comments = StringEntry(entries, "Comments");
  return info;
}

}  // namespace lpj
