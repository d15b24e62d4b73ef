// Tokenizers that split a text at a separator character.
//
// Positions are 1-based, as the algorithms below are stated: Position is the
// index of the next character to read and EndPos the text's length plus 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lpj {

// Splits a byte string at a separator character. A separator at the start
// yields an empty first token; one at the very end yields no empty last token.
class TKvStringParser {
 public:
  TKvStringParser(std::string text, char separator);

  void SetText(std::string text);
  // Also turns SplitAtBlanks off.
  void SetSeparator(char separator);

  bool AtEnd() const { return Position_ >= EndPos_; }
  std::string NextToken();
  // The next token as a 32-bit integer (decimal, or hexadecimal after "$" or
  // "0x"); throws std::runtime_error "'<token>' is not a valid integer value".
  int32_t NextInteger();

  const std::string& Text() const { return Text_; }
  char Separator() const { return Separator_; }
  size_t Position() const { return Position_; }
  size_t EndPos() const { return EndPos_; }

  // Decode "##", "#C", "#L" and "#T" in each token.
  bool DecodeEscapes = false;
  // Split at space and tab instead of at the separator.
  bool SplitAtBlanks = false;

 private:
  bool IsSeparator(char c) const;

  std::string Text_;
  size_t Position_ = 1;
  size_t EndPos_ = 1;
  char Separator_;
};

// What the byte and the wide splitter share. QuoteMode 1 or 2 reads fields
// wrapped in single or double quotes ('a','b'); other modes read plain fields.
class TLxParser {
 public:
  virtual ~TLxParser() = default;

  bool AtEnd() const { return Position_ >= EndPos_; }
  // Moves past tab, LF, CR and space (in the wide form too; U+00A0 stays).
  virtual void SkipBlanks() = 0;

  size_t Position() const { return Position_; }
  size_t EndPos() const { return EndPos_; }

  // Decode "#" escapes in each token (line breaks as CR LF).
  bool DecodeEscapes = false;
  // Trim blanks from each token.
  bool TrimTokens = false;
  // Split at blanks instead of at the separator.
  bool SplitAtBlanks = false;
  uint8_t QuoteMode = 0;

 protected:
  TLxParser(size_t length, uint8_t quoteMode) : QuoteMode(quoteMode), EndPos_(length + 1) {}

  size_t Position_ = 1;
  size_t EndPos_;
};

template <class String>
class TLxTextParser : public TLxParser {
 public:
  using Char = typename String::value_type;

  TLxTextParser(String text, Char separator, uint8_t quoteMode);

  // The next field; empty (and no move) once the parser is past its end.
  String NextToken();
  void SkipBlanks() override;

  const String& Text() const { return Text_; }
  Char Separator() const { return Separator_; }

 private:
  bool IsSeparator(Char c) const;
  // The character at a 1-based position, or NUL outside the text.
  Char At(size_t position) const;

  String Text_;
  Char Separator_;
};

extern template class TLxTextParser<std::string>;
extern template class TLxTextParser<std::u16string>;

class TLxAnsiParser final : public TLxTextParser<std::string> {
 public:
  using TLxTextParser::TLxTextParser;
};

class TLxWideParser final : public TLxTextParser<std::u16string> {
 public:
  using TLxTextParser::TLxTextParser;
};

}  // namespace lpj
