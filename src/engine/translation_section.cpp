// The translation rows of a loaded document: gathered target by target,
// optionally with the memo lines joined, and handed to the translation
// writer in that order.
#include <optional>
#include <stdexcept>

#include "engine/sections.h"
#include "engine/target_scanners.h"
#include "engine/translation_writer.h"
#include "project/preprocessor.h"
#include "project/project_row.h"
#include "text/utf.h"

namespace lpj {
namespace {

// The rows in the order they are written: rows of the document, and the
// rows the pre-processor joined (in `joined`).
struct TRowList {
  std::vector<TXmlElement> Rows;  // null: the next joined row
  // Holds one entry for each null in Rows, in the same order; the two must grow together, since
  // the writing loop pairs them by a running index.
  std::vector<TProjectRow> Joined;
};

// Appends one target's rows; memo rows go through the pre-processor when asked.
void AddTargetRows(TRowList& rowList, const std::vector<TXmlElement>& rows, const TLanguageList& languages,
                   bool preprocess, const TPositionOf* positionOf, TConversionProgress& progress,
                   int& droppedTranslations) {
  if (!preprocess) {
    rowList.Rows.insert(rowList.Rows.end(), rows.begin(), rows.end());
    return;
  }
  // A cancel leaves the list incomplete, which is harmless because WriteTranslationSection polls
  // again before it writes a row.
  if (progress.Cancelled()) return;
  progress.SetTaskDescription(u"Pre-processing multiline string properties...");
  TLPJ_PreProcessor preprocessor(languages);
  TProjectRow read;
  for (TXmlElement row : rows) {
    // The match is case-sensitive and takes any type name containing the text, so "TMemoEx" counts
    // as well.
    if (AttributeValueUtf8(row, "componenttype").find("TMemo") != std::string::npos) {
      ReadProjectRow(row, read, 0, positionOf);
      preprocessor.AddRow(read);
    } else
      rowList.Rows.push_back(row);
  }
  const size_t before = rowList.Joined.size();
  preprocessor.AppendJoinedRows(rowList.Joined);
  // Joined rows follow the target's other rows. With 2 rows in Joined before and 5 after, 3 nulls
  // are appended, which later resolve to Joined[2] to Joined[4].
  rowList.Rows.insert(rowList.Rows.end(), rowList.Joined.size() - before, TXmlElement());
  droppedTranslations += preprocessor.DroppedTranslations();
}

// Goes through the targets in the order AllDescendants lists them, which fixes the order of the
// written rows.
void CollectRows(TXmlElement targets, const TLanguageList& languages, TRowList& rowList, bool preprocess,
                 const TPositionOf* positionOf, TConversionProgress& progress, int& droppedTranslations) {
  std::vector<TXmlElement> targetList, rows;
  AllDescendants(targets, "target", targetList);
  for (TXmlElement target : targetList) {
    std::string scanner = AttributeValueUtf8(target, "scanner");
    const TTargetKind kind = TargetKindOf(scanner);
    if (kind == TTargetKind::Skipped) continue;
    const bool first = kind == TTargetKind::Preprocess;
    // Required only once the scanner is accepted, so a skipped target may lack a "stringdata".
    TXmlElement stringdata = RequireDescendant(target, "stringdata", "A target with the scanner " + scanner);
    AllDescendants(stringdata, "row", rows);
    AddTargetRows(rowList, rows, languages, first && preprocess, positionOf, progress, droppedTranslations);
  }
}

}  // namespace

// Gathers the whole row list first and writes it afterwards, so the row total is known before the
// first write.
void WriteTranslationSection(TXmlDocument& document, TKvWriteableQDXFile& writer, const TDRCParser& drc,
                             TConversionProgress* progressOrNull, bool preprocess, bool contextSensitive,
                             uint8_t characterSet, const TLanguageList& languages, TConversionResult* result,
                             const TTextPositions* checkAt, TCheckSelection selected, bool dropBroken) {
  TConversionProgress& progress = ProgressOrNone(progressOrNull);
  TXmlElement root = RootElement(document);
  TRowList rowList;
  int dropped = 0;
  std::optional<TPositionOf> positionOf;
  // The lambda keeps the bare pointer, so `checkAt` must stay valid for the whole call. Without it
  // `positions` stays null and checking is off.
  if (checkAt) positionOf.emplace([checkAt](std::ptrdiff_t offset) { return checkAt->Position(offset); });
  const TPositionOf* positions = positionOf ? &*positionOf : nullptr;
  CollectRows(RequireDescendant(root, "targets", "The project"), languages, rowList, preprocess, positions, progress,
              dropped);
  if (progress.Cancelled()) return;
  progress.SetTaskDescription(u"Writing translations...");

  const std::string nativeCode = RequireNativeCode(root);
  TTranslationOptions options;
  options.CharacterSet = characterSet;
  options.ContextSensitive = contextSensitive;
  options.Check = checkAt != nullptr;
  options.Checks = selected;
  options.DropBroken = dropBroken;
  TTranslationWriter rows(writer, drc, languages, nativeCode, options, rowList.Rows.size());
  // Translations dropped while joining are counted by the pre-processor, so they are added to the
  // writer's count here.
  rows.AddDroppedTranslations(dropped);
  TProjectRow read;
  size_t joined = 0;
  const size_t count = rowList.Rows.size();
  for (size_t i = 0; i < count; ++i) {
    // Cancelling here skips Finish, and rows already handed to the writer are not taken back.
    if (progress.Cancelled()) return;
    // The share of rows already done: 3 rows give 0, 33 and 66, so this loop never reports 100. An
    // empty list never gets here, so the division is by at least 1.
    progress.SetPosition(static_cast<int>(i * 100 / count));
    progress.SetPercentText(Utf8ToWide(std::to_string(progress.Position())));
    if (TXmlElement element = rowList.Rows[i]) {
      ReadProjectRow(element, read, 0, positions);
      rows.Write(read);
    } else {
      // Advances only on null entries, which keeps Joined in step with Rows.
      rows.Write(rowList.Joined[joined++]);
    }
  }
  rows.Finish(result, progress);
}

}  // namespace lpj
