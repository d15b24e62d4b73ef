#include "log/events.h"

#include <ctime>
#include <sstream>

#include "text/utf.h"

namespace lpj {
namespace {

// Local date and time in the user's locale formats ("%x %X").
std::string LocalTimeText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[128];
  size_t n = std::strftime(text, sizeof text, "%x %X", &local);
  return std::string(text, n);
}

}  // namespace

const char* EventKindName(TLxEventKind kind) {
  static const char* const kNames[] = {"Info", "Warning", "Error", "Hint"};
  auto index = static_cast<unsigned>(kind);
  return index < 4 ? kNames[index] : "Info";
}

TLxEvents::TLxEvents() { root_ = document_.append_child("root"); }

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
  pugi::xml_node node = root_.append_child("event");
  node.append_child("time").text().set(time.c_str());
  node.append_child("type").text().set(EventKindName(kind));
  node.append_child("general_description").text().set(WideToUtf8(adding_.GeneralDescription).c_str());
  node.append_child("detailed_description").text().set(WideToUtf8(adding_.DetailedDescription).c_str());
}

std::string TLxEvents::GetXmlText() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::ostringstream out;
  document_.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  // pugixml writes a CR as it is; only descriptions hold one.
  std::string xml = out.str();
  std::string escaped;
  escaped.reserve(xml.size());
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
  for (pugi::xml_node node : document.document_element().children("event")) {
    TLxLoggedEvent event;
    event.Time = node.child_value("time");
    std::string_view type = node.child_value("type");
    for (auto kind : {TLxEventKind::Info, TLxEventKind::Warning, TLxEventKind::Error, TLxEventKind::Hint})
      if (type == EventKindName(kind)) event.Kind = kind;
    event.GeneralDescription = Utf8ToWide(node.child_value("general_description"));
    event.DetailedDescription = Utf8ToWide(node.child_value("detailed_description"));
    events.push_back(std::move(event));
  }
  return events;
}

void LogEvent(TLxEventKind kind, std::string_view description) {
  EventLog().AddEvent(kind, Utf8ToWide(description));
}

TLxEvents& EventLog() {
  static TLxEvents* log = new TLxEvents;  // never destroyed: threads may log until exit
  return *log;
}

}  // namespace lpj
