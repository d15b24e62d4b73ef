#include "engine/piece_conversion.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/sections.h"
#include "engine/target_scanners.h"
#include "engine/translation_writer.h"
#include "log/events.h"
#include "project/drc_parser.h"
#include "project/parsed_text.h"
#include "project/preprocessor.h"
#include "project/project_pieces.h"
#include "project/project_row.h"
#include "project/text_positions.h"
#include "qdx/output_file.h"
#include "qdx/writer.h"
#include "text/utf.h"

namespace lpj {
namespace {

// The most bytes of start tags that are repeated in front of each piece: a
// project that keeps more open around its rows (deep nesting, a long
// attribute) would be parsed again with every piece.
constexpr size_t kMaxRepeatedTags = 64 * 1024;

// Thrown where the project is left to the document reading.
struct TNeedsDocument {};

bool Named(TXmlElement element, const char* name) { return std::strcmp(element.name(), name) == 0; }

bool IsStructural(TXmlElement element) {
  switch (element.name()[0]) {
    case 'l': return Named(element, "languages");
    case 'n': return Named(element, "native_encoding");
    case 'i': return Named(element, "infos");
    case 't': return Named(element, "targets") || Named(element, "target");
    case 's': return Named(element, "stringdata");
    default: return false;
  }
}

// Whether an element below `element` is structural, or (with `rows`) a
// row; the rows below it are listed in `nested` when given.
bool HoldsStructure(TXmlElement element, bool rows, std::vector<TXmlElement>* nested = nullptr) {
  if (nested) nested->clear();
  return !VisitDescendants(element, [rows, nested](TXmlElement node) {
    const bool row = Named(node, "row");
    if (IsStructural(node) || (rows && row)) return false;
    if (row && nested) nested->push_back(node);
    return true;
  });
}

// One target of the first "targets": its rows are written while the pieces
// are read; a pre-processing target's memo rows are held until it ends.
struct TTarget {
  size_t Id = 0;  // the offset of its "<"
  bool Selected = false;
  std::string Scanner;
  std::optional<size_t> Stringdata;  // the first one's offset
  bool Preprocess = false;
  std::unique_ptr<TLPJ_PreProcessor> Preprocessor;  // from its first row on
};

// What holds for an element's descendants.
struct TContext {
  bool InFirstTargets = false;
  bool InTarget = false;
  bool InStringdata = false;  // the current target's first
};

class TPieceConversion {
 public:
  // With `structureOnly`, ReadStructure reads the pieces only for the first
  // "languages" and "native_encoding"; no row is written.
  TPieceConversion(const TConversionRequest& request, TConversionProgress& progress, TConversionResult& result,
                   size_t pieceSize, bool structureOnly = false)
      : request_(request),
        progress_(progress),
        result_(result),
        drc_(request.DrcFile),
        piece_size_(pieceSize),
        structure_only_(structureOnly) {
    skeleton_root_ = skeleton_.append_child("project");
  }

  // Writes the dictionary's sections to the temporary file, unless
  // cancelled; TNeedsDocument or an error when left to the document reading.
  void Run();
  bool Cancelled() const { return cancelled_ || progress_.Cancelled(); }
  void Post() { writer_.Post(); }

 private:
  void ReadStructure();
  void FindStructureAhead();
  bool StructureKnown() const { return languages_seen_ && native_seen_; }
  void ReadPiece(TXmlDocument& piece);
  size_t Id(TXmlElement element, size_t depth) const;
  void Visit(TXmlElement element, size_t depth, TContext& context);
  void TakeStructure(TXmlElement element, std::optional<size_t>& seen, size_t depth);
  void StartTarget(TXmlElement element, size_t id);
  void FinishTarget();
  void WriteRows(TXmlElement row);
  void Write(const TProjectRow& row);
  void Start();

