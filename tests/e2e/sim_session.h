#pragma once
// The program's side against a simulated controller on a real
// pseudo-terminal: a controller session with a recording front end.
#include <gtest/gtest.h>

#include <memory>

#include "engine/recording_observer.h"
#include "link/serial/link_engine.h"
#include "session/controller_session.h"
#include "sim/pty_host.h"

namespace orvanta {

class SimSession : public testing::Test {
 protected:
  std::unique_ptr<orvanta::sim::PtyHost> host;
  std::unique_ptr<orvanta::ControllerSession> session;
  LinkEngine* port = nullptr;  // the session's engine
  LinkContext* link = nullptr;  // its link context
  RecordingObserver observer;

  // Starts a controller with `options` and opens the program's port to it.
  void Start(const orvanta::sim::Options& options, const std::string& password = "") {
    host = std::make_unique<orvanta::sim::PtyHost>(options);
    std::string error;
    ASSERT_TRUE(host->Start(&error)) << error;
    Connect(password);
  }

  // A fresh program (no session, no keys beyond `password`) on the same controller.
  void Connect(const std::string& password = "") {
    session.reset();
    orvanta::ControllerSession::Options options;
    options.password = password;
    session = std::make_unique<orvanta::ControllerSession>(std::move(options));
    port = &session->Engine();
    link = port->Link();
    session->SetObserver(&observer);
    ASSERT_TRUE(session->Open(host->DevicePath()));
  }

  void TearDown() override {
    session.reset();
    if (host) host->Stop();
  }

  template <class F>
  auto Sim(F&& f) {
    return host->Inspect(std::forward<F>(f));
  }
};

}  // namespace orvanta
