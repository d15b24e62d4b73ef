// lpj2qdx_convert_bench: times lpj::ConvertProject inside one process, with
// and without a progress object, the runs of both kinds interleaved.
//
//   lpj2qdx_convert_bench -file:X.lpj [-drc:X.drc] [-charset:unicode|codepage|utf8]
//                         [-flat] [-preprocess] [--reps N] [--progress none|record|both]
//
// Prints one JSON object: per kind the median and the fastest run in
// seconds, and how many calls the recording progress object received.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "app/runtime.h"
#include "engine/convert.h"
#include "engine/progress.h"

namespace {

// Records what the engine reports, under one lock, as the desktop program's
// progress dialog does; never cancels.
class TRecordingProgress : public lpj::TConversionProgress {
 public:
  bool Cancelled() override {
    Lock lock(mutex_);
    ++calls_;
    return cancelled_;
  }
  void RequestCancel(bool value) override {
    Lock lock(mutex_);
    cancelled_ = value;
  }
  bool Finished() override {
    Lock lock(mutex_);
    return finished_;
  }
  void SetFinished(bool value) override {
    Lock lock(mutex_);
    ++calls_;
    finished_ = value;
  }
  int Position() override {
    Lock lock(mutex_);
    ++calls_;
    return position_;
  }
  void SetPosition(int value) override {
    Lock lock(mutex_);
    ++calls_;
    position_ = value;
  }
  void SetPercentText(const std::u16string& text) override {
    Lock lock(mutex_);
    ++calls_;
    percent_ = text;
  }
  void SetTaskDescription(const std::u16string& text) override {
    Lock lock(mutex_);
    ++calls_;
    task_ = text;
  }
  int Tag() override {
    Lock lock(mutex_);
    return tag_;
  }
  void SetTag(int value) override {
    Lock lock(mutex_);
    ++calls_;
    tag_ = value;
  }
  long long Calls() {
    Lock lock(mutex_);
    return calls_;
  }

 private:
  using Lock = std::lock_guard<std::mutex>;
  std::mutex mutex_;
  bool cancelled_ = false, finished_ = false;
  int position_ = 0, tag_ = 0;
  long long calls_ = 0;
  std::u16string percent_, task_;
};

struct TSettings {
  std::string project, drc, progress = "both";
  uint8_t charset = lpj::csUnicode;
  bool flat = false, preprocess = false;
  int reps = 5;
};

[[noreturn]] void Usage() {
  std::cerr << "Usage: lpj2qdx_convert_bench -file:X.lpj [-drc:X.drc] [-charset:unicode|codepage|utf8] [-flat]"
               " [-preprocess] [--reps N] [--progress none|record|both]\n";
  std::exit(1);
}

TSettings Parse(int argc, char** argv) {
  TSettings s;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("-file:", 0) == 0) s.project = a.substr(6);
    else if (a.rfind("-drc:", 0) == 0) s.drc = a.substr(5);
    else if (a == "-charset:unicode") s.charset = lpj::csUnicode;
    else if (a == "-charset:codepage") s.charset = lpj::csCodePage;
    else if (a == "-charset:utf8") s.charset = lpj::csUtf8;
    else if (a == "-flat") s.flat = true;
    else if (a == "-preprocess") s.preprocess = true;
    else if (a == "--reps" && i + 1 < argc) s.reps = std::max(1, std::atoi(argv[++i]));
    else if (a == "--progress" && i + 1 < argc) s.progress = argv[++i];
    else Usage();
  }
  if (s.project.empty() || (s.progress != "none" && s.progress != "record" && s.progress != "both")) Usage();
  return s;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  TSettings s = Parse(argc, argv);
  lpj::TApplicationRuntime runtime;
  std::vector<std::string> kinds;
  if (s.progress != "record") kinds.push_back("none");
  if (s.progress != "none") kinds.push_back("record");
  std::vector<std::vector<double>> times(kinds.size());
  long long calls = 0;
  try {
    for (int rep = 0; rep < s.reps; ++rep) {
      for (size_t k = 0; k < kinds.size(); ++k) {
        // Alternate which kind goes first, so that neither always runs warm.
        size_t kind = (k + static_cast<size_t>(rep)) % kinds.size();
        TRecordingProgress progress;
        TRecordingProgress* p = kinds[kind] == "record" ? &progress : nullptr;
        // Freed memory goes back to the system, so that every run starts
        // as cold as a new process would: a small project's runs would
        // otherwise reuse warm pages that a large one's cannot.
        malloc_trim(0);
        auto start = std::chrono::steady_clock::now();
        lpj::ConvertProject(s.project, s.drc, s.charset, !s.flat, s.preprocess, p);
        times[kind].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (p) calls = progress.Calls();
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "lpj2qdx_convert_bench: " << e.what() << "\n";
    return 3;
  }
  std::printf("{");
  for (size_t k = 0; k < kinds.size(); ++k)
    std::printf("%s\"%s\": {\"median\": %.6f, \"min\": %.6f}", k ? ", " : "", kinds[k].c_str(), Median(times[k]),
                *std::min_element(times[k].begin(), times[k].end()));
  std::printf(", \"progress_calls\": %lld}\n", calls);
  return 0;
}
