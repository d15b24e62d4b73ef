// The translation rows: gathered target by target, optionally with the memo
// lines joined, built, and written unless untranslated or already written.
#include <strings.h>

#include <memory>
#include <stdexcept>

#include "engine/contexted_translation.h"
#include "engine/sections.h"
#include "engine/written_keys.h"
#include "locale/locale_table.h"
#include "log/events.h"
#include "project/preprocessor.h"
#include "text/casefold.h"
#include "text/message_text.h"
#include "text/utf.h"

namespace lpj {
namespace {

constexpr char kPreprocessScanner[] = "{B0885211-D5E5-4932-8222-A80BD737E4B6}";
constexpr char kPlainScanner[] = "{24B4F2FC-A33F-46E2-A77A-39062298923A}";

bool IsCancelled(TConversionProgress* progress) { return progress && progress->Cancelled(); }

void LogInfo(const std::string& utf8) { EventLog().AddEvent(TLxEventKind::Info, Utf8ToWide(utf8)); }

TXmlElement RequireDescendant(TXmlElement element, const char* name, const std::string& where) {
  TXmlElement found = FirstDescendant(element, name);
  if (!found) throw std::runtime_error(where + " has no \"" + name + "\" element");
  return found;
}

// Appends one target's rows; memo rows go through the pre-processor when asked.
void AddTargetRows(std::vector<TXmlElement>& rowList, const std::vector<TXmlElement>& rows,
                   const TLanguageList& languages, bool preprocess, TConversionProgress* progress,
                   int& droppedTranslations) {
  if (!preprocess) {
    rowList.insert(rowList.end(), rows.begin(), rows.end());
    return;
  }
  if (IsCancelled(progress)) return;
  if (progress) progress->SetTaskDescription(u"Pre-processing multiline string properties...");
  TLPJ_PreProcessor preprocessor(languages);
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
                 bool preprocess, TConversionProgress* progress, int& droppedTranslations) {
  std::vector<TXmlElement> targetList, rows;
  AllDescendants(targets, "target", targetList);
  for (TXmlElement target : targetList) {
    std::string scanner = AttributeValueUtf8(target, "scanner");
    bool first = strcasecmp(scanner.c_str(), kPreprocessScanner) == 0;
    if (!first && strcasecmp(scanner.c_str(), kPlainScanner) != 0) continue;
    TXmlElement stringdata = RequireDescendant(target, "stringdata", "A target with the scanner " + scanner);
    AllDescendants(stringdata, "row", rows);
    AddTargetRows(rowList, rows, languages, first && preprocess, progress, droppedTranslations);
  }
}

// The name of a row's string i (0 the native text) for error messages.
std::string ColumnName(int i, const TLanguageList& languages) {
  return i == 0 ? std::string("the native text") : "language '" + WideToUtf8(languages[i - 1].Name) + "'";
}

// The format keeps a text's length in 16 bits: refuse, naming the row and the
// language, rather than cut it.
void CheckLengths(const TContextedTranslation& t, const TLanguageList& languages, TXmlElement row) {
  auto fail = [&](const std::string& what, size_t length) {
    throw std::runtime_error("The row '" + ForMessage(AttributeValueUtf8(row, "name")) + "' cannot be written: " + what +
                             " is " + std::to_string(length) + (t.CharacterSet == 0 ? " UTF-16 units" : " bytes") +
                             " long, and a dictionary text holds at most 65535");
  };
  for (int i = 0; i < t.Count(); ++i) {
    size_t length = t.CharacterSet == 0 ? t.WideStrings().Get(i).size() : t.AnsiStrings().Get(i).size();
    if (length > 0xFFFF) fail(ColumnName(i, languages), length);
  }
  // UTF-8 never takes fewer bytes than UTF-16 takes units: only a context
  // of more bytes than the limit needs counting in units.
  auto length = [&t](const std::string& context) {
    return t.CharacterSet == 0 && context.size() > 0xFFFF ? Utf8ToWide(context).size() : context.size();
  };
  size_t c1 = length(t.Context1);
  size_t c2 = length(t.Context2);
  if (c1 > 0xFFFF) fail("the first context", c1);
  if (c2 > 0xFFFF) fail("the second context", c2);
}

}  // namespace

void WriteTranslationSection(TXmlDocument& document, TKvWriteableQDXFile& writer, const TDRCParser& drc,
                             TConversionProgress* progress, bool preprocess, bool contextSensitive,
                             uint8_t characterSet, const TLanguageList& languages) {
  TXmlElement root = RootElement(document);
  int droppedTranslations = 0;
  std::vector<TXmlElement> rowList;
  CollectRows(RequireDescendant(root, "targets", "The project"), languages, rowList, preprocess, progress,
              droppedTranslations);
  if (IsCancelled(progress)) return;
  if (progress) progress->SetTaskDescription(u"Writing translations...");

  TXmlElement nativeEncoding = RequireDescendant(root, "native_encoding", "The project");
  std::string nativeCode = ElementTextUtf8(RequireDescendant(nativeEncoding, "code", "The \"native_encoding\" element"));
  // The native texts' code page comes from this code: an unknown one would
  // silently give the ANSI code page.
  if (nativeCode.empty() || !FindLocale(nativeCode))
    throw std::runtime_error(nativeCode.empty() ? std::string("The project's native language code is empty")
                                                : "The native language code '" + ForMessage(nativeCode) + "' is not known");

  TRowBuilder builder(characterSet, contextSensitive, drc, languages, nativeCode);
  int withoutTranslation = 0, duplicates = 0;
  TWrittenKeys written(rowList.size());
  const size_t count = rowList.size();
  for (size_t i = 0; i < count; ++i) {
    if (IsCancelled(progress)) return;
    if (progress) {
      progress->SetPosition(static_cast<int>(i * 100 / count));
      progress->SetPercentText(Utf8ToWide(std::to_string(progress->Position())));
    }
    std::unique_ptr<TContextedTranslation> t = builder.BuildTranslation(rowList[i]);
    if (!t->HasTranslation) {
      ++withoutTranslation;
      continue;
    }
    if (!written.Insert(FoldCase(t->Key()))) {
      ++duplicates;
      continue;
    }
    CheckLengths(*t, languages, rowList[i]);
    if (writer.RowCount() == 0xFFFF)
      throw std::runtime_error("The row '" + ForMessage(AttributeValueUtf8(rowList[i], "name")) +
                               "' cannot be written: a dictionary holds at most 65535 rows");
    if (characterSet != 0)
      writer.WriteAnsiStrings(t->AnsiStrings(), t->Context1, t->Context2);
    else
      writer.WriteWideStrings(t->WideStrings(), t->Context1, t->Context2);
  }

  droppedTranslations += builder.DroppedTranslations();
  if (withoutTranslation > 0)
    LogInfo("Skipped writing of " + std::to_string(withoutTranslation) + " rows with no translations.");
  if (duplicates > 0) LogInfo("Skipped writing of " + std::to_string(duplicates) + " duplicate QDX rows contexts.");
  if (droppedTranslations > 0)
    EventLog().AddEvent(TLxEventKind::Warning,
                        Utf8ToWide("Dropped " + std::to_string(droppedTranslations) +
                                   " translations whose \"lang\" id is not a language of the project."));
  if (IsCancelled(progress)) return;
  if (progress) {
    progress->SetPosition(100);
    progress->SetPercentText(u"100");
    progress->SetTag(0);
    if (contextSensitive) progress->SetTag(builder.RowsWithoutComponentNames());
  }
}

}  // namespace lpj
