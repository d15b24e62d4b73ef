#include <string>

#include "fuzz_support.h"
#include "project/drc_parser.h"
#include "targets.h"

namespace lpj::fuzz {

void FuzzDrc(const uint8_t* data, size_t size) {
  TScratch scratch;
  std::string path = scratch.Write("input.drc", data, size);
  ExpectOnlyClearErrors([&] {
    TDRCParser parser(path);
    parser.Parse();
    // Every key read is found again by its two halves, and yields an id of
    // one of its definitions.
    size_t checked = 0;
    for (const TDRCParser::Entry& entry : parser.Entries()) {
      if (++checked > 200) break;
      size_t dot = entry.Key.find('.');
      if (dot == std::string::npos) continue;
      // No id holds a space: the mark cannot come from the file.
      const std::string unset = "no id";
      std::string id = unset;
      Require(parser.FindId(entry.Key.substr(0, dot), entry.Key.substr(dot + 1), id),
              "a key that was read is not found");
      Require(id != unset, "FindId found a key but gave no id");
    }
    std::string id = "kept id";
    if (!parser.FindId("no such unit", "name", id)) Require(id == "kept id", "a failed lookup changed the id");
  });
}

}  // namespace lpj::fuzz
