#pragma once
// The main window's menu bar and hot keys: what each item and key does, and
// when a key is not taken (a tool window is open, an exchange is under way,
// or the command needs the controller and the link is down).
#include <QObject>

namespace orvanta::gui {

class MainWindow;

class ConnectionMonitor;
class LinkService;
class ToolLauncher;

class MainMenus : public QObject {
  Q_OBJECT
 public:
  // Builds the menus and keys of `window`, which owns them.
  MainMenus(MainWindow& window, LinkService& link, ConnectionMonitor& connection, ToolLauncher& tools);

 private:
  enum class HotKey { kDiagnostics, kFirmware, kRead, kWrite, kReports };

  void BuildMenus();
  void BuildHotKeys();
  void OnHotKey(HotKey key);

  MainWindow& window_;
  LinkService& link_;
  ConnectionMonitor& connection_;
  ToolLauncher& tools_;
};

}  // namespace orvanta::gui
