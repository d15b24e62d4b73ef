// lpj2qdx_parse_floor FILE: loads a project file with pugixml and nothing
// else, with the parse options of the converter's loader (project/xml.h).
// What no conversion of the file can undercut; the benchmark compares the
// converter against it.
#include <cstdio>

#include <pugixml.hpp>

#include "project/xml.h"  // kProjectParseOptions only; nothing of the library is linked

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: lpj2qdx_parse_floor FILE\n");
    return 1;
  }
  pugi::xml_document document;
  pugi::xml_parse_result result = document.load_file(argv[1], lpj::kProjectParseOptions);
  if (!result) {
    std::fprintf(stderr, "lpj2qdx_parse_floor: %s: %s\n", argv[1], result.description());
    return 2;
  }
  return document.document_element() ? 0 : 2;
}
