// The event log: the process-wide, in-memory record of what the conversions
// of this process did, kept as an XML document:
//
//   <root>
//     <event>
//       <time>local date and time</time>
//       <type>Info|Warning|Error|Hint</type>
//       <general_description>...</general_description>
//       <detailed_description>...</detailed_description>
//     </event>
//     ...
//   </root>
//
// Events are appended; the log keeps the newest ones (kMaxLoggedEvents), and
// an Info event in front says how many older ones it dropped. Every
// operation is safe from any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace lpj {

enum class TLxEventKind : uint8_t { Info = 0, Warning = 1, Error = 2, Hint = 3 };

// The name written for a kind: "Info", "Warning", "Error", "Hint".
const char* EventKindName(TLxEventKind kind);

// How many events the log keeps, besides the note of what it dropped.
constexpr size_t kMaxLoggedEvents = 100000;

struct TLxEvent {
  std::u16string GeneralDescription;
  std::u16string DetailedDescription;
  TLxEventKind Kind = TLxEventKind::Info;
};

struct TLxLoggedEvent;

class TLxEvents {
 public:
  explicit TLxEvents(size_t maxEvents = kMaxLoggedEvents);
  TLxEvents(const TLxEvents&) = delete;
  TLxEvents& operator=(const TLxEvents&) = delete;

  // Appends an event with this description and an empty detailed description.
  void AddEvent(TLxEventKind kind, const std::u16string& description);
  // Appends a whole record; `kind` replaces the record's own kind.
  void AddEventRecord(TLxEventKind kind, const TLxEvent& event);
  // The whole document as XML text (UTF-8). A CR in a description is
  // written as a character reference, which XML keeps, where a CR itself
  // would be read as a line feed.
  std::string GetXmlText();

  // The number of events ever added.
  uint64_t Added();
  // The events added after the first `first` ones, in order, as read back
  // (the note of the dropped events first, when some of them were dropped);
  // `next` becomes Added(). For a view that shows the log as it grows.
  std::vector<TLxLoggedEvent> EventsSince(uint64_t first, uint64_t& next);

 private:
  void DropOldest();

  std::mutex mutex_;  // one add or read at a time
  pugi::xml_document document_;
  pugi::xml_node root_;
  pugi::xml_node note_;  // the event that counts the dropped ones, once there are
  TLxEvent adding_;  // the record of the event being added
  size_t maxEvents_;
  uint64_t added_ = 0;
  uint64_t dropped_ = 0;
};

// An event as read back from the log's XML text.
struct TLxLoggedEvent {
  std::string Time;
  TLxEventKind Kind = TLxEventKind::Info;
  std::u16string GeneralDescription;
  std::u16string DetailedDescription;
};

// The events of an XML text that GetXmlText gave, in order, each description
// exactly as it was added: line breaks of any kind, blanks only, control
// characters and lone surrogates included (a NUL ends a description). Empty
// when the text is no such document.
std::vector<TLxLoggedEvent> ReadEventXml(std::string_view xml);

// The one event log of the process, created on first use and kept until exit.
TLxEvents& EventLog();

// Adds an event with a UTF-8 description to the event log.
void LogEvent(TLxEventKind kind, std::string_view description);

// While an object of this class lives, the LogEvent calls of its thread are
// held in it instead of the log: Release adds them to the log in order; an
// object destroyed without Release drops them (an attempt that is given up
// and made again another way). Objects nest; the innermost holds.
class TDeferredEvents {
 public:
  TDeferredEvents();
  ~TDeferredEvents();
  TDeferredEvents(const TDeferredEvents&) = delete;
  TDeferredEvents& operator=(const TDeferredEvents&) = delete;

  void Add(TLxEventKind kind, std::string_view description);
  // Stops holding and logs what was held.
  void Release();

 private:
  std::vector<std::pair<TLxEventKind, std::string>> held_;
  TDeferredEvents* outer_;
  bool holding_ = true;
};

}  // namespace lpj
