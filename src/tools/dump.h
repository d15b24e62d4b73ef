// qdxdump: shows a dictionary file, as text or as one JSON document, only
// checks its structure, or compares two dictionaries (tools/diff.h).
//
//   qdxdump FILE [--json] [--verify] [--native-codepage N]
//   qdxdump --diff OLD NEW [--json] [--native-codepage N]
//   qdxdump --help | --version
//
// Exit codes: 0 fine, 1 a damaged dictionary, 2 a usage error or a file that
// cannot be read. With --diff: 0 no difference, 1 differences, 2 a usage
// error or a file that cannot be read or is damaged.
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
constexpr int kDiffSame = 0;
constexpr int kDiffDifferent = 1;
constexpr int kDiffTrouble = 2;

// Runs qdxdump with its arguments (without the program name).
int RunQdxDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The two outputs of a dictionary that was read.
void PrintDictionaryText(const TQdxDictionary& dictionary, const TQdxTextDecoder& decoder,
                         const std::string& fileName, std::ostream& out);
void PrintDictionaryJson(const TQdxDictionary& dictionary, const TQdxTextDecoder& decoder,
                         const std::string& fileName, std::ostream& out);

}  // namespace lpj
