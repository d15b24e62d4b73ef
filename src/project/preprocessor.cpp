#include "project/preprocessor.h"

#include <algorithm>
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

}  // namespace

TLPJ_PreProcessor::TLPJ_PreProcessor(const TLanguageList& languages) : languages_(languages) {
  for (int j = 0; j < languages.Count(); ++j) columns_.emplace(FoldCase(languages[j].Name), j);
  // An id spelled exactly as a language is found without folding.
  for (int j = 0; j < languages.Count(); ++j)
    exact_ids_.push_back({WideToUtf8(languages[j].Name), columns_.at(FoldCase(languages[j].Name))});
}

int TLPJ_PreProcessor::ColumnOf(const char* id) const {
  for (const auto& [name, column] : exact_ids_)
    if (name == id) return column;
  auto column = columns_.find(FoldCase(Utf8ToWide(id)));
  return column == columns_.end() ? -1 : column->second;
}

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
  ReadProjectRow(row, read_);
  AddRow(read_);
}

void TLPJ_PreProcessor::AddRow(const TProjectRow& row) {
  const std::string& name = row.Name;
  std::string property = PropertyName(name);

  if (!row.HasNative) throw std::runtime_error("The row '" + ForMessage(name) + "' has no \"native\" element");

  int index = LineIndex(name);
  auto [it, added] = properties_.try_emplace(FoldCase(Utf8ToWide(property)));
  Property& p = it->second;
  if (added) {
    p.Name = property;
    p.MaxLine = index;
  } else if (index > p.MaxLine) {
    p.MaxLine = index;
  }
  Line& line = p.Lines.emplace_back();
  line.Index = index;
  line.NativeSize = row.Native.size();
  line.NativeAt = row.NativePosition();  // held beyond the row's document
  bytes_ = row.Native;
  langs_.clear();
  for (size_t i = 0; i < row.LangCount; ++i) {
    const TRowLang& lang = row.Langs[i];
    if (StripDoubleQuotes(std::string_view(lang.Text)).empty()) continue;
    langs_.push_back({lang.HasId ? ColumnOf(lang.Id.c_str()) : -1, lang.HasId, static_cast<uint32_t>(lang.Id.size()),
                      static_cast<uint32_t>(lang.Text.size()), row.LangPosition(i)});
    bytes_ += lang.Id;
    bytes_ += lang.Text;
  }
  line.Bytes = {arena_.Copy(bytes_.data(), bytes_.size()), bytes_.size()};
  line.Langs = arena_.Copy(langs_.data(), langs_.size());
  line.LangCount = langs_.size();
}

void TLPJ_PreProcessor::UnknownLangs(const Line& held, std::vector<UnknownLang>& unknown) const {
  unknown.clear();
  const std::string_view bytes = held.Bytes;
  size_t at = held.NativeSize;
  for (const HeldLang& lang : held.HeldLangs()) {
    if (lang.Column < 0) unknown.push_back({&lang, bytes.substr(at, lang.IdSize), bytes.substr(at + lang.IdSize, lang.TextSize)});
    at += lang.IdSize + lang.TextSize;
  }
}

std::vector<const TLPJ_PreProcessor::Line*> TLPJ_PreProcessor::CollectLines(const Property& property) const {
  std::vector<const Line*> byIndex(property.MaxLine < 0 ? 0 : property.MaxLine + 1, nullptr);
  for (const Line& line : property.Lines)
    if (line.Index >= 0 && line.Index <= property.MaxLine && !byIndex[line.Index]) byIndex[line.Index] = &line;
  return byIndex;
}

