/*
 * Sets up the fuzzer process, keeps one input's files in a folder that lives as long as its
 * TScratch, and ends the process with a message on stderr when a rule is broken.
 */
#include "fuzz_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/runtime.h"
#include "text/codepage.h"

namespace lpj::fuzz {

void Initialize() {
  SetAnsiCodePage(1252);
  static TApplicationRuntime runtime;  // until the process ends, as in the programs
}

TScratch::TScratch() {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (tmp && *tmp ? tmp : "/tmp");
  std::string pattern = base + "/lpj2qdx-fuzz-XXXXXX";
  // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
  // afterwards.
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  dir_ = pattern;
}

TScratch::~TScratch() {
  std::error_code error;
  // The error code overload reports a failed removal instead of throwing out of the destructor.
  std::filesystem::remove_all(dir_, error);
  if (error) std::fprintf(stderr, "could not remove %s: %s\n", dir_.c_str(), error.message().c_str());
}

std::string TScratch::Write(const std::string& name, const uint8_t* data, size_t size) const {
  std::string path = Path(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  // Checked after close, since a buffered write may fail only when it is flushed.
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
