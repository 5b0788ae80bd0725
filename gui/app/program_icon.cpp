#include "app/program_icon.h"

namespace orvanta::gui {

QIcon ProgramIcon() {
  // The sizes gui/CMakeLists.txt renders; QIcon picks the nearest for each use.
  QIcon icon;
  for (int pixels : {16, 24, 32, 48, 64, 96, 128, 256})
    icon.addFile(QStringLiteral(":/resources/app/orvanta-%1.png").arg(pixels), QSize(pixels, pixels));
  return icon;
}

}  // namespace orvanta::gui
