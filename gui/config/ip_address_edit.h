#pragma once
// The server address control: four fields of 0-255 between dots. Typing "."
// (or filling a field with three digits) moves to the next field.
#include <QString>
#include <QWidget>
#include <array>

class QLineEdit;

namespace orvanta::gui {

class IpAddressEdit : public QWidget {
  Q_OBJECT
 public:
  explicit IpAddressEdit(QWidget* parent = nullptr);

  // "a.b.c.d"; an empty field stays empty in the text ("1..3.4").
  QString Text() const;
  // Shows a dotted address; a text that is not one clears the fields.
  void SetText(const QString& address);
  QLineEdit* Field(int i) const { return fields_[size_t(i)]; }

 signals:
  // A field changed other than through SetText (typed, pasted, or set
  // through the accessibility interface).
  void edited();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<QLineEdit*, 4> fields_{};
};

}  // namespace orvanta::gui
