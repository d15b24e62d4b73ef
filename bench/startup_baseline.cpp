// lpj2qdx_startup_baseline: does nothing, linked with the libraries that
// lpj2qdxbuild links (pugixml, ICU, the C++ runtime). What starting any
// program of ours costs; the benchmark compares lpj2qdxbuild's start with it.
#include <unicode/uclean.h>
#include <unicode/ucol.h>
#include <unicode/ucnv.h>

#include <pugixml.hpp>

// Referenced so that the linker keeps every library, as in lpj2qdxbuild;
// none of them is called.
void* volatile gKeep[] = {reinterpret_cast<void*>(&ucnv_open), reinterpret_cast<void*>(&ucol_open),
                          reinterpret_cast<void*>(&u_cleanup)};

int main() {
  pugi::xml_document document;
  return document.first_child() ? 1 : 0;
}
