#pragma once
// What the six configuration pages share: a page shows a configuration
// record (LoadConfig), writes itself back into one (StoreConfig, false when
// its content is invalid), and tells its owner when the user changed a value
// that belongs in the record. Pages own no record; the main window does.
//
// A user change is any change of a control that the program did not make
// itself: typed, clicked, pasted, or set through the accessibility interface
// (a screen reader's "set text", "toggle" or "set value"). The program's own
// changes (loading a record, the adjustments that follow a user change) run
// inside an OwnChange scope, and the controls' signals are then not counted.
#include <QWidget>

#include "config/devcfg.h"

namespace orvanta::gui {

class ConfigPage : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;

  virtual bool LoadConfig(const DeviceConfig& config) = 0;
  virtual bool StoreConfig(DeviceConfig& config) = 0;

  // True while the program itself is setting the page's controls.
  bool OwnChangeRunning() const { return ownChanges_ > 0; }

 signals:
  // The user changed a value that goes into the record (never sent for
  // changes made by the program, such as loading).
  void changedByUser();

 protected:
  // Marks the program's own changes for as long as it lives (nests).
  class OwnChange {
   public:
    explicit OwnChange(ConfigPage* page) : page_(page) { ++page_->ownChanges_; }
    ~OwnChange() { --page_->ownChanges_; }
    OwnChange(const OwnChange&) = delete;
    OwnChange& operator=(const OwnChange&) = delete;

   private:
    ConfigPage* page_;
  };

 private:
  int ownChanges_ = 0;
};

}  // namespace orvanta::gui
