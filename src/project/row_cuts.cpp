/*
 * Reads the text through a byte-driven state machine and keeps a stack of the open elements to
 * find where an outermost row closes. Scan alternates between Skip, which passes over a run at
 * once, and Step, which takes the byte that may change the state; Step calls CloseStartTag or
 * CloseEndTag when a tag is complete. All progress is held in members, so the text may be split
 * between calls at any byte, but the pieces must be passed in order, each starting after the bytes
 * already read.
 */
#include "project/row_cuts.h"

#include <array>
#include <cstring>

namespace lpj {
namespace {

constexpr char kRow[] = "row";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The bytes that end a run of a start tag outside quotes.
constexpr auto kTagStops = [] {
  std::array<bool, 256> stops{};
  stops['"'] = stops['\''] = stops['>'] = true;
  return stops;
}();

// The length of the run at `p` (at most `n` bytes) before the first byte
// that `stop` takes.
template <typename Stop>
size_t RunBefore(const char* p, size_t n, Stop stop) {
  size_t k = 0;
  while (k < n && !stop(p[k])) ++k;
  return k;
}

size_t Find(const char* p, size_t n, char c) {
  const void* at = std::memchr(p, c, n);
  return at ? static_cast<size_t>(static_cast<const char*>(at) - p) : n;
}

// Trailing bytes equal to `c` at the end of p[0, n).
size_t Trailing(const char* p, size_t n, char c) {
  size_t k = 0;
  while (k < n && p[n - 1 - k] == c) ++k;
  return k;
}

}  // namespace

// Must leave the members as Step would after the same bytes. The states that fall to the default
// are read byte by byte.
size_t TRowCutScanner::Skip(const char* p, size_t n) {
  switch (state_) {
    case TState::Text:
      return Find(p, n, '<');
    case TState::EndTag:
      return Find(p, n, '>');
    case TState::Comment:
    case TState::CData: {
      const size_t k = Find(p, n, '>');
      const size_t t = Trailing(p, k, state_ == TState::Comment ? '-' : ']');
      // A run that fills all k bytes continues the one from the previous call: a "-" ending one
      // call and "->" starting the next give 1 + 1 = 2, which closes the comment. Any other byte
      // in between restarts the count, and with k at 0 the old count stands.
      if (k > 0) run_ = t == k ? run_ + static_cast<int>(t) : static_cast<int>(t);
      return k;
    }
    case TState::Instruction: {
      const size_t k = Find(p, n, '>');
      if (k > 0) question_ = p[k - 1] == '?';
      return k;
    }
    case TState::StartTag: {
      const size_t k = quote_ ? Find(p, n, quote_) : RunBefore(p, n, [](char c) { return kTagStops[static_cast<unsigned char>(c)]; });
      tag_.append(p, k);
      return k;
    }
    default:
      return 0;
  }
}

size_t TRowCutScanner::Scan(std::string_view bytes) {
  at_row_end_ = false;
  const char* p = bytes.data();
  const size_t n = bytes.size();
  for (size_t i = 0; i < n; ++i) {
    // Runs that only the byte after them can change are passed over at once.
    i += Skip(p + i, n - i);
    if (i == n) break;
    // The "<" was the byte before this one, perhaps the last of the previous call: with offset_ at
    // 100 and i at 0, the tag starts at 99.
    if (state_ == TState::MarkupStart) tag_start_ = offset_ + i - 1;
    if (Step(p[i])) {
      at_row_end_ = true;
      // Counts the closing ">" too, so the next call must start at the byte after it.
      offset_ += i + 1;
      return i + 1;
    }
  }
  offset_ += n;
  return n;
}

bool TRowCutScanner::CloseStartTag() {
  size_t end = 1;
  while (end < tag_.size() && !IsBlank(tag_[end]) && tag_[end] != '/' && tag_[end] != '>') ++end;
  const std::string_view name = std::string_view(tag_).substr(1, end - 1);
  const bool row = name == kRow;
  // An empty element: "/" is the last byte before ">" that is not blank
  // (outside quotes: a quoted value ends in its quote).
  size_t last = tag_.size() - 1;
  while (last > 0 && IsBlank(tag_[last - 1])) --last;
  if (last > 1 && tag_[last - 1] == '/') {
    tag_.clear();
    // An empty row never enters the stack or open_rows_, so it is a cut only when no other row is
    // open.
    return row && open_rows_ == 0;
  }
  if (row) ++open_rows_;
  // Growing open_ can move its entries and a reused entry is overwritten, so a span from
  // OpenElements is good only until the next Scan.
  if (depth_ == open_.size()) open_.emplace_back();
  TOpenElement& open = open_[depth_++];
  open.Name.assign(name);
  open.StartTag.swap(tag_);  // the entry's old room becomes the next tag's
  open.Offset = tag_start_;
  tag_.clear();
  return false;
}

bool TRowCutScanner::CloseEndTag() {
  if (depth_ == 0) return false;  // the parser reports it
  bool row = open_[depth_ - 1].Name == kRow;
  --depth_;
  if (!row) return false;
  // Only entries counted on opening are counted off, so this stays at zero or above. With one row
  // inside another, the inner end tag takes it from 2 to 1 and is no cut; the outer one takes it
  // to 0 and is.
  --open_rows_;
  return open_rows_ == 0;
}

bool TRowCutScanner::Step(char c) {
  switch (state_) {
    case TState::Text:
      if (c == '<') state_ = TState::MarkupStart;
      return false;

    case TState::MarkupStart:
      if (c == '!') {
        bang_.clear();
        state_ = TState::Bang;
      } else if (c == '?') {
        question_ = false;
        return_to_ = TState::Text;
        state_ = TState::Instruction;
      } else if (c == '/') {
        state_ = TState::EndTag;
      } else {
        // The "<" was consumed in the Text state, so it is put back to keep the tag as written.
        tag_.assign(1, '<');
        tag_ += c;
        quote_ = 0;
        state_ = c == '>' ? TState::Text : TState::StartTag;
        if (c == '>') tag_.clear();  // "<>": the parser reports it
      }
      return false;

    case TState::Bang:
      bang_ += c;
      if (bang_ == "--") {
        // The opening dashes do not count towards the closing ones, so a ">" right after them
        // leaves the comment open.
        run_ = 0;
        return_to_ = TState::Text;
        state_ = TState::Comment;
      } else if (bang_ == "[CDATA[") {
        run_ = 0;
        state_ = TState::CData;
      } else if (std::string_view("[CDATA[").substr(0, bang_.size()) != bang_ && bang_ != "-") {
        // A declaration; what was read of it counts.
        subset_ = 0;
        quote_ = 0;
        // Moved out before the replay because the Declaration state uses bang_ for its own
        // matching. The replay lets a "[" among these bytes raise subset_ and a lone ">" end the
        // declaration.
        std::string read = std::move(bang_);
        bang_.clear();
        state_ = TState::Declaration;
        for (char r : read) Step(r);
      }
      return false;

    case TState::Comment:
      if (c == '>' && run_ >= 2) {
        state_ = return_to_;
        return false;
      }
      run_ = c == '-' ? run_ + 1 : 0;
      return false;

    case TState::CData:
      if (c == '>' && run_ >= 2) {
        state_ = TState::Text;
        return false;
      }
      run_ = c == ']' ? run_ + 1 : 0;
      return false;

    case TState::Instruction:
      if (c == '>' && question_) {
        state_ = return_to_;
        return false;
      }
      question_ = c == '?';
      return false;

    case TState::Declaration:
      if (quote_) {
        if (c == quote_) quote_ = 0;
      } else if (c == '"' || c == '\'') {
        quote_ = c;
      } else if (c == '[') {
        ++subset_;
      } else if (c == ']') {
        if (subset_ > 0) --subset_;
      } else if (c == '>' && subset_ == 0) {
        state_ = TState::Text;
      } else if (c == '<' && subset_ > 0) {
        // A comment or instruction inside the subset: "<!--" or "<?".
        bang_.assign(1, '<');
      } else if (!bang_.empty()) {
        bang_ += c;
        if (bang_ == "<?") {
          question_ = false;
          return_to_ = TState::Declaration;
          state_ = TState::Instruction;
          bang_.clear();
        } else if (bang_ == "<!--") {
          run_ = 0;
          return_to_ = TState::Declaration;
          state_ = TState::Comment;
          bang_.clear();
        } else if (std::string_view("<!--").substr(0, bang_.size()) != bang_) {
          bang_.clear();
        }
      }
      return false;

    case TState::StartTag:
      // Skip has already stored the bytes before this one; with it added, tag_ is complete up to
      // its ">" when CloseStartTag reads it.
      tag_ += c;
      if (quote_) {
        if (c == quote_) quote_ = 0;
        return false;
      }
      if (c == '"' || c == '\'') {
        quote_ = c;
      } else if (c == '>') {
        state_ = TState::Text;
        return CloseStartTag();
      }
      return false;

    case TState::EndTag:
      if (c == '>') {
        state_ = TState::Text;
        return CloseEndTag();
      }
      return false;
  }
  return false;
}

}  // namespace lpj
