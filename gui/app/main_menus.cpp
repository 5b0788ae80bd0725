/*
 * Fills the window's menu bar and creates its hot keys, both once, in the constructor. Menu items
 * call the window or the tool launcher directly, or open the port check. The keys all pass through
 * OnHotKey, which turns them away while a tool is open or the link is busy, and asks for a usable
 * link before a firmware update or a write.
 */
#include "app/main_menus.h"

#include <QMenuBar>
#include <QShortcut>

#include "app/connection_monitor.h"
#include "app/main_window.h"
#include "app/port_check_dialog.h"
#include "app/shell_texts.h"
#include "app/tool_launcher.h"
#include "link/link_service.h"

namespace orvanta::gui {

using namespace texts;

MainMenus::MainMenus(MainWindow& window, LinkService& link, ConnectionMonitor& connection, ToolLauncher& tools)
    : QObject(&window), window_(window), link_(link), connection_(connection), tools_(tools) {
  BuildMenus();
  BuildHotKeys();
}

void MainMenus::BuildMenus() {
  QMenu* file = window_.menuBar()->addMenu(Q(kMenuFile));
  // Needs no condition here: CompareOperation itself does nothing while the configuration flow is
  // busy or the link is down.
  file->addAction(tr("Сравнить с контроллером..."), &window_, &MainWindow::CompareOperation);
  file->addSeparator();
  // Closing goes through the window's closeEvent, which refuses during an exchange and has the
  // profile bar confirm leaving changes.
  file->addAction(Q(kMenuExit), &window_, &QWidget::close);
  QMenu* settings = window_.menuBar()->addMenu(Q(kMenuSettings));
  settings->addAction(Q(kMenuSettingsDialog), &window_, &MainWindow::OpenSettingsDialog);
  // The port name is read when the item is chosen, not when the menu is built, so the check gets
  // the port in use at that moment.
  settings->addAction(tr("Проверить подключение..."), this,
                      [this] { PortCheckDialog(connection_.PortName(), &window_).exec(); });
  QMenu* service = window_.menuBar()->addMenu(Q(kMenuService));
  // The "\t..." part of a text is shown as the item's key; the keys
  // themselves are the window's hot keys with their own conditions.
  service->addAction(Q(kMenuDiagnostics), &window_, &MainWindow::OpenDiagnostics);
  service->addAction(Q(kMenuReports), &window_, &MainWindow::OpenReportViewer);
  service->addSeparator();
  service->addAction(Q(kMenuFirmware), &window_, &MainWindow::OpenFirmwareUpdate);
  service->addAction(Q(kMenuCalibration), &window_, &MainWindow::OpenCalibration);
  service->addSeparator();
  service->addAction(Q(kMenuSoundTest), &window_, &MainWindow::OpenSoundTest);
#ifdef ORVANTA_PROVISIONING
  service->addSeparator();
  service->addAction(tr("Серийная настройка..."), &window_, &MainWindow::OpenProvisioning);
#endif
#ifdef ORVANTA_COMMISSIONING
  service->addAction(tr("Проверка установки..."), &window_, &MainWindow::OpenCommissioning);
#endif
  service->addSeparator();
  // The log only reads: it opens beside the other windows and the poll goes on.
  service->addAction(tr("Журнал обмена..."), &tools_, &ToolLauncher::OpenExchangeLog);
#ifdef ORVANTA_SUPPORT_BUNDLE
  service->addAction(tr("Сохранить отчет для поддержки..."), this,
                     [this] { tools_.SaveSupportBundle(connection_.PortName()); });
#endif
  QMenu* help = window_.menuBar()->addMenu(Q(kMenuHelp));
  help->addAction(Q(kMenuAbout), &window_, &MainWindow::OpenAbout);
}

void MainMenus::BuildHotKeys() {
  // Keys of this window only: they act while it is the active window and no
  // modal window is open.
  const struct {
    QKeyCombination keys;
    HotKey action;
  } hotKeys[] = {{Qt::CTRL | Qt::Key_D, HotKey::kDiagnostics},
                 {Qt::CTRL | Qt::Key_U, HotKey::kFirmware},
                 {Qt::CTRL | Qt::Key_R, HotKey::kRead},
                 {Qt::CTRL | Qt::Key_W, HotKey::kWrite},
                 {Qt::CTRL | Qt::Key_M, HotKey::kReports}};
  for (const auto& hotKey : hotKeys) {
    auto* shortcut = new QShortcut(QKeySequence(hotKey.keys), &window_);
    shortcut->setContext(Qt::WindowShortcut);
    // The action is copied into the lambda because hotKeys is a local array, gone before a key can
    // be pressed.
    connect(shortcut, &QShortcut::activated, this, [this, action = hotKey.action] { OnHotKey(action); });
  }
}

void MainMenus::OnHotKey(HotKey key) {
  // A key refused here is dropped, not kept for later.
  if (tools_.ToolOpen() || link_.Busy()) return;
  switch (key) {
    case HotKey::kDiagnostics: window_.OpenDiagnostics(); break;
    case HotKey::kFirmware:
      if (window_.LinkUp()) window_.OpenFirmwareUpdate();
      break;
    // No link check: a read may be tried while the link is down, as the start-up read is.
    case HotKey::kRead: window_.ReadOperation(); break;
    case HotKey::kWrite:
      // The link is checked here because WriteOperation itself refuses only while the
      // configuration flow is busy.
      if (window_.LinkUp()) window_.WriteOperation();
      break;
    case HotKey::kReports: window_.OpenReportViewer(); break;
  }
}

}  // namespace orvanta::gui
