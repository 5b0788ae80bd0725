#pragma once
// The program's icon in every size it is rendered in, for the main window's
// title bar and task bar and the About window.
#include <QIcon>

namespace orvanta::gui {

QIcon ProgramIcon();

}  // namespace orvanta::gui
