#include "report/json_reader.h"

#include <string.h>

#include <algorithm>

#include "text/json_string.h"
#include "text/line_feeds.h"
#include "text/utf.h"

namespace lpj {

TJsonError::TJsonError(const std::string& what, size_t line, size_t column)
    : std::runtime_error(what + " at line " + std::to_string(line) + ", column " + std::to_string(column)),
      line_(line),
      column_(column) {}

std::string_view TJsonValue::NameOf(size_t member) const {
  return std::string_view(names_).substr(members_[member].first, members_[member].second);
}

const TJsonValue* TJsonValue::Find(std::string_view name) const {
  if (index_) {
    auto found = index_->find(name);
    return found == index_->end() ? nullptr : &items_[found->second];
  }
  for (size_t m = 0; m < members_.size(); ++m)
    if (NameOf(m) == name) return &items_[m];
  return nullptr;
}

void TJsonValue::Clear() {
  kind_ = TKind::Null;
  text_.clear();
  // Items from used_ on are empty already, so clearing the used ones keeps the rule AddItem relies
  // on: a slot beyond used_ can be handed out as it is.
  for (size_t i = 0; i < used_; ++i) items_[i].Clear();
  used_ = 0;
  names_.clear();
  members_.clear();
  index_.reset();
}

// The reference holds until the next AddItem on the same value, which may move the items. The
// parser therefore finishes one item before it adds another.
TJsonValue& TJsonValue::AddItem() {
  if (used_ == items_.size()) items_.emplace_back();
  return items_[used_++];  // a reused item was cleared with its value
}

TJsonValue* TJsonValue::AddMember(std::string_view name) {
  if (index_) {
    if (!index_->emplace(name, members_.size()).second) return nullptr;
  } else {
    for (size_t m = 0; m < members_.size(); ++m)
      if (NameOf(m) == name) return nullptr;
  }
  members_.emplace_back(names_.size(), name.size());
  names_ += name;
  if (!index_ && members_.size() > kListedMembers) {
    index_ = std::make_unique<std::map<std::string, size_t, std::less<>>>();
    for (size_t m = 0; m < members_.size(); ++m) index_->emplace(NameOf(m), m);
  }
  return &AddItem();
}

// Recursive descent; the depth is counted, so that a hostile text cannot
// exhaust the stack.
//
// The text is read through a window: the whole text when it is given at
// once, else the part of it that `read` gave last, of which the bytes
// before at_ are let go when more is needed. Positions in errors count
// every byte let go.
class TJsonParser {
 public:
  TJsonParser(std::string_view text, const std::vector<std::string_view>& keep, const TJsonStream& stream)
      : text_(text), keep_(keep), stream_(stream) {}
  TJsonParser(const TJsonRead& read, const std::vector<std::string_view>& keep, const TJsonStream& stream)
      : keep_(keep), stream_(stream), read_(&read) {}

  TJsonValue Document() {
    if (text_.size() > kMaxJsonSize) TooLarge();
    TJsonValue value;
    SkipSpace();
    Value(&value, 0, keep_.empty() ? nullptr : &keep_);
    SkipSpace();
    if (!AtEnd()) Fail("unexpected text after the value");
    return value;
  }

 private:
  static constexpr size_t kPart = size_t(1) << 16;

  [[noreturn]] void Fail(const std::string& what) const {
    size_t line = line_, column = column_;
    for (size_t i = 0; i < at_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw TJsonError(what, line, column);
  }

  [[noreturn]] void TooLarge() const { Fail("the text is larger than " + std::to_string(kMaxJsonSize) + " bytes"); }

  // Whether `n` bytes from at_ on are in the window, reading on as far as
  // needed; false when the text ends before.
  bool Have(size_t n) { return text_.size() - at_ >= n || More(n); }

  // Out of line: the callers are the parser's innermost steps.
  [[gnu::noinline]] bool More(size_t n) {
    if (!read_ || ended_) return false;
    // The bytes before at_ are let go; their line ends are counted.
    const std::string_view gone = std::string_view(window_).substr(0, at_);
    if (const void* lastLf = gone.empty() ? nullptr : ::memrchr(gone.data(), '\n', gone.size())) {
      line_ += CountLineFeeds(gone);
      column_ = static_cast<size_t>(gone.data() + gone.size() - static_cast<const char*>(lastLf));
    } else {
      column_ += gone.size();
    }
    let_go_ += at_;
    window_.erase(0, at_);
    text_ = window_;
    at_ = 0;
    while (window_.size() < n && !ended_) {
      const size_t size = window_.size();
      window_.resize(size + kPart);
      const size_t got = (*read_)(window_.data() + size, kPart);
      window_.resize(size + got);
      ended_ = got == 0;
      text_ = window_;
      if (let_go_ + window_.size() > kMaxJsonSize) TooLarge();
    }
    return window_.size() >= n;
  }

  bool AtEnd() { return !Have(1); }
  char Peek() { return AtEnd() ? '\0' : text_[at_]; }

  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++at_;
  }

  void Expect(char c) {
    if (AtEnd() || Peek() != c) Fail(std::string("expected '") + c + "'");
    ++at_;
  }

