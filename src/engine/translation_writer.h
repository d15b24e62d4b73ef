// Writes translation rows, one row value at a time, in the order the
// conversion takes them: each is built, counted, checked when asked, and
// written unless it is untranslated or its key was written before.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "check/check.h"
#include "engine/contexted_translation.h"
#include "engine/progress.h"
#include "engine/result.h"
#include "engine/written_keys.h"
#include "project/project_row.h"
#include "project/text_positions.h"
#include "project/xml.h"
#include "qdx/writer.h"
#include "text/name_value_list.h"

namespace lpj {

class TDRCParser;

// The first descendant of `element` named `name`; an error "<where> has no
// "<name>" element" when there is none.
TXmlElement RequireDescendant(TXmlElement element, const char* name, const std::string& where);

// The project's native language code (the first "code" of the first
// "native_encoding"), checked: an error names a missing element, an empty
// or unknown code.
std::string RequireNativeCode(TXmlElement root);

// What the writer is asked for besides the rows.
struct TTranslationOptions {
  uint8_t CharacterSet = 0;
  bool ContextSensitive = false;
  // With Check, the rows' translations are checked: each finding at the
  // position of its "lang" (or "native") element that the row carries. Only
  // the selected checks run; with DropBroken, a translation with a
  // placeholder error is written empty and its finding is a warning
  // "dropped: <message>".
  bool Check = false;
  TCheckSelection Checks = TCheckSelection::All();
  bool DropBroken = false;
};

class TTranslationWriter {
 public:
  // `expectedRows` sizes the set of written keys (0 when not known).
  TTranslationWriter(TKvWriteableQDXFile& writer, const TDRCParser& drc, const TLanguageList& languages,
                     const std::string& nativeCode, const TTranslationOptions& options, size_t expectedRows);

  void Write(const TProjectRow& row);

  // Counts what the rows before the writer dropped (translations of no
  // project language in memo lines that were not joined).
  void AddDroppedTranslations(int count) { counts_.DroppedTranslations += count; }
  // Logs what was skipped and dropped and hands over the counts (keeping
  // `result`'s Posted and OutputFile); leaves the rows without component
  // names in the progress object's Tag.
  void Finish(TConversionResult* result, TConversionProgress& progress);

 private:
  // Writes the row built for `row`, or counts why it is not written.
  void WriteBuilt(const TProjectRow& row, TContextedTranslation& t);
  struct TRowChecks {
    TTranslationChecker Checker;
    std::string NativeCode;  // trimmed, for the native texts' findings
    TCheckSelection Selected;
    bool DropBroken = false;
  };

  void CheckRow(const TProjectRow& row, TContextedTranslation& t);
  void CheckTranslationOf(size_t j, const TProjectRow& row, TContextedTranslation& t);
  void CheckUnknownLanguages(const TProjectRow& row);
  void AddFinding(const TProjectRow& row, std::string_view language, TCheckFinding found, TTextPosition at);
  void CountLanguages(const TContextedTranslation& t, const TProjectRow& row);

  TKvWriteableQDXFile& writer_;
  const TLanguageList& languages_;
  bool context_sensitive_;
  TRowBuilder builder_;
  std::optional<TRowChecks> checks_;
  TWrittenKeys written_;
  TConversionResult counts_;
};

}  // namespace lpj
