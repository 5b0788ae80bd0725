#pragma once
// The window checks are Qt Test classes of one program, so that the
// desktop program's library is linked once: the first argument names the
// class, the rest go to Qt Test (the functions to run, -o report,txt).
#include <QObject>
#include <functional>
#include <memory>

namespace orvanta::gui::checks {

using CheckFactory = std::function<std::unique_ptr<QObject>()>;
bool RegisterChecks(const char* name, CheckFactory factory);

}  // namespace orvanta::gui::checks

// At namespace scope of the class's file.
#define ORVANTA_WINDOW_CHECKS(Class)                 \
  [[maybe_unused]] static const bool registered##Class = \
      ::orvanta::gui::checks::RegisterChecks(#Class, [] { return std::unique_ptr<QObject>(new Class); })
