// Where a project's text can be cut into pieces that are parsed one at a
// time: just past the end of a "row" element that stands in no other row.
// The scanner reads the text forward in any number of steps (a construct may
// straddle two steps) and knows the markup that can hide a "</row>":
//
//   - a comment runs from "<!--" to the first "-->";
//   - a CDATA section from "<![CDATA[" to the first "]]>";
//   - a processing instruction (the XML declaration too) from "<?" to the
//     first "?>";
//   - any other "<!" declaration (a DOCTYPE) to the first ">" outside quotes
//     and outside its "[ ... ]" internal subset, whose comments and
//     processing instructions are skipped as above;
//   - a start tag to the first ">" outside a quoted ('...' or "...")
//     attribute value; one whose last character before ">" is "/" is an
//     empty element, which opens and closes at once;
//   - an end tag closes the innermost open element, whatever name it gives
//     (the parser itself reports a mismatch).
//
// Element names match exactly. The start tags of the elements open at a cut
// are kept, so that the next piece can be read in their context; a text that
// keeps elements open without end (deep nesting) is bounded by the caller.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <span>
#include <vector>

namespace lpj {

class TRowCutScanner {
 public:
  struct TOpenElement {
    std::string Name;
    std::string StartTag;  // from "<" to ">", as written
    size_t Offset = 0;     // of its "<"
  };

  // Reads on; stops just past the first "row" element that closes while no
  // other row is open (an end tag, or an empty element tag). Returns the
  // number of bytes read; AtRowEnd() tells whether it stopped at one.
  size_t Scan(std::string_view bytes);
  bool AtRowEnd() const { return at_row_end_; }

  // The elements open where the scanner stands, outermost first.
  std::span<const TOpenElement> OpenElements() const { return {open_.data(), depth_}; }
  // The bytes read so far.
  size_t Offset() const { return offset_; }

 private:
  enum class TState {
    Text,
    MarkupStart,   // after "<"
    Bang,          // after "<!", telling the kinds apart
    Comment,
    CData,
    Instruction,
    Declaration,
    StartTag,
    EndTag,
  };

  // The bytes at `p` (of `n`) that the current state reads without a change
  // that matters, taken in at once (a tag's text kept); the next byte is
  // left to Step.
  size_t Skip(const char* p, size_t n);
  // Reads one byte; true when it ends a row at the outer level.
  bool Step(char c);
  bool CloseStartTag();
  bool CloseEndTag();

  TState state_ = TState::Text;
  std::string tag_;      // the tag being read, from its "<"
  std::string bang_;     // what follows "<!" until its kind is known
  int run_ = 0;          // "-" of a comment, "]" of a CDATA section, in a row
  bool question_ = false;  // the last byte of an instruction was "?"
  char quote_ = 0;         // the quote of the attribute value being read
  int subset_ = 0;          // depth of "[" in a declaration
  TState return_to_ = TState::Text;  // where a comment or instruction inside a declaration returns
  // The open elements are the first depth_ entries; the others keep their
  // strings' room for the next elements (no allocation per element).
  std::vector<TOpenElement> open_;
  size_t depth_ = 0;
  int open_rows_ = 0;
  size_t offset_ = 0;
  size_t tag_start_ = 0;  // of the "<" of the tag being read
  bool at_row_end_ = false;
};

}  // namespace lpj
