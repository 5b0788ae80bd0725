/*
 * Moves a configuration record between the controller, the pages and current_. Read, Write and
 * Compare each hand the link service a job that works on copied or shared data, and finish in a
 * callback that updates the window. Busy lasts from the submission to that callback. Write and
 * Compare first gather the pages into a copy, so that a page error stops them before a job is
 * submitted.
 */
#include "app/configuration_flow.h"

#include <QWidget>
#include <memory>

#include "app/compare_dialog.h"
#include "app/connection_monitor.h"
#include "app/shell_texts.h"
#include "config/gprs_page.h"
#include "config/wire_blocks.h"
#include "controller/operations.h"
#include "link/link_service.h"
#include "widgets/message_box.h"

namespace orvanta::gui {

using namespace texts;

// The window is the QObject parent and so deletes this object. The link and the monitor are held
// by reference and must outlive it.
ConfigurationFlow::ConfigurationFlow(LinkService& link, ConnectionMonitor& connection, const ConfigPageSet& pages,
                                     QWidget* window)
    : QObject(window), link_(link), connection_(connection), pages_(pages), window_(window) {}

void ConfigurationFlow::Show(const DeviceConfig& config) {
  current_ = config;
  // The controller ID is not taken from the record but from the session, so the session must hold
  // the right one before the pages are loaded.
  LoadAllPages(pages_, current_, link_.Session().ControllerId());
}

bool ConfigurationFlow::StorePagesForSave(DeviceConfig* config) {
  // The general page gives the controller ID back with the record.
  int id = link_.Session().ControllerId();
  const bool stored = StorePagesUntilFailure(pages_, *config, &id);
  // The session takes the ID even when storing failed. current_ is left alone; the caller sets it
  // through SetCurrent().
  link_.Session().SetControllerId(id);
  return stored;
}

void ConfigurationFlow::SetBusy(bool busy) {
  // Listeners hear only real changes, so setting the same state twice emits nothing.
  if (busy_ == busy) return;
  busy_ = busy;
  emit busyChanged(busy);
}

// ----------------------------------------------------------------- read

void ConfigurationFlow::Read(std::function<void(int result)> then) {
  connection_.SetLinkUp(false);
  SetBusy(true);
  // Shared by the job, which fills it, and the callback, which reads it afterwards; the last
  // holder frees it.
  auto read = std::make_shared<DeviceConfig>();
  // Asked here and captured by value, so the job does not touch the monitor from the exchange
  // thread.
  const bool stopGprs = connection_.StopGprs();
  link_.Submit(
      [read, stopGprs](ControllerSession& session, JobControl&) {
        const int r = session.Repeatable([&] { return ReadConfiguration(session.Engine(), read.get(), true); });
        // Runs only after a good read, and its result is dropped: a failed suspension does not
        // turn the read into a failure.
        if (r > 0 && stopGprs) session.Repeatable([&] { return SuspendGprs(session.Engine()); });
        return r;
      },
      this, [this, read, then = std::move(then)](int r) {
        // Cleared before `then` runs, so that `then` finds the flow idle and may start the next
        // exchange.
        SetBusy(false);
        // A failed read leaves the buttons to the poll, which finds out
        // whether the port can be used.
        if (r > 0) ShowRead(*read);
        if (then) then(r);
      });
}

void ConfigurationFlow::TakeRead(const DeviceConfig& config) {
  if (connection_.StopGprs())
    link_.Submit([](ControllerSession& session, JobControl&) {
      return session.Repeatable([&] { return SuspendGprs(session.Engine()); });
    });
  // Shown without waiting for the suspension, whose result nobody uses.
  ShowRead(config);
}

void ConfigurationFlow::ShowRead(const DeviceConfig& config) {
  // The pages and current_ are filled before the signal, so its listeners already find the new
  // record.
  Show(config);
  emit heldByController();
  connection_.SetLinkUp(true);
}

// ---------------------------------------------------------------- write

void ConfigurationFlow::Write(std::function<void(bool written)> then) {
  // A copy, so a page error leaves current_ as it was.
  DeviceConfig config = current_;
  int id = link_.Session().ControllerId();
  const int errors = StoreAllPages(pages_, config, &id);
  link_.Session().SetControllerId(id);
  if (errors != 0) {
    ShowMessage(window_, MessageIcon::kNone, Q(kStoreFailedCode).arg(errors));
    if (then) then(false);
    return;
  }
  // Set before the exchange and not taken back if it fails; heldByController is what tells that
  // the controller has the record.
  current_ = config;
  SetBusy(true);
  link_.Submit(
      [config](ControllerSession& session, JobControl&) {
        return session.Repeatable([&] { return WriteConfiguration(session.Engine(), config); });
      },
      this, [this, then = std::move(then)](int r) {
        SetBusy(false);
        const bool written = r > 0;
        ShowMessage(window_, MessageIcon::kNone, Q(written ? kWriteDone : kWriteNoLink));
        // Only what the controller took counts as its configuration; a failed
        // write keeps the selection, the pages and the unsaved-changes mark.
        if (written) emit heldByController();
        if (then) then(written);
      });
}

// -------------------------------------------------------------- compare

void ConfigurationFlow::Compare() {
  // The record the write would send, made as the write makes it.
  DeviceConfig pages = current_;
  // Stays local, unlike in Write(): a comparison changes neither the session's ID nor current_.
  int id = link_.Session().ControllerId();
  const int errors = StoreAllPages(pages_, pages, &id);
  if (errors != 0) {
    ShowMessage(window_, MessageIcon::kNone, Q(kStoreFailedCode).arg(errors));
    return;
  }
  SetBusy(true);
  auto read = std::make_shared<DeviceConfig>();
  link_.Submit(
      [read](ControllerSession& session, JobControl&) {
        return session.Repeatable([&] { return ReadConfiguration(session.Engine(), read.get(), true); });
      },
      this, [this, read, pages](int r) {
        SetBusy(false);
        if (r <= 0) {
          ShowMessage(window_, MessageIcon::kNone, Q(kWriteNoLink));
          return;
        }
        // Compared as the controller would hold the record after the write.
        auto* dialog =
            new CompareDialog(CompareRows(*read, AsCarriedByTheWire(pages), pages_.gprs->Providers()), window_);
        // open() returns at once, so the dialog lives on the heap and has to delete itself when
        // closed.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QDialog::accepted, this, [this] {
          // Another exchange may be under way by the time the dialog is accepted. Write() gathers
          // the pages afresh, so it sends what they hold then, not the record compared here.
          if (!busy_) Write();
        });
        dialog->open();
      });
}

}  // namespace orvanta::gui
