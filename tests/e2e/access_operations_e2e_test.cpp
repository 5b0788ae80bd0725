// The password and ID changes the main window sends: the program takes the
// new value only when the controller accepted it.
#include <gtest/gtest.h>

#include <cstring>

#include "controller/access_operations.h"
#include "controller/operations.h"
#include "e2e/sim_session.h"

using namespace orvanta;

namespace {
using orvanta::sim::Controller;
using orvanta::sim::Options;

// Each test changes an ID or password through `port`, then checks what the program now uses and,
// for the ID, what the simulated controller holds through `host`.
class AccessChange : public SimSession {
 protected:
  void Silence() {
    host->Modify([](Controller& c) {
      // The second argument n leaves every n-th request unanswered, so 1 silences them all.
      c.SetFaults(0, 1, 0, false);
      return 0;
    });
  }
  bool PasswordKeyIs(const std::string& password) {
    // The key compared is the one the program holds, so this shows whether the program adopted the
    // password, not what the controller stored.
    uint8_t key[kKeySize];
    MakeKey(password, key);
    return std::memcmp(port->Keys().passwordKey, key, sizeof key) == 0;
  }
};

TEST_F(AccessChange, AcceptedIdAndPasswordTakeEffect) {
  Start(Options{});
  ASSERT_EQ(SetControllerIdIfAccepted(*port, 4321), 1);
  EXPECT_EQ(port->DeviceId(), 4321);
  EXPECT_EQ(host->Inspect([](const Controller& c) { return c.Id(); }), 4321);
  ASSERT_EQ(SetAccessPasswordIfAccepted(*port, "secret"), 1);
  EXPECT_TRUE(PasswordKeyIs("secret"));
}

TEST_F(AccessChange, UnansweredRequestsChangeNothing) {
  Start(Options{});
  ControllerStatus status{};
  // Contact is made before the silence, so `id` is the ID in use with an answering controller.
  ASSERT_EQ(ReadStatus(*port, &status, 500, true, true), 1);
  const int id = port->DeviceId();
  Silence();
  EXPECT_EQ(SetControllerIdIfAccepted(*port, 777), kNoReply);
  EXPECT_EQ(port->DeviceId(), id);
  EXPECT_EQ(SetAccessPasswordIfAccepted(*port, "secret"), kNoReply);
  EXPECT_TRUE(PasswordKeyIs(""));
  // Still 4: the unanswered request was not carried out, so both ends agree on the old ID.
  EXPECT_EQ(host->Inspect([](const Controller& c) { return c.Id(); }), 4);
}

}  // namespace
