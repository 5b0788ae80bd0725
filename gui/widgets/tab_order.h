#pragma once
// The Tab order of a window put in reading order where the order of
// construction does not give it: a part built last but shown on top.
class QWidget;

namespace orvanta::gui {

// Moves the controls inside `part` ahead of every other control of
// `window` in the Tab order, keeping the order within each group.
void MoveToFrontOfTabOrder(QWidget* window, QWidget* part);

}  // namespace orvanta::gui
