// The project's text read a part at a time is the text read whole, in every
// encoding and whatever the size of the parts: a sequence, a surrogate pair
// or a converter's shift state cut between two reads comes out as it would
// from the whole file.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "project/parsed_text.h"
#include "test_util.h"

using namespace lpj;
using namespace lpj::test;

namespace {

std::string ReadInParts(const std::string& file, size_t size) {
  TParsedTextReader reader(file);
  std::string text;
  while (reader.Read(text, size)) {
  }
  return text;
}

std::string Declared(const std::string& encoding, const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<p>" + body + "</p>\n";
}

// `body` repeated past the 64 KiB that the reader looks at first.
std::string Long(const std::string& body) {
  std::string text;
  while (text.size() < 70 * 1024) text += body;
  return text;
}

TEST(ParsedTextReader, GivesTheWholeTextInPartsOfAnySize) {
  TempDir dir;
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"UTF-8", "<p>\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80</p>"},
      {"UTF-16 with pairs", std::string("\xff\xfe<\0p\0>\0\x3d\xd8\x00\xde\x3d\xd8\x00\xde<\0/\0p\0>\0", 24)},
      {"windows-1252", Declared("windows-1252", Long("\x80 caf\xe9 \x9f "))},
      {"shift_jis", Declared("shift_jis", Long("\x82\xa0\x82\xa2 \x93\xfa\x96\x7b abc "))},
      {"shift_jis cut at the end", Declared("shift_jis", "\x82\xa0") + "\x82"},
      {"iso-2022-jp (shifts)", Declared("iso-2022-jp", Long("\x1b$B$\"$$\x1b(B ab "))},
      {"gb18030 (four bytes)", Declared("gb18030", Long("\x81\x30\x81\x30\x95\x32\x82\x36 x "))},
      {"utf-16le named on single bytes (lone surrogates)", Declared("utf-16le", Long("\x3d\xd8\x00\xdcx"))},
      {"invalid bytes", Declared("us-ascii", Long("\x80\xff ok "))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(dir / "p.lpj", c.bytes);
    const std::string whole(ParsedText(TPugiBuffer::CopyOf(c.bytes), "p.lpj").View());
    ASSERT_FALSE(whole.empty());
    for (size_t size : {size_t{1}, size_t{3}, size_t{4096}, size_t{1} << 20})
      EXPECT_EQ(ReadInParts(dir / "p.lpj", size), whole) << "parts of " << size;
  }
}

TEST(ParsedTextReader, NamesAnUnknownEncoding) {
  TempDir dir;
  WriteFile(dir / "p.lpj", Declared("no-such-encoding", "x"));
  try {
    TParsedTextReader reader(dir / "p.lpj");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("unknown encoding 'no-such-encoding'"), std::string::npos) << e.what();
  }
}

}  // namespace
