// A baseline: the findings of a JSON report written earlier, which a run
// knows already. A finding of the run whose check, row, language and
// message equal a baseline finding's is known; each baseline finding is
// known at most once.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "report/json_reader.h"
#include "text/string_set.h"

namespace lpj {

class TBaseline {
 public:
  // Reads the report's "findings". An unreadable file, a text that is not
  // JSON or a document that is not such a report raises an error naming
  // `path`.
  static TBaseline FromFile(const std::string& path);
  // The same for the report's text; `name` names it in errors.
  static TBaseline FromJson(std::string_view text, const std::string& name);

  size_t Size() const { return size_; }

  // Per finding, in order: whether the baseline knows it.
  std::vector<bool> Known(const std::vector<TFinding>& findings) const;

 private:
  // ReadJson of the report, keeping these members and streaming that one.
  using TReader = std::function<TJsonValue(const std::vector<std::string_view>& keep, const TJsonStream& stream)>;
  static TBaseline Read(const TReader& read, const std::string& name);

  // The distinct findings as keys (see MakeKey), and how often each occurs.
  TStringSet keys_;
  std::vector<size_t> counts_;
  size_t size_ = 0;
};

}  // namespace lpj
