#include "fuzz_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/runtime.h"

namespace lpj::fuzz {
namespace {

std::string MakeScratchDir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (tmp && *tmp ? tmp : "/tmp");
  std::string pattern = base + "/lpj2qdx-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  return pattern;
}

std::string& Scratch() {
  static std::string dir;
  return dir;
}

// Removes the scratch folder at exit (it only ever holds a few small files).
void RemoveScratch() {
  std::string command = "rm -rf '" + Scratch() + "'";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", Scratch().c_str());
}

}  // namespace

void Initialize() {
  static bool done = false;
  if (done) return;
  done = true;
  setenv("LPJ2QDX_ANSI_CODEPAGE", "1252", 1);
  Scratch() = MakeScratchDir();
  setenv("TMPDIR", Scratch().c_str(), 1);
  std::atexit(RemoveScratch);
  static TApplicationRuntime runtime;  // until the process ends, as in the programs
}

const std::string& ScratchDir() { return Scratch(); }

std::string WriteScratchFile(const std::string& name, const uint8_t* data, size_t size) {
  std::string path = Scratch() + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  Require(bool(out), "the scratch file could not be written");
  return path;
}

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "==lpj2qdx-fuzz== invariant broken: %s\n", what);
  std::abort();
}

void ReportUnexpected(const char* kind, const char* what) {
  std::fprintf(stderr, "==lpj2qdx-fuzz== unexpected exception %s: %s\n", kind, what);
  std::abort();
}

}  // namespace lpj::fuzz
