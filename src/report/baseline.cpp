#include "report/baseline.h"

#include <fcntl.h>
#include <unistd.h>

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
// the report written from it reads back to the same units.
void AppendField(std::string& key, std::u16string_view field) {
  const auto size = static_cast<uint32_t>(field.size());
  key.append(reinterpret_cast<const char*>(&size), sizeof size);
  key.append(reinterpret_cast<const char*>(field.data()), field.size() * sizeof(char16_t));
}

std::string KeyOf(std::u16string_view check, std::u16string_view row, std::u16string_view language,
                  std::u16string_view message) {
  std::string key;
  key.reserve(4 * sizeof(uint32_t) + (check.size() + row.size() + language.size() + message.size()) * sizeof(char16_t));
  AppendField(key, check);
  AppendField(key, row);
  AppendField(key, language);
  AppendField(key, message);
  return key;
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
    const auto count = [&baseline, &wrong](const TJsonValue& finding, size_t i) {
      if (!wrong.empty()) return;
      try {
        if (!finding.IsObject()) throw std::runtime_error("finding " + std::to_string(i + 1) + " is not an object");
        const std::u16string& check = RequireString(finding, u"check", i);
        TCheckKind kind;
        if (!CheckKindOfName(WideToUtf8(check), kind) || Utf8ToWide(CheckName(kind)) != check)
          throw std::runtime_error("finding " + std::to_string(i + 1) + " names no check");
        const auto [slot, added] = baseline.keys_.Insert(
            KeyOf(check, RequireString(finding, u"row", i), RequireString(finding, u"language", i),
                  RequireString(finding, u"message", i)));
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
  for (size_t i = 0; i < findings.size(); ++i) {
    const TFinding& f = findings[i];
    const size_t found = keys_.Find(KeyOf(Utf8ToWide(CheckName(f.Kind)), Utf8ToWide(f.Row), Utf8ToWide(f.Language),
                                          Utf8ToWide(f.Message)));
    if (found == TStringSet::npos || left[found] == 0) continue;
    --left[found];
    known[i] = true;
  }
  return known;
}

}  // namespace lpj
