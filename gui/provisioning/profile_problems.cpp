/*
 * Builds the refusal text for a profile: a heading that names it, then one line per offending
 * field, joined by newlines.
 */
#include "provisioning/profile_problems.h"

#include <QCoreApplication>
#include <QStringList>

#include "app/config_field_words.h"

namespace orvanta::gui {

QString OutOfRangeText(const QString& profile, const std::vector<FieldOutOfRange>& fields) {
  QStringList lines{
      QCoreApplication::translate("ProfileProblems",
                                  "Профиль %1 нельзя записать в контроллеры: страницы настройки не допускают "
                                  "таких значений:")
          .arg(profile)};
  for (const FieldOutOfRange& field : fields) {
    const FieldWords words = DescribeField(field.name);
    // A field without a page shows its label alone, otherwise "page: label".
    const QString where = words.page.isEmpty() ? words.label : words.page + QStringLiteral(": ") + words.label;
    // The three-argument arg() substitutes in one pass, so "%1" inside a value stays as it is.
    lines << QCoreApplication::translate("ProfileProblems", "%1: %2 (допустимо: %3)")
                 .arg(where, ShownValue(field.value), QString::fromStdString(field.allowed));
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace orvanta::gui
