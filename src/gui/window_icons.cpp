#include "gui/window_icons.h"

#include <functional>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lpj {
namespace {

// Every picture is drawn on a 64 by 64 grid and scaled to each size.
constexpr qreal kGrid = 64;
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

using TDrawing = std::function<void(QPainter&)>;

QIcon DrawnIcon(const TDrawing& draw) {
  QIcon icon;
  for (int size : kSizes) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(size / kGrid, size / kGrid);
    draw(painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

QPen Stroke(const char* color, qreal width) {
  QPen pen{QColor(color), width};
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// A project page with three lines of text on it.
void DrawPage(QPainter& painter, const QRectF& page, qreal lastLineWidth) {
  painter.setPen(Stroke("#3b5b8c", 2));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(page, 3, 3);
  const qreal left = page.left() + 6, width = page.width() - 12;
  for (int line = 0; line < 3; ++line) {
    const qreal y = page.top() + 10 + 6 * line;
    painter.drawLine(QPointF(left, y), QPointF(left + (line < 2 ? width : lastLineWidth), y));
  }
}

// packaging/lpj2qdx.svg: a project page turning into a dictionary book.
void DrawProgramPicture(QPainter& painter) {
  DrawPage(painter, QRectF(6, 6, 30, 40), 12);

  const QRectF book(26, 22, 32, 36);
  painter.setPen(Stroke("#1d4677", 2));
  painter.setBrush(QColor("#2f6fb3"));
  painter.drawRoundedRect(book, 3, 3);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor("#1d4677"));
  painter.drawRect(QRectF(30, 22, 4, 36));

  QFont font("DejaVu Sans");
  font.setPixelSize(15);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  const qreal advance = QFontMetricsF(font).horizontalAdvance('Q');
  painter.drawText(QPointF(45 - advance / 2, 45), "Q");

  QPainterPath arrow(QPointF(20, 50));
  arrow.lineTo(26, 50);
  arrow.lineTo(23, 46);
  painter.setPen(Stroke("#e08a1e", 2.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(arrow);
}

// A page being written: the page, and below it a bar two thirds full.
void DrawProgressPicture(QPainter& painter) {
  DrawPage(painter, QRectF(12, 4, 40, 44), 16);

  const QRectF bar(6, 40, 52, 16);
  painter.setPen(Stroke("#4a4a4a", 2));
  painter.setBrush(QColor("#e4e4e4"));
  painter.drawRoundedRect(bar, 3, 3);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor("#3aa655"));
  painter.drawRoundedRect(QRectF(bar.left() + 3, bar.top() + 3, (bar.width() - 6) * 2 / 3, bar.height() - 6), 2, 2);
}

}  // namespace

QIcon ProgramIcon() {
  // Null where no theme has it, and where the theme has only the SVG file
  // that an installed copy puts there but Qt has no SVG icon engine.
  QIcon themed = QIcon::fromTheme("lpj2qdx");
  if (!themed.isNull()) return themed;
  return DrawnIcon(DrawProgramPicture);
}

QIcon ProgressIcon() { return DrawnIcon(DrawProgressPicture); }

}  // namespace lpj
