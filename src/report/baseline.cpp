#include "report/baseline.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "check/check.h"
#include "report/json_reader.h"
#include "text/utf.h"

namespace lpj {
namespace {

// The four fields, each after its length, in UTF-16 as the report's JSON
// strings hold them: a run's text equals a report's exactly when the report
// written from it reads back to the same units.
void AppendField(std::u16string& key, std::u16string_view field) {
  key += std::u16string(1, static_cast<char16_t>(field.size() >> 16));
  key += std::u16string(1, static_cast<char16_t>(field.size() & 0xFFFF));
  key += field;
}

std::u16string KeyOf(std::u16string_view check, std::u16string_view row, std::u16string_view language,
                     std::u16string_view message) {
  std::u16string key;
  key.reserve(check.size() + row.size() + language.size() + message.size() + 8);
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

}  // namespace

TBaseline TBaseline::FromFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    throw std::runtime_error("The baseline '" + path + "' cannot be read: it is not a file");
  const auto size = std::filesystem::file_size(path, error);
  if (!error && size > kMaxJsonSize)
    throw std::runtime_error("The baseline '" + path + "' is not a report of lpj2qdxbuild: it is too large");
  std::ifstream in(path, std::ios::binary);
  std::string text;
  if (in) {
    std::ostringstream whole;
    whole << in.rdbuf();
    text = std::move(whole).str();
  }
  if (!in.is_open() || in.bad())
    throw std::runtime_error("The baseline '" + path + "' cannot be read: " + std::strerror(errno));
  return FromJson(text, path);
}

TBaseline TBaseline::FromJson(std::string_view text, const std::string& name) {
  TBaseline baseline;
  try {
    // The report's languages, with every row they miss, are not needed.
    const TJsonValue document = ReadJson(text, {u"findings"});
    const TJsonValue* findings = document.IsObject() ? document.Find(u"findings") : nullptr;
    if (!findings || !findings->IsArray()) throw std::runtime_error("it has no \"findings\" array");
    const std::vector<TJsonValue>& items = findings->Items();
    for (size_t i = 0; i < items.size(); ++i) {
      if (!items[i].IsObject()) throw std::runtime_error("finding " + std::to_string(i + 1) + " is not an object");
      const std::u16string& check = RequireString(items[i], u"check", i);
      TCheckKind kind;
      if (!CheckKindOfName(WideToUtf8(check), kind) || Utf8ToWide(CheckName(kind)) != check)
        throw std::runtime_error("finding " + std::to_string(i + 1) + " names no check");
      ++baseline.counts_[KeyOf(check, RequireString(items[i], u"row", i), RequireString(items[i], u"language", i),
                               RequireString(items[i], u"message", i))];
      ++baseline.size_;
    }
  } catch (const std::exception& error) {
    throw std::runtime_error("The baseline '" + name + "' is not a report of lpj2qdxbuild: " + error.what());
  }
  return baseline;
}

std::vector<bool> TBaseline::Known(const std::vector<TFinding>& findings) const {
  std::vector<bool> known(findings.size(), false);
  if (counts_.empty()) return known;
  std::unordered_map<std::u16string, size_t> left = counts_;
  for (size_t i = 0; i < findings.size(); ++i) {
    const TFinding& f = findings[i];
    auto found = left.find(KeyOf(Utf8ToWide(CheckName(f.Kind)), Utf8ToWide(f.Row), Utf8ToWide(f.Language),
                                 Utf8ToWide(f.Message)));
    if (found == left.end() || found->second == 0) continue;
    --found->second;
    known[i] = true;
  }
  return known;
}

}  // namespace lpj
