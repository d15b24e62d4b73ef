// lpj2qdx_statistics_bench: how long the desktop program's Statistics page
// takes to show a checked run's findings and to sort them, on Qt's
// offscreen platform (or the one QT_QPA_PLATFORM names).
//
//   lpj2qdx_statistics_bench -file:X.lpj [-drc:X.drc] [--reps N]
//
// Converts the project once with the checks (the dictionary goes to a
// temporary folder), then N times: shows the result on a fresh page and
// paints it ("fill"), and sorts the findings by each column, ascending
// then descending, painting after each ("sort", the slowest of the ten;
// "unsort", back to the run's order). Prints one JSON object with the
// findings counted and the median of each figure in seconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include "app/runtime.h"
#include "engine/convert.h"
#include "gui/statistics_page.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

[[noreturn]] void Usage() {
  std::cerr << "Usage: lpj2qdx_statistics_bench -file:X.lpj [-drc:X.drc] [--reps N]\n";
  std::exit(1);
}

// Lays the page out and paints it, as the window does when it shows it.
void Paint(QWidget& page) {
  QApplication::processEvents();
  page.grab();
}

}  // namespace

int main(int argc, char** argv) {
  lpj::TConversionRequest request;
  request.Check = true;
  int reps = 5;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("-file:", 0) == 0) request.ProjectFile = a.substr(6);
    else if (a.rfind("-drc:", 0) == 0) request.DrcFile = a.substr(5);
    else if (a == "--reps" && i + 1 < argc) reps = std::max(1, std::atoi(argv[++i]));
    else Usage();
  }
  if (request.ProjectFile.empty()) Usage();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  lpj::TApplicationRuntime runtime;

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lpj2qdx_statistics_bench." + std::to_string(getpid()));
  std::filesystem::create_directory(folder);
  request.OutputFile = (folder / "bench.qdx").string();
  lpj::TConversionResult result;
  try {
    result = lpj::Convert(request, nullptr);
  } catch (const std::exception& e) {
    std::filesystem::remove_all(folder);
    std::cerr << e.what() << "\n";
    return 3;
  }
  std::filesystem::remove_all(folder);

  std::vector<double> fill, sort, unsort;
  for (int rep = 0; rep < reps; ++rep) {
    lpj::TStatisticsPage page;
    page.resize(1000, 800);
    page.show();
    Paint(page);
    auto start = Clock::now();
    page.ShowResult(result, true);
    Paint(page);
    fill.push_back(Seconds(start));

    auto* header = page.findChild<QTableView*>("tvFindings")->horizontalHeader();
    double slowest = 0;
    for (int column = 0; column < header->count(); ++column)
      for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        start = Clock::now();
        header->setSortIndicator(column, order);
        Paint(page);
        slowest = std::max(slowest, Seconds(start));
      }
    sort.push_back(slowest);
    start = Clock::now();
    header->setSortIndicator(-1, Qt::AscendingOrder);
    Paint(page);
    unsort.push_back(Seconds(start));
  }
  std::printf("{\"findings\": %zu, \"reps\": %d, \"fill\": %.4f, \"sort\": %.4f, \"unsort\": %.4f}\n",
              result.Findings.size(), reps, Median(fill), Median(sort), Median(unsort));
  return 0;
}
