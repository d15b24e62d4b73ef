#include "text/codepage_ex.h"

#include "text/codepage.h"
#include "text/codepage_table.h"
#include "text/mlang.h"
#include "text/parsers.h"

namespace lpj {
namespace {

// The converter that an iconv-only code page takes, or null for the system
// route.
TMLang* MLangRouteFor(int32_t codePage) {
  TMLang* mlang = GlobalMLang();
  if (mlang && mlang->Available && IsMLangOnlyCodePage(codePage)) return mlang;
  return nullptr;
}

// One piece, a text without NUL characters.
std::string PieceToAnsi(const std::u16string& piece, int32_t codePage) {
  if (piece.empty()) return {};
  if (TMLang* mlang = MLangRouteFor(codePage)) return mlang->ConvertFromWide(piece, codePage);
  return WideToAnsi(piece, codePage);
}

std::u16string PieceToWide(const std::string& piece, int32_t codePage) {
  if (piece.empty()) return {};
  if (TMLang* mlang = MLangRouteFor(codePage)) return mlang->ConvertToWide(piece, codePage);
  return AnsiToWide(piece, codePage);
}

// Splits at NUL, converts each piece and puts one NUL between pieces, plus
// one at the end when the text ends with NUL.
template <class Parser, class Out, class In, class Convert>
Out ConvertPieces(In text, Convert convert) {
  using InChar = typename In::value_type;
  using OutChar = typename Out::value_type;
  Out out;
  Parser parser(std::basic_string<InChar>(text), InChar(0), 0);
  while (!parser.AtEnd()) {
    out += convert(parser.NextToken());
    if (!parser.AtEnd() || text.back() == InChar(0)) out += OutChar(0);
  }
  return out;
}

}  // namespace

std::string WideToAnsiEx(std::u16string_view text, int32_t codePage) {
  if (text.find(u'\0') == std::u16string_view::npos) return PieceToAnsi(std::u16string(text), codePage);
  return ConvertPieces<TLxWideParser, std::string>(
      text, [codePage](const std::u16string& piece) { return PieceToAnsi(piece, codePage); });
}

std::u16string AnsiToWideEx(std::string_view text, int32_t codePage) {
  if (text.find('\0') == std::string_view::npos) return PieceToWide(std::string(text), codePage);
  return ConvertPieces<TLxAnsiParser, std::u16string>(
      text, [codePage](const std::string& piece) { return PieceToWide(piece, codePage); });
}

}  // namespace lpj
