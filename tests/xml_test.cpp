// The project reader: texts, descendants and attributes read the same
// whatever shape the parser gave the document, and loading names the place
// of an error in the file as written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "project/xml.h"
#include "test_util.h"

using namespace lpj;
using namespace lpj::test;

namespace {

TXmlDocument Parse(const std::string& xml) {
  TXmlDocument document;
  LoadDocumentFromBytes(document, xml, "test.lpj");
  return document;
}

}  // namespace

TEST(Xml, ElementTextJoinsEveryPieceInOrder) {
  struct Case {
    const char* xml;
    std::u16string text;
  };
  const std::vector<Case> cases = {
      {"<r><t>\"plain\"</t></r>", u"\"plain\""},
      {"<r><t>a &amp; b &lt;c&gt; &#x4e2d;</t></r>", u"a & b <c> \u4e2d"},
      {"<r><t>one<x>inner</x>two</t></r>", u"onetwo"},
      {"<r><t>one<![CDATA[<two>]]>three</t></r>", u"one<two>three"},
      {"<r><t><![CDATA[first]]>second</t></r>", u"firstsecond"},
      {"<r><t>before<!-- note -->after</t></r>", u"beforeafter"},
      {"<r><t><!-- note -->after</t></r>", u"after"},
      {"<r><t>  \t\n </t></r>", u""},
      {"<r><t> x </t></r>", u" x "},
      {"<r><t/></r>", u""},
  };
  for (const Case& c : cases) {
    TXmlDocument document = Parse(c.xml);
    TXmlElement t = FirstDescendant(RootElement(document), "t");
    EXPECT_EQ(ElementText(t), c.text) << c.xml;
    std::string buffer;
    EXPECT_EQ(std::string(ElementTextView(t, buffer)), ElementTextUtf8(t)) << c.xml;
  }
}

TEST(Xml, DescendantsInDocumentOrderAtEveryDepth) {
  TXmlDocument document = Parse(
      "<r><a id='1'><b><a id='2'/></b><a id='3'>text<a id='4'/></a></a><c/><a ID='5'/></r>");
  std::vector<TXmlElement> found;
  AllDescendants(RootElement(document), "a", found);
  std::vector<std::string> ids;
  for (TXmlElement a : found) ids.push_back(FindAttributeValue(a, "id"));
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  AllDescendants(found[0], "a", found);
  EXPECT_EQ(found.size(), 3u);
  AllDescendants(RootElement(document), "A", found);
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(FindAttributeValue(RootElement(document), "id"), nullptr);
  EXPECT_EQ(std::string(FirstDescendant(RootElement(document), "b").name()), "b");
}

