// Helpers shared by the tests: temporary folders, files, running programs.
#pragma once

#include <string>
#include <vector>

namespace lpj::test {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value);
  ~ScopedEnv();

 private:
  std::string name_;
  bool had_;
  std::string old_;
};

// Sets the process's ANSI code page for the life of the object.
class ScopedAnsiCodePage {
 public:
  explicit ScopedAnsiCodePage(int codePage);
  ~ScopedAnsiCodePage();

 private:
  int saved_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
// Names of the entries of a folder, sorted.
std::vector<std::string> ListDir(const std::string& dir);

struct RunResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};
// Runs a program with these arguments (not through a shell); `env` entries
// "NAME=value" are added to the environment.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
              const std::vector<std::string>& env = {});

// The path of a fixture file.
std::string Fixture(const std::string& name);

}  // namespace lpj::test
