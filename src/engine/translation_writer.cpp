#include "engine/translation_writer.h"

#include <stdexcept>

#include "engine/language_section.h"
#include "locale/locale_table.h"
#include "log/events.h"
#include "text/casefold.h"
#include "text/escapes.h"
#include "text/message_text.h"
#include "text/utf.h"

namespace lpj {
namespace {

// Findings that a run with checks has room for from the start (8 MB of
// address space, 112 bytes each).
constexpr size_t kFindingsRoom = size_t{1} << 16;

// The name of a row's string i (0 the native text) for error messages.
std::string ColumnName(int i, const TLanguageList& languages) {
  return i == 0 ? std::string("the native text") : "language '" + WideToUtf8(languages[i - 1].Name) + "'";
}

// The writer refuses a text longer than its 16-bit length field holds;
// checked before the row is written, so that the error can name the row and
// the language.
void CheckLengths(const TContextedTranslation& t, const TLanguageList& languages, const TProjectRow& row) {
  constexpr size_t kMax = TKvWriteableQDXFile::kMaxTextLength;
  auto fail = [&](const std::string& what, size_t length) {
    throw std::runtime_error("The row '" + ForMessage(row.Name) + "' cannot be written: " + what + " is " +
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
void WriteRow(TKvWriteableQDXFile& writer, const TContextedTranslation& t, const TProjectRow& row) {
  try {
    if (t.CharacterSet == csUnicode)
      writer.WriteWideStrings(t.WideStrings(), t.Context1, t.Context2);
    else
      writer.WriteAnsiStrings(t.AnsiStrings(), t.Context1, t.Context2);
  } catch (const TQdxLimitError& e) {
    throw std::runtime_error("The row '" + ForMessage(row.Name) + "' cannot be written: " + LowerFirst(e.what()));
  }
}

}  // namespace

TXmlElement RequireDescendant(TXmlElement element, const char* name, const std::string& where) {
  TXmlElement found = FirstDescendant(element, name);
  if (!found) throw std::runtime_error(where + " has no \"" + name + "\" element");
  return found;
}

std::string RequireNativeCode(TXmlElement root) {
  TXmlElement nativeEncoding = RequireDescendant(root, "native_encoding", "The project");
  std::string nativeCode = ElementTextUtf8(RequireDescendant(nativeEncoding, "code", "The \"native_encoding\" element"));
  // The native texts' code page comes from this code: an unknown one would
  // silently give the ANSI code page.
  if (nativeCode.empty() || !FindLocale(nativeCode))
    throw std::runtime_error(nativeCode.empty() ? std::string("The project's native language code is empty")
                                                : "The native language code '" + ForMessage(nativeCode) + "' is not known");
  return nativeCode;
}

TTranslationWriter::TTranslationWriter(TKvWriteableQDXFile& writer, const TDRCParser& drc,
                                       const TLanguageList& languages, const std::string& nativeCode,
                                       const TTranslationOptions& options, size_t expectedRows)
    : writer_(writer),
      languages_(languages),
      context_sensitive_(options.ContextSensitive),
      builder_(options.CharacterSet, options.ContextSensitive, drc, languages, nativeCode),
      written_(expectedRows) {
  for (int j = 0; j < languages.Count(); ++j) {
    std::string code(TrimControls(WideToUtf8(languages[j].Name)));
    counts_.Languages.push_back({code, LanguageFromCode(code)->EnglishName, 0, {}});
  }
  builder_.KeepTexts(options.Check);
  if (options.Check) {
    checks_.emplace(TRowChecks{TTranslationChecker(options.Checks), std::string(TrimControls(nativeCode)),
                               options.Checks, options.DropBroken});
    // Room for the findings of a large project at once: its pages are taken
    // only as findings fill them, where growing step by step would copy the
    // findings and touch new pages at every step.
    counts_.Findings.reserve(kFindingsRoom);
  }
}

void TTranslationWriter::Write(const TProjectRow& row) {
  std::unique_ptr<TContextedTranslation> t = builder_.BuildTranslation(row);
  WriteBuilt(row, *t);
  builder_.Recycle(std::move(t));
}

void TTranslationWriter::WriteBuilt(const TProjectRow& row, TContextedTranslation& t) {
  if (!t.HasTranslation) {
    ++counts_.RowsUntranslated;
    CountLanguages(t, row);
    if (checks_) CheckUnknownLanguages(row);
    return;
  }
  if (!written_.Insert(FoldCase(t.Key()))) {
    ++counts_.RowsDuplicate;
    return;
  }
  if (checks_) CheckRow(row, t);
  CheckLengths(t, languages_, row);
  WriteRow(writer_, t, row);
  ++counts_.RowsWritten;
  CountLanguages(t, row);
}

// Adds a finding of `row` at the element at `at`.
void TTranslationWriter::AddFinding(const TProjectRow& row, std::string_view language, TCheckFinding found,
                                    TTextPosition at) {
  counts_.Findings.push_back(
      {row.Name, std::string(language), found.Kind, found.Severity, std::move(found.Message), at.Line, at.Column});
}

// The non-empty "lang" elements of no project language: their texts reach
// no dictionary. Each stands at its element, under the id as written.
void TTranslationWriter::CheckUnknownLanguages(const TProjectRow& row) {
  if (!checks_->Selected.Has(TCheckKind::Language)) return;
  for (int i : builder_.LastUnknownLangs()) {
    const TRowLang& lang = row.Langs[i];
    AddFinding(row, lang.Id, UnknownLanguageFinding(lang.Id), row.LangPosition(static_cast<size_t>(i)));
  }
}

// Checks the non-empty translation of column j of the row about to be
// written. With DropBroken, a translation with a placeholder error is
// emptied in `t` before it is written, and that finding becomes a warning
// "dropped: <message>": the application shows the native text instead of
// formatting with the wrong arguments.
void TTranslationWriter::CheckTranslationOf(size_t j, const TProjectRow& row, TContextedTranslation& t) {
  ++counts_.CheckedTranslations;
  const int column = static_cast<int>(j) + 1;
  const std::string& code = counts_.Languages[j].Code;
  const bool codePage = t.CharacterSet == csCodePage;
  TWrittenText written;
  if (codePage) written = {builder_.ColumnCodePage(j), t.AnsiStrings().Get(column)};
  std::vector<TCheckFinding> found = checks_->Checker.Check(builder_.LastValues()[j], code, codePage ? &written : nullptr);
  if (found.empty()) return;
  const TTextPosition at = row.LangPosition(static_cast<size_t>(builder_.LastLangs()[j]));
  bool drop = false;
  for (TCheckFinding& finding : found) {
    if (checks_->DropBroken && finding.Severity == TCheckSeverity::Error) {
      finding.Severity = TCheckSeverity::Warning;
      finding.Message = "dropped: " + finding.Message;
      drop = true;
    }
    AddFinding(row, code, std::move(finding), at);
  }
  if (drop) t.Blank(column);
}

// Checks the row about to be written: in a code-page dictionary its native
// text first, then each non-empty translation in column order, each finding
// at its translation's "lang" element; then the translations of no project
// language.
void TTranslationWriter::CheckRow(const TProjectRow& row, TContextedTranslation& t) {
  if (t.CharacterSet == csCodePage && checks_->Selected.Has(TCheckKind::CodePage)) {
    TWrittenText native{builder_.NativeCodePage(), t.AnsiStrings().Get(0)};
    for (TCheckFinding& found : CheckNativeText(builder_.LastNative(), native))
      AddFinding(row, checks_->NativeCode, std::move(found), row.NativePosition());
  }
  const std::vector<std::string_view>& values = builder_.LastValues();
  checks_->Checker.SetNative(builder_.LastNative());
  for (size_t j = 0; j < values.size(); ++j)
    if (!values[j].empty()) CheckTranslationOf(j, row, t);
  CheckUnknownLanguages(row);
}

// Counts the row as translated in each language whose text is not empty and
// lists it under the others (all of them for a row skipped as untranslated).
void TTranslationWriter::CountLanguages(const TContextedTranslation& t, const TProjectRow& row) {
  int index = -1;
  for (size_t j = 0; j < counts_.Languages.size(); ++j) {
    if (t.HasTranslation && t.Length(static_cast<int>(j) + 1) > 0) {
      ++counts_.Languages[j].Translated;
      continue;
    }
    if (index < 0) {
      index = static_cast<int>(counts_.MissingRows.size());
      counts_.MissingRows.push_back(row.Name);
    }
    counts_.Languages[j].Missing.push_back(index);
  }
}

void TTranslationWriter::Finish(TConversionResult* result, TConversionProgress& progress) {
  counts_.DroppedTranslations += builder_.DroppedTranslations();
  counts_.RowsWithoutComponentNames = context_sensitive_ ? builder_.RowsWithoutComponentNames() : 0;
  if (counts_.RowsUntranslated > 0)
    LogEvent(TLxEventKind::Info,
             "Skipped writing of " + std::to_string(counts_.RowsUntranslated) + " rows with no translations.");
  if (counts_.RowsDuplicate > 0)
    LogEvent(TLxEventKind::Info,
             "Skipped writing of " + std::to_string(counts_.RowsDuplicate) + " duplicate QDX rows contexts.");
  if (counts_.DroppedTranslations > 0)
    LogEvent(TLxEventKind::Warning, "Dropped " + std::to_string(counts_.DroppedTranslations) +
                                        " translations whose \"lang\" id is not a language of the project.");
  if (result) {
    counts_.Posted = result->Posted;
    counts_.OutputFile = std::move(result->OutputFile);
    *result = std::move(counts_);
  }
  if (progress.Cancelled()) return;
  progress.SetPosition(100);
  progress.SetPercentText(u"100");
  progress.SetTag(0);
  if (context_sensitive_) progress.SetTag(builder_.RowsWithoutComponentNames());
}

}  // namespace lpj
