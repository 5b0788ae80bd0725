#pragma once
// The input-edge pictures of the logging and SMS pages: for IN1..IN5 a
// falling-edge icon above a rising-edge icon. A click toggles the edge; the
// picture shows the value and the input's mode (discrete input or pulse
// detector). While a fuel sensor uses IN5, its two edges are on and locked.
#include <QString>
#include <QWidget>
#include <array>

#include "config/field_groups.h"

class QToolButton;

namespace orvanta::gui {

class EdgeIcons : public QWidget {
  Q_OBJECT
 public:
  explicit EdgeIcons(QWidget* parent = nullptr);

  void SetEdges(const InputEdges& edges);
  InputEdges Edges() const { return edges_; }
  // Input 0-4 and its mode (1 = pulse detector, anything else discrete).
  void SetInputMode(int input, int mode);
  // Locking sets both IN5 edges; unlocking keeps them as they are.
  void SetIn5Locked(bool locked);
  bool In5Locked() const { return in5Locked_; }
  // Whether the icons take clicks at all (the SMS page switches a stream off).
  void SetActive(bool active);

  QToolButton* Icon(int input, bool rising) const;
  // The picture an icon shows (a resource path).
  QString Picture(int input, bool rising) const;

 signals:
  // The user toggled an edge.
  void edgeToggled();

 private:
  void Toggle(int input, bool rising);
  void Redraw();

  InputEdges edges_{};
  std::array<int, 5> modes_{};
  bool in5Locked_ = false;
  bool active_ = true;
  std::array<QToolButton*, 5> rising_{};
  std::array<QToolButton*, 5> falling_{};
};

}  // namespace orvanta::gui
