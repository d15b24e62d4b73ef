/*
 * Runs a conversion, gathers what can be observed of it into one value, and words the first
 * difference between two such values. RunConversion clears the old output, calls the conversion,
 * turns an exception into plain fields, and then reads the dictionary, the folder and the events.
 * OutcomeDifference goes from the error down to the events and stops at the first mismatch. The
 * output path and the event log are shared between runs, so runs to be compared must not overlap.
 */
#include "conversion_outcome.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <typeinfo>

#include "log/events.h"
#include "qdx/format.h"
#include "text/utf.h"

namespace lpj {
namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The info block's time stamp (its last seven bytes) says when the run was
// made: blanked, so that two runs compare by what they converted.
void BlankTimeStamp(std::string& dictionary) {
  // Little-endian: the loop starts at the last byte, so the bytes 34 12 (hex) give 0x1234. The
  // cast keeps a byte above 0x7F from being sign-extended.
  auto number = [&dictionary](size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(dictionary[at + i]);
    return value;
  };
  if (dictionary.size() < qdx::kInfoOffsetAt + 4) return;
  const size_t offset = number(qdx::kInfoOffsetAt, 4), length = number(qdx::kInfoLengthAt, 2);
  constexpr size_t kStamp = 7;
  // A block that is absent, too short or past the end leaves the bytes unchanged. With offset 100
  // and length 20, bytes 113 to 119 become zero and the size stays the same.
  if (offset == 0 || length < kStamp || offset + length > dictionary.size()) return;
  dictionary.replace(offset + length - kStamp, kStamp, kStamp, '\0');
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    names.push_back(entry.path().filename().string());
  // A directory walk has no specified order, so equal folders could otherwise compare as
  // different.
  std::sort(names.begin(), names.end());
  return names;
}

std::string FindingText(const TFinding& f) {
  std::ostringstream text;
  text << f.Line << ':' << f.Column << ' ' << f.Row << " [" << f.Language << "] " << CheckName(f.Kind) << ' '
       << (f.Severity == TCheckSeverity::Error ? "error" : "warning") << ": " << f.Message;
  return text.str();
}

std::string LanguageText(const TLanguageResult& l) {
  std::ostringstream text;
  text << l.Code << " (" << l.Name << ") translated " << l.Translated << ", missing";
  for (int row : l.Missing) text << ' ' << row;
  return text.str();
}

// Stands before ListDifference, whose a[i] == b[i] has to find it for languages.
bool operator==(const TLanguageResult& a, const TLanguageResult& b) {
  return a.Code == b.Code && a.Name == b.Name && a.Translated == b.Translated && a.Missing == b.Missing;
}

// Compares two lists item by item; the first item that differs, in words.
template <class T, class Text>
std::string ListDifference(const char* what, const std::vector<T>& a, const std::vector<T>& b, Text text) {
  // Items come before sizes: {a, b, c} against {a, c} reports item 1, while {a, b} against {a}
  // reports 2 against 1.
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (!(a[i] == b[i]))
      return std::string(what) + " " + std::to_string(i) + " differs: '" + text(a[i]) + "' against '" + text(b[i]) + "'";
  if (a.size() != b.size())
    return std::string(what) + ": " + std::to_string(a.size()) + " against " + std::to_string(b.size());
  return {};
}

std::string Same(const std::string& s) { return s; }

// Empty when equal, as in ListDifference, so that OutcomeDifference can put both in one list.
std::string Count(const char* what, int a, int b) {
  return a == b ? std::string() : std::string(what) + ": " + std::to_string(a) + " against " + std::to_string(b);
}

}  // namespace

