#pragma once
// The program's serial channel against a scripted controller on the other
// side of a pseudo-terminal.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/pty_peer.h"
#include "engine/recording_observer.h"
#include "link/serial/link_engine.h"
#include "link/test_controller.h"
#include "session/controller_session.h"

namespace orvanta {

class Engine : public testing::Test {
 protected:
  using Bytes = std::vector<uint8_t>;
  using Got = TestController::Got;

  orvanta::ControllerSession session;
  LinkEngine* port = &session.Engine();
  LinkContext* link = port->Link();
  RecordingObserver observer;
  TestController controller;
  PtyPeer peer;

  void SetUp() override {
    session.SetObserver(&observer);
    ASSERT_TRUE(session.Open(peer.Path()));
  }
  void TearDown() override { peer.Stop(); }

  // A controller that answers every readable request with the reply items
  // `answer` gives for its plain request items, and challenges whatever it
  // cannot read.
  void ServeWith(std::function<Bytes(const Bytes& request)> answer) {
    peer.Start([this, answer](const std::string& frame) -> std::string {
      Bytes request;
      switch (controller.Take(frame, &request)) {
        case Got::Request: return controller.Reply(answer(request));
        case Got::Unreadable: return controller.Challenge();
        default: return {};
      }
    });
  }
  // The same with one fixed reply.
  void Serve(Bytes items) {
    ServeWith([items](const Bytes&) { return items; });
  }
};

}  // namespace orvanta
