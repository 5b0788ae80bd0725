#pragma once
// Small pieces the configuration pages share: UTF-8 text conversion, the
// digit-only edit, and connections that react to the user's changes only
// (loading a record sets controls by code and must not mark the profile).
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QString>
#include <string>

namespace orvanta::gui {

inline QString Qs(const std::string& utf8) { return QString::fromStdString(utf8); }
inline std::string Utf8(const QString& text) { return text.toStdString(); }

// An edit into which only decimal digits can be typed, at most `maxLength`
// characters (0: no limit).
QLineEdit* NewDigitEdit(QWidget* parent, int maxLength = 0);

// `onUser` runs when the user (never code) changes the control.
template <class Slot>
void OnUserEdit(QLineEdit* edit, QObject* context, Slot onUser) {
  QObject::connect(edit, &QLineEdit::textEdited, context, [onUser](const QString&) { onUser(); });
}
template <class Slot>
void OnUserClick(QAbstractButton* button, QObject* context, Slot onUser) {
  QObject::connect(button, &QAbstractButton::clicked, context, [onUser](bool) { onUser(); });
}
template <class Slot>
void OnUserSelect(QComboBox* combo, QObject* context, Slot onUser) {
  QObject::connect(combo, &QComboBox::activated, context, [onUser](int) { onUser(); });
}
// A slider counts when the mouse releases it and on every keyboard, wheel or
// page step, not while it is being dragged.
template <class Slot>
void OnUserSlide(QSlider* slider, QObject* context, Slot onUser) {
  QObject::connect(slider, &QSlider::sliderReleased, context, [onUser] { onUser(); });
  QObject::connect(slider, &QSlider::actionTriggered, context, [onUser](int action) {
    if (action != QAbstractSlider::SliderMove) onUser();
  });
}

// Sets a check box or the selection of a list without any of its signals.
void SetChecked(QAbstractButton* button, bool checked);
void SetIndex(QComboBox* combo, int index);

}  // namespace orvanta::gui

class QButtonGroup;
namespace orvanta::gui {
// Checks the radio button with `id` in an exclusive group; -1 clears all.
void SelectRadio(QButtonGroup* group, int id);
}  // namespace orvanta::gui
