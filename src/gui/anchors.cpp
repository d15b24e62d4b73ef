/*
 * Moves and stretches the added controls whenever the container is resized, which the event filter
 * set in the constructor notices. Each pass starts from the recorded rectangles, not the present
 * ones, so shifts and halved odd widths never add up.
 */
#include "gui/anchors.h"

#include <algorithm>

#include <QEvent>
#include <QWidget>

namespace lpj {

TAnchors::TAnchors(QWidget* container) : QObject(container), container_(container), placedFor_(container->size()) {
  container->installEventFilter(this);
}

void TAnchors::Add(QWidget* control, int anchors) { controls_.push_back({control, control->geometry(), anchors}); }

void TAnchors::Apply() {
  // Below the starting size nothing shrinks. From 400 to 500 wide, dx is 100 and a centred control
  // moves 50.
  const int dx = std::max(0, container_->width() - placedFor_.width());
  const int dy = std::max(0, container_->height() - placedFor_.height());
  for (const TControl& c : controls_) {
    QRect r = c.Placed;
    if (c.Anchors & akGrowRight) r.setWidth(r.width() + dx);
    if (c.Anchors & akGrowBottom) r.setHeight(r.height() + dy);
    if (c.Anchors & akMoveRight) r.translate(dx, 0);
    if (c.Anchors & akMoveBottom) r.translate(0, dy);
    if (c.Anchors & akCentre) r.translate(dx / 2, 0);
    c.Widget->setGeometry(r);
  }
}

bool TAnchors::eventFilter(QObject* watched, QEvent* event) {
  if (watched == container_ && event->type() == QEvent::Resize) Apply();
  return QObject::eventFilter(watched, event);
}

}  // namespace lpj
