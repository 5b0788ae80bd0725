#pragma once
// The filtering edit field: only allowed characters may be typed (others are
// refused with a beep), an advance key and a maximum length move the focus
// on, optional sign rules keep one '+'/'-' in front, and an optional check
// runs when the field loses the focus and shows its message in a hint bubble.
#include <QLineEdit>
#include <QString>
#include <memory>

namespace orvanta::gui {

class HintWindow;

// Checks a field's text when it loses the focus: may correct `text` in place;
// returns the message to show, or an empty text when the text is acceptable.
class FieldCheck {
 public:
  virtual ~FieldCheck() = default;
  virtual QString Check(QString& text) = 0;
};

class FilteredEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit FilteredEdit(QWidget* parent = nullptr);
  ~FilteredEdit() override;

  // Copies the set; an empty set lets every character through.
  void SetAllowedCharacters(const QString& characters) { allowed_ = characters; }

  // Settings the owner may change before use (defaults as constructed).
  QChar advanceKey = QLatin1Char('.');
  int maximumLength = -1;       // -1: none
  bool oneSignOnly = false;
  bool signToFront = false;
  FieldCheck* check = nullptr;  // not owned

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool SignAllowed() const;
  void MoveSignToFront();
  void FocusNext();

  QString allowed_;
  std::unique_ptr<HintWindow> hint_;
};

}  // namespace orvanta::gui
