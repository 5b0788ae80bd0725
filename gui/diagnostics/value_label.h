#pragma once
// A value text of the diagnostics window: bold, in the colour of its state.
#include <QLabel>

#include "diagnostics/status_view.h"

class QAbstractButton;

namespace orvanta::gui {

class ValueLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ValueLabel(QWidget* parent = nullptr);
  void SetValue(const diagnostics::ColouredText& value);
  void SetValue(const std::string& text) { SetValue(diagnostics::ColouredText{text}); }
  // The caption beside the value ("Внешнее:"): a screen reader reads the two
  // together, "Внешнее: 13.84 В", not a bare number.
  void SetCaption(const QString& caption);
  diagnostics::TextColour Colour() const { return colour_; }

 private:
  void UpdateAccessibleName();

  diagnostics::TextColour colour_ = diagnostics::TextColour::kDefault;
  QString caption_;
};

// A label that clicks its check box, as the output names under the boxes do.
class ToggleLabel : public QLabel {
  Q_OBJECT
 public:
  ToggleLabel(const QString& text, QAbstractButton* box, QWidget* parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QAbstractButton* box_;
};

}  // namespace orvanta::gui