  const TConversionRequest& request_;
  TConversionProgress& progress_;
  TConversionResult& result_;
  TDRCParser drc_;
  TKvWriteableQDXFile writer_;
  TLanguageList languages_;
  std::optional<TParsedTextReader> text_;
  std::optional<TProjectPieces> pieces_;
  TTextCursor cursor_;  // the findings' positions, as the pieces go by
  TPositionOf position_of_;
  TXmlDocument skeleton_;  // copies of the first "languages", "native_encoding" and "infos"
  TXmlElement skeleton_root_;
  std::optional<size_t> root_, languages_seen_, native_seen_, infos_seen_, targets_;
  std::optional<TTarget> target_;
  std::unique_ptr<TTranslationWriter> rows_;
  std::vector<TXmlElement> nested_;
  TProjectRow row_;
  size_t piece_size_;
  size_t text_size_ = 0;
  bool structure_only_ = false;
  bool cancelled_ = false;
};

size_t TPieceConversion::Id(TXmlElement element, size_t depth) const {
  std::ptrdiff_t offset = pieces_->TextOffset(ElementOffset(element));
  if (offset >= 0) return static_cast<size_t>(offset);
  const std::vector<size_t>& open = pieces_->OpenAtStart();
  if (depth >= open.size()) throw TNeedsDocument();
  return open[depth];
}

void TPieceConversion::TakeStructure(TXmlElement element, std::optional<size_t>& seen, size_t depth) {
  size_t id = Id(element, depth);
  if (seen) return;
  // One that holds rows was cut into pieces; one that holds structure would
  // need the document's order of both.
  if (pieces_->TextOffset(ElementOffset(element)) < 0 || HoldsStructure(element, true)) throw TNeedsDocument();
  seen = id;
  skeleton_root_.append_copy(element);
}

// A first "languages" or "native_encoding" that stands after a row is found
// by reading the pieces once more, up to it; the document reading names
// what is missing.
void TPieceConversion::FindStructureAhead() {
  TPieceConversion ahead(request_, progress_, result_, piece_size_, true);
  ahead.ReadStructure();
  if (ahead.cancelled_) {
    cancelled_ = true;
    return;
  }
  if (!ahead.StructureKnown()) throw TNeedsDocument();
  for (TXmlElement element : ahead.skeleton_root_.children()) {
    std::optional<size_t>& seen = Named(element, "languages") ? languages_seen_
                                  : Named(element, "native_encoding") ? native_seen_ : infos_seen_;
    if (&seen == &infos_seen_ || seen) continue;  // the infos are met on the way, as usual
    seen = Named(element, "languages") ? ahead.languages_seen_ : ahead.native_seen_;
    skeleton_root_.append_copy(element);
  }
}

void TPieceConversion::ReadStructure() {
  text_.emplace(request_.ProjectFile);
  pieces_.emplace(*text_, piece_size_);
  TXmlDocument piece;
  pugi::xml_parse_result parsed;
  while (!StructureKnown() && pieces_->Next(piece, parsed)) {
    if (progress_.Cancelled()) {
      cancelled_ = true;
      return;
    }
    if (!parsed || pieces_->PrefixSize() > kMaxRepeatedTags) throw TNeedsDocument();
    ReadPiece(piece);
  }
}

void TPieceConversion::Start() {
  if (rows_) return;
  if (!StructureKnown()) FindStructureAhead();
  if (cancelled_) return;
  WriteLanguageSection(skeleton_, writer_, languages_, &progress_);
  if (progress_.Cancelled()) {
    cancelled_ = true;
    return;
  }
  if (target_ && target_->Preprocess) progress_.SetTaskDescription(u"Pre-processing multiline string properties...");
  progress_.SetTaskDescription(u"Writing translations...");
  TTranslationOptions options;
  options.CharacterSet = request_.CharacterSet;
  options.ContextSensitive = request_.ContextSensitive;
  options.Check = request_.Check;
  options.Checks = request_.Checks;
  options.DropBroken = request_.DropBroken;
  rows_ = std::make_unique<TTranslationWriter>(writer_, drc_, languages_, RequireNativeCode(skeleton_root_), options, 0);
}

void TPieceConversion::StartTarget(TXmlElement element, size_t id) {
  FinishTarget();
  target_.emplace();
  target_->Id = id;
  target_->Scanner = AttributeValueUtf8(element, "scanner");
  const TTargetKind kind = TargetKindOf(target_->Scanner);
  target_->Selected = kind != TTargetKind::Skipped;
  target_->Preprocess = kind == TTargetKind::Preprocess && request_.Preprocess;
}

void TPieceConversion::FinishTarget() {
  if (!target_) return;
  if (target_->Selected && !target_->Stringdata) throw TNeedsDocument();  // the document reading names it
  if (target_->Preprocessor) {
    // One joined row at a time: the memo lines are let go as they are joined.
    target_->Preprocessor->TakeJoinedRows([this](const TProjectRow& row) {
      if (progress_.Cancelled()) {
        cancelled_ = true;
        return false;
      }
      rows_->Write(row);
      return true;
    });
    if (cancelled_) return;
    rows_->AddDroppedTranslations(target_->Preprocessor->DroppedTranslations());
  }
  target_.reset();
}

void TPieceConversion::Write(const TProjectRow& row) {
  if (progress_.Cancelled()) {
    cancelled_ = true;
    return;
  }
  if (target_->Preprocess && row.ComponentType.find("TMemo") != std::string::npos) {
    if (!target_->Preprocessor) target_->Preprocessor = std::make_unique<TLPJ_PreProcessor>(languages_);
    target_->Preprocessor->AddRow(row);
  }
  else
    rows_->Write(row);
}

// A row of the current target's first "stringdata", then the rows nested in
// it (nested_), in document order.
void TPieceConversion::WriteRows(TXmlElement row) {
  Start();
  if (cancelled_) return;
  const std::ptrdiff_t shift = pieces_->Shift();
  // The progress goes by the text read: the number of rows is not known
  // before the last piece.
  const size_t at = static_cast<size_t>(ElementOffset(row) + shift);
  const int position = static_cast<int>(std::min<size_t>(99, at * 100 / std::max<size_t>(1, text_size_)));
  progress_.SetPosition(position);
  progress_.SetPercentText(Utf8ToWide(std::to_string(position)));
  const TPositionOf* positionOf = request_.Check ? &position_of_ : nullptr;
  // A nested row's elements were passed over with its row's: their
  // positions are behind the cursor.
  if (positionOf && !nested_.empty()) throw TNeedsDocument();
  ReadProjectRow(row, row_, shift, positionOf);
  Write(row_);
  for (TXmlElement inner : nested_) {
    if (cancelled_) return;
    ReadProjectRow(inner, row_, shift);
    Write(row_);
  }
}

void TPieceConversion::Visit(TXmlElement element, size_t depth, TContext& context) {
  if (Named(element, "row")) {
    if (HoldsStructure(element, false, &nested_)) throw TNeedsDocument();
    if (context.InStringdata && target_ && target_->Selected && !structure_only_) WriteRows(element);
    return;
  }
  if (Named(element, "languages")) {
    TakeStructure(element, languages_seen_, depth);
  } else if (Named(element, "native_encoding")) {
    TakeStructure(element, native_seen_, depth);
  } else if (Named(element, "infos")) {
    TakeStructure(element, infos_seen_, depth);
  } else if (Named(element, "targets")) {
    size_t id = Id(element, depth);
    if (!targets_) targets_ = id;
    if (id == *targets_) context.InFirstTargets = true;
  } else if (Named(element, "target") && context.InFirstTargets) {
    if (context.InTarget) throw TNeedsDocument();
    size_t id = Id(element, depth);
    if (!target_ || target_->Id != id) StartTarget(element, id);
    context.InTarget = true;
  } else if (Named(element, "stringdata") && context.InTarget) {
    size_t id = Id(element, depth);
    if (!target_->Stringdata) target_->Stringdata = id;
    if (id == *target_->Stringdata) context.InStringdata = true;
  }
}

void TPieceConversion::ReadPiece(TXmlDocument& piece) {
  // The root element is the first element of the text; elements beside it
  // are not read.
  TXmlElement root = piece.document_element();
  if (!root) return;
  const size_t rootId = Id(root, 0);
  if (!root_) root_ = rootId;
  if (rootId != *root_) return;
  // Depth first, in document order, each element with what holds for it.
  struct TFrame {
    TXmlElement Element;
    size_t Depth;
    TContext Context;
  };
  std::vector<TFrame> stack;
  auto pushChildren = [&stack](TXmlElement parent, size_t depth, const TContext& context) {
    for (pugi::xml_node child = parent.last_child(); child; child = child.previous_sibling())
      if (child.type() == pugi::node_element) stack.push_back({child, depth, context});
  };
  pushChildren(root, 1, TContext());
  while (!stack.empty() && !cancelled_) {
    TFrame frame = stack.back();
    stack.pop_back();
    const bool row = Named(frame.Element, "row");
    const bool taken = (Named(frame.Element, "languages") && !languages_seen_) ||
                       (Named(frame.Element, "native_encoding") && !native_seen_) ||
                       (Named(frame.Element, "infos") && !infos_seen_);
    Visit(frame.Element, frame.Depth, frame.Context);
    if (!row && !taken) pushChildren(frame.Element, frame.Depth + 1, frame.Context);
  }
}

void TPieceConversion::Run() {
  progress_.SetTaskDescription(u"Loading lpj file...");
  text_.emplace(request_.ProjectFile);
  if (!request_.DrcFile.empty()) {
    if (progress_.Cancelled()) {
      cancelled_ = true;
      return;
    }
    progress_.SetTaskDescription(u"Loading drc file...");
    drc_.Parse();
  }
  text_size_ = text_->ExpectedSize();
  pieces_.emplace(*text_, piece_size_);
  position_of_ = [this](std::ptrdiff_t offset) { return cursor_.Position(offset); };

  LogEvent(TLxEventKind::Info, "Creating output file " + result_.OutputFile);
  writer_.Open(result_.OutputFile, 1, request_.CharacterSet, request_.ContextSensitive ? 1 : 0, 3);

  TXmlDocument piece;
  pugi::xml_parse_result parsed;
  while (!cancelled_ && pieces_->Next(piece, parsed)) {
    if (!parsed || pieces_->PrefixSize() > kMaxRepeatedTags) throw TNeedsDocument();
    if (request_.Check) cursor_.NextPart(pieces_->PieceText());
    ReadPiece(piece);
    if (request_.Check) cursor_.FinishPart();  // before the next piece takes its room
  }
  if (!cancelled_) {
    if (!root_ || !pieces_->OpenAtEnd().empty()) throw TNeedsDocument();
    Start();
  }
  if (!cancelled_) {
    if (!targets_) throw TNeedsDocument();
    FinishTarget();
  }
  if (!cancelled_ && progress_.Cancelled()) cancelled_ = true;
  if (!cancelled_) rows_->Finish(&result_, progress_);
  if (!cancelled_ && progress_.Cancelled()) cancelled_ = true;
  if (!cancelled_) WriteInfoSection(skeleton_, writer_, &progress_);
}

}  // namespace

bool ConvertInPieces(const TConversionRequest& request, TConversionProgress& progress, TConversionResult& result,
                     size_t pieceSize) {
  // What the conversion logs is held until it is certain that the document
  // reading will not make the run again.
  TDeferredEvents events;
  bool cancelled = false;
  {
    TPieceConversion conversion(request, progress, result, pieceSize);
    try {
      conversion.Run();
      cancelled = conversion.Cancelled();
      if (!cancelled) conversion.Post();
    } catch (const TQdxFileError&) {
      // The dictionary's file failed, as it would the document reading's.
      events.Release();
      throw;
    } catch (const TNeedsDocument&) {
      return false;
    } catch (const std::exception&) {
      return false;
    }
  }  // what the conversion held is freed before the events are logged
  events.Release();
  // A cancelled run posts nothing: the existing dictionary stays as it was.
  if (cancelled) {
    LogEvent(TLxEventKind::Info, "Conversion cancelled; " + result.OutputFile + " was not changed.");
    return true;
  }
  result.Posted = true;
  LogEvent(TLxEventKind::Info, "Done writing.");
  return true;
}

}  // namespace lpj
