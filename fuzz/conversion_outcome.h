// Everything a conversion gives that a user or a program can see, taken as a
// value so that two conversions of one request can be compared: the result,
// the error it ended with, the dictionary's bytes, the files left beside it
// and the events it logged.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/convert.h"

namespace lpj {

struct TConversionOutcome {
  bool Threw = false;
  // For an error: whether it is a clear one (a std::runtime_error that the
  // code raised, not one of the standard library's range or overflow errors),
  // its type and its message.
  bool ClearError = false;
  std::string ErrorType;
  std::string Error;
  TConversionResult Result;
  bool Written = false;    // the output file exists after the run
  std::string Dictionary;  // its bytes, the time stamp of its info block blanked
  std::vector<std::string> Files;   // the names in the output's folder, sorted
  std::vector<std::string> Events;  // "Kind: description | detail", in order
};

using TConvertFunction = std::function<TConversionResult(const TConversionRequest&, TConversionProgress*)>;

// Runs `convert` on the request without a progress object. The output file
// is removed first, so that what is there afterwards is this run's.
TConversionOutcome RunConversion(const TConvertFunction& convert, const TConversionRequest& request);

// The first difference between two outcomes in words, or empty when they
// are the same.
std::string OutcomeDifference(const TConversionOutcome& a, const TConversionOutcome& b);

}  // namespace lpj
