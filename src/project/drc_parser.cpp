#include "project/drc_parser.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "text/casefold.h"
#include "text/codepage.h"
#include "text/utf.h"

namespace lpj {
namespace {

// The key as compared: case-folded, as UTF-8.
std::string FoldedKey(std::string_view key) {
  if (std::all_of(key.begin(), key.end(), [](unsigned char c) { return c < 0x80; })) {
    std::string folded(key);  // ASCII: folding is lower case
    for (char& c : folded)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return folded;
  }
  std::u16string wide = Utf8ToWide(key);
  if (WideToUtf8(wide) != key) wide = AnsiToWide(key, 0);  // not UTF-8: ANSI bytes
  return WideToUtf8(FoldCase(wide));
}

// At least the number of definitions in `text`: each line starts with it.
size_t DefinesIn(std::string_view text) {
  size_t count = 0;
  for (size_t at = text.find("#define"); at != std::string_view::npos; at = text.find("#define", at + 7)) ++count;
  return count;
}

std::string ReadWholeFile(const std::string& fileName) {
  auto fail = [&fileName](int error) {
    return std::runtime_error("Could not read the DRC file '" + fileName + "': " + std::strerror(error));
  };
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"), &std::fclose);
  if (!file) throw fail(errno);
  std::string data;
  char buffer[65536];
  for (;;) {
    size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
    data.append(buffer, n);
    if (n < sizeof buffer) {
      if (std::ferror(file.get())) throw fail(errno);
      break;
    }
  }
  return data;
}

}  // namespace

TDRCParser::TDRCParser(std::string fileName) : FileName_(std::move(fileName)) {}

void TDRCParser::Clear() {
  Entries_.clear();
  Index_.Clear();
  First_.clear();
}

void TDRCParser::Parse() {
  Clear();
  std::string data = ReadWholeFile(FileName_);
  const size_t defines = DefinesIn(data);
  Entries_.reserve(defines);
  Index_ = TStringSet(defines);
  First_.reserve(defines);
  // Lines end at LF; CR LF ends a line too, and a CR on its own is dropped.
  // Either way no CR is left in a line.
  std::string_view text(data);
  std::string withoutCr;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (line.find('\r') != std::string_view::npos) {
      withoutCr.clear();
      for (char c : line)
        if (c != '\r') withoutCr += c;
      line = withoutCr;
    }
    ParseLine(line);
    start = end + 1;
  }
}

// Tokens are split at single spaces (so two spaces give an empty token, and a
// leading space an empty first token; one trailing space adds none); a tab is
// an ordinary character and a NUL ends the tokens.
void TDRCParser::ParseLine(std::string_view line) {
  line = line.substr(0, line.find('\0'));
  if (line.empty()) return;
  if (line.back() == ' ') line.remove_suffix(1);
  std::string_view tokens[3];
  size_t count = 0;
  for (size_t from = 0; count < 3;) {
    size_t space = line.find(' ', from);
    tokens[count++] = line.substr(from, space == std::string_view::npos ? std::string_view::npos : space - from);
    if (space == std::string_view::npos) break;
    from = space + 1;
  }
  if (count < 3 || tokens[0] != "#define") return;
  std::string key(tokens[1]);
  if (size_t underscore = key.find('_'); underscore != std::string::npos) key[underscore] = '.';
  if (Index_.Insert(FoldedKey(key)).second) First_.push_back(static_cast<uint32_t>(Entries_.size()));
  Entries_.push_back({std::move(key), std::string(tokens[2])});
}

bool TDRCParser::FindId(std::string_view unitName, std::string_view stringName, std::string& id) const {
  std::string key;
  key.reserve(unitName.size() + 1 + stringName.size());
  key.append(unitName).append(".").append(stringName);
  const size_t found = Index_.Find(FoldedKey(key));
  if (found == TStringSet::npos) return false;
  id = Entries_[First_[found]].Id;
  return true;
}

}  // namespace lpj
