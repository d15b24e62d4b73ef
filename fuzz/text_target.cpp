/*
 * Runs one of nine text operations, picked by the low four bits of the first input byte, on the
 * text after the second byte. The tokenizer cases hold the number of tokens against the text's
 * length to catch a parser that stands still, the UTF cases compare two routes to the same
 * characters, and several others discard their results and watch just for errors that are not
 * clear ones.
 */
#include <algorithm>
#include <string>
#include <tuple>

#include "fuzz_support.h"
#include "targets.h"
#include "text/codepage.h"
#include "text/escapes.h"
#include "text/parsers.h"
#include "text/utf.h"

namespace lpj::fuzz {
namespace {

// Joins byte pairs low byte first: 41 00 becomes U+0041. An odd last byte is dropped.
std::u16string Units(const std::string& bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  return units;
}

// A tokenizer must reach its end: each token moves it on by at least one
// character, so a text of n characters gives at most n + 1 tokens.
template <class Parser>
void Exhaust(Parser& parser, size_t length, bool skipBlanks) {
  size_t tokens = 0;
  while (!parser.AtEnd()) {
    if (skipBlanks) parser.SkipBlanks();
    parser.NextToken();
    Require(++tokens <= length + 2, "a tokenizer does not move on");
  }
  parser.NextToken();  // past the end: an empty token, no fault
}

// Reading UTF-8 a code point at a time, from the front or from the end,
// agrees with Utf8ToWide.
void RequireSameCodePoints(const std::string& text) {
  const std::u16string units = Utf8ToWide(text);
  std::u32string expected;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    // D83D DE00 joins to 0x10000 + 0xF400 + 0x200 = 0x1F600, and ++i steps over the low half. A
    // surrogate without its partner stays a code point of its own.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    expected += c;
  }
  std::u32string backward;
  // Each call hands back the start of the code point it read as the new end, so that value must
  // shrink for the loop to stop.
  for (size_t end = text.size(); end > 0;) {
    char32_t c;
    std::tie(c, end) = Utf8CodePointBefore(text, end);
    backward += c;
  }
  std::reverse(backward.begin(), backward.end());
  Require(backward == expected, "Utf8CodePointBefore reads other code points than Utf8ToWide");
  std::u16string forward;
  for (size_t at = 0; at < text.size();) {
    const auto [c, length] = Utf8CodePointAt(text, at);
    // Splits what the first loop joined: 0x1F600 less 0x10000 is 0xF600, whose upper bits give
    // D83D and whose low ten bits give DE00.
    if (c >= 0x10000) {
      forward += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      forward += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      forward += static_cast<char16_t>(c);
    }
    at += length;
  }
  Require(forward == units, "Utf8CodePointAt reads other code points than Utf8ToWide");
}

// The second input byte modulo the 16 entries picks one: 0x13 is 19, so entry 3, 932. Adding or
// moving entries changes what kept inputs test.
const int kCodePages[] = {1252, 1250, 1251, 932, 936, 949, 950, 1361, 65001, 1200, 20127, 50220, 54936, 874, 1255, 0};

}  // namespace

void FuzzText(const uint8_t* data, size_t size) {
  if (size < 2) return;
  const uint8_t op = data[0];
  const char separator = static_cast<char>(data[1]);
  const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::u16string wide = Units(text);
  // The quote mode shares its two bits with flagA and flagB, so a case that uses it takes its
  // other options from flagC and bit 7. An op of 0x31 is case 1 with quote mode 3.
  const bool flagA = op & 0x10, flagB = op & 0x20, flagC = op & 0x40;
  const uint8_t quoteMode = (op >> 4) & 3;

  ExpectOnlyClearErrors([&] {
    switch (op & 0x0F) {
      case 0: {
        TKvStringParser parser(text, separator);
        parser.DecodeEscapes = flagA;
        parser.SplitAtBlanks = flagB;
        size_t tokens = 0;
        while (!parser.AtEnd()) {
          if (flagC) {
            // Most tokens are not integers, so a throw is expected here. The token still counts
            // below, which means a failed call must also move the parser on.
            try {
              parser.NextInteger();
            } catch (const std::runtime_error&) {
            }
          } else {
            parser.NextToken();
          }
          Require(++tokens <= text.size() + 2, "TKvStringParser does not move on");
        }
        break;
      }
      case 1: {
        TLxAnsiParser parser(text, separator, quoteMode);
        parser.DecodeEscapes = flagC;
        parser.TrimTokens = op & 0x80;
        Exhaust(parser, text.size(), flagC);
        break;
      }
      case 2: {
        // Going through uint8_t keeps a byte of 0x80 or more from being sign-extended: 0xE9
        // becomes U+00E9, not U+FFE9.
        TLxWideParser parser(wide, static_cast<char16_t>(static_cast<uint8_t>(separator)), quoteMode);
        parser.DecodeEscapes = flagC;
        parser.TrimTokens = op & 0x80;
        Exhaust(parser, wide.size(), flagC);
        break;
      }
      case 3: {
        TLxAnsiParser parser(text, separator, 0);
        parser.SplitAtBlanks = true;
        parser.TrimTokens = flagA;
        Exhaust(parser, text.size(), flagB);
        break;
      }
      // Here and in the next case the second byte is a numeric argument of the decoder, not a
      // separator.
      case 4:
        DecodeEscapedText(std::string_view(text), static_cast<uint8_t>(separator));
        break;
      case 5:
        DecodeEscapedText(std::u16string_view(wide), static_cast<uint8_t>(separator));
        break;
      case 6: {
        std::u16string stripped = StripDoubleQuotes(wide);
        // Quotes go as a pair or not at all: five units may leave five or three, not four.
        Require(stripped.size() == wide.size() || stripped.size() + 2 == wide.size(), "StripDoubleQuotes removed too much");
        TrimBlanks(std::u16string_view(wide));
        TrimBlanks(std::string_view(text));
        UnquoteText(std::u16string_view(wide), static_cast<uint8_t>(separator) & 3);
        UnquoteText(std::string_view(text), static_cast<uint8_t>(separator) & 3);
        break;
      }
      case 7: {
        // Lone surrogates survive the trip through UTF-8.
        Require(Utf8ToWide(WideToUtf8(wide)) == wide, "UTF-16 does not survive a round trip through UTF-8");
        WideToUnitUtf8(wide);
        RequireSameCodePoints(text);
        break;
      }
      case 8: {
        int codePage = kCodePages[static_cast<uint8_t>(separator) % (sizeof kCodePages / sizeof *kCodePages)];
        std::u16string decoded = AnsiToWide(text, codePage);
        WideToAnsi(decoded, codePage);
        // Unlike the decoded text, these units did not come from the code page, so it may have no
        // bytes for some of them.
        WideToAnsi(wide, codePage);
        break;
      }
      default:
        break;
    }
  });
}

}  // namespace lpj::fuzz
