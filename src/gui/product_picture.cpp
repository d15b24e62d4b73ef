/*
 * Paints the picture onto a transparent pixmap of fixed size, back to front: the gradient with its
 * faint letters, the name at the top, then the book. The drawing functions share one painter, and
 * each sets the pen, brush and font it needs, so none relies on what the one before left behind.
 */
#include "gui/product_picture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace lpj {
namespace {

constexpr int kWidth = 118, kHeight = 257;

void DrawBackground(QPainter& painter) {
  // The end point lies 47.2 pixels to the right of the start, so the colour bands tilt slightly
  // instead of running level.
  QLinearGradient sky(0, 0, kWidth * 0.4, kHeight);
  sky.setColorAt(0.0, QColor(12, 38, 74));
  sky.setColorAt(0.6, QColor(22, 92, 122));
  sky.setColorAt(1.0, QColor(30, 132, 140));
  painter.fillRect(0, 0, kWidth, kHeight, sky);

  // Letters of the languages a dictionary carries, faint behind the book.
  struct Glyph {
    const char16_t* text;
    // x and y give the left end of the letter's baseline, not its top corner; alpha runs from 0 to
    // 255.
    int x, y, size, alpha;
  };
  const Glyph glyphs[] = {{u"A", 6, 40, 34, 46},   {u"Ж", 62, 30, 30, 38},  {u"Ω", 30, 78, 26, 34},
                          {u"ß", 82, 92, 24, 40},  {u"é", 8, 212, 28, 36},  {u"Я", 76, 236, 30, 42},
                          {u"ç", 44, 250, 22, 30}, {u"Ü", 90, 170, 22, 28}, {u"א", 4, 150, 22, 30}};
  for (const Glyph& glyph : glyphs) {
    QFont font("DejaVu Sans");
    // A size in pixels keeps the letters in proportion to the pixmap whatever the screen's
    // resolution.
    font.setPixelSize(glyph.size);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, glyph.alpha));
    painter.drawText(glyph.x, glyph.y, QString::fromUtf16(glyph.text));
  }
}

void DrawBook(QPainter& painter) {
  const QRectF cover(22, 104, 74, 96);
  // Pages, seen at the bottom edge of the closed book.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(240, 236, 222));
  // Must come before the cover, which then hides all but a strip at the right and bottom edges.
  painter.drawRoundedRect(cover.translated(4, 5), 5, 5);
  painter.setPen(QPen(QColor(200, 192, 170), 1));
  // The cover ends at y = 200 and the pages at 205, so the lines at 201.5, 203 and 204.5 stay on
  // the visible strip.
  for (int i = 1; i <= 3; ++i)
    painter.drawLine(QPointF(cover.left() + 8, cover.bottom() + 1.5 * i), QPointF(cover.right() + 2, cover.bottom() + 1.5 * i));

  // Cover with a spine.
  QLinearGradient leather(cover.topLeft(), cover.bottomRight());
  leather.setColorAt(0, QColor(196, 58, 48));
  leather.setColorAt(1, QColor(128, 28, 30));
  painter.setPen(QPen(QColor(90, 18, 20), 1));
  painter.setBrush(leather);
  painter.drawRoundedRect(cover, 5, 5);
  // Translucent black, so the cover's gradient still shows through the darker spine.
  painter.setBrush(QColor(0, 0, 0, 50));
  painter.setPen(Qt::NoPen);
  painter.drawRect(QRectF(cover.left() + 2, cover.top() + 1, 9, cover.height() - 2));

  // Title plate.
  const QRectF plate(cover.left() + 17, cover.top() + 20, 50, 28);
  painter.setBrush(QColor(246, 214, 120));
  painter.setPen(QPen(QColor(150, 110, 30), 1));
  painter.drawRoundedRect(plate, 3, 3);
  QFont title("DejaVu Sans");
  title.setPixelSize(15);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(QColor(88, 20, 22));
  painter.drawText(plate, Qt::AlignCenter, "QDX");

  // "A -> Я" under the plate: what the book is for.
  QFont arrow("DejaVu Sans");
  arrow.setPixelSize(13);
  arrow.setBold(true);
  painter.setFont(arrow);
  painter.setPen(QColor(250, 230, 170));
  // Starts at x = 33, where the spine ends, which centres the text on the front of the cover
  // rather than on its full width.
  painter.drawText(QRectF(cover.left() + 11, cover.top() + 54, cover.width() - 11, 24), Qt::AlignCenter,
                   QString::fromUtf16(u"A \u2192 \u042F"));
}

void DrawName(QPainter& painter) {
  QFont name("DejaVu Sans");
  name.setPixelSize(15);
  name.setBold(true);
  painter.setFont(name);
  painter.setPen(QColor(255, 255, 255, 230));
  painter.drawText(QRectF(0, 12, kWidth, 20), Qt::AlignHCenter, "lpj2qdx");
  painter.setPen(QPen(QColor(255, 255, 255, 120), 1));
  // With antialiasing, the half pixel lets the line fill one pixel row instead of blurring over
  // two.
  painter.drawLine(QPointF(24, 36.5), QPointF(kWidth - 24, 36.5));
}

}  // namespace

QPixmap ProductPicture() {
  QPixmap picture(kWidth, kHeight);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  DrawBackground(painter);
  DrawName(painter);
  DrawBook(painter);
  return picture;
}

}  // namespace lpj
