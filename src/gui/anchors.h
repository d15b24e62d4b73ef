// Controls placed at fixed positions that follow their window's size, as
// anchored controls do: a control keeps its distance to the right or bottom
// edge (it moves), to both edges (it grows), or stays centred.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace lpj {

class TAnchors : public QObject {
 public:
  enum TAnchor {
    akGrowRight = 1,   // the right edge follows the container's
    akGrowBottom = 2,  // the bottom edge follows the container's
    akMoveRight = 4,   // the whole control moves with the right edge
    akMoveBottom = 8,  // the whole control moves with the bottom edge
    akCentre = 16,     // moves half as far as the right edge
  };

  // Follows `container`'s size; its size now is the one the controls were
  // placed for (the smallest it may take).
  explicit TAnchors(QWidget* container);

  // `control` (any widget inside the container) follows it as `anchors`
  // say, from its geometry at the time of this call.
  void Add(QWidget* control, int anchors);

  // Places the controls for the container's present size.
  void Apply();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TControl {
    QWidget* Widget;
    QRect Placed;
    int Anchors;
  };
  QWidget* container_;
  QSize placedFor_;
  std::vector<TControl> controls_;
};

}  // namespace lpj
