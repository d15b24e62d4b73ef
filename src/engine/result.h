// What a conversion did, as values the front ends show and report.
#pragma once

#include <string>
#include <vector>

namespace lpj {

// One project language and how far its translation has come.
struct TLanguageResult {
  std::string Code;    // as the project lists it, trimmed
  int Translated = 0;  // written rows whose text in this language is not empty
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
};

}  // namespace lpj