  void Literal(std::string_view word) {
    if (!Have(word.size()) || text_.substr(at_, word.size()) != word) Fail("unexpected character");
    at_ += word.size();
  }

  // Reads a value into `value`; with null, reads and checks it only. An
  // object keeps only the members `keep` names, when given.
  void Value(TJsonValue* value, size_t depth, const std::vector<std::string_view>* keep = nullptr) {
    if (AtEnd()) Fail("unexpected end of the text");
    TJsonValue::TKind kind;
    switch (Peek()) {
      case '{': return Object(value, depth + 1, keep);
      case '[': return Array(value, depth + 1);
      case '"': kind = TJsonValue::TKind::String; String(value ? &value->text_ : nullptr); break;
      case 't': kind = TJsonValue::TKind::True; Literal("true"); break;
      case 'f': kind = TJsonValue::TKind::False; Literal("false"); break;
      case 'n': kind = TJsonValue::TKind::Null; Literal("null"); break;
      default: kind = TJsonValue::TKind::Number; Number(value ? &value->text_ : nullptr); break;
    }
    if (value) value->kind_ = kind;
  }

  // The outermost array or object has depth 1, so 64 levels pass and the 65th fails, at its
  // opening bracket.
  void CheckDepth(size_t depth) {
    if (depth > kMaxJsonDepth) Fail("values nested deeper than " + std::to_string(kMaxJsonDepth));
  }

  // With `streamed`, each item goes to stream_.OnItem instead of `value`.
  void Array(TJsonValue* value, size_t depth, bool streamed = false) {
    CheckDepth(depth);
    if (value) value->kind_ = TJsonValue::TKind::Array;
    Expect('[');
    SkipSpace();
    // An empty array is accepted here alone. After a comma a value must follow, so "[1,]" fails.
    if (Peek() == ']') {
      ++at_;
      return;
    }
    for (size_t index = 0;; ++index) {
      SkipSpace();
      if (streamed) {
        // One item_ serves the whole array, so OnItem has to copy what it wants to keep. Arrays
        // inside an item are never streamed themselves, which leaves item_ free of nested use.
        item_.Clear();
        Value(&item_, depth, stream_.ItemMembers.empty() ? nullptr : &stream_.ItemMembers);
        stream_.OnItem(item_, index);
      } else {
        Value(value ? &value->AddItem() : nullptr, depth);
      }
      SkipSpace();
      if (Peek() == ']') break;
      Expect(',');
    }
    ++at_;
  }

  // Member names repeat in no object among the members it keeps: those
  // `keep` names, or all.
  void Object(TJsonValue* value, size_t depth, const std::vector<std::string_view>* keep) {
    CheckDepth(depth);
    if (value) value->kind_ = TJsonValue::TKind::Object;
    Expect('{');
    SkipSpace();
    if (Peek() == '}') {
      ++at_;
      return;
    }
    for (;;) {
      SkipSpace();
      if (Peek() != '"') Fail("expected a member name");
      // The name is read into the parser's own room, and copied only when kept.
      std::string& name = name_;
      name.clear();
      String(value ? &name : nullptr);
      TJsonValue* member = nullptr;
      bool streamed = false;
      if (value && (!keep || std::find(keep->begin(), keep->end(), name) != keep->end())) {
        streamed = depth == 1 && stream_.OnItem && name == stream_.Member;
        member = value->AddMember(name);
        if (!member) Fail("a member name repeats");
      }
      SkipSpace();
      Expect(':');
      SkipSpace();
      if (streamed && Peek() == '[')
        Array(member, depth + 1, true);
      else
        Value(member, depth);
      SkipSpace();
      if (Peek() == '}') break;
      Expect(',');
    }
    ++at_;
  }

  // Reads a number; with `out`, appends its text.
  void Number(std::string* out) {
    const auto take = [this, out] {
      if (out) *out += text_[at_];
      ++at_;
    };
    const auto digits = [this, &take] {
      size_t count = 0;
      for (; !AtEnd() && Peek() >= '0' && Peek() <= '9'; ++count) take();
      if (count == 0) Fail("expected a digit");
    };
    if (Peek() == '-') take();
    if (Peek() == '0')
      take();
    else
      digits();
    if (Peek() == '.') {
      take();
      digits();
    }
    if (Peek() == 'e' || Peek() == 'E') {
      take();
      if (Peek() == '+' || Peek() == '-') take();
      digits();
    }
  }

  // A hexadecimal digit's value, or -1.
  static int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  unsigned Hex4() {
    unsigned unit = 0;
    for (int k = 0; k < 4; ++k, ++at_) {
      const int digit = HexValue(Peek());
      if (digit < 0) Fail("expected four hexadecimal digits");
      unit = unit << 4 | static_cast<unsigned>(digit);
    }
    return unit;
  }

