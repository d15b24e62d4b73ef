// The two outputs of qdxdump --diff (formats in diff.h).
#include <unicode/uchar.h>

#include "text/utf.h"
#include "tools/diff.h"
#include "text/json_string.h"
#include "tools/escape.h"

namespace lpj {
namespace {

using TKind = TQdxDifference::TKind;

// A context or a language code: bare when nothing in it needs an escape or
// could be taken for the punctuation around it.
std::string Token(const std::u16string& text) {
  // An empty text stays empty instead of turning into a pair of quotes, so a row with two empty
  // contexts ends in "(, )".
  if (text.empty()) return {};
  std::string quoted = DisplayQuoted(text), plain = WideToUtf8(text);
  // DisplayQuoted changes nothing but the two outer quotes when no character needs an escape, so
  // this comparison finds every such case without repeating the escape rules here.
  bool bare = quoted == "\"" + plain + "\"";
  // A separator inside a bare token would make the line ambiguous: the context "a,b" keeps its
  // quotes, while "ab" is printed without them.
  for (char16_t u : text)
    if (u_isUWhiteSpace(u) || u == u',' || u == u'(' || u == u')' || u == u'[' || u == u']') bare = false;
  return bare ? plain : quoted;
}

std::string Row(const TQdxDifference& d) {
  return DisplayQuoted(d.Native) + " (" + Token(d.Context1) + ", " + Token(d.Context2) + ")";
}

// Numbers and words as they are, texts quoted, lists in brackets.
template <typename Quote>
std::string Value(const TQdxDiffValue& value, Quote quote) {
  if (const auto* number = std::get_if<uint64_t>(&value)) return std::to_string(*number);
  if (const auto* text = std::get_if<std::u16string>(&value)) return quote(*text);
  if (const auto* list = std::get_if<std::vector<std::u16string>>(&value)) {
    std::string out = "[";
    for (size_t i = 0; i < list->size(); ++i) out += (i ? ", " : "") + quote((*list)[i]);
    return out + "]";
  }
  // Only a word remains at this point; std::get throws std::bad_variant_access for an alternative
  // that none of the tests above took.
  return std::get<std::string>(value);
}

std::string DisplayValue(const TQdxDiffValue& value) {
  return Value(value, [](const std::u16string& text) { return DisplayQuoted(text); });
}

std::string JsonValue(const TQdxDiffValue& value) {
  // A word needs its own case because Value would write it without quotes. The other alternatives
  // are valid JSON in the shape Value gives them: a list of a and b becomes ["a", "b"].
  if (const auto* word = std::get_if<std::string>(&value)) return JsonQuoted(Utf8ToWide(*word));
  return Value(value, [](const std::u16string& text) { return JsonQuoted(text); });
}

std::string Change(const TQdxDifference& d) { return DisplayValue(d.Old) + " -> " + DisplayValue(d.New); }

// These strings are the values of "kind" in the JSON output, so renaming one changes what its
// readers have to match.
const char* KindName(TKind kind) {
  switch (kind) {
    case TKind::Header: return "header";
    case TKind::LanguageRemoved: return "languageRemoved";
    case TKind::LanguageAdded: return "languageAdded";
    case TKind::LanguageChanged: return "languageChanged";
    case TKind::RowRemoved: return "rowRemoved";
    case TKind::RowAdded: return "rowAdded";
    case TKind::TranslationChanged: return "translationChanged";
    case TKind::Info: return "info";
  }
  return "";
}

// The kind decides which members appear. rowAdded has the native text and both contexts,
// languageRemoved has only the language, and translationChanged has row, language, old and new but
// no field.
std::string JsonObject(const TQdxDifference& d) {
  std::string out = "{\"kind\": \"" + std::string(KindName(d.Kind)) + "\"";
  // "kind" is already in the text, so each further member can begin with a comma.
  auto member = [&](const char* key, const std::string& json) { out += ", \"" + std::string(key) + "\": " + json; };
  bool row = d.Kind == TKind::RowRemoved || d.Kind == TKind::RowAdded || d.Kind == TKind::TranslationChanged;
  // Written by exclusion: a new kind counts as one with a language until it is added to this list.
  bool language = d.Kind != TKind::Header && d.Kind != TKind::Info && d.Kind != TKind::RowRemoved &&
                  d.Kind != TKind::RowAdded;
  bool field = d.Kind == TKind::Header || d.Kind == TKind::Info || d.Kind == TKind::LanguageChanged;
  if (row) {
    member("native", JsonQuoted(d.Native));
    member("context1", JsonQuoted(d.Context1));
    member("context2", JsonQuoted(d.Context2));
  }
  if (language) member("language", JsonQuoted(d.Language));
  if (field) member("field", JsonQuoted(Utf8ToWide(d.Field)));
  if (field || d.Kind == TKind::TranslationChanged) {
    member("old", JsonValue(d.Old));
    member("new", JsonValue(d.New));
  }
  return out + "}";
}

}  // namespace

// A changed translation reads like this: ~ "Open" (Menu, ) [de]: "Auf" -> "Offen".
std::string DifferenceLine(const TQdxDifference& d) {
  switch (d.Kind) {
    case TKind::Header: return "header " + d.Field + ": " + Change(d);
    case TKind::LanguageRemoved: return "language - " + Token(d.Language);
    case TKind::LanguageAdded: return "language + " + Token(d.Language);
    case TKind::LanguageChanged: return "language " + Token(d.Language) + " " + d.Field + ": " + Change(d);
    case TKind::RowRemoved: return "- " + Row(d);
    case TKind::RowAdded: return "+ " + Row(d);
    case TKind::TranslationChanged: return "~ " + Row(d) + " [" + Token(d.Language) + "]: " + Change(d);
    case TKind::Info: return "info " + d.Field + ": " + Change(d);
  }
  return {};
}

void PrintDifferencesText(const std::vector<TQdxDifference>& differences, std::ostream& out) {
  for (const TQdxDifference& d : differences) out << DifferenceLine(d) << '\n';
}

void PrintDifferencesJson(const std::vector<TQdxDifference>& differences, const std::string& oldFile,
                          const std::string& newFile, std::ostream& out) {
  out << "{\n  \"old\": " << JsonQuoted(Utf8ToWide(oldFile)) << ",\n  \"new\": " << JsonQuoted(Utf8ToWide(newFile))
      << ",\n  \"differences\": [";
  // The comma goes before every entry but the first, which leaves none after the last one.
  for (size_t i = 0; i < differences.size(); ++i) out << (i ? "," : "") << "\n    " << JsonObject(differences[i]);
  // An empty list closes on the same line as "[]"; otherwise the bracket gets a line of its own.
  out << (differences.empty() ? "]" : "\n  ]") << "\n}\n";
}

}  // namespace lpj
