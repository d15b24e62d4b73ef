// What a conversion did, as values the front ends show and report.
#pragma once

#include <string>
#include <vector>

#include "check/check.h"

namespace lpj {

// One project language and how far its translation has come.
struct TLanguageResult {
  std::string Code;    // as the project lists it, trimmed
  std::string Name;    // the language's English name
  int Translated = 0;  // written rows whose text in this language is not empty
  // The rows the language is missing (written without a text in it, or
  // skipped as untranslated), in the order the conversion takes the rows:
  // indexes into TConversionResult::MissingRows.
  std::vector<int> Missing;
};

// What a check found in one translation that went into the dictionary.
struct TFinding {
  std::string Row;       // the row's name, UTF-8
  std::string Language;  // the project's language code, trimmed
  TCheckKind Kind = TCheckKind::Placeholders;
  TCheckSeverity Severity = TCheckSeverity::Warning;
  std::string Message;
  int Line = 0;    // of the "lang" (or "native") element in the project file,
  int Column = 0;  // from 1 (the column in characters); 0 when unknown

  bool operator==(const TFinding&) const = default;
};

struct TConversionResult {
  bool Posted = false;             // false: cancelled; nothing was posted
  std::string OutputFile;          // the dictionary's path
  int RowsWritten = 0;
  int RowsUntranslated = 0;        // skipped: no translation in any language
  int RowsDuplicate = 0;           // skipped: their key was written before
  int RowsWithoutComponentNames = 0;
  int DroppedTranslations = 0;     // "lang" elements of no project language
  std::vector<TLanguageResult> Languages;  // in the dictionary's column order
  // The names (UTF-8) of the rows that some language is missing, each once,
  // in the order the conversion takes the rows.
  std::vector<std::string> MissingRows;
  // The rows a language's share is counted of: those written and those
  // skipped as untranslated (which every language is missing).
  int RowsCounted() const { return RowsWritten + RowsUntranslated; }
  // With TConversionRequest::Check: the translations checked, and the
  // findings in row order, then language order, then check order (a native
  // text's before its row's translations; the "lang" elements of no project
  // language after them).
  int CheckedTranslations = 0;
  std::vector<TFinding> Findings;
};

}  // namespace lpj
