#pragma once
#include <string>
namespace lpj {
class TDRCParser {
 public:
  explicit TDRCParser(const std::string& fileName) : file_(fileName) {}
  void Parse() {}
  bool FindId(const std::string&, const std::string&, std::string&) const { return false; }
 private:
  std::string file_;
};
}
