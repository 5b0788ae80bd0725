#pragma once
// The controller's configuration in the main window: the record the pages
// show, reading it from the controller into the pages and writing the pages
// to the controller. Each exchange is a job of the link service; the window
// stays live meanwhile, and the read, compare and write commands are
// disabled while one of them is under way.
#include <QObject>
#include <functional>

#include "config/devcfg.h"
#include "config/page_set.h"

class QWidget;

namespace orvanta::gui {

class ConnectionMonitor;
class LinkService;

class ConfigurationFlow : public QObject {
  Q_OBJECT
 public:
  ConfigurationFlow(LinkService& link, ConnectionMonitor& connection, const ConfigPageSet& pages, QWidget* window);

  // The record the pages were loaded from (and stored into).
  const DeviceConfig& Current() const { return current_; }
  // Shows `config` on the pages and keeps it as the current record.
  void Show(const DeviceConfig& config);
  // Before a profile save: the pages into `config` (false: one is invalid).
  bool StorePagesForSave(DeviceConfig* config);
  void SetCurrent(const DeviceConfig& config) { current_ = config; }

  // Reads the configuration into the pages; `then` gets the engine's result.
  void Read(std::function<void(int result)> then = {});
  // Writes the pages' configuration; `then` gets whether the controller took it.
  void Write(std::function<void(bool written)> then = {});
  // Reads the controller's configuration and shows what writing the pages
  // would change; the write itself is Write(), started from that dialog.
  void Compare();
  // A configuration the controller sent some other way (the start dialog's).
  void TakeRead(const DeviceConfig& config);
  // A read or a write is under way.
  bool Busy() const { return busy_; }

 signals:
  // The pages now hold what the controller holds (read, or written).
  void heldByController();
  void busyChanged(bool busy);

 private:
  void SetBusy(bool busy);
  void ShowRead(const DeviceConfig& config);

  LinkService& link_;
  ConnectionMonitor& connection_;
  ConfigPageSet pages_;
  QWidget* window_;
  DeviceConfig current_{};
  bool busy_ = false;
};

}  // namespace orvanta::gui
