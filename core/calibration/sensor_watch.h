#pragma once
// The live reading of the fuel sensor chosen in the calibration editor, taken
// from the controller's status replies, and when to tell the user that the
// sensor does not answer: once when it stops answering after giving
// readings, and once when a sensor that does not answer has just been chosen.
#include "diagnostics/status.h"
#include "text/user_language.h"

namespace orvanta {

class SensorWatch {
 public:
  // Sensor 0..2, or -1 for none.
  void Select(int sensor);
  int Selected() const { return sensor_; }

  struct Reading {
    int n = 0;                // the reading shown ("N=%i"); 0 while the sensor does not answer
    bool tellSilent = false;  // show "Выбранный датчик уровня жидкости не подключен к контроллеру."
  };
  Reading Take(const ControllerStatus& status);

  // The sensor's raw reading in `status`, whether or not it answers; -1 for
  // no sensor.
  static int RawReading(const ControllerStatus& status, int sensor);

 private:
  int sensor_ = -1;
  bool reportSilence_ = true;  // the next silent reading is told
};

inline constexpr const char* kSensorSilentText = OV_TEXT("Выбранный датчик уровня жидкости не подключен к контроллеру.");

}  // namespace orvanta
