#pragma once
// Reports for the report tests.
#include "link/codec/report_point.h"

namespace testutil {

// The helpers speak the program's own names.
using namespace orvanta;

inline ReportPoint Report(int32_t event, ControllerTime time, uint32_t status = kStatusTimeValid) {
  ReportPoint r{};
  r.event = event;
  r.status = status;
  r.time = time;
  return r;
}

// A realistic report: valid 3D fix in Moscow, moving.
inline ReportPoint MovingReport(ControllerTime time) {
  ReportPoint r = Report(19, time,
                           kStatusTimeValid | kStatusFixValid | kStatusFix3d |
                               kStatusMoving | kStatusExtPower | kStatusGsmRegistered |
                               kStatusIgnition | (3u << kStatusBatteryShift));
  r.latitude = 55.75;
  r.longitude = 37.61;
  r.course = 270;
  r.altitude = 150;
  r.speed = 54;
  r.counter1 = 1234;
  r.an1 = 10;
  r.an2 = 20;
  r.an3 = 30;
  return r;
}

}  // namespace testutil
