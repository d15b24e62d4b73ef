/*
 * Cuts a text into tokens by moving a 1-based position from separator to separator, then decodes
 * what lies between. Each NextToken call leaves the position just past the separator it stopped
 * at, so after the last token it lies beyond EndPos and AtEnd holds. The quoted form of
 * TLxTextParser instead leaves it past the next field's opening quote. The text is kept whole and
 * tokens are copies.
 */
#include "text/parsers.h"

#include <charconv>
#include <stdexcept>

#include "text/escapes.h"

namespace lpj {
namespace {

// The escapes of TKvStringParser: "##", "#C", "#L", "#T". Any other "#x"
// stays as both characters, and so does a "#" at the end.
std::string DecodeHashEscapes(const std::string& token) {
  std::string out;
  out.reserve(token.size());
  for (size_t i = 0; i < token.size(); ++i) {
    char c = token[i];
    if (c == '#' && i + 1 < token.size()) {
      char e = token[i + 1];
      char decoded = e == '#' ? '#' : e == 'C' ? '\r' : e == 'L' ? '\n' : e == 'T' ? '\t' : 0;
      if (decoded) {
        out += decoded;
        // Skipping the escape's second character keeps it from starting another escape: "##C"
        // becomes "#C", not "#" and a carriage return.
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

// Reads a whole token as a 32-bit integer: leading spaces, an optional sign,
// then decimal digits or "$"/"0x" and hexadecimal digits.
bool ParseInteger(std::string_view text, int32_t& value) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  std::string_view digits = text.substr(i);
  // from_chars accepts a minus sign of its own, so without this test "--5" would be read as 5.
  if (digits.empty() || digits.front() == '+' || digits.front() == '-') return false;
  int64_t magnitude = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
  // from_chars stops at the first character that is no digit, so "12 " or "12a" fails because the
  // end was not reached.
  if (ec != std::errc() || end != digits.data() + digits.size()) return false;
  int64_t signedValue = negative ? -magnitude : magnitude;
  // The range is tested after the sign is applied, in 64 bits: "-2147483648" passes, while
  // "2147483648" and "$FFFFFFFF" fail.
  if (signedValue < INT32_MIN || signedValue > INT32_MAX) return false;
  value = static_cast<int32_t>(signedValue);
  return true;
}

}  // namespace

TKvStringParser::TKvStringParser(std::string text, char separator) : Separator_(separator) {
  SetText(std::move(text));
}

void TKvStringParser::SetText(std::string text) {
  Text_ = std::move(text);
  EndPos_ = Text_.size() + 1;
  Position_ = 1;
}

void TKvStringParser::SetSeparator(char separator) {
  Separator_ = separator;
  SplitAtBlanks = false;
}

bool TKvStringParser::IsSeparator(char c) const {
  return SplitAtBlanks ? (c == ' ' || c == '\t') : c == Separator_;
}

std::string TKvStringParser::NextToken() {
  if (Text_.empty()) return {};
  size_t from = Position_;
  while (Position_ < EndPos_ && !IsSeparator(Text_[Position_ - 1])) ++Position_;
  // After the last token the position can lie beyond EndPos, where substr would throw; such calls
  // return an empty token.
  std::string token = from < EndPos_ ? Text_.substr(from - 1, Position_ - from) : std::string();
  ++Position_;  // past the separator
  if (DecodeEscapes && token.find('#') != std::string::npos) token = DecodeHashEscapes(token);
  return token;
}

int32_t TKvStringParser::NextInteger() {
  std::string token = NextToken();
  int32_t value = 0;
  if (!ParseInteger(token, value))
    throw std::runtime_error("'" + token + "' is not a valid integer value");
  return value;
}

template <class String>
TLxTextParser<String>::TLxTextParser(String text, Char separator, uint8_t quoteMode)
    : TLxParser(text.size(), quoteMode), Text_(std::move(text)), Separator_(separator) {}

template <class String>
auto TLxTextParser<String>::At(size_t position) const -> Char {
  // NUL outside the text lets NextToken look one character ahead at the last position without a
  // range check of its own.
  return position >= 1 && position <= Text_.size() ? Text_[position - 1] : Char(0);
}

template <class String>
bool TLxTextParser<String>::IsSeparator(Char c) const {
  return SplitAtBlanks ? IsBlank(c) : c == Separator_;
}

template <class String>
String TLxTextParser<String>::NextToken() {
  if (Text_.empty() || Position_ > EndPos_) return {};
  const Char quote = static_cast<Char>(QuoteCharOf(QuoteMode));
  const bool quoted = quote != Char(0);
  // Only the first field's opening quote is skipped here; each later one is skipped by the call
  // before it.
  if (Position_ == 1 && quoted) ++Position_;  // past the opening quote
  size_t from = Position_;
  while (Position_ < EndPos_) {
    // A quoted field ends only where a separator stands between two quotes. In 'a','b' the first
    // scan starts at 2 and stops at the comma at 4; the token a' loses its quote, and the position
    // moves to 6, the b.
    bool stop = quoted ? Position_ > 1 && At(Position_ - 1) == quote && IsSeparator(At(Position_)) &&
                             At(Position_ + 1) == quote
                       : IsSeparator(At(Position_));
    if (stop) break;
    ++Position_;
  }
  String token = from < Position_ ? Text_.substr(from - 1, Position_ - from) : String();
  if (!quoted) {
    ++Position_;
  } else {
    if (!token.empty()) token.pop_back();  // the closing quote
    token = UnquoteText(token, QuoteMode);
    Position_ += 2;  // past the separator and the next opening quote
  }
  // Decoding comes before trimming, so TrimBlanks also sees the characters that escapes produced.
  if (DecodeEscapes && token.find(Char('#')) != String::npos) token = DecodeEscapedText(token, 3);
  if (TrimTokens) token = TrimBlanks(token);
  return token;
}

template <class String>
void TLxTextParser<String>::SkipBlanks() {
  auto skipped = [](Char c) { return c == Char('\t') || c == Char('\n') || c == Char('\r') || c == Char(' '); };
  while (Position_ < EndPos_ && skipped(At(Position_))) ++Position_;
}

// The header declares these two instantiations extern, so the member definitions are compiled
// here; another string type needs its own line.
template class TLxTextParser<std::string>;
template class TLxTextParser<std::u16string>;

}  // namespace lpj
