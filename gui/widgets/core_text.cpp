/*
 * Looks a core text up in the user's language and converts the UTF-8 result by its explicit
 * length, as a view need not end in a null.
 */
#include "widgets/core_text.h"

#include "text/user_language.h"

namespace orvanta::gui {

QString CoreText(std::string_view russian) {
  const std::string_view text = text::UserText(russian);
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace orvanta::gui
