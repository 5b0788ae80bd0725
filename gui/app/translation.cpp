#include "app/translation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace orvanta::gui {

bool InstallRussianTranslation(QApplication& application) {
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QApplication::installTranslator(translator);
}

}  // namespace orvanta::gui
