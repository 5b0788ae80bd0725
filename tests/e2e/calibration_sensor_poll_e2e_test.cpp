// The calibration window's sensor poll against the simulated controller: the
// first read that finds the controller learns its fuel-level sensors from the
// configuration, later reads ask for the status only, a silent controller is
// found again with its configuration read anew, a request lost on the line
// is repeated, and a stop between the two requests keeps the second unsent.
#include "calibration/sensor_poll.h"

#include <gtest/gtest.h>

#include "config/field_groups.h"
#include "controller/operations.h"
#include "e2e/sim_session.h"

using namespace orvanta;

namespace {
using orvanta::FuelSensors;
using orvanta::SensorPoll;
using orvanta::SensorSample;
using orvanta::sim::Controller;

class SensorPollTest : public SimSession {
 protected:
  SensorPoll poll;

  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start({})); }

  // Makes the inputs of `sensors` fuel-level sensors on the controller.
  void ConfigureSensors(FuelSensors sensors) {
    DeviceConfig config{};
    ASSERT_GT(ReadConfiguration(*port, &config, false), 0);
    HwModeGroup hw = GetHwMode(config);
    for (size_t k = 0; k < sensors.size(); ++k) hw.fuelSensor[k] = sensors[k];
    SetHwMode(&config, hw);
    ASSERT_GT(WriteConfiguration(*port, config), 0);
  }
  void SilentEvery(uint32_t n) {
    host->Modify([n](Controller& c) {
      c.SetFaults(0, n, 0, false);
      return 0;
    });
  }
  uint32_t Requests() {
    return Sim([](const Controller& c) { return c.Count().requests; });
  }
};

TEST_F(SensorPollTest, FirstReadLearnsTheSensorsLaterReadsOnlyTheStatus) {
  ASSERT_NO_FATAL_FAILURE(ConfigureSensors({true, false, true}));
  const uint32_t before = Requests();

  const SensorSample first = poll.Read(*session);
  EXPECT_TRUE(first.answered);
  EXPECT_TRUE(first.connectedNow);
  EXPECT_EQ(first.sensors, (FuelSensors{true, false, true}));
  EXPECT_EQ(first.controllerId, 4);
  const ControllerStatus status = Sim([](const Controller& c) { return c.Status(); });
  EXPECT_EQ(first.status.an1, status.an1);
  EXPECT_EQ(first.status.an3, status.an3);
  EXPECT_EQ(first.status.an1Ok, status.an1Ok);
  EXPECT_EQ(Requests(), before + 2) << "status and configuration";
  EXPECT_TRUE(poll.Connected());

  const SensorSample second = poll.Read(*session);
  EXPECT_TRUE(second.answered);
  EXPECT_FALSE(second.connectedNow);
  EXPECT_EQ(Requests(), before + 3) << "the status only";
}

TEST_F(SensorPollTest, SilentControllerIsFoundAgainWithItsConfiguration) {
  ASSERT_TRUE(poll.Read(*session).connectedNow);
  SilentEvery(1);
  const SensorSample lost = poll.Read(*session);
  EXPECT_FALSE(lost.answered);
  EXPECT_FALSE(lost.connectedNow);
  EXPECT_FALSE(poll.Connected());
  EXPECT_EQ(Sim([](const Controller& c) { return c.Count().silenced; }), uint32_t(orvanta::ControllerSession::kAttempts))
      << "the status request is tried again before the read gives up";

  // The sensors changed while the controller was away.
  SilentEvery(0);
  ASSERT_NO_FATAL_FAILURE(ConfigureSensors({false, true, false}));
  const SensorSample back = poll.Read(*session);
  EXPECT_TRUE(back.answered);
  EXPECT_TRUE(back.connectedNow);
  EXPECT_EQ(back.sensors, (FuelSensors{false, true, false}));
}

TEST_F(SensorPollTest, ARequestLostOnTheLineIsRepeated) {
  SilentEvery(2);  // every other request goes unanswered
  for (int read = 0; read < 4; ++read) {
    const SensorSample sample = poll.Read(*session);
    EXPECT_TRUE(sample.answered) << read;
    EXPECT_EQ(sample.connectedNow, read == 0) << read;
  }
  EXPECT_GT(Sim([](const Controller& c) { return c.Count().silenced; }), 0u);
}

TEST_F(SensorPollTest, AStopAfterTheStatusSendsNoConfigurationRequest) {
  const uint32_t before = Requests();
  const SensorSample stopped = poll.Read(*session, [] { return true; });
  EXPECT_TRUE(stopped.answered);
  EXPECT_FALSE(stopped.connectedNow);
  EXPECT_FALSE(poll.Connected());
  EXPECT_EQ(Requests(), before + 1);
  EXPECT_TRUE(poll.Read(*session).connectedNow) << "the next read asks for the configuration";
}

}  // namespace
