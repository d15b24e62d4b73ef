#include "project/preprocessor.h"

#include <charconv>
#include <stdexcept>

#include "text/casefold.h"
#include "text/escapes.h"
#include "text/message_text.h"
#include "text/utf.h"

namespace lpj {
namespace {

constexpr char kStrings[] = ".Strings[";

// Lines 0 to N joined hold N CR LF pairs: from line 32768 on, the separators
// alone pass the 65535 units (or bytes) of a dictionary text.
constexpr int kMaxJoinedLine = 32767;

std::u16string TrimControls(const std::u16string& text) {
  size_t start = 0, end = text.size();
  while (start < end && text[start] <= 32) ++start;
  while (end > start && text[end - 1] <= 32) --end;
  return text.substr(start, end - start);
}

}  // namespace

TLPJ_PreProcessor::TLPJ_PreProcessor(const TLanguageList& languages) : languages_(languages) {}

std::string TLPJ_PreProcessor::PropertyName(const std::string& name) {
  size_t at = name.find(kStrings);
  return at == std::string::npos ? std::string() : name.substr(0, at);
}

int TLPJ_PreProcessor::LineIndex(const std::string& name) {
  // From the "Strings[" that follows the dot (the whole name without one):
  // the characters after the first "[" up to, not including, the last one.
  size_t at = name.find(kStrings);
  std::string tail = at == std::string::npos ? name : name.substr(at + 1);
  if (tail.empty()) return -1;
  size_t bracket = tail.find('[');
  size_t first = bracket == std::string::npos ? 0 : bracket + 1;
  size_t last = tail.size() - 1;
  if (first > last) return -1;
  std::string digits = tail.substr(first, last - first);
  if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return -1;
  return value;
}

void TLPJ_PreProcessor::AddRow(TXmlElement row) {
  if (!built_in_) built_in_ = row;  // joined rows are built in the rows' document
  std::string name = AttributeValueUtf8(row, "name");
  std::string property = PropertyName(name);
  Line line{LineIndex(name), {}, languages_};

  std::vector<TXmlElement> langs;
  AllDescendants(row, "lang", langs);
  for (TXmlElement lang : langs) {
    std::u16string text = StripDoubleQuotes(ElementText(lang));
    if (text.empty()) continue;
    std::u16string id = AttributeValue(lang, "id");
    if (!AttributeExists(lang, "id") || line.Languages.IndexOfName(id) < 0) {
      ++dropped_translations_;  // no column for it in the dictionary
      continue;
    }
    line.Languages.SetValue(id, text);
  }
  TXmlElement native = FirstDescendant(row, "native");
  if (!native) throw std::runtime_error("The row '" + ForMessage(name) + "' has no \"native\" element");
  line.NativeText = StripDoubleQuotes(ElementText(native));

  auto [it, added] = properties_.try_emplace(FoldCase(Utf8ToWide(property)));
  Property& p = it->second;
  if (added) {
    p.Name = property;
    p.MaxLine = line.Index;
  } else if (line.Index > p.MaxLine) {
    p.MaxLine = line.Index;
  }
  p.Lines.push_back(std::move(line));
}

std::vector<const TLPJ_PreProcessor::Line*> TLPJ_PreProcessor::CollectLines(const Property& property,
                                                                            const Line& emptyLine) const {
  std::vector<const Line*> byIndex(property.MaxLine < 0 ? 0 : property.MaxLine + 1, nullptr);
  for (const Line& line : property.Lines)
    if (line.Index >= 0 && line.Index <= property.MaxLine && !byIndex[line.Index]) byIndex[line.Index] = &line;
  for (const Line*& line : byIndex)
    if (!line) line = &emptyLine;
  return byIndex;
}

TXmlElement TLPJ_PreProcessor::BuildRow(const Property& property) {
  // Refused before the join, which would take memory in proportion to the
  // index (a row "Strings[2000000000]" is a few bytes of the project).
  if (property.MaxLine > kMaxJoinedLine)
    throw std::runtime_error("The memo property '" + ForMessage(property.Name) + "' cannot be written: its line " +
                             std::to_string(property.MaxLine) +
                             " makes the joined text longer than the 65535 that a dictionary text holds");
  const Line empty{0, {}, languages_};
  std::vector<const Line*> lines = CollectLines(property, empty);
  size_t n = lines.size();

  std::u16string native;
  for (size_t i = 0; i < n; ++i) {
    native += TrimControls(lines[i]->NativeText);
    if (i + 1 < n) native += u"\r\n";
  }

  // Lines without a translation join as empty lines; a language in which no
  // line is translated gets no translation at all, so that the application
  // keeps the native text there.
  int columns = languages_.Count();
  std::vector<std::u16string> joined(columns);
  std::vector<bool> translated(columns, false);
  for (size_t i = 0; i < n; ++i) {
    for (int j = 0; j < columns; ++j) {
      const std::u16string& t = lines[i]->Languages[j].Value;
      if (!t.empty()) translated[j] = true;
      // Appended in place: the join stays linear in the length of the text.
      joined[j] += t;
      if (joined[j].empty())
        joined[j] = u"\r\n";
      else if (i + 1 < n)
        joined[j] += u"\r\n";
    }
  }

  // The texts are stored in double quotes, which the row reader strips again:
  // the joined text reaches the dictionary exactly as joined.
  TXmlElement row = NewElement(built_in_, "row");
  AddAttribute(row, "name", Utf8ToWide(property.Name));
  TXmlElement nativeElement = NewElement(built_in_, "native");
  SetElementText(nativeElement, u"\"" + native + u"\"");
  AppendChild(row, nativeElement);
  for (int j = 0; j < columns; ++j) {
    TXmlElement lang = NewElement(built_in_, "lang");
    AddAttribute(lang, "id", languages_[j].Name);
    SetElementText(lang, translated[j] ? u"\"" + joined[j] + u"\"" : std::u16string());
    AppendChild(row, lang);
  }
  return row;
}

void TLPJ_PreProcessor::AppendJoinedRows(std::vector<TXmlElement>& rows) {
  for (const auto& [key, property] : properties_) rows.push_back(BuildRow(property));
}

}  // namespace lpj
