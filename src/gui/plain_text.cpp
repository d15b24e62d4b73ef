#include "gui/plain_text.h"

#include <QLabel>
#include <QTextDocument>

#include "text/line_escape.h"

namespace lpj {
namespace {

bool IsBidiControl(char16_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

QLabel* PlainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QString PlainToolTip(const QString& text) { return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal); }

QString VisibleText(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  const std::string escaped = EscapeForLine(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
  const QString line = QString::fromUtf8(escaped.data(), static_cast<qsizetype>(escaped.size()));
  QString visible;
  visible.reserve(line.size());
  for (QChar c : line) {
    if (IsBidiControl(c.unicode()))
      visible += "\\u" + QString::number(c.unicode(), 16).toUpper().rightJustified(4, '0');  // as EscapeForLine
    else
      visible += c;
  }
  return visible;
}

}  // namespace lpj
