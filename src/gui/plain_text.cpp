/*
 * Labels have their format fixed to plain text, tooltips have their text escaped, and VisibleText
 * goes through UTF-8 because VisibleLine works on bytes.
 */
#include "gui/plain_text.h"

#include <QLabel>
#include <QTextDocument>

#include "text/visible_line.h"

namespace lpj {

QLabel* PlainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QString PlainToolTip(const QString& text) { return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal); }

QString VisibleText(const QString& text) {
  // Kept in a variable because the string_view below points into its buffer.
  const QByteArray utf8 = text.toUtf8();
  const std::string line = VisibleLine(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
  return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

}  // namespace lpj
