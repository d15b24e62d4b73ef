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
// Events are only ever appended. Every operation is safe from any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace lpj {

enum class TLxEventKind : uint8_t { Info = 0, Warning = 1, Error = 2, Hint = 3 };

// The name written for a kind: "Info", "Warning", "Error", "Hint".
const char* EventKindName(TLxEventKind kind);

struct TLxEvent {
  std::u16string GeneralDescription;
  std::u16string DetailedDescription;
  TLxEventKind Kind = TLxEventKind::Info;
};

class TLxEvents {
 public:
  TLxEvents();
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

 private:
  std::mutex mutex_;  // one add or read at a time
  pugi::xml_document document_;
  pugi::xml_node root_;
  TLxEvent adding_;  // the record of the event being added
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

}  // namespace lpj
