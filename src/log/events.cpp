/*
 * Keeps the event log as a live pugixml tree, trimmed as it grows, and reads events back from that
 * tree or from its XML text. One mutex guards the tree and the two counters, whose difference is
 * the number of events kept, the note excluded. LogEvent is the entry for UTF-8 text: it hands the
 * event to the innermost TDeferredEvents of its thread, or to the log when there is none. Release
 * passes held events one level outwards, so nested holders reach the log step by step.
 */
#include "log/events.h"

#include <algorithm>
#include <ctime>
#include <sstream>

#include "text/utf.h"

namespace lpj {
namespace {

// Local date and time in the user's locale formats ("%x %X").
std::string LocalTimeText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // The reentrant form is needed because this runs before the log's mutex is taken.
  localtime_r(&now, &local);
  char text[128];
  size_t n = std::strftime(text, sizeof text, "%x %X", &local);
  return std::string(text, n);
}

// The event as read back from its element.
TLxLoggedEvent ReadEvent(pugi::xml_node node) {
  // A missing child reads as an empty string, and an unrecognised type leaves the kind at Info.
  TLxLoggedEvent event;
  event.Time = node.child_value("time");
  std::string_view type = node.child_value("type");
  for (auto kind : {TLxEventKind::Info, TLxEventKind::Warning, TLxEventKind::Error, TLxEventKind::Hint})
    if (type == EventKindName(kind)) event.Kind = kind;
  event.GeneralDescription = Utf8ToWide(node.child_value("general_description"));
  event.DetailedDescription = Utf8ToWide(node.child_value("detailed_description"));
  return event;
}

// Appends without looking for existing children, so the node must be new and empty.
void SetEventNode(pugi::xml_node node, const std::string& time, TLxEventKind kind, const TLxEvent& event) {
  node.append_child("time").text().set(time.c_str());
  node.append_child("type").text().set(EventKindName(kind));
  node.append_child("general_description").text().set(WideToUtf8(event.GeneralDescription).c_str());
  node.append_child("detailed_description").text().set(WideToUtf8(event.DetailedDescription).c_str());
}

}  // namespace

const char* EventKindName(TLxEventKind kind) {
  static const char* const kNames[] = {"Info", "Warning", "Error", "Hint"};
  auto index = static_cast<unsigned>(kind);
  return index < 4 ? kNames[index] : "Info";
}

TLxEvents::TLxEvents(size_t maxEvents) : maxEvents_(maxEvents) { root_ = document_.append_child("root"); }

void TLxEvents::AddEvent(TLxEventKind kind, const std::u16string& description) {
  TLxEvent event;
  event.GeneralDescription = description;
  AddEventRecord(kind, event);
}

void TLxEvents::AddEventRecord(TLxEventKind kind, const TLxEvent& event) {
  std::string time = LocalTimeText();
  std::lock_guard<std::mutex> lock(mutex_);
  adding_ = event;
  adding_.Kind = kind;
  SetEventNode(root_.append_child("event"), time, kind, adding_);
  ++added_;
  // Each add brings at most one event too many, so one drop restores the limit. With a limit of 3,
  // the fourth add gives 4 - 0 > 3 and drops one.
  if (added_ - dropped_ > maxEvents_) DropOldest();
}

// Removes the oldest event and counts it in the note in front.
void TLxEvents::DropOldest() {
  // Once there is a note it is the first child, and the oldest event follows it.
  pugi::xml_node oldest = note_ ? note_.next_sibling("event") : root_.first_child();
  // Copied before the removal, which frees the node's text. The rebuilt note thus bears the time
  // of the event dropped last.
  std::string time = oldest.child_value("time");
  root_.remove_child(oldest);
  ++dropped_;
  if (note_) root_.remove_child(note_);
  note_ = root_.prepend_child("event");
  TLxEvent note;
  note.GeneralDescription = Utf8ToWide(std::to_string(dropped_) + (dropped_ == 1 ? " older event was" : " older events were") +
                                       " dropped: the log keeps the newest " + std::to_string(maxEvents_) + ".");
  SetEventNode(note_, time, TLxEventKind::Info, note);
}

uint64_t TLxEvents::Added() {
  std::lock_guard<std::mutex> lock(mutex_);
  return added_;
}

std::vector<TLxLoggedEvent> TLxEvents::EventsSince(uint64_t first, uint64_t& next) {
  std::lock_guard<std::mutex> lock(mutex_);
  next = added_;
  // Also covers the empty log, where added_ - 1 below would wrap around.
  if (first >= added_) return {};
  // The kept events are those from dropped_ on; walk back to the first wanted.
  pugi::xml_node node = root_.last_child();
  // Events count from 0. With 10 added, 3 dropped and first 7, the walk starts at event 9 and
  // takes two steps back to 7. With first 0 it stops at 3, the oldest kept, and the note is put in
  // front.
  for (uint64_t i = added_ - 1; i > std::max(first, dropped_); --i) node = node.previous_sibling();
  if (first < dropped_ && note_) node = note_;
  std::vector<TLxLoggedEvent> events;
  for (; node; node = node.next_sibling()) events.push_back(ReadEvent(node));
  return events;
}

std::string TLxEvents::GetXmlText() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::ostringstream out;
  document_.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  // pugixml writes a CR as it is; only descriptions hold one.
  std::string xml = out.str();
  std::string escaped;
  escaped.reserve(xml.size());
  // Done on the finished text, because pugixml would escape the ampersand of a reference placed in
  // a description.
  for (char c : xml) {
    if (c == '\r')
      escaped += "&#13;";
    else
      escaped += c;
  }
  return escaped;
}

std::vector<TLxLoggedEvent> ReadEventXml(std::string_view xml) {
  // A description of blanks only is the one text of its element: kept.
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                            pugi::encoding_utf8))
    return {};
  std::vector<TLxLoggedEvent> events;
  for (pugi::xml_node node : document.document_element().children("event")) events.push_back(ReadEvent(node));
  return events;
}

namespace {

thread_local TDeferredEvents* deferred = nullptr;

}  // namespace

// A held event gets its time when it reaches the log, not when this is called.
void LogEvent(TLxEventKind kind, std::string_view description) {
  if (deferred) {
    deferred->Add(kind, description);
    return;
  }
  EventLog().AddEvent(kind, Utf8ToWide(description));
}

TDeferredEvents::TDeferredEvents() : outer_(deferred) { deferred = this; }

TDeferredEvents::~TDeferredEvents() {
  // After Release the pointer is already restored, and another holder may have set it since.
  if (holding_) deferred = outer_;
}

void TDeferredEvents::Add(TLxEventKind kind, std::string_view description) { held_.emplace_back(kind, description); }

void TDeferredEvents::Release() {
  if (!holding_) return;
  holding_ = false;
  // Must come before the loop: otherwise LogEvent would add to held_ while it is being walked.
  deferred = outer_;
  for (const auto& [kind, description] : held_) LogEvent(kind, description);
  held_.clear();
}

TLxEvents& EventLog() {
  static TLxEvents* log = new TLxEvents;  // never destroyed: threads may log until exit
  return *log;
}

}  // namespace lpj
