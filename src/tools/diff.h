// qdxdump --diff: what changed between two dictionaries, whatever their
// version, byte order and encoding. Texts are compared decoded (see
// text_decoder.h), so the same project written in UTF-16 and in UTF-8 differs
// only in the header's encoding. Rows are matched by their native text and
// both contexts (a context the file does not store counts as empty), the
// language records by their code ("de_DE"; record 0 is "native"); the order
// of the rows and of the languages does not count, nor does the time stamp.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "qdx/reader.h"
#include "tools/text_decoder.h"

namespace lpj {

// A value on either side of a change: a number, a text, a list of texts, or
// a plain word ("none", "present").
using TQdxDiffValue = std::variant<uint64_t, std::u16string, std::vector<std::u16string>, std::string>;

struct TQdxDifference {
  enum class TKind {
    Header,              // Field, Old, New
    LanguageRemoved,     // Language
    LanguageAdded,       // Language
    LanguageChanged,     // Language, Field, Old, New
    RowRemoved,          // Native, Context1, Context2
    RowAdded,            // Native, Context1, Context2
    TranslationChanged,  // Native, Context1, Context2, Language, Old, New
    Info,                // Field, Old, New
  };
  TKind Kind = TKind::Header;
  std::string Field;
  std::u16string Language;
  std::u16string Native, Context1, Context2;
  TQdxDiffValue Old, New;
};

// One dictionary and how its texts are decoded.
struct TQdxDiffSide {
  const TQdxDictionary& Dictionary;
  const TQdxTextDecoder& Text;
};

// The differences in the order they are printed: the header, the language
// records (removed or changed in OLD's order, then those added in NEW's), the
// rows (removed or changed in OLD's order, a row's translations in OLD's
// column order, then the rows added in NEW's order), the info block.
std::vector<TQdxDifference> CompareDictionaries(const TQdxDiffSide& before, const TQdxDiffSide& after);

// The code a language record is matched by: "native" for record 0; else the
// language code and, when there is one, "_" and the country code. A record
// without a language code (version 1) gets the codes its language numbers
// stand for, or its locale identifier ("0x0419") when they stand for none.
std::u16string LanguageCodeOf(const TQdxDictionary& dictionary, size_t index, const TQdxTextDecoder& text);

// One line of the text output, without the line break:
//   header encoding: 0 -> 2
//   language - fr_FR            language + fr_FR
//   language de_DE codePage: 1252 -> 1250
//   - "Hello" (Form1, Caption)  + "Hello" (Form1, Caption)
//   ~ "Hello" (Form1, Caption) [de_DE]: "Hallo" -> "Servus"
//   info description: "Demo" -> "Demo 2"
// Texts are quoted with C escapes (\" \\ \n \t \xNN \uNNNN). A context or code
// is shown bare when it needs no escape and holds no white space or , ( ) [ ];
// else quoted; an empty context shows as nothing. A list of texts is
// ["a", "b"].
std::string DifferenceLine(const TQdxDifference& difference);

// The text output: one line per difference.
void PrintDifferencesText(const std::vector<TQdxDifference>& differences, std::ostream& out);

// One JSON document: {"old": file, "new": file, "differences": [...]}, one
// object per difference and line, with "kind" ("header", "languageRemoved",
// "languageAdded", "languageChanged", "rowRemoved", "rowAdded",
// "translationChanged", "info") and the members the kind has: "field",
// "language", "native", "context1", "context2", "old", "new".
void PrintDifferencesJson(const std::vector<TQdxDifference>& differences, const std::string& oldFile,
                          const std::string& newFile, std::ostream& out);

}  // namespace lpj
