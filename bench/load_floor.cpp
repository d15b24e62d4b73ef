// lpj2qdx_load_floor FILE: loads a project file with the converter's own
// loader (lpj::LoadDocument) and nothing else. Beside the parse floor it
// shows what the loader saves or costs; the rest of a conversion's time is
// the engine's.
#include <cstdio>
#include <exception>

#include "project/xml.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: lpj2qdx_load_floor FILE\n");
    return 1;
  }
  try {
    lpj::TXmlDocument document;
    lpj::LoadDocument(document, argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lpj2qdx_load_floor: %s\n", e.what());
    return 2;
  }
  return 0;
}
