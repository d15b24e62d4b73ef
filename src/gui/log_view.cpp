#include "gui/log_view.h"

#include <algorithm>
#include <vector>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

#include "log/events.h"

namespace lpj {
namespace {

// Red and amber that read on the view's own background, light or dark.
QColor KindColour(TLxEventKind kind, const QColor& background) {
  const bool dark = background.lightness() < 128;
  if (kind == TLxEventKind::Error) return dark ? QColor(0xff, 0x7b, 0x72) : QColor(0xc0, 0x1c, 0x28);
  return dark ? QColor(0xe3, 0xb3, 0x41) : QColor(0x9a, 0x67, 0x00);
}

}  // namespace

void AppendNewEvents(QPlainTextEdit& view, uint64_t& shown) {
  std::vector<TLxLoggedEvent> events = EventLog().EventsSince(shown, shown);
  if (events.empty()) return;
  view.setMaximumBlockCount(static_cast<int>(kMaxLoggedEvents + kMaxLoggedEvents / 10));  // and the runs' lines
  view.setUndoRedoEnabled(false);  // an undo stack of every event would grow without end

  const QTextCharFormat plain;
  QTextCharFormat heading;
  heading.setForeground(view.palette().color(QPalette::PlaceholderText));
  QTextCursor cursor(view.document());
  cursor.beginEditBlock();  // laid out once, not per line
  cursor.movePosition(QTextCursor::End);
  if (!view.document()->isEmpty()) cursor.insertBlock();
  const int first = cursor.blockNumber();
  cursor.insertText(QString::fromUtf8("\u2500\u2500 %1 \u2500\u2500").arg(QString::fromStdString(events.front().Time)),
                    heading);
  for (const TLxLoggedEvent& event : events) {
    cursor.insertBlock();
    QString text = QString::fromStdU16String(event.GeneralDescription);
    QTextCharFormat format;
    if (event.Kind == TLxEventKind::Error || event.Kind == TLxEventKind::Warning) {
      format.setForeground(KindColour(event.Kind, view.palette().color(QPalette::Base)));
      if (event.Kind == TLxEventKind::Error) format.setFontWeight(QFont::Bold);
      text.prepend(event.Kind == TLxEventKind::Error ? "Error: " : "Warning: ");
    }
    cursor.insertText(text, format);
  }
  cursor.setCharFormat(plain);  // what the user types next is plain
  cursor.endEditBlock();

  // The end first, then the first new line: that line comes to the top when
  // the new lines fill the view.
  view.moveCursor(QTextCursor::End);
  view.ensureCursorVisible();
  view.setTextCursor(QTextCursor(view.document()->findBlockByNumber(std::min(first, view.blockCount() - 1))));
  view.ensureCursorVisible();
}

}  // namespace lpj