  // Whether a "\u" escape of a low surrogate starts here; it is read then.
  bool LowSurrogateEscape(unsigned& unit) {
    if (!Have(6) || text_[at_] != '\\' || text_[at_ + 1] != 'u') return false;
    unsigned read = 0;
    for (size_t k = 2; k < 6; ++k) {
      const int digit = HexValue(text_[at_ + k]);
      if (digit < 0) return false;
      read = read << 4 | static_cast<unsigned>(digit);
    }
    if (read < 0xDC00 || read > 0xDFFF) return false;
    at_ += 6;
    unit = read;
    return true;
  }

  void Escape(std::string* out) {
    const char c = Peek();
    ++at_;
    char plain;
    switch (c) {
      case '"': plain = '"'; break;
      case '\\': plain = '\\'; break;
      case '/': plain = '/'; break;
      case 'b': plain = '\b'; break;
      case 'f': plain = '\f'; break;
      case 'n': plain = '\n'; break;
      case 'r': plain = '\r'; break;
      case 't': plain = '\t'; break;
      case 'u': {
        // A high surrogate and the low one escaped right after it are one
        // character; a surrogate on its own stays one (as WideToUtf8 writes it).
        char32_t unit = Hex4();
        unsigned low;
        if (unit >= 0xD800 && unit <= 0xDBFF && LowSurrogateEscape(low))
          unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        if (out) AppendUtf8(*out, unit);
        return;
      }
      default: --at_; Fail("unknown escape");
    }
    if (out) *out += plain;
  }

  // One UTF-8 character, strictly: no overlong forms, surrogates or values
  // above U+10FFFF.
  void Utf8Character(std::string* out) {
    Have(4);
    const auto byte = [this](size_t k) { return static_cast<unsigned char>(at_ + k < text_.size() ? text_[at_ + k] : 0); };
    const unsigned char lead = byte(0);
    size_t size;
    char32_t c, least;
    if (lead < 0x80) { size = 1; c = lead; least = 0; }
    else if ((lead & 0xE0) == 0xC0) { size = 2; c = lead & 0x1F; least = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { size = 3; c = lead & 0x0F; least = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { size = 4; c = lead & 0x07; least = 0x10000; }
    else Fail("ill-formed UTF-8");
    for (size_t k = 1; k < size; ++k) {
      if ((byte(k) & 0xC0) != 0x80) Fail("ill-formed UTF-8");
      c = (c << 6) | (byte(k) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) Fail("ill-formed UTF-8");
    if (out) out->append(text_, at_, size);
    at_ += size;
  }

  // Reads a string; with `out`, appends its text. A string not kept is only
  // checked: the same errors at the same places, nothing stored.
  void String(std::string* out) {
    Expect('"');
    for (;;) {
      if (AtEnd()) Fail("unterminated string");
      const unsigned char c = static_cast<unsigned char>(Peek());
      if (c == '"') break;
      if (c < 0x20) Fail("a control character in a string");
      if (c == '\\') {
        ++at_;
        Escape(out);
      } else if (c < 0x80) {
        // A run of plain ASCII at once.
        const size_t end = JsonPlainRunEnd(text_, at_ + 1);
        if (out) out->append(text_, at_, end - at_);
        at_ = end;
      } else {
        WellFormedRun(out);
        if (!AtEnd() && static_cast<unsigned char>(Peek()) >= 0x80) Utf8Character(out);  // four bytes, or ill-formed
      }
    }
    ++at_;
  }

  // Reads the two- and three-byte characters from here on that are
  // well-formed (no overlong form, no surrogate); Utf8Character judges
  // what stops the run when it is not ASCII.
  void WellFormedRun(std::string* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text_.data());
    size_t at = at_;
    for (;;) {
      const size_t left = text_.size() - at;
      if (left >= 2 && p[at] >= 0xC2 && p[at] < 0xE0 && (p[at + 1] & 0xC0) == 0x80) {
        at += 2;
      } else if (left >= 3 && (p[at] & 0xF0) == 0xE0 && (p[at + 1] & 0xC0) == 0x80 && (p[at + 2] & 0xC0) == 0x80 &&
                 (p[at] != 0xE0 || p[at + 1] >= 0xA0) && (p[at] != 0xED || p[at + 1] < 0xA0)) {
        at += 3;
      } else {
        break;
      }
    }
    if (out) out->append(text_, at_, at - at_);
    at_ = at;
  }

  std::string_view text_;  // the window
  const std::vector<std::string_view>& keep_;
  const TJsonStream& stream_;
  const TJsonRead* read_ = nullptr;  // where the rest of the text comes from, if anywhere
  std::string window_;               // the window's bytes, when they are read
  bool ended_ = false;               // read_ has given all
  size_t let_go_ = 0;                // the bytes before the window
  size_t line_ = 1, column_ = 1;     // the window's first byte's position
  std::string name_;  // the member name being read
  TJsonValue item_;      // the streamed item being read, its room reused
  size_t at_ = 0;
};

TJsonValue ReadJson(std::string_view text, const std::vector<std::string_view>& keep, const TJsonStream& stream) {
  return TJsonParser(text, keep, stream).Document();
}

TJsonValue ReadJson(const TJsonRead& read, const std::vector<std::string_view>& keep, const TJsonStream& stream) {
  return TJsonParser(read, keep, stream).Document();
}

}  // namespace lpj
