/*
 * Turns the run's callbacks into calls on the window's display. Callbacks with arguments copy what
 * they need into a closure, since a referenced argument may be gone by the time the window runs
 * it, and ToDisplay posts that closure. Two members carry state from one callback to the next:
 * ControllerFound resets imei_ and idTold_, the end of the identify step sets the IMEI, and TellId
 * looks up the ID under it when later steps start.
 */
#include "provisioning/window_events.h"

#include "provisioning/provisioning_window.h"
#include "provisioning/run_display.h"
#include "text/user_language.h"

namespace orvanta::gui {
namespace {

using provisioning::Phrase;
using provisioning::Step;
using provisioning::StepResult;

QString Shown(const Phrase& phrase) { return QString::fromStdString(phrase.Shown()); }
QString StepShown(Step step) { return QString::fromUtf8(text::UserText(provisioning::StepName(step))); }

}  // namespace

template <class Show>
void WindowEvents::ToDisplay(Show&& show) {
  window_.Post([show = std::forward<Show>(show)](ProvisioningWindow& window) mutable { show(window.Display()); });
}

void WindowEvents::WaitingForController() {
  ToDisplay([](RunDisplay& display) { display.Waiting(); });
}

void WindowEvents::ControllerFound(const std::string& port) {
  // Without this reset TellId could announce the previous unit's ID for the new one, or none at
  // all.
  imei_.reset();
  idTold_ = false;
  ToDisplay([port = QString::fromStdString(port)](RunDisplay& display) { display.Found(port); });
}

void WindowEvents::TellId() {
  // The ID is claimed after the access step, before the first step that
  // changes the unit; a dry run claims none.
  if (idTold_ || dryRun_ || !imei_) return;
  // A missing record or ID leaves idTold_ false, so the start of the next step asks again.
  const std::optional<provisioning::UnitRecord> unit = journal_.FindUnit(*imei_);
  if (!unit || !unit->controllerId) return;
  idTold_ = true;
  ToDisplay([id = *unit->controllerId](RunDisplay& display) { display.IdKnown(id); });
}

void WindowEvents::StepStarted(Step step) {
  if (step != Step::kIdentify && step != Step::kAccess) TellId();
  ToDisplay([name = StepShown(step)](RunDisplay& display) { display.Working(name, QString()); });
}

void WindowEvents::StepStage(Step step, const Phrase& stage) {
  ToDisplay([name = StepShown(step), stage = Shown(stage)](RunDisplay& display) { display.Working(name, stage); });
}

void WindowEvents::FirmwareProgress(int percent) {
  ToDisplay([percent](RunDisplay& display) { display.FirmwareProgress(percent); });
}

void WindowEvents::StepEnded(Step step, StepResult result, const Phrase& detail) {
  // The identify step names the unit: "ID %s, ПО %s, IMEI %s" or
  // "ID %s, ПО %s, без IMEI".
  if (step != Step::kIdentify || result != StepResult::kDone || detail.values.size() < 2) return;
  // With the values "1042", "2.1" and "3560" the firmware is "2.1" and the IMEI "3560". With only
  // two values imei_ stays empty, as ControllerFound left it, and TellId then posts no ID for this
  // unit.
  if (detail.values.size() >= 3) imei_ = detail.values[2];
  ToDisplay([imei = imei_, firmware = QString::fromStdString(detail.values[1])](RunDisplay& display) {
    display.Identified(imei, firmware);
  });
}

void WindowEvents::UnitEnded(const provisioning::UnitOutcome& outcome) {
  ToDisplay([outcome](RunDisplay& display) { display.UnitEnded(outcome); });
}

void WindowEvents::DisconnectController(const std::string& port) {
  ToDisplay([port = QString::fromStdString(port)](RunDisplay& display) { display.Disconnect(port); });
}

void WindowEvents::ControllerGone(const std::string& port) {
  ToDisplay([port = QString::fromStdString(port)](RunDisplay& display) { display.ControllerGone(port); });
}

}  // namespace orvanta::gui
