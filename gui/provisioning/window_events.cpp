#include "provisioning/window_events.h"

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

void WindowEvents::WaitingForController() {
  handoff_->Post([display = display_] { display->Waiting(); });
}

void WindowEvents::ControllerFound(const std::string& port) {
  imei_.reset();
  idTold_ = false;
  handoff_->Post([display = display_, port = QString::fromStdString(port)] { display->Found(port); });
}

void WindowEvents::TellId() {
  // The ID is claimed after the access step, before the first step that
  // changes the unit; a dry run claims none.
  if (idTold_ || dryRun_ || !imei_) return;
  const std::optional<provisioning::UnitRecord> unit = journal_.FindUnit(*imei_);
  if (!unit || !unit->controllerId) return;
  idTold_ = true;
  handoff_->Post([display = display_, id = *unit->controllerId] { display->IdKnown(id); });
}

void WindowEvents::StepStarted(Step step) {
  if (step != Step::kIdentify && step != Step::kAccess) TellId();
  handoff_->Post([display = display_, name = StepShown(step)] { display->Working(name, QString()); });
}

void WindowEvents::StepStage(Step step, const Phrase& stage) {
  handoff_->Post([display = display_, name = StepShown(step), stage = Shown(stage)] { display->Working(name, stage); });
}

void WindowEvents::FirmwareProgress(int percent) {
  handoff_->Post([display = display_, percent] { display->FirmwareProgress(percent); });
}

void WindowEvents::StepEnded(Step step, StepResult result, const Phrase& detail) {
  // The identify step names the unit: "ID %s, ПО %s, IMEI %s" or
  // "ID %s, ПО %s, без IMEI".
  if (step != Step::kIdentify || result != StepResult::kDone || detail.values.size() < 2) return;
  if (detail.values.size() >= 3) imei_ = detail.values[2];
  handoff_->Post([display = display_, imei = imei_, firmware = QString::fromStdString(detail.values[1])] {
    display->Identified(imei, firmware);
  });
}

void WindowEvents::UnitEnded(const provisioning::UnitOutcome& outcome) {
  handoff_->Post([display = display_, outcome] { display->UnitEnded(outcome); });
}

void WindowEvents::DisconnectController(const std::string& port) {
  handoff_->Post([display = display_, port = QString::fromStdString(port)] { display->Disconnect(port); });
}

void WindowEvents::ControllerGone(const std::string& port) {
  handoff_->Post([display = display_, port = QString::fromStdString(port)] { display->ControllerGone(port); });
}

}  // namespace orvanta::gui
