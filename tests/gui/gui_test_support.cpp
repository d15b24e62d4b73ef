/*
 * Writes small project files and looks into the running application for the GUI tests: its message
 * boxes, the texts it would render as markup, and its event log. The box answerer works from a
 * timer, so it acts only while an event loop runs, which includes the nested loop of a modal box.
 * The markup search walks the live top-level windows and so sees only what exists when it is
 * called.
 */
#include "gui_test_support.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <pugixml.hpp>

#include "log/events.h"

namespace lpj::test {

void WriteProject(const std::filesystem::path& file, int rows) {
  std::ofstream out(file, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<project>\n"
         "<native_encoding><code>en_US</code></native_encoding>\n"
         "<languages><language>de_DE</language><language>ru_RU</language></languages>\n"
         "<targets><target scanner=\"{B0885211-D5E5-4932-8222-A80BD737E4B6}\"><stringdata>\n";
  for (int i = 0; i < rows; ++i) {
    out << "<row name=\"Forms.TForm1.Label" << i << ".Caption\" componentname=\"Label" << i
        << "\" componenttype=\"TLabel\"><native>\"Text " << i << "\"</native><lang id=\"de_DE\">\"Text " << i
        << " de\"</lang><lang id=\"ru_RU\">\"\xD0\xA2\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82 " << i << "\"</lang></row>\n";
  }
  out << "</stringdata></target></targets>\n"
         "<infos><info infotype=\"description\">A project of the GUI tests</info></infos>\n</project>\n";
  // One check is enough: a stream's failure sticks, so a file that did not open or an earlier
  // failed write shows here too.
  if (!out) throw std::runtime_error("Cannot write " + file.string());
}

bool WaitFor(const std::function<bool()>& ready, int timeoutMs) { return QTest::qWaitFor(ready, timeoutMs); }

TMessageBoxAnswerer::TMessageBoxAnswerer() {
  timer_.setInterval(10);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      // A closed box can live on as a hidden widget; without this test its text would be recorded
      // again at the next tick.
      if (!box || !box->isVisible()) continue;
      texts_ << box->text();
      if (box->textFormat() != Qt::PlainText) richTexts_ << box->text();
      // The box must have an OK button. Its text is taken before the click, because the click
      // closes it.
      box->button(QMessageBox::Ok)->click();
    }
  });
  timer_.start();
}

QStringList MarkupRendered(const QString& marker) {
  QStringList found;
  auto place = [&found](const QObject* object, const QString& text) { found << object->objectName() + ": " + text; };
  for (QWidget* window : QApplication::topLevelWidgets()) {
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren() leaves out the window itself, whose own tooltip counts too.
    widgets << window;
    for (QWidget* widget : widgets) {
      if (widget->toolTip().contains(marker)) place(widget, widget->toolTip());
      // A label left on automatic detection counts as well, since it turns to rich text when its
      // text looks like markup.
      if (auto* label = qobject_cast<QLabel*>(widget);
          label && label->text().contains(marker) && label->textFormat() != Qt::PlainText)
        place(label, label->text());
      if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
        const QAbstractItemModel& model = *view->model();
        for (int row = 0; row < model.rowCount(); ++row)
          for (int column = 0; column < model.columnCount(); ++column)
            if (QString tip = model.index(row, column).data(Qt::ToolTipRole).toString(); tip.contains(marker))
              place(view, tip);
      }
    }
    // Actions are no widgets, so the loop above does not meet them.
    for (QAction* action : window->findChildren<QAction*>())
      if (action->toolTip().contains(marker)) place(action, action->toolTip());
  }
  return found;
}

std::vector<std::pair<std::string, std::string>> LoggedEvents() {
  std::string xml = EventLog().GetXmlText();
  pugi::xml_document log;
  log.load_buffer(xml.data(), xml.size());
  std::vector<std::pair<std::string, std::string>> events;
  // A log that does not parse has no root element, and the result is then empty.
  for (pugi::xml_node event : log.document_element().children("event"))
    events.emplace_back(event.child_value("type"), event.child_value("general_description"));
  return events;
}

std::string ReadBytes(const std::filesystem::path& file, size_t count) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  // Cuts the buffer to what was read: 10 bytes asked of a 4-byte file give 4, and a file that did
  // not open gives an empty string.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

}  // namespace lpj::test
