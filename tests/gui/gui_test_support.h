// Helpers of the GUI tests: temporary projects, answering message boxes,
// reading the event log and the header of a written dictionary.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "test_util.h"

// Readable Qt strings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* out) {
  *out << '[' << texts.join("\", \"").prepend('"').append('"').toStdString() << ']';
}

namespace lpj::test {

// Writes a valid project: native en_US, the languages de_DE and ru_RU, and
// `rows` form strings of one VCL target, each translated into both.
void WriteProject(const std::filesystem::path& file, int rows = 3);

// The descendant of `parent` of type T whose objectName is `name`; throws
// when there is none.
template <typename T>
T* Child(const QObject& parent, const char* name) {
  T* child = parent.findChild<T*>(name);
  if (!child)
    throw std::runtime_error(parent.objectName().toStdString() + " has no " +
                             T::staticMetaObject.className() + " named " + name);
  return child;
}

// A path as the window's edits hold it.
inline QString Name(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// Waits, running the event loop, until `ready` holds; false after the timeout.
bool WaitFor(const std::function<bool()>& ready, int timeoutMs = 30000);

// While it lives, presses OK on every message box that shows up, and keeps
// each box's text (and those of the boxes that would render markup).
class TMessageBoxAnswerer : public QObject {
 public:
  TMessageBoxAnswerer();
  const QStringList& Texts() const { return texts_; }
  const QStringList& RichTexts() const { return richTexts_; }

 private:
  QTimer timer_;
  QStringList texts_;
  QStringList richTexts_;
};

// Where the application's windows would render `marker` as markup: a label
// that is not plain text, or a tooltip of a widget, an action or an item
// view's cell that holds it unescaped. Each place as "object name: text".
QStringList MarkupRendered(const QString& marker);

// The events of the process's event log: (type, general description).
std::vector<std::pair<std::string, std::string>> LoggedEvents();

// The first bytes of a file (fewer if it is shorter).
std::string ReadBytes(const std::filesystem::path& file, size_t count);

}  // namespace lpj::test
