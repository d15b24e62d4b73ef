// qdxdump --json: one JSON document with the keys file, size, header,
// languages, rows and info. Fields that a version lacks are left out; each
// language and row is one line.
#include <cstdio>

#include "text/utf.h"
#include "tools/dump.h"
#include "text/json_string.h"
#include "tools/escape.h"

namespace lpj {
namespace {

// Members of one JSON object, written "key": value with commas between.
class TJsonObject {
 public:
  // The separator follows each comma and, in Close, the opening brace. "\n    " therefore puts
  // each member on a line of its own, and " " keeps the object on one line.
  explicit TJsonObject(std::string separator) : separator_(std::move(separator)) {}
  // `value` must already be finished JSON and `key` must need no escape, since both are copied as
  // they are. Empty text_ marks the first member, which gets no comma.
  TJsonObject& Raw(const char* key, const std::string& value) {
    text_ += (text_.empty() ? "" : "," + separator_) + "\"" + key + "\": " + value;
    return *this;
  }
  TJsonObject& Number(const char* key, uint64_t value) { return Raw(key, std::to_string(value)); }
  TJsonObject& String(const char* key, const std::u16string& value) { return Raw(key, JsonQuoted(value)); }
  // `indent` carries its own line break and places the closing brace. Inline leaves out both the
  // separator and the indent at the ends: {"a": 1, "b": 2}.
  std::string Close(const std::string& indent) const { return "{" + separator_ + text_ + indent + "}"; }
  std::string Inline() const { return "{" + text_ + "}"; }

 private:
  std::string separator_;
  std::string text_;
};

// Unlike in Close, `indent` has no line break here. It is the indent of the closing bracket, and
// the items stand two spaces deeper: with "  " they start after four.
std::string Array(const std::vector<std::string>& items, const std::string& indent) {
  if (items.empty()) return "[]";
  std::string text = "[";
  for (size_t i = 0; i < items.size(); ++i) text += (i ? "," : "") + ("\n" + indent + "  ") + items[i];
  return text + "\n" + indent + "]";
}

std::string Header(const TQdxHeader& h) {
  // The header is nested in a document whose members are indented by two, so its own members take
  // four and its brace returns to two.
  TJsonObject o("\n    ");
  o.Number("version", h.Version)
      .Number("byteOrder", h.ByteOrder)
      .Raw("littleEndian", h.LittleEndian() ? "true" : "false")
      .Number("encoding", h.Encoding)
      .Number("textEncoding", h.TextEncoding())
      .Number("contextMode", h.ContextMode)
      .Number("languageCount", h.LanguageCount)
      .Number("languageOffset", h.LanguageOffset)
      .Number("rowCount", h.RowCount)
      .Number("rowOffset", h.RowOffset)
      .Number("infoLength", h.InfoLength)
      .Number("infoOffset", h.InfoOffset);
  return o.Close("\n  ");
}

// `version` decides on each optional key: languageCode, countryCode and extraList need version 2,
// length and charset version 3.
std::string Language(const TQdxLanguageRecord& r, int version, const TQdxTextDecoder& text) {
  TJsonObject o(" ");
  o.Number("offset", r.Offset).Number("size", r.Size);
  if (version >= 3) o.Number("length", r.Length);
  o.Number("primaryLanguage", r.PrimaryLanguage);
  if (version >= 2) o.String("languageCode", text.Fixed2(r.LanguageCode));
  o.Number("subLanguage", r.SubLanguage);
  if (version >= 2) o.String("countryCode", text.Fixed2(r.CountryCode));
  o.String("subLanguages", text.Ansi(r.SubLanguages));
  if (version >= 2) o.String("extraList", text.Ansi(r.ExtraList));
  if (version >= 3) o.Number("charset", r.Charset);
  // In a code-page dictionary the native name is decoded with the record's own code page, the
  // other texts here with the ANSI code page.
  o.Number("codePage", r.CodePage)
      .Number("flags", r.Flags)
      .String("englishName", text.Ansi(r.EnglishName))
      .String("nativeName", text.NativeName(r))
      .String("extraText", text.Ansi(r.ExtraText))
      .Number("extraValue", r.ExtraValue);
  return o.Inline();
}

std::string Row(const TQdxRow& row, const TQdxTextDecoder& text) {
  TJsonObject o(" ");
  o.Number("offset", row.Offset).String("native", text.Native(row.Native));
  // A context the row does not carry leaves out its key, which keeps it apart from a context that
  // is present but empty.
  if (row.Context1) o.String("context1", text.Context(*row.Context1));
  if (row.Context2) o.String("context2", text.Context(*row.Context2));
  std::string translations = "[";
  // The translation at 0 belongs to the language at 1, hence i + 1; passing i would decode each
  // text with the code page of the language before it.
  for (size_t i = 0; i < row.Translations.size(); ++i)
    translations += (i ? ", " : "") + JsonQuoted(text.Translation(row.Translations[i], i + 1));
  o.Raw("translations", translations + "]");
  return o.Inline();
}

std::string Info(const TQdxInfo& info, const TQdxTextDecoder& text) {
  TJsonObject o("\n    ");
  o.Number("offset", info.Offset)
      .Number("length", info.Size)
      .String("description", text.Ansi(info.Description))
      .String("secondText", text.Ansi(info.SecondText));
  std::vector<std::string> items;
  for (const TQdxText& item : info.Items) items.push_back(JsonQuoted(text.Ansi(item)));
  o.Raw("items", Array(items, "    "));
  if (info.TimeStamp) {
    const TQdxTimeStamp& t = *info.TimeStamp;
    char stamp[40];
    // The quotes are part of the format because Raw expects finished JSON. The braces in
    // unsigned{...} reject a narrowing conversion at compile time and give %u the type it
    // requires; month 3 becomes 03.
    std::snprintf(stamp, sizeof stamp, "\"%04u-%02u-%02uT%02u:%02u:%02uZ\"", unsigned{t.Year}, unsigned{t.Month},
                  unsigned{t.Day}, unsigned{t.Hour}, unsigned{t.Minute}, unsigned{t.Second});
    o.Raw("timeStamp", stamp);
  }
  return o.Close("\n  ");
}

}  // namespace

void PrintDictionaryJson(const TQdxDictionary& d, const TQdxTextDecoder& decoder, const std::string& fileName,
                         std::ostream& out) {
  // The whole document is built in memory before anything is written, so an exception while
  // decoding leaves `out` without half a document.
  std::vector<std::string> languages, rows;
  for (const auto& r : d.Languages) languages.push_back(Language(r, d.Header.Version, decoder));
  for (const auto& row : d.Rows) rows.push_back(Row(row, decoder));
  TJsonObject o("\n  ");
  // "info" is present in every document and is null for a dictionary without an info block.
  o.String("file", Utf8ToWide(fileName))
      .Number("size", d.FileSize)
      .Raw("header", Header(d.Header))
      .Raw("languages", Array(languages, "  "))
      .Raw("rows", Array(rows, "  "))
      .Raw("info", d.Info ? Info(*d.Info, decoder) : "null");
  out << o.Close("\n") << '\n';
}

}  // namespace lpj
