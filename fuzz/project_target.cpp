// Converts a project held in memory, the way ConvertProject does from a file:
// load, write the three sections with the translation checks, post, read
// the dictionary back, and find each finding's position in the project.
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "engine/sections.h"
#include "fuzz_support.h"
#include "project/drc_parser.h"
#include "project/text_positions.h"
#include "project/xml.h"
#include "qdx/reader.h"
#include "qdx/writer.h"
#include "targets.h"

namespace lpj::fuzz {
namespace {

constexpr const char* kDeclaredEncodings[] = {"windows-1252", "windows-1251", "shift_jis", "iso-8859-2",
                                             "utf-16",       "gb18030",      "koi8-r"};

// Ids for the resource strings of the seed projects (and any project that
// names these units).
constexpr char kDrc[] =
    "#define MainU_SConfirmDelete 65100\n"
    "#define MainU_SSaved 65101\n"
    "#define InvoiceU_SOverdue 65102\n"
    "#define SysConst_SInvalidInteger 65300\n"
    "#define Unit1_SHello 1\n";

const TDRCParser& Drc() {
  static const TDRCParser drc = [] {
    TScratch scratch;
    TDRCParser parser(scratch.Write("ids.drc", reinterpret_cast<const uint8_t*>(kDrc), sizeof kDrc - 1));
    parser.Parse();  // the parser keeps what it read
    return parser;
  }();
  return drc;
}

}  // namespace

void FuzzProject(const uint8_t* data, size_t size) {
  if (size == 0) return;
  const uint8_t options = data[0];
  const TCharacterSet characterSet = (options & 3) == 3 ? csUtf8 : static_cast<TCharacterSet>(options & 3);
  const bool contextSensitive = options & 4;
  const bool preprocess = options & 8;
  const TDRCParser empty("");
  const TDRCParser& drc = (options & 16) ? Drc() : empty;
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (int encoding = options >> 5)
    bytes = std::string("<?xml version=\"1.0\" encoding=\"") + kDeclaredEncodings[encoding - 1] + "\"?>" + bytes;

  TScratch scratch;
  const std::string output = scratch.Path("project.qdx");
  bool posted = false;
  TConversionResult result;
  std::vector<std::ptrdiff_t> findingOffsets;
  ExpectOnlyClearErrors([&] {
    TXmlDocument document;
    LoadDocumentFromBytes(document, bytes, "fuzz.lpj");
    TLanguageList languages;
    TKvWriteableQDXFile writer;
    writer.Open(output, 1, characterSet, contextSensitive ? 1 : 0, 3);
    WriteLanguageSection(document, writer, languages, nullptr);
    WriteTranslationSection(document, writer, drc, nullptr, preprocess, contextSensitive, characterSet,
                            languages, &result, &findingOffsets);
    WriteInfoSection(document, writer, nullptr);
    writer.Post();
    posted = true;
  });
  if (!posted) return;
  // What the writer posted, the reader must take.
  try {
    TQdxDictionary dictionary = TQdxDictionary::FromFile(output);
    Require(dictionary.Header.Encoding == characterSet, "the dictionary has another encoding");
    Require(dictionary.Header.ContextMode == (contextSensitive ? 1 : 0), "the dictionary has another context mode");
    Require(!dictionary.Languages.empty(), "the dictionary has no native language record");
    for (const TQdxRow& row : dictionary.Rows)
      Require(row.Translations.size() + 1 == dictionary.Languages.size(), "a row has the wrong number of texts");
  } catch (const TQdxFormatError& error) {
    ReportUnexpected("TQdxFormatError reading back a posted dictionary", error.what());
  }
  // Every finding's "lang" element is in the project: its position is known.
  Require(findingOffsets.size() == result.Findings.size(), "a finding has no offset");
  if (findingOffsets.empty()) return;
  TTextPositions positions(findingOffsets);
  ExpectOnlyClearErrors([&] {
    ReadParsedProjectText(scratch.Write("project.lpj", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                          [&](std::string_view piece) { positions.Add(piece); });
  });
  for (const TTextPosition& position : positions.Positions())
    Require(position.Line >= 1 && position.Column >= 1, "a finding has no position in the project");
}

}  // namespace lpj::fuzz
