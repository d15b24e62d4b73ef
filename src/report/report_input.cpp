/*
 * Judges a language's translated share against the run's minimum; a share equal to it passes.
 */
#include "report/report_input.h"

#include "report/finding_text.h"

namespace lpj {

bool TReportInput::BelowMinimum(const TLanguageResult& language) const {
  return MinTranslated >= 0 && TranslatedPercent(language.Translated, Result->RowsCounted()) < MinTranslated;
}

}  // namespace lpj
