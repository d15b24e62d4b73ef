// qdxdump: shows a dictionary file, as text or as one JSON document, or only
// checks its structure.
//
//   qdxdump FILE [--json] [--verify] [--native-codepage N]
//
// Exit codes: 0 fine, 1 a damaged dictionary, 2 a usage error or a file that
// cannot be read.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "qdx/reader.h"
#include "tools/text_decoder.h"

namespace lpj {

constexpr int kDumpOk = 0;
constexpr int kDumpDamaged = 1;
constexpr int kDumpUsage = 2;

// Runs qdxdump with its arguments (without the program name).
int RunQdxDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The two outputs of a dictionary that was read.
void PrintDictionaryText(const TQdxDictionary& dictionary, const TQdxTextDecoder& decoder,
                         const std::string& fileName, std::ostream& out);
void PrintDictionaryJson(const TQdxDictionary& dictionary, const TQdxTextDecoder& decoder,
                         const std::string& fileName, std::ostream& out);

}  // namespace lpj
