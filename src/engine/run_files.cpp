#include "engine/run_files.h"

#include <filesystem>
#include <stdexcept>

namespace lpj {
namespace {

namespace fs = std::filesystem;

// Where a path leads: its folder resolved (links and ".."), the name as given.
fs::path Resolved(const fs::path& path) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
  return error ? fs::absolute(path).lexically_normal() : resolved;
}

// Two paths name one file: the same inode (hard links, symbolic links), or,
// where a file does not exist yet, the same place.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  return Resolved(a) == Resolved(b);
}

// The output can be created: its folder exists and it is no folder itself.
void CheckWritable(const TRunFile& output) {
  std::error_code error;
  const fs::path target(output.Path);
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  if (!fs::exists(folder, error))
    throw std::runtime_error("The folder '" + folder.string() + "' of the " + output.Role + " '" + output.Path +
                             "' does not exist");
  if (!fs::is_directory(folder, error))
    throw std::runtime_error("The " + output.Role + " '" + output.Path + "' cannot be written: '" + folder.string() +
                             "' is not a folder");
  if (fs::is_directory(target, error))
    throw std::runtime_error("The " + output.Role + " '" + output.Path + "' cannot be written: it is a folder");
}

}  // namespace

void CheckRunFiles(const std::vector<TRunFile>& inputs, const std::vector<TRunFile>& outputs) {
  std::vector<const TRunFile*> seen;
  for (const TRunFile& input : inputs)
    if (!input.Path.empty()) seen.push_back(&input);
  for (const TRunFile& output : outputs) {
    if (output.Path.empty()) continue;
    CheckWritable(output);
    for (const TRunFile* other : seen)
      if (SameFile(output.Path, other->Path))
        throw std::runtime_error("The " + output.Role + " '" + output.Path + "' cannot be written: it is the " +
                                 other->Role + " '" + other->Path + "'");
    seen.push_back(&output);
  }
}

void CheckRunFiles(const TConversionRequest& request, const std::vector<std::string>& reports,
                   const std::string& baseline) {
  std::vector<TRunFile> outputs = {
      {request.OutputFile.empty() ? OutputFileName(request.ProjectFile) : request.OutputFile, "dictionary"}};
  for (const std::string& report : reports) outputs.push_back({report, "report"});
  CheckRunFiles({{request.ProjectFile, "project file"}, {request.DrcFile, "DRC file"}, {baseline, "baseline"}},
                outputs);
}

}  // namespace lpj