TProjectRow TLPJ_PreProcessor::BuildRow(const Property& property) {
  // Refused before the join, which would take memory in proportion to the
  // index (a row "Strings[2000000000]" is a few bytes of the project).
  if (property.MaxLine > kMaxJoinedLine)
    throw std::runtime_error("The memo property '" + ForMessage(property.Name) + "' cannot be written: its line " +
                             std::to_string(property.MaxLine) +
                             " makes the joined text longer than the 65535 that a dictionary text holds");
  std::vector<const Line*> lines = CollectLines(property);
  size_t n = lines.size();
  int columns = languages_.Count();

  // Lines without a translation join as empty lines; a language in which no
  // line is translated gets no translation at all, so that the application
  // keeps the native text there.
  // Joined in UTF-8: each piece is the UTF-8 of its UTF-16, and the CR LF
  // between pieces keeps a surrogate of one from pairing with the next.
  std::string native;
  std::vector<std::string> joined(columns);
  std::vector<bool> translated(columns, false);
  // Where a joined translation is in the project: the "lang" of its first
  // translated line.
  std::vector<TTextPosition> at(columns);
  // One line's text in each language (the last of its "lang" elements in
  // that language wins) and where it stands; its native text.
  std::vector<std::string_view> values(columns);
  std::vector<TTextPosition> valueAt(columns);
  std::string lineNative;
  for (size_t i = 0; i < n; ++i) {
    std::fill(values.begin(), values.end(), std::string_view());
    lineNative.clear();
    if (const Line* held = lines[i]) {
      const std::string_view bytes = held->Bytes;
      size_t from = held->NativeSize;
      for (const HeldLang& lang : held->HeldLangs()) {
        if (lang.Column >= 0) {
          values[lang.Column] = StripDoubleQuotes(bytes.substr(from + lang.IdSize, lang.TextSize));
          valueAt[lang.Column] = lang.At;
        }
        from += lang.IdSize + lang.TextSize;
      }
      AppendUtf8RoundTrip(lineNative, bytes.substr(0, held->NativeSize));
    }
    native += TrimControls(StripDoubleQuotes(std::string_view(lineNative)));
    if (i + 1 < n) native += "\r\n";
    for (int j = 0; j < columns; ++j) {
      std::string& text = joined[j];
      const size_t before = text.size();
      AppendUtf8RoundTrip(text, values[j]);
      const bool empty = text.size() == before;
      if (!empty && !translated[j]) {
        translated[j] = true;
        at[j] = valueAt[j];
      }
      if (before == 0 && empty)
        text = "\r\n";
      else if (i + 1 < n)
        text += "\r\n";
    }
  }

  // The texts are held in double quotes, which the row reader strips again:
  // the joined text reaches the dictionary exactly as joined.
  TProjectRow row;
  row.Built = true;
  row.Name = BuiltText(Utf8ToWide(property.Name));
  row.HasNative = true;
  row.Native = BuiltElementText("\"" + native + "\"");
  for (const Line* line : lines)  // the native text of the lowest line
    if (line) {
      row.NativeAt = line->NativeAt;
      break;
    }
  for (int j = 0; j < columns; ++j) {
    TRowLang& lang = row.AddLang();
    lang.HasId = true;
    lang.Id = BuiltText(languages_[j].Name);
    if (translated[j]) {
      lang.Text = BuiltElementText("\"" + joined[j] + "\"");
      lang.At = at[j];
    }
  }
  // Translations of no project language: those of the joined lines go with
  // the joined row, in document order, so that the row reader drops them as
  // it drops those of any row (and the checks name them); those of lines that
  // are not joined are only counted.
  std::vector<UnknownLang> unknown;
  for (const Line& line : property.Lines) {
    UnknownLangs(line, unknown);
    bool joinedLine = line.Index >= 0 && line.Index <= property.MaxLine && lines[line.Index] == &line;
    if (!joinedLine) {
      dropped_translations_ += static_cast<int>(unknown.size());
      continue;
    }
    for (const UnknownLang& original : unknown) {
      TRowLang& lang = row.AddLang();
      lang.HasId = original.Lang->HasId;
      if (lang.HasId) lang.Id = BuiltText(Utf8ToWide(original.Id));
      lang.Text = BuiltElementText(Utf8ToWide(original.Text));
      lang.At = original.Lang->At;
    }
  }
  return row;
}

void TLPJ_PreProcessor::AppendJoinedRows(std::vector<TProjectRow>& rows) {
  for (const auto& [key, property] : properties_) rows.push_back(BuildRow(property));
}

void TLPJ_PreProcessor::TakeJoinedRows(const std::function<bool(const TProjectRow&)>& take) {
  for (auto property = properties_.begin(); property != properties_.end();) {
    const TProjectRow row = BuildRow(property->second);
    property = properties_.erase(property);
    if (!take(row)) return;
  }
  arena_.Clear();
}

}  // namespace lpj
