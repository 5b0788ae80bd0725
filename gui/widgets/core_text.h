#pragma once
// Texts the core library writes (questions, error messages, report headings,
// diagnostics values) come as Russian UTF-8; the core's own English table
// translates them, not the program's translation file.
#include <QString>
#include <string_view>

namespace orvanta::gui {

// `russian` in the user's language, for a widget or a message box.
QString CoreText(std::string_view russian);

}  // namespace orvanta::gui
