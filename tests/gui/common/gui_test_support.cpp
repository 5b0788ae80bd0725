#include "common/gui_test_support.h"

using namespace orvanta;
using namespace orvanta::gui;

namespace orvanta::gui::testing {

namespace {
// No window test reaches a real tile server: without ORVANTA_TILE_URL (a
// test's own server) the map is off, whatever the settings say.
void KeepMapsOffline() {
  if (!qEnvironmentVariableIsSet("ORVANTA_TILE_URL")) qputenv("ORVANTA_TILE_URL", "");
}
}  // namespace
Q_CONSTRUCTOR_FUNCTION(KeepMapsOffline)

LineHeld::LineHeld(LinkService& link) : release_(std::make_shared<std::promise<void>>()) {
  link.Submit([released = release_->get_future().share()](ControllerSession&, JobControl&) {
    released.wait();
    return 0;
  });
}

LineHeld::~LineHeld() { release_->set_value(); }

SimulatedController::SimulatedController(const orvanta::sim::Options& options) : options_(options) {}

SimulatedController::~SimulatedController() { Stop(); }

bool SimulatedController::Start() {
  host_ = std::make_unique<orvanta::sim::PtyHost>(options_);
  return host_->Start(&error_);
}

void SimulatedController::Stop() {
  link_.reset();
  session_.reset();
  if (host_) host_->Stop();
}

LinkEngine& SimulatedController::Port(const std::string& password) {
  if (!session_) {
    ControllerSession::Options options;
    options.password = password;
    session_ = std::make_unique<ControllerSession>(std::move(options));
    session_->Open(DevicePath());
  }
  return session_->Engine();
}

LinkService& SimulatedController::Link(const std::string& password) {
  if (!link_) {
    ControllerSession::Options options;
    options.password = password;
    auto session = std::make_unique<ControllerSession>(std::move(options));
    session->Open(DevicePath());
    link_ = std::make_unique<LinkService>(std::move(session));
  }
  return *link_;
}

}  // namespace orvanta::gui::testing
