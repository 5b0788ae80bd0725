/*
 * Asks for the status on each read and for the configuration only while not connected, with
 * connected_ carrying that state from one read to the next.
 */
#include "calibration/sensor_poll.h"

#include "controller/operations.h"
#include "session/controller_session.h"

namespace orvanta {

SensorSample SensorPoll::Read(ControllerSession& session, const std::function<bool()>& stopRequested) {
  SensorSample sample;
  LinkEngine& engine = session.Engine();
  sample.answered = session.Repeatable([&] {
    return ReadStatus(engine, &sample.status, kStatusTimeoutMs, /*showErrors=*/false, /*allowPrompt=*/true);
  }) > 0;
  if (!sample.answered) {
    connected_ = false;
  } else if (!connected_ && !(stopRequested && stopRequested())) {
    // A failed request leaves connected_ false, so the next answered status tries again.
    DeviceConfig config{};
    if (session.Repeatable([&] { return ReadConfiguration(engine, &config, /*showErrors=*/false); }) > 0) {
      connected_ = sample.connectedNow = true;
      sample.sensors = FuelSensorsOf(config);
    }
  }
  // Held until the return, so currentId is read under the session's lock.
  auto hold = session.Lock();
  sample.controllerId = engine.Link()->currentId;
  return sample;
}

}  // namespace orvanta
