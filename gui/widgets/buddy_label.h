#pragma once
// A visible label that names a control for a screen reader: set as the
// control's buddy, so that the accessibility layer reports the "labelled by"
// relation (on Linux a screen reader names a list by its current item and
// takes its label from that relation alone). Where the control has an
// accessible name of its own, the label is heard by that name: its few
// visible words ("после", "в") complete a sentence on the page but do not
// name the control by themselves.
class QLabel;
class QString;
class QWidget;

namespace orvanta::gui {

// The label goes beside `control` in the same parent (the relation is
// looked for among the control's siblings): made with the control's parent,
// or given it by the layout both are put into.
QLabel* BuddyLabel(const QString& text, QWidget* control);

}  // namespace orvanta::gui