TEST(Xml, LoadsFilesInEveryEncodingAndNamesTheErrorPlace) {
  TempDir dir;
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string text;  // of <t>, or empty when loading must fail
    std::string error = {};
  };
  const std::vector<Case> cases = {
      {"UTF-8", "<?xml version=\"1.0\" encoding=\"utf-8\"?><r><t>\xc3\xa9</t></r>", u"\u00e9"},
      {"UTF-16 with a byte order mark", std::string("\xff\xfe<\0r\0>\0<\0t\0>\0\xe9\0<\0/\0t\0>\0<\0/\0r\0>\0", 32),
       u"\u00e9"},
      {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r><t>\x80</t></r>", u"\u20ac"},
      // Entities and attributes before the error are decoded in place; the
      // line and column count in the file as written.
      {"malformed", "<r a=\"&amp;&amp;\">\n  <t>&lt;&lt;</t>\n  <u x='1'\n     y='2'>\n</r>", u"",
       "line 5, column 3"},
      {"empty", "", u"", "test"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(dir / "test.lpj", c.bytes);
    TXmlDocument document;
    if (c.error.empty()) {
      LoadDocument(document, dir / "test.lpj");
      EXPECT_EQ(ElementText(FirstDescendant(RootElement(document), "t")), c.text);
      continue;
    }
    try {
      LoadDocument(document, dir / "test.lpj");
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
  TXmlDocument document;
  EXPECT_THROW(LoadDocument(document, dir / "missing.lpj"), std::runtime_error);
  EXPECT_THROW(LoadDocument(document, dir.path()), std::runtime_error);
}

TEST(Xml, LoadsAProjectFromAPipeInPiecesPastTheReadBuffer) {
  // A pipe reports no size: the loader reads it in pieces and joins them.
  TempDir dir;
  const std::string fifo = dir / "project.lpj";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<project>";
  for (int i = 0; i < 5000; ++i) xml += "<row name=\"r" + std::to_string(i) + "\"><native>\"\u4e00\u4e8c\"</native></row>\n";
  xml += "</project>\n";
  ASSERT_GT(xml.size(), 3 * 65536u);
  std::thread writer([&] { WriteFile(fifo, xml); });
  TXmlDocument document;
  LoadDocument(document, fifo);
  writer.join();
  std::vector<TXmlElement> rows;
  AllDescendants(RootElement(document), "row", rows);
  ASSERT_EQ(rows.size(), 5000u);
  EXPECT_EQ(AttributeValueUtf8(rows.back(), "name"), "r4999");
  EXPECT_EQ(ElementTextUtf8(FirstDescendant(rows.back(), "native")), "\"\u4e00\u4e8c\"");
}

namespace {

// A document written out whole, with the offset of each element in the
// text it was parsed from.
std::string Shape(const pugi::xml_document& document) {
  struct Writer : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  } writer;
  document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  std::string offsets;
  for (pugi::xml_node node = document.first_child(); node;) {
    if (node.type() == pugi::node_element) offsets += " " + std::to_string(node.offset_debug());
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling()) node = node.parent();
    if (node) node = node.next_sibling();
  }
  return writer.text + offsets;
}

std::string Units(std::u32string_view text, int width, bool bigEndian) {
  std::string bytes;
  for (char32_t c : text)
    for (int k = 0; k < width; ++k) bytes += static_cast<char>(c >> (8 * (bigEndian ? width - 1 - k : k)));
  return bytes;
}

}  // namespace

// The loader decodes UTF-16 and UTF-32 itself, so that positions count in
// the text it parses; it must read every input as pugixml's own decoding
// would: the same document, its elements at the same offsets.
TEST(Xml, DecodesUnicodeAsThePugixmlParserDoes) {
  const std::u32string texts[] = {
      U"<r a=\"\u00e9\"><t>\u4e2d\U0001F600</t><t/></r>",
      U"\uFEFF<r><t>mark</t></r>",
      U"<?xml version=\"1.0\"?><r>\u20ac</r>",
      U"<r><t>\xD800 lone high, lone low \xDC00, pair \xD83D\xDE00, reversed \xDE00\xD83D</t></r>",
      U"<r>\x7FFFFFFF \x110000 \x10FFFF</r>",  // past Unicode: written as pugixml writes them
      U"<r>odd</r>",
  };
  for (const std::u32string& text : texts) {
    for (int width : {2, 4}) {
      for (bool bigEndian : {false, true}) {
        std::string bytes = Units(text, width, bigEndian);
        for (std::string candidate : {bytes, bytes + "x"}) {  // a byte short of a unit at the end
          SCOPED_TRACE(::testing::PrintToString(candidate));
          pugi::xml_document reference;
          const pugi::xml_parse_result expected = reference.load_buffer(
              candidate.data(), candidate.size(), kProjectParseOptions, pugi::encoding_auto);
          TXmlDocument document;
          try {
            LoadDocumentFromBytes(document, candidate, "test.lpj");
          } catch (const std::runtime_error&) {
            EXPECT_FALSE(expected) << "the loader refused what pugixml reads";
            continue;
          }
          ASSERT_TRUE(expected);
          EXPECT_EQ(Shape(document), Shape(reference));
        }
      }
    }
  }
}
