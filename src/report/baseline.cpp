#include "report/baseline.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "check/check.h"
#include "report/json_reader.h"
#include "text/populated_memory.h"
#include "text/utf.h"

namespace lpj {
namespace {

// The four fields, each after its length, as the UTF-16 units that the
// report's JSON strings hold: a run's text equals a report's exactly when
// the report written from it reads back to the same units. Written into
// `key` in place of what it held, so that one buffer serves every key.
void AppendField(std::string& key, std::u16string_view field) {
  const auto size = static_cast<uint32_t>(field.size());
  key.append(reinterpret_cast<const char*>(&size), sizeof size);
  key.append(reinterpret_cast<const char*>(field.data()), field.size() * sizeof(char16_t));
}

// The same for a run's UTF-8 text: the units that Utf8ToWide reads from it,
// ASCII (nearly every name, code and message) widened in place.
void AppendField(std::string& key, std::string_view utf8) {
  if (!std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    AppendField(key, std::u16string_view(Utf8ToWide(utf8)));
    return;
  }
  const auto size = static_cast<uint32_t>(utf8.size());
  const size_t at = key.size();
  key.resize(at + sizeof size + utf8.size() * sizeof(char16_t));
  char* to = key.data() + at;
  std::memcpy(to, &size, sizeof size);
  to += sizeof size;
  for (const char c : utf8) {
    const auto unit = static_cast<char16_t>(static_cast<unsigned char>(c));
    std::memcpy(to, &unit, sizeof unit);
    to += sizeof unit;
  }
}

template <typename Text>
void MakeKey(std::string& key, Text check, Text row, Text language, Text message) {
  key.clear();
  AppendField(key, check);
  AppendField(key, row);
  AppendField(key, language);
  AppendField(key, message);
}

// The check a report names: the name exactly as CheckName spells it.
bool CheckNamed(std::u16string_view name, TCheckKind& kind) {
  static const std::vector<TCheckKind> kinds = TCheckSelection::All().Kinds();
  for (TCheckKind candidate : kinds) {
    const std::string_view spelled = CheckName(candidate);
    if (std::equal(name.begin(), name.end(), spelled.begin(), spelled.end(),
                   [](char16_t unit, char c) { return unit == static_cast<unsigned char>(c); })) {
      kind = candidate;
      return true;
    }
  }
  return false;
}

const std::u16string& RequireString(const TJsonValue& finding, std::u16string_view name, size_t index) {
  const TJsonValue* value = finding.Find(name);
  if (!value || !value->IsString())
    throw std::runtime_error("finding " + std::to_string(index + 1) + " has no string \"" +
                             WideToUtf8(std::u16string(name)) + "\"");
  return value->Text();
}

struct TFileCloser {
  int Fd;
  ~TFileCloser() { ::close(Fd); }
};

}  // namespace

TBaseline TBaseline::FromFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    throw std::runtime_error("The baseline '" + path + "' cannot be read: it is not a file");
  const auto size = std::filesystem::file_size(path, error);
  if (!error && size > kMaxJsonSize)
    throw std::runtime_error("The baseline '" + path + "' is not a report of lpj2qdxbuild: it is too large");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("The baseline '" + path + "' cannot be read: " + std::strerror(errno));
  const TFileCloser closer{fd};
  // Into memory mapped with its pages in place: a report of many findings
  // takes megabytes, and the pages faulted in one by one cost more than
  // reading them. A file that grows meanwhile is read on to its end.
  TPopulatedMemory buffer(error ? 0 : size);
  std::string more;
  size_t have = 0;
  for (;;) {
    char part[1 << 14];
    const bool inBuffer = have < buffer.Size();
    char* const to = inBuffer ? buffer.Data() + have : part;
    const size_t room = inBuffer ? buffer.Size() - have : sizeof part;
    const ssize_t n = ::read(fd, to, room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error("The baseline '" + path + "' cannot be read: " + std::strerror(errno));
    if (n == 0) break;
    if (inBuffer)
      have += static_cast<size_t>(n);
    else
      more.append(part, static_cast<size_t>(n));
  }
  if (more.empty()) return FromJson(std::string_view(buffer.Data(), have), path);
  std::string text(buffer.Data(), have);
  text += more;
  return FromJson(text, path);
}

TBaseline TBaseline::FromJson(std::string_view text, const std::string& name) {
  TBaseline baseline;
  try {
    // The findings are counted as they are read, so that a long report
    // takes the memory of one finding; the first one that is not such a
    // finding is told once the whole text has read as JSON. The report's
    // languages, with every row they miss, are not needed.
    std::string wrong;
    std::string key;
    const auto count = [&baseline, &wrong, &key](const TJsonValue& finding, size_t i) {
      if (!wrong.empty()) return;
      try {
        if (!finding.IsObject()) throw std::runtime_error("finding " + std::to_string(i + 1) + " is not an object");
        const std::u16string& check = RequireString(finding, u"check", i);
        TCheckKind kind;
        if (!CheckNamed(check, kind)) throw std::runtime_error("finding " + std::to_string(i + 1) + " names no check");
        MakeKey<std::u16string_view>(key, check, RequireString(finding, u"row", i),
                                     RequireString(finding, u"language", i), RequireString(finding, u"message", i));
        const auto [slot, added] = baseline.keys_.Insert(key);
        if (added) baseline.counts_.push_back(0);
        ++baseline.counts_[slot];
        ++baseline.size_;
      } catch (const std::runtime_error& error) {
        wrong = error.what();
      }
    };
    const TJsonValue document =
        ReadJson(text, {u"findings"}, {u"findings", count, {u"check", u"row", u"language", u"message"}});
    const TJsonValue* findings = document.IsObject() ? document.Find(u"findings") : nullptr;
    if (!findings || !findings->IsArray()) throw std::runtime_error("it has no \"findings\" array");
    if (!wrong.empty()) throw std::runtime_error(wrong);
  } catch (const std::exception& error) {
    throw std::runtime_error("The baseline '" + name + "' is not a report of lpj2qdxbuild: " + error.what());
  }
  return baseline;
}

std::vector<bool> TBaseline::Known(const std::vector<TFinding>& findings) const {
  std::vector<bool> known(findings.size(), false);
  if (counts_.empty()) return known;
  std::vector<size_t> left = counts_;
  std::string key;
  for (size_t i = 0; i < findings.size(); ++i) {
    const TFinding& f = findings[i];
    MakeKey<std::string_view>(key, CheckName(f.Kind), f.Row, f.Language, f.Message);
    const size_t found = keys_.Find(key);
    if (found == TStringSet::npos || left[found] == 0) continue;
    --left[found];
    known[i] = true;
  }
  return known;
}

}  // namespace lpj
