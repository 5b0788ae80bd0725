// The password and ID changes the main window sends: the program takes the
// new value only when the controller accepted it.
#include <gtest/gtest.h>

#include <cstring>

#include "controller/access_operations.h"
#include "controller/operations.h"
#include "e2e/sim_session.h"

namespace {
using ovdrv::sim::Controller;
using ovdrv::sim::Options;

class AccessChange : public SimSession {
 protected:
  void Silence() {
    host->Modify([](Controller& c) {
      c.SetFaults(0, 1, 0, false);
      return 0;
    });
  }
  bool PasswordKeyIs(const std::string& password) {
    uint8_t key[OVDRV_KEY_SIZE];
    OVDRV_MakeKey(password, key);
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
  OVDRV_Status_t status{};
  ASSERT_EQ(ReadStatus(*port, &status, 500, true, true), 1);
  const int id = port->DeviceId();
  Silence();
  EXPECT_EQ(SetControllerIdIfAccepted(*port, 777), OVDRV_NO_REPLY);
  EXPECT_EQ(port->DeviceId(), id);
  EXPECT_EQ(SetAccessPasswordIfAccepted(*port, "secret"), OVDRV_NO_REPLY);
  EXPECT_TRUE(PasswordKeyIs(""));
  EXPECT_EQ(host->Inspect([](const Controller& c) { return c.Id(); }), 4);
}

}  // namespace
