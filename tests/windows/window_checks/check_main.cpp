// orvanta-window-checks CLASS [Qt Test arguments]: runs the window checks of
// CLASS (see check_registry.h) in the interface language of
// ORVANTA_CHECK_LANG. Exit status: the number of failed checks (Qt Test's),
// 2 for an unknown class, 3 when the language's translation is missing.
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/translation.h"
#include "check_registry.h"
#include "check_setup.h"

namespace orvanta::gui::checks {

namespace {
std::map<std::string, CheckFactory>& Registry() {
  static std::map<std::string, CheckFactory> registry;
  return registry;
}
}  // namespace

bool RegisterChecks(const char* name, CheckFactory factory) {
  Registry()[name] = std::move(factory);
  return true;
}

}  // namespace orvanta::gui::checks

int main(int argc, char** argv) {
  using namespace orvanta::gui::checks;
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orvanta-Setup"));
  const auto found = argc > 1 ? Registry().find(argv[1]) : Registry().end();
  if (found == Registry().end()) {
    std::fputs("usage: orvanta-window-checks CLASS [Qt Test arguments]; classes:", stderr);
    for (const auto& [name, factory] : Registry()) std::fprintf(stderr, " %s", name.c_str());
    std::fputs("\n", stderr);
    return 2;
  }
  // The translations the program installs, found where the program finds
  // them (beside it on Windows).
  if (!orvanta::gui::InstallTranslation(application, Language())) {
    std::fputs("orvanta-window-checks: the interface language's translation is missing\n", stderr);
    return 3;
  }
  std::unique_ptr<QObject> checks = found->second();
  std::vector<char*> arguments{argv[0]};
  arguments.insert(arguments.end(), argv + 2, argv + argc);
  return QTest::qExec(checks.get(), int(arguments.size()), arguments.data());
}
