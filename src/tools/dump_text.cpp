// qdxdump's output for people: header, a table of languages, one block per
// row, the info block.
#include <cstdio>
#include <vector>

#include "qdx/format.h"
#include "tools/dump.h"
#include "tools/escape.h"

namespace lpj {
namespace {

// Expects the result of TextEncoding(), not the raw header byte, and calls everything but the two
// named encodings UTF-8.
const char* EncodingName(uint8_t encoding) {
  switch (encoding) {
    case csUnicode: return "UTF-16";
    case csCodePage: return "code page";
    default: return "UTF-8";
  }
}

// The version is tested first, so in an older file the value of ContextMode is not interpreted.
// Note the order of the modes: 2 keeps the second context and 3 the first.
const char* ContextModeName(const TQdxHeader& h) {
  if (h.Version < 3) return "no contexts before version 3";
  switch (h.ContextMode) {
    case 1: return "both contexts";
    case 2: return "second context only";
    case 3: return "first context only";
    default: return "no contexts";
  }
}

// Counts terminal columns rather than bytes: "ä" has two bytes in UTF-8 but fills one column, and
// std::setw would pad it too little. A text that is already wide enough is returned whole, never
// cut.
std::string Pad(const std::string& text, size_t width) {
  size_t w = DisplayWidth(text);
  return w >= width ? text : text + std::string(width - w, ' ');
}

// Columns of left-aligned cells, two spaces apart.
void PrintTable(const std::vector<std::vector<std::string>>& rows, std::ostream& out) {
  // The first pass finds the widest cell of each column and adds columns as they turn up, so rows
  // may differ in length.
  std::vector<size_t> widths;
  for (const auto& row : rows)
    for (size_t i = 0; i < row.size(); ++i) {
      if (widths.size() <= i) widths.push_back(0);
      widths[i] = std::max(widths[i], DisplayWidth(row[i]));
    }
  for (const auto& row : rows) {
    std::string line = " ";
    // The line starts with one space and each cell puts another in front, which indents the table
    // by two. A padded cell adds one more behind it, so the gap between columns is two as well.
    // The last cell is not padded, which avoids spaces at the end of the line.
    for (size_t i = 0; i < row.size(); ++i) line += " " + (i + 1 < row.size() ? Pad(row[i], widths[i]) + " " : row[i]);
    out << line << '\n';
  }
}

void PrintHeader(const TQdxDictionary& d, const std::string& fileName, std::ostream& out) {
  const TQdxHeader& h = d.Header;
  // Offset 0 is treated as "no such block" and prints nothing.
  auto at = [](uint32_t offset) { return offset ? " at byte " + std::to_string(offset) : std::string(); };
  // Shows the stored number next to the encoding it is read as; numbers above 2 get an extra note.
  std::string encoding = std::to_string(h.Encoding) + " (" + EncodingName(h.TextEncoding()) +
                         (h.Encoding > 2 ? ", read as UTF-8" : "") + ")";
  std::vector<std::vector<std::string>> lines = {
      {"File", fileName + ", " + std::to_string(d.FileSize) + " bytes"},
      {"Version", std::to_string(h.Version)},
      {"Byte order", std::to_string(h.ByteOrder) + (h.LittleEndian() ? " (little-endian)" : " (big-endian)")},
      {"Encoding", encoding},
      {"Context mode", std::to_string(h.ContextMode) + " (" + ContextModeName(h) + ")"},
      {"Languages", std::to_string(h.LanguageCount) + at(h.LanguageOffset)},
      {"Rows", std::to_string(h.RowCount) + at(h.RowOffset)},
      {"Info block", h.InfoOffset ? std::to_string(h.InfoLength) + " bytes" + at(h.InfoOffset) : "none"}};
  // The longest label, "Context mode", has 12 characters, so 14 leaves a gap of two.
  for (const auto& line : lines) out << Pad(line[0], 14) << line[1] << '\n';
}

void PrintLanguages(const TQdxDictionary& d, const TQdxTextDecoder& text, std::ostream& out) {
  int version = d.Header.Version;
  // The three extra columns are shown for the whole table as soon as one language has a value in
  // them. The heading and each row must be extended under this same condition, or cells and
  // headings would no longer match.
  bool extras = false;
  for (const auto& r : d.Languages)
    extras = extras || !r.ExtraList.Empty() || !r.ExtraText.Empty() || r.ExtraValue != 0;
  // A field that the version lacks is shown as "-", which keeps it apart from an empty text or a
  // real 0. In a version 2 file the charset is "-" while the language code is shown.
  auto since = [&](int v, std::string value) { return version >= v ? value : "-"; };

  std::vector<std::vector<std::string>> rows = {{"#", "Byte", "Primary", "Sub", "Code", "Country", "Charset",
                                                 "CodePage", "Flags", "English name", "Native name",
                                                 "Sublanguages"}};
  if (extras) rows[0].insert(rows[0].end(), {"Extra list", "Extra text", "Extra value"});
  for (size_t i = 0; i < d.Languages.size(); ++i) {
    const TQdxLanguageRecord& r = d.Languages[i];
    rows.push_back({std::to_string(i), std::to_string(r.Offset), std::to_string(r.PrimaryLanguage),
                    std::to_string(r.SubLanguage), since(2, DisplayQuoted(text.Fixed2(r.LanguageCode))),
                    since(2, DisplayQuoted(text.Fixed2(r.CountryCode))), since(3, std::to_string(r.Charset)),
                    std::to_string(r.CodePage), std::to_string(r.Flags), DisplayQuoted(text.Ansi(r.EnglishName)),
                    DisplayQuoted(text.NativeName(r)), DisplayQuoted(text.Ansi(r.SubLanguages))});
    if (extras)
      rows.back().insert(rows.back().end(), {since(2, DisplayQuoted(text.Ansi(r.ExtraList))),
                                             DisplayQuoted(text.Ansi(r.ExtraText)), std::to_string(r.ExtraValue)});
  }
  out << "\nLanguages\n";
  PrintTable(rows, out);
}

void PrintRows(const TQdxDictionary& d, const TQdxTextDecoder& text, std::ostream& out) {
  // Labels: "native", the contexts, then "<i> <English name>" per language.
  std::vector<std::string> languages;
  // Starts at 1 because rows hold no translation for language 0. The label at i therefore belongs
  // to translation i, which is decoded with language i + 1.
  for (size_t i = 1; i < d.Languages.size(); ++i) {
    std::string name = DisplayQuoted(text.Ansi(d.Languages[i].EnglishName));
    // Cuts off the two quotes that DisplayQuoted puts around the name but keeps its escapes. The
    // quoted text has at least two characters, so an empty name is fine and gives an empty string.
    languages.push_back(std::to_string(i) + " " + name.substr(1, name.size() - 2));
  }
  size_t width = 9;  // "context 1"
  // The label column grows with the longest language label, measured in terminal columns as in
  // Pad.
  for (const auto& label : languages) width = std::max(width, DisplayWidth(label));

  out << "\nRows\n";
  if (d.Rows.empty()) out << "  none\n";
  for (size_t r = 0; r < d.Rows.size(); ++r) {
    const TQdxRow& row = d.Rows[r];
    out << "  Row " << r << " at byte " << row.Offset << '\n';
    out << "    " << Pad("native", width) << "  " << DisplayQuoted(text.Native(row.Native)) << '\n';
    if (row.Context1) out << "    " << Pad("context 1", width) << "  " << DisplayQuoted(text.Context(*row.Context1)) << '\n';
    if (row.Context2) out << "    " << Pad("context 2", width) << "  " << DisplayQuoted(text.Context(*row.Context2)) << '\n';
    // Each translation needs a label at the same index, so a row may hold at most one translation
    // for each language after the first.
    for (size_t i = 0; i < row.Translations.size(); ++i)
      out << "    " << Pad(languages[i], width) << "  " << DisplayQuoted(text.Translation(row.Translations[i], i + 1))
          << '\n';
  }
}

void PrintInfo(const TQdxDictionary& d, const TQdxTextDecoder& text, std::ostream& out) {
  out << "\nInfo block\n";
  if (!d.Info) {
    out << "  none\n";
    return;
  }
  const TQdxInfo& info = *d.Info;
  out << "  " << Pad("Description", 13) << DisplayQuoted(text.Ansi(info.Description)) << '\n';
  out << "  " << Pad("Second text", 13) << DisplayQuoted(text.Ansi(info.SecondText)) << '\n';
  out << "  " << Pad("Items", 13) << info.Items.size() << '\n';
  // An item is indented by two more than the lines above and its number padded to two less, so all
  // texts begin in the same column: 4 + 11 equals 2 + 13.
  for (size_t i = 0; i < info.Items.size(); ++i)
    out << "    " << Pad(std::to_string(i), 11) << DisplayQuoted(text.Ansi(info.Items[i])) << '\n';
  if (info.TimeStamp) {
    const TQdxTimeStamp& t = *info.TimeStamp;
    char stamp[40];
    // Zero padding keeps the fields at a fixed width, and snprintf bounds the text by the size of
    // the buffer.
    std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u UTC", unsigned{t.Year}, unsigned{t.Month},
                  unsigned{t.Day}, unsigned{t.Hour}, unsigned{t.Minute}, unsigned{t.Second});
    out << "  " << Pad("Time stamp", 13) << stamp << '\n';
  }
}

}  // namespace

// Each part is written as soon as it is formatted, so an exception in a later part leaves the
// earlier ones in `out`.
void PrintDictionaryText(const TQdxDictionary& dictionary, const TQdxTextDecoder& decoder,
                         const std::string& fileName, std::ostream& out) {
  PrintHeader(dictionary, fileName, out);
  PrintLanguages(dictionary, decoder, out);
  PrintRows(dictionary, decoder, out);
  PrintInfo(dictionary, decoder, out);
}

}  // namespace lpj
