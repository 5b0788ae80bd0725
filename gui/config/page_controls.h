#pragma once
// Small pieces the configuration pages share: UTF-8 text conversion, the
// digit-only edit, and connections that react to the user's changes only
// (loading a record sets controls by code and must not mark the profile).
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QString>
#include <string>

#include "config/config_page.h"

namespace orvanta::gui {

inline QString Qs(const std::string& utf8) { return QString::fromStdString(utf8); }
inline std::string Utf8(const QString& text) { return text.toStdString(); }

// An edit into which only decimal digits can be typed, at most `maxLength`
// characters (0: no limit).
QLineEdit* NewDigitEdit(QWidget* parent, int maxLength = 0);

// `onUser` runs when the user changes the control, by any means: typing,
// clicking, pasting or the accessibility interface (setText, toggle,
// setValue...). Changes made while the page runs an OwnChange (loading a
// record) are the program's own and do not count.
template <class Slot>
void OnUserEdit(QLineEdit* edit, ConfigPage* page, Slot onUser) {
  QObject::connect(edit, &QLineEdit::textChanged, page, [page, onUser](const QString&) {
    if (!page->OwnChangeRunning()) onUser();
  });
}
template <class Slot>
void OnUserToggle(QAbstractButton* button, ConfigPage* page, Slot onUser) {
  QObject::connect(button, &QAbstractButton::toggled, page, [page, onUser](bool) {
    if (!page->OwnChangeRunning()) onUser();
  });
}
template <class Slot>
void OnUserSelect(QComboBox* combo, ConfigPage* page, Slot onUser) {
  QObject::connect(combo, &QComboBox::currentIndexChanged, page, [page, onUser](int) {
    if (!page->OwnChangeRunning()) onUser();
  });
}
// A choice of an exclusive group counts once, for the button that became
// checked.
template <class Slot>
void OnUserChoose(QButtonGroup* group, ConfigPage* page, Slot onUser) {
  QObject::connect(group, &QButtonGroup::buttonToggled, page, [page, onUser](QAbstractButton*, bool checked) {
    if (checked && !page->OwnChangeRunning()) onUser();
  });
}
// A slider counts when the mouse releases it and on every keyboard, wheel,
// page step or value set from outside, not while it is being dragged.
template <class Slot>
void OnUserSlide(QSlider* slider, ConfigPage* page, Slot onUser) {
  QObject::connect(slider, &QSlider::sliderReleased, page, [page, onUser] {
    if (!page->OwnChangeRunning()) onUser();
  });
  QObject::connect(slider, &QSlider::valueChanged, page, [slider, page, onUser](int) {
    if (!slider->isSliderDown() && !page->OwnChangeRunning()) onUser();
  });
}

// The name a screen reader says for a control without a label of its own,
// from the visible texts around it ("не реже, чем:" and "метров" give
// "не реже, чем метров"): each part trimmed, a trailing colon dropped
// except on the last one.
QString SpokenName(std::initializer_list<QString> parts);

// Sets a check box or the selection of a list without any of its signals.
void SetChecked(QAbstractButton* button, bool checked);
void SetIndex(QComboBox* combo, int index);


// Checks the radio button with `id` in an exclusive group; -1 clears all.
void SelectRadio(QButtonGroup* group, int id);
}  // namespace orvanta::gui