TConversionOutcome RunConversion(const TConvertFunction& convert, const TConversionRequest& request) {
  const std::string output = request.OutputFile.empty() ? OutputFileName(request.ProjectFile) : request.OutputFile;
  std::error_code ignored;
  std::filesystem::remove(output, ignored);
  TConversionOutcome outcome;
  // Marks the log's position before the run, so that earlier events are left out below.
  const uint64_t firstEvent = EventLog().Added();
  try {
    outcome.Result = convert(request, nullptr);
  } catch (const std::exception& e) {
    outcome.Threw = true;
    // The range and overflow errors derive from std::runtime_error, so they have to be excluded by
    // name.
    outcome.ClearError = dynamic_cast<const std::runtime_error*>(&e) && !dynamic_cast<const std::range_error*>(&e) &&
                         !dynamic_cast<const std::overflow_error*>(&e);
    outcome.ErrorType = typeid(e).name();
    outcome.Error = e.what();
  }
  // Looked at after an exception too, so that a file left by a failed run shows.
  outcome.Written = std::filesystem::exists(output, ignored);
  if (outcome.Written) {
    outcome.Dictionary = ReadBytes(output);
    BlankTimeStamp(outcome.Dictionary);
  }
  outcome.Files = FolderNames(std::filesystem::path(output).parent_path());
  uint64_t next = 0;
  for (const TLxLoggedEvent& event : EventLog().EventsSince(firstEvent, next))
    outcome.Events.push_back(std::string(EventKindName(event.Kind)) + ": " + WideToUtf8(event.GeneralDescription) +
                             " | " + WideToUtf8(event.DetailedDescription));
  return outcome;
}

std::string OutcomeDifference(const TConversionOutcome& a, const TConversionOutcome& b) {
  // The error is compared first because a run that threw leaves Result at its defaults, and the
  // counts would only hide the cause.
  if (a.Threw != b.Threw)
    return a.Threw ? "only the first failed: " + a.Error : "only the second failed: " + b.Error;
  if (a.ErrorType != b.ErrorType) return "the errors' types: " + a.ErrorType + " against " + b.ErrorType;
  if (a.Error != b.Error) return "the errors: '" + a.Error + "' against '" + b.Error + "'";
  if (a.Written != b.Written) return a.Written ? "only the first wrote a dictionary" : "only the second wrote a dictionary";
  if (a.Dictionary != b.Dictionary) {
    // Stops at the end of the shorter one: "abc" against "abcd" differs from byte 3 on.
    const auto at = std::mismatch(a.Dictionary.begin(), a.Dictionary.end(), b.Dictionary.begin(), b.Dictionary.end());
    return "the dictionaries (" + std::to_string(a.Dictionary.size()) + " and " + std::to_string(b.Dictionary.size()) +
           " bytes) differ from byte " + std::to_string(at.first - a.Dictionary.begin()) + " on";
  }
  const TConversionResult& r = a.Result;
  const TConversionResult& s = b.Result;
  if (r.Posted != s.Posted) return "posted: " + std::to_string(r.Posted) + " against " + std::to_string(s.Posted);
  if (r.OutputFile != s.OutputFile) return "the output files: " + r.OutputFile + " against " + s.OutputFile;
  // The texts are all built before the loop starts; their order here decides which difference is
  // reported.
  for (std::string difference :
       {Count("rows written", r.RowsWritten, s.RowsWritten), Count("rows untranslated", r.RowsUntranslated, s.RowsUntranslated),
        Count("duplicate rows", r.RowsDuplicate, s.RowsDuplicate),
        Count("rows without component names", r.RowsWithoutComponentNames, s.RowsWithoutComponentNames),
        Count("dropped translations", r.DroppedTranslations, s.DroppedTranslations),
        Count("checked translations", r.CheckedTranslations, s.CheckedTranslations),
        ListDifference("language", r.Languages, s.Languages, LanguageText),
        ListDifference("missing row", r.MissingRows, s.MissingRows, Same),
        ListDifference("finding", r.Findings, s.Findings, FindingText),
        ListDifference("file", a.Files, b.Files, Same), ListDifference("event", a.Events, b.Events, Same)})
    if (!difference.empty()) return difference;
  return {};
}

}  // namespace lpj
