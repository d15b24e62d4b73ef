// Converts a project held in memory, the way ConvertProject does from a file:
// load, write the three sections with the translation checks, post, read
// the dictionary back, and require that each finding stands at a "lang"
// element of the project.
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "engine/sections.h"
#include "fuzz_support.h"
#include "project_input.h"
#include "project/drc_parser.h"
#include "project/parsed_text.h"
#include "project/text_positions.h"
#include "project/xml.h"
#include "qdx/reader.h"
#include "qdx/writer.h"
#include "targets.h"

namespace lpj::fuzz {
namespace {

const TDRCParser& Drc() {
  static const TDRCParser drc = [] {
    TScratch scratch;
    const std::string& text = DrcText();
    TDRCParser parser(scratch.Write("ids.drc", reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    parser.Parse();  // the parser keeps what it read
    return parser;
  }();
  return drc;
}

// The byte offset of a line and column in `text`, found without the
// project's own counter: lines split at LF, CR LF and CR, columns counted
// in characters after the byte order mark; npos when there is none.
size_t OffsetOf(std::string_view text, int line, int column) {
  size_t at = text.substr(0, 3) == "\xef\xbb\xbf" ? 3 : 0;
  for (int l = 1; l < line; ++l) {
    at = text.find_first_of("\r\n", at);
    if (at == std::string_view::npos) return at;
    at += text.compare(at, 2, "\r\n") == 0 ? 2 : 1;
  }
  // A column counts the bytes that start a character: continuation bytes,
  // also stray ones, count for none.
  auto skipContinuations = [&text, &at] {
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  };
  skipContinuations();
  for (int c = 1; c < column; ++c) {
    if (at >= text.size()) return std::string_view::npos;
    ++at;
    skipContinuations();
  }
  return at;
}

}  // namespace

void FuzzProject(const uint8_t* data, size_t size) {
  if (size == 0) return;
  const TProjectInput input = ReadProjectInput(data, size);
  const TCharacterSet characterSet = input.CharacterSet;
  const bool contextSensitive = input.ContextSensitive;
  const bool preprocess = input.Preprocess;
  const TDRCParser empty("");
  const TDRCParser& drc = input.Drc ? Drc() : empty;
  const std::string& bytes = input.Bytes;

  TScratch scratch;
  const std::string output = scratch.Path("project.qdx");
  bool posted = false;
  TConversionResult result;
  ExpectOnlyClearErrors([&] {
    TXmlDocument document;
    TTextPositions positions;
    LoadDocumentFromBytes(document, bytes, "fuzz.lpj", &positions);
    TLanguageList languages;
    TKvWriteableQDXFile writer;
    writer.Open(output, 1, characterSet, contextSensitive ? 1 : 0, 3);
    WriteLanguageSection(document, writer, languages, nullptr);
    WriteTranslationSection(document, writer, drc, nullptr, preprocess, contextSensitive, characterSet,
                            languages, &result, &positions);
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
  // Every finding stands at the "<" of a "lang" element of the project; a
  // native text's (code page) finding at a "native" element.
  if (result.Findings.empty()) return;
  const TPugiBuffer text = ParsedText(TPugiBuffer::CopyOf(bytes), "fuzz.lpj");
  for (const TFinding& finding : result.Findings) {
    Require(finding.Line >= 1 && finding.Column >= 1, "a finding has no position in the project");
    const size_t at = OffsetOf(text.View(), finding.Line, finding.Column);
    Require(at != std::string_view::npos, "a finding stands past the project's text");
    const bool atLang = text.View().compare(at, 5, "<lang") == 0;
    const bool atNative = text.View().compare(at, 7, "<native") == 0;
    Require(atLang || (atNative && finding.Kind == TCheckKind::CodePage),
            "a finding does not stand at a \"lang\" element (or a code page finding at a \"native\" one)");
  }
}

}  // namespace lpj::fuzz
