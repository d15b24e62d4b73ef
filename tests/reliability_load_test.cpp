// Load: many conversions in one process, as the desktop program runs them
// over a day; several at once on threads of one process; the event log under
// many concurrent adds and reads.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <latch>
#include <thread>

#include <pugixml.hpp>

#include "conversion_util.h"
#include "log/events.h"
#include "reliability_util.h"
#include "text/utf.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// From the sanitizer runtime (declared in <sanitizer/allocator_interface.h>,
// which GCC does not install).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace lpj::test {
namespace {

// Bytes of live heap allocations.
size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return __sanitizer_get_current_allocated_bytes();
#else
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

// The resident size once the allocator has given back what it holds free:
// what the tests before this one left (a heap cut up by the event log's
// churn) would otherwise decide how much of the freed memory stays resident.
size_t ResidentBytes() {
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  size_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

size_t OpenDescriptors() { return ListDir("/proc/self/fd").size(); }

// A folder for conversions, which write through a temporary file and fsync
// it: on a memory file system when there is one, so that a thousand runs
// stay quick.
class FastDir {
 public:
  FastDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : tmp && *tmp ? tmp : "/tmp";
    std::string pattern = base + "/lpj2qdx-load-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~FastDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  FastDir(const FastDir&) = delete;
  FastDir& operator=(const FastDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The demo project and its DRC file, copied into a folder of their own.
struct DemoProject {
  DemoProject() {
    mkdir(tmp.c_str(), 0700);
    WriteFile(project, ReadFile(std::string(LPJ2QDX_FIXTURES) + "/../../examples/demo.lpj"));
    WriteFile(drc, ReadFile(std::string(LPJ2QDX_FIXTURES) + "/../../examples/demo.drc"));
  }
  FastDir dir;
  std::string tmp = dir / "tmp", project = dir / "demo.lpj", drc = dir / "demo.drc", output = dir / "demo.qdx";
};

struct Options {
  uint8_t charset;
  bool contextSensitive, preprocess;
};

Options OptionsOf(int i) { return {static_cast<uint8_t>(i % 3), i % 2 == 0, (i / 2) % 2 == 0}; }

// The heap that these events take in a log of their own.
size_t HeapOfEvents(const std::vector<std::string>& events) {
  TLxEvents log;
  size_t before = HeapInUse();
  for (const std::string& event : events) {
    bool warning = event.rfind("Warning: ", 0) == 0;
    log.AddEvent(warning ? TLxEventKind::Warning : TLxEventKind::Info,
                 Utf8ToWide(event.substr(event.find(": ") + 2)));
  }
  return HeapInUse() - before;
}

// A thousand conversions, every option in turn, with a progress object as
// the desktop program passes one: after the first hundred, memory stays flat
// but for the event log, which keeps every run's events by design.
TEST(LoadOneProcess, ThousandConversionsKeepMemoryFlat) {
  DemoProject demo;
  ScopedEnv tmpdir("TMPDIR", demo.tmp);
  auto run = [&](int i) {
    Options o = OptionsOf(i);
    RecordingProgress progress;
    ASSERT_TRUE(ConvertProject(demo.project, i % 4 ? demo.drc : "", o.charset, o.contextSensitive, o.preprocess,
                               &progress));
    ASSERT_TRUE(progress.finished_);
    if (i % 100 == 0) TQdxDictionary::FromFile(demo.output);
  };
  for (int i = 0; i < 100; ++i) run(i);
  const size_t heap100 = HeapInUse(), rss100 = ResidentBytes(), events100 = EventCount(),
               descriptors100 = OpenDescriptors();
  for (int i = 100; i < 1000; ++i) run(i);
  const size_t heap1000 = HeapInUse(), rss1000 = ResidentBytes(), events1000 = EventCount(),
               descriptors1000 = OpenDescriptors();

  const std::vector<std::string> added = EventsSince(events100);
  ASSERT_EQ(added.size(), events1000 - events100);
  const double eventGrowth = static_cast<double>(HeapOfEvents(added));
  const double perEvent = eventGrowth / static_cast<double>(added.size());
  const double otherGrowth = static_cast<double>(heap1000) - static_cast<double>(heap100) - eventGrowth;
  RecordProperty("heap_after_100", std::to_string(heap100));
  RecordProperty("heap_after_1000", std::to_string(heap1000));
  RecordProperty("rss_after_100", std::to_string(rss100));
  RecordProperty("rss_after_1000", std::to_string(rss1000));
  RecordProperty("events_added", std::to_string(events1000 - events100));
  RecordProperty("heap_per_event", std::to_string(perEvent));
  std::printf("heap %zu -> %zu bytes, resident %zu -> %zu bytes, %zu events of %.0f bytes each\n", heap100, heap1000,
              rss100, rss1000, events1000 - events100, perEvent);

  EXPECT_EQ(descriptors1000, descriptors100);
  EXPECT_EQ(TempFilesIn(demo.tmp), std::vector<std::string>{});
  // 900 runs with a loss of 100 bytes each would show; allocator slack does not.
  EXPECT_LT(otherGrowth, 90'000.0) << "the heap grew by " << heap1000 - heap100 << " bytes, of which "
                                   << eventGrowth << " for the event log";
  // The resident size follows the heap; under a sanitizer its quarantine of
  // freed memory (256 MiB) makes it grow on its own.
  if (!kSanitized) {
    EXPECT_LT(static_cast<double>(rss1000) - static_cast<double>(rss100), eventGrowth + 8.0 * 1024 * 1024);
  }
}

// Four conversions at once, each with its own writer, give the bytes of one
// at a time, while the event log is read as the main window reads it.
TEST(ParallelConversions, FourThreadsGiveTheBytesOfOneAtATime) {
  ScopedEnv epoch("SOURCE_DATE_EPOCH", "1700000000");
  constexpr int kThreads = 4, kRounds = 8;
  std::vector<std::unique_ptr<DemoProject>> demos;
  std::vector<std::string> expected;
  for (int t = 0; t < kThreads; ++t) {
    demos.push_back(std::make_unique<DemoProject>());
    Options o = OptionsOf(t + 1);
    ScopedEnv tmpdir("TMPDIR", demos[t]->tmp);
    ConvertProject(demos[t]->project, demos[t]->drc, o.charset, o.contextSensitive, o.preprocess, nullptr);
    expected.push_back(ReadFile(demos[t]->output));
  }

  ScopedEnv tmpdir("TMPDIR", demos[0]->tmp);  // one temporary folder for all
  std::latch start(kThreads + 1);
  std::atomic<bool> done{false};
  std::vector<std::string> failures(kThreads + 1);  // the last one is the reader's
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      Options o = OptionsOf(t + 1);
      for (int round = 0; round < kRounds && failures[t].empty(); ++round) {
        try {
          RecordingProgress progress;
          ConvertProject(demos[t]->project, demos[t]->drc, o.charset, o.contextSensitive, o.preprocess, &progress);
          if (ReadFile(demos[t]->output) != expected[t]) failures[t] = "other bytes in round " + std::to_string(round);
        } catch (const std::exception& e) {
          failures[t] = e.what();
        }
      }
    });
  }
  std::thread reader([&] {
    start.arrive_and_wait();
    while (!done) {
      pugi::xml_document log;
      std::string xml = EventLog().GetXmlText();
      if (!log.load_buffer(xml.data(), xml.size())) failures[kThreads] = "the event log is not well-formed";
    }
  });
  for (std::thread& t : threads) t.join();
  done = true;
  reader.join();
  for (int t = 0; t <= kThreads; ++t) EXPECT_EQ(failures[t], "") << "thread " << t;
  EXPECT_EQ(TempFilesIn(demos[0]->tmp), std::vector<std::string>{});
}

// Adders and readers at once: every snapshot is well-formed XML and holds, of
// each adder, its events in order and without a gap; in the end all of them.
TEST(EventLogConcurrent, ManyAddersAndReaders) {
  constexpr int kAdders = 8, kEvents = 400, kReaders = 2;
  TLxEvents log;
  std::latch start(kAdders + kReaders);
  std::atomic<int> adding{kAdders};
  std::vector<std::string> failures(kAdders + kReaders);

  // The events of each adder in a snapshot, or a failure.
  auto check = [](const std::string& xml, bool complete) -> std::string {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) return "not well-formed";
    std::vector<int> next(kAdders, 0);
    for (pugi::xml_node event : document.document_element().children("event")) {
      int adder = -1, number = -1;
      if (std::sscanf(event.child_value("general_description"), "adder %d event %d", &adder, &number) != 2 ||
          adder < 0 || adder >= kAdders || std::string(event.child_value("type")) != "Hint")
        return std::string("a damaged event: ") + event.child_value("general_description");
      if (number != next[adder]++) return "adder " + std::to_string(adder) + " out of order";
    }
    if (complete)
      for (int a = 0; a < kAdders; ++a)
        if (next[a] != kEvents) return "adder " + std::to_string(a) + " has " + std::to_string(next[a]) + " events";
    return "";
  };

  std::vector<std::thread> threads;
  for (int a = 0; a < kAdders; ++a) {
    threads.emplace_back([&, a] {
      start.arrive_and_wait();
      for (int i = 0; i < kEvents; ++i) {
        TLxEvent event;
        event.GeneralDescription = Utf8ToWide("adder " + std::to_string(a) + " event " + std::to_string(i));
        event.DetailedDescription = u"details <&> \u00e9";
        if (i % 2)
          log.AddEventRecord(TLxEventKind::Hint, event);
        else
          log.AddEvent(TLxEventKind::Hint, event.GeneralDescription);
      }
      --adding;
    });
  }
  for (int r = 0; r < kReaders; ++r) {
    threads.emplace_back([&, r] {
      start.arrive_and_wait();
      while (adding > 0 && failures[kAdders + r].empty()) failures[kAdders + r] = check(log.GetXmlText(), false);
    });
  }
  for (std::thread& t : threads) t.join();
  for (const std::string& failure : failures) EXPECT_EQ(failure, "");
  EXPECT_EQ(check(log.GetXmlText(), true), "");
}

}  // namespace
}  // namespace lpj::test
