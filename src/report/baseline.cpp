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
#include "text/utf.h"

namespace lpj {
namespace {

// The four fields, each after its length, in the UTF-8 that the report's
// JSON strings read back as (TJsonValue::Text): a run's text equals a
// report's exactly when the report written from it reads back to the same
// bytes. Written into `key` in place of what it held, so that one buffer
// serves every key.
void AppendField(std::string& key, std::string_view field, bool asRead) {
  const size_t at = key.size();
  uint32_t size = 0;
  key.append(sizeof size, '\0');
  // A run's text reads back from its report as WideToUtf8(Utf8ToWide(text)).
  if (asRead)
    key += field;
  else
    AppendUtf8RoundTrip(key, field);
  size = static_cast<uint32_t>(key.size() - at - sizeof size);
  std::memcpy(key.data() + at, &size, sizeof size);
}

// `asRead`: the fields are a report's, as read; else a run's own texts.
void MakeKey(std::string& key, bool asRead, std::string_view check, std::string_view row, std::string_view language,
             std::string_view message) {
  key.clear();
  AppendField(key, check, asRead);
  AppendField(key, row, asRead);
  AppendField(key, language, asRead);
  AppendField(key, message, asRead);
}

// The check a report names: the name exactly as CheckName spells it.
bool CheckNamed(std::string_view name) {
  static const std::vector<TCheckKind> kinds = TCheckSelection::All().Kinds();
  return std::any_of(kinds.begin(), kinds.end(), [name](TCheckKind kind) { return name == CheckName(kind); });
}

const std::string& RequireString(const TJsonValue& finding, std::string_view name, size_t index) {
  const TJsonValue* value = finding.Find(name);
  if (!value || !value->IsString())
    throw std::runtime_error("finding " + std::to_string(index + 1) + " has no string \"" + std::string(name) + "\"");
  return value->Text();
}

// A file that cannot be read: told as it is, not as a report that is not one.
class TUnreadable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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
  // Read a part at a time, into the same room: a report of many findings
  // takes megabytes, which would only be held to be read once. A file that
  // grows meanwhile is read on to its end.
  const TJsonRead read = [&path, fd](char* to, size_t room) -> size_t {
    for (;;) {
      const ssize_t n = ::read(fd, to, room);
      if (n >= 0) return static_cast<size_t>(n);
      if (errno != EINTR) throw TUnreadable("The baseline '" + path + "' cannot be read: " + std::strerror(errno));
    }
  };
  return Read([&read](const std::vector<std::string_view>& keep, const TJsonStream& stream) {
    return ReadJson(read, keep, stream);
  }, path);
}

TBaseline TBaseline::FromJson(std::string_view text, const std::string& name) {
  return Read([text](const std::vector<std::string_view>& keep, const TJsonStream& stream) {
    return ReadJson(text, keep, stream);
  }, name);
}

TBaseline TBaseline::Read(const TReader& read, const std::string& name) {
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
        const std::string& check = RequireString(finding, "check", i);
        if (!CheckNamed(check)) throw std::runtime_error("finding " + std::to_string(i + 1) + " names no check");
        MakeKey(key, true, check, RequireString(finding, "row", i), RequireString(finding, "language", i),
                RequireString(finding, "message", i));
        const auto [slot, added] = baseline.keys_.Insert(key);
        if (added) baseline.counts_.push_back(0);
        ++baseline.counts_[slot];
        ++baseline.size_;
      } catch (const std::runtime_error& error) {
        wrong = error.what();
      }
    };
    const TJsonValue document = read({"findings"}, {"findings", count, {"check", "row", "language", "message"}});
    const TJsonValue* findings = document.IsObject() ? document.Find("findings") : nullptr;
    if (!findings || !findings->IsArray()) throw std::runtime_error("it has no \"findings\" array");
    if (!wrong.empty()) throw std::runtime_error(wrong);
  } catch (const TUnreadable&) {
    throw;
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
    MakeKey(key, false, CheckName(f.Kind), f.Row, f.Language, f.Message);
    const size_t found = keys_.Find(key);
    if (found == TStringSet::npos || left[found] == 0) continue;
    --left[found];
    known[i] = true;
  }
  return known;
}

}  // namespace lpj
