// The translation rows: gathered target by target, optionally with the memo
// lines joined, built, and written unless untranslated or already written.
#include <strings.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "check/check.h"
#include "engine/contexted_translation.h"
#include "engine/language_section.h"
#include "engine/sections.h"
#include "engine/written_keys.h"
#include "locale/locale_table.h"
#include "log/events.h"
#include "project/preprocessor.h"
#include "text/casefold.h"
#include "text/escapes.h"
#include "text/message_text.h"
#include "text/utf.h"

namespace lpj {
namespace {

constexpr char kPreprocessScanner[] = "{B0885211-D5E5-4932-8222-A80BD737E4B6}";
constexpr char kPlainScanner[] = "{24B4F2FC-A33F-46E2-A77A-39062298923A}";

TXmlElement RequireDescendant(TXmlElement element, const char* name, const std::string& where) {
  TXmlElement found = FirstDescendant(element, name);
  if (!found) throw std::runtime_error(where + " has no \"" + name + "\" element");
  return found;
}

// Appends one target's rows; memo rows go through the pre-processor when asked.
void AddTargetRows(std::vector<TXmlElement>& rowList, const std::vector<TXmlElement>& rows,
                   const TLanguageList& languages, bool preprocess, bool check, TConversionProgress& progress,
                   int& droppedTranslations) {
  if (!preprocess) {
    rowList.insert(rowList.end(), rows.begin(), rows.end());
    return;
  }
  if (progress.Cancelled()) return;
  progress.SetTaskDescription(u"Pre-processing multiline string properties...");
  TLPJ_PreProcessor preprocessor(languages, check);
  for (TXmlElement row : rows) {
    if (AttributeValueUtf8(row, "componenttype").find("TMemo") != std::string::npos)
      preprocessor.AddRow(row);
    else
      rowList.push_back(row);
  }
  preprocessor.AppendJoinedRows(rowList);
  droppedTranslations += preprocessor.DroppedTranslations();
}

void CollectRows(TXmlElement targets, const TLanguageList& languages, std::vector<TXmlElement>& rowList,
                 bool preprocess, bool check, TConversionProgress& progress, int& droppedTranslations) {
  std::vector<TXmlElement> targetList, rows;
  AllDescendants(targets, "target", targetList);
  for (TXmlElement target : targetList) {
    std::string scanner = AttributeValueUtf8(target, "scanner");
    bool first = strcasecmp(scanner.c_str(), kPreprocessScanner) == 0;
    if (!first && strcasecmp(scanner.c_str(), kPlainScanner) != 0) continue;
    TXmlElement stringdata = RequireDescendant(target, "stringdata", "A target with the scanner " + scanner);
    AllDescendants(stringdata, "row", rows);
    AddTargetRows(rowList, rows, languages, first && preprocess, check, progress, droppedTranslations);
  }
}

// The name of a row's string i (0 the native text) for error messages.
std::string ColumnName(int i, const TLanguageList& languages) {
  return i == 0 ? std::string("the native text") : "language '" + WideToUtf8(languages[i - 1].Name) + "'";
}

std::string RowName(TXmlElement row) { return ForMessage(AttributeValueUtf8(row, "name")); }

// The writer refuses a text longer than its 16-bit length field holds;
// checked before the row is written, so that the error can name the row and
// the language.
void CheckLengths(const TContextedTranslation& t, const TLanguageList& languages, TXmlElement row) {
  constexpr size_t kMax = TKvWriteableQDXFile::kMaxTextLength;
  auto fail = [&](const std::string& what, size_t length) {
    throw std::runtime_error("The row '" + RowName(row) + "' cannot be written: " + what + " is " +
                             std::to_string(length) + (t.CharacterSet == csUnicode ? " UTF-16 units" : " bytes") +
                             " long, and a dictionary text holds at most " + std::to_string(kMax));
  };
  for (int i = 0; i < t.Count(); ++i)
    if (t.Length(i) > kMax) fail(ColumnName(i, languages), t.Length(i));
  // UTF-8 never takes fewer bytes than UTF-16 takes units: only a context
  // of more bytes than the limit needs counting in units.
  auto length = [&t](const std::string& context) {
    return t.CharacterSet == csUnicode && context.size() > kMax ? Utf8ToWide(context).size() : context.size();
  };
  size_t c1 = length(t.Context1);
  size_t c2 = length(t.Context2);
  if (c1 > kMax) fail("the first context", c1);
  if (c2 > kMax) fail("the second context", c2);
}

// Writes the row; the writer's limit on the number of rows names the row.
void WriteRow(TKvWriteableQDXFile& writer, const TContextedTranslation& t, TXmlElement row) {
  try {
    if (t.CharacterSet == csUnicode)
      writer.WriteWideStrings(t.WideStrings(), t.Context1, t.Context2);
    else
      writer.WriteAnsiStrings(t.AnsiStrings(), t.Context1, t.Context2);
  } catch (const TQdxLimitError& e) {
    throw std::runtime_error("The row '" + RowName(row) + "' cannot be written: " + LowerFirst(e.what()));
  }
}

// What the checks of one conversion need besides the row.
struct TRowChecks {
  TTranslationChecker Checker;
  const TTextPositions& Positions;
  std::string NativeCode;  // trimmed, for the native texts' findings
  TCheckSelection Selected;
  bool DropBroken = false;
};

// Adds a finding of `row`; its name is read for each finding, since most
// rows have none.
void AddFinding(TConversionResult& counts, TXmlElement row, std::string_view language, TCheckFinding found,
                TTextPosition at) {
  counts.Findings.push_back({AttributeValueUtf8(row, "name"), std::string(language), found.Kind, found.Severity,
                             std::move(found.Message), at.Line, at.Column});
}

// The non-empty "lang" elements of no project language: their texts reach
// no dictionary. Each stands at its element, under the id as written.
void CheckUnknownLanguages(const TRowBuilder& builder, TXmlElement row, TConversionResult& counts,
                           const TRowChecks& checks) {
  if (!checks.Selected.Has(TCheckKind::Language)) return;
  for (TXmlElement lang : builder.LastUnknownLangs()) {
    const char* id = FindAttributeValue(lang, "id");
    std::string_view written = id ? id : "";
    AddFinding(counts, row, written, UnknownLanguageFinding(written), checks.Positions.Position(ElementOffset(lang)));
  }
}

// Checks the non-empty translation of column j of the row about to be
// written. With DropBroken, a translation with a placeholder error is
// emptied in `t` before it is written, and that finding becomes a warning
// "dropped: <message>": the application shows the native text instead of
// formatting with the wrong arguments.
void CheckTranslationOf(size_t j, const TRowBuilder& builder, TContextedTranslation& t, TXmlElement row,
                        TRowChecks& checks, TConversionResult& counts) {
  ++counts.CheckedTranslations;
  const int column = static_cast<int>(j) + 1;
  const std::string& code = counts.Languages[j].Code;
  const bool codePage = t.CharacterSet == csCodePage;
  TWrittenText written;
  if (codePage) written = {builder.ColumnCodePage(j), t.AnsiStrings().Get(column)};
  std::vector<TCheckFinding> found = checks.Checker.Check(builder.LastValues()[j], code, codePage ? &written : nullptr);
  bool drop = false;
  for (TCheckFinding& finding : found) {
    if (checks.DropBroken && finding.Severity == TCheckSeverity::Error) {
      finding.Severity = TCheckSeverity::Warning;
      finding.Message = "dropped: " + finding.Message;
      drop = true;
    }
    AddFinding(counts, row, code, std::move(finding), checks.Positions.Position(ElementOffset(builder.LastLangs()[j])));
  }
  if (drop) t.Blank(column);
}

// Checks the row about to be written: in a code-page dictionary its native
// text first, then each non-empty translation in column order, each finding
// at its translation's "lang" element; then the translations of no project
// language.
void CheckRow(const TRowBuilder& builder, TContextedTranslation& t, TXmlElement row, TRowChecks& checks,
              TConversionResult& counts) {
  if (t.CharacterSet == csCodePage && checks.Selected.Has(TCheckKind::CodePage)) {
    TWrittenText native{builder.NativeCodePage(), t.AnsiStrings().Get(0)};
    for (TCheckFinding& found : CheckNativeText(builder.LastNative(), native))
      AddFinding(counts, row, checks.NativeCode, std::move(found),
                 checks.Positions.Position(ElementOffset(builder.LastNativeElement())));
  }
  const std::vector<std::string_view>& values = builder.LastValues();
  checks.Checker.SetNative(builder.LastNative());
  for (size_t j = 0; j < values.size(); ++j)
    if (!values[j].empty()) CheckTranslationOf(j, builder, t, row, checks, counts);
  CheckUnknownLanguages(builder, row, counts, checks);
}

// Counts the row as translated in each language whose text is not empty and
// lists it under the others (all of them for a row skipped as untranslated).
void CountLanguages(const TContextedTranslation& t, TXmlElement row, TConversionResult& counts) {
  int index = -1;
  for (size_t j = 0; j < counts.Languages.size(); ++j) {
    if (t.HasTranslation && t.Length(static_cast<int>(j) + 1) > 0) {
      ++counts.Languages[j].Translated;
      continue;
    }
    if (index < 0) {
      index = static_cast<int>(counts.MissingRows.size());
      counts.MissingRows.push_back(AttributeValueUtf8(row, "name"));
    }
    counts.Languages[j].Missing.push_back(index);
  }
}

}  // namespace

void WriteTranslationSection(TXmlDocument& document, TKvWriteableQDXFile& writer, const TDRCParser& drc,
                             TConversionProgress* progressOrNull, bool preprocess, bool contextSensitive,
                             uint8_t characterSet, const TLanguageList& languages, TConversionResult* result,
                             const TTextPositions* checkAt, TCheckSelection selected, bool dropBroken) {
  TConversionProgress& progress = ProgressOrNone(progressOrNull);
  TConversionResult counts;
  for (int j = 0; j < languages.Count(); ++j) {
    std::string code(TrimControls(WideToUtf8(languages[j].Name)));
    counts.Languages.push_back({code, LanguageFromCode(code)->EnglishName, 0, {}});
  }

  TXmlElement root = RootElement(document);
  std::vector<TXmlElement> rowList;
  CollectRows(RequireDescendant(root, "targets", "The project"), languages, rowList, preprocess,
              checkAt != nullptr, progress, counts.DroppedTranslations);
  if (progress.Cancelled()) return;
  progress.SetTaskDescription(u"Writing translations...");

  TXmlElement nativeEncoding = RequireDescendant(root, "native_encoding", "The project");
  std::string nativeCode = ElementTextUtf8(RequireDescendant(nativeEncoding, "code", "The \"native_encoding\" element"));
  // The native texts' code page comes from this code: an unknown one would
  // silently give the ANSI code page.
  if (nativeCode.empty() || !FindLocale(nativeCode))
    throw std::runtime_error(nativeCode.empty() ? std::string("The project's native language code is empty")
                                                : "The native language code '" + ForMessage(nativeCode) + "' is not known");

  TRowBuilder builder(characterSet, contextSensitive, drc, languages, nativeCode);
  builder.KeepTexts(checkAt != nullptr);
  std::optional<TRowChecks> checks;
  if (checkAt)
    checks.emplace(TRowChecks{TTranslationChecker(selected), *checkAt, std::string(TrimControls(nativeCode)),
                              selected, dropBroken});
  TWrittenKeys written(rowList.size());
  const size_t count = rowList.size();
  for (size_t i = 0; i < count; ++i) {
    if (progress.Cancelled()) return;
    progress.SetPosition(static_cast<int>(i * 100 / count));
    progress.SetPercentText(Utf8ToWide(std::to_string(progress.Position())));
    std::unique_ptr<TContextedTranslation> t = builder.BuildTranslation(rowList[i]);
    if (!t->HasTranslation) {
      ++counts.RowsUntranslated;
      CountLanguages(*t, rowList[i], counts);
      if (checks) CheckUnknownLanguages(builder, rowList[i], counts, *checks);
      continue;
    }
    if (!written.Insert(FoldCase(t->Key()))) {
      ++counts.RowsDuplicate;
      continue;
    }
    if (checks) CheckRow(builder, *t, rowList[i], *checks, counts);
    CheckLengths(*t, languages, rowList[i]);
    WriteRow(writer, *t, rowList[i]);
    ++counts.RowsWritten;
    CountLanguages(*t, rowList[i], counts);
  }

  counts.DroppedTranslations += builder.DroppedTranslations();
  counts.RowsWithoutComponentNames = contextSensitive ? builder.RowsWithoutComponentNames() : 0;
  if (counts.RowsUntranslated > 0)
    LogEvent(TLxEventKind::Info,
             "Skipped writing of " + std::to_string(counts.RowsUntranslated) + " rows with no translations.");
  if (counts.RowsDuplicate > 0)
    LogEvent(TLxEventKind::Info,
             "Skipped writing of " + std::to_string(counts.RowsDuplicate) + " duplicate QDX rows contexts.");
  if (counts.DroppedTranslations > 0)
    LogEvent(TLxEventKind::Warning, "Dropped " + std::to_string(counts.DroppedTranslations) +
                                        " translations whose \"lang\" id is not a language of the project.");
  if (result) {
    counts.Posted = result->Posted;
    counts.OutputFile = std::move(result->OutputFile);
    *result = std::move(counts);
  }
  if (progress.Cancelled()) return;
  progress.SetPosition(100);
  progress.SetPercentText(u"100");
  progress.SetTag(0);
  if (contextSensitive) progress.SetTag(builder.RowsWithoutComponentNames());
}

}  // namespace lpj
