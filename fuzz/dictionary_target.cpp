/*
 * Reads the fuzzer's bytes as a dictionary, checks its header's counts against the lists read, and
 * prints it as text and as JSON into a stream that discards everything, so that the reader, the
 * decoder and both printers run on the same input.
 */
#include <ostream>
#include <streambuf>
#include <string_view>

#include "fuzz_support.h"
#include "qdx/reader.h"
#include "targets.h"
#include "tools/dump.h"
#include "tools/text_decoder.h"

namespace lpj::fuzz {
namespace {

// An output stream that counts what it is given and keeps nothing.
class NullBuffer : public std::streambuf {
 protected:
  // Returning the character reports success; an end-of-file value would put the stream in a failed
  // state and later output would be skipped.
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

void FuzzDictionary(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ExpectOnlyClearErrors([&] {
    TQdxDictionary dictionary = TQdxDictionary::FromBytes(bytes);
    Require(dictionary.Languages.size() == dictionary.Header.LanguageCount, "the language count differs");
    Require(dictionary.Rows.size() == dictionary.Header.RowCount, "the row count differs");
    NullBuffer buffer;
    std::ostream out(&buffer);
    // The size picks the code page, so an input replays the same way: 101 bytes take 932, 100 take
    // 1252.
    TQdxTextDecoder decoder(dictionary, size % 2 ? 932 : 1252);
    PrintDictionaryText(dictionary, decoder, "fuzz.qdx", out);
    PrintDictionaryJson(dictionary, decoder, "fuzz.qdx", out);
  });
}

}  // namespace lpj::fuzz
