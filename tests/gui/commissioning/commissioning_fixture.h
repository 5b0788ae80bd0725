#pragma once
// The commissioning window against a simulated vehicle: the controller on
// its pseudo-terminal, its live state set through the control commands, a
// data directory of the test's own, and a technician who does what the
// window's instruction says, working the window with the keyboard alone.
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "commissioning/commissioning_window.h"
#include "common/gui_test_support.h"
#include "platform/utf8_path.h"
#include "sim/control_commands.h"

namespace orvanta::gui::testing {

constexpr int kLimitMs = 60000;  // a bound for a stuck window, never a wait of its own

// The window with its file question answered by the test.
class TestCommissioningWindow : public CommissioningWindow {
 public:
  using CommissioningWindow::CommissioningWindow;
  QString certificatePath;
  QString suggested;

 protected:
  QString AskCertificatePath(const QString& suggestedPath) override {
    suggested = suggestedPath;
    return certificatePath;
  }
};

class SimulatedVehicle {
 public:
  SimulatedVehicle() : sim_(Options()) {}
  bool Start() { return sim_.Start(); }
  const std::string& Error() const { return sim_.Error(); }
  LinkService& Link() { return sim_.Link(); }
  orvanta::sim::PtyHost& Host() { return sim_.Host(); }
  void Control(const std::string& command) {
    const auto problem =
        sim_.Host().Modify([&](orvanta::sim::Controller& c) { return orvanta::sim::ApplyControlCommand(command, c); });
    if (problem) qFatal("control: %s", problem->c_str());
  }

 private:
  static orvanta::sim::Options Options() {
    orvanta::sim::Options options;
    options.liveIntervalMs = 300;  // new reports keep coming, for the memory step
    return options;
  }
  SimulatedController sim_;
};

// Alt with the letter of a mnemonic, as a person presses it.
// Cyrillic letters too (QTest's own key clicks take ASCII keys only).
// Sent to the window as the system sends keys, so that its shortcuts see it.
inline void PressAlt(QWidget* window, Qt::Key key) {
  const QString text = QString(QChar(char16_t(key))).toLower();
  QTest::sendKeyEvent(QTest::Press, window->windowHandle(), key, text, Qt::AltModifier);
  QTest::sendKeyEvent(QTest::Release, window->windowHandle(), key, text, Qt::AltModifier);
}

}  // namespace orvanta::gui::testing
