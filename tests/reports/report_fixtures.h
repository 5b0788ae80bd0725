#pragma once
// Reports for the report tests.
#include "link/codec/report_point.h"

namespace testutil {

inline OVDRV_Point_t Report(int32_t event, OVDRV_Time_t time, uint32_t status = OVDRV_STATUS_TIME_VALID) {
  OVDRV_Point_t r{};
  r.event = event;
  r.status = status;
  r.time = time;
  return r;
}

// A realistic report: valid 3D fix in Moscow, moving.
inline OVDRV_Point_t MovingReport(OVDRV_Time_t time) {
  OVDRV_Point_t r = Report(19, time,
                           OVDRV_STATUS_TIME_VALID | OVDRV_STATUS_FIX_VALID | OVDRV_STATUS_FIX_3D |
                               OVDRV_STATUS_MOVING | OVDRV_STATUS_EXT_POWER | OVDRV_STATUS_GSM_REGISTERED |
                               OVDRV_STATUS_IGNITION | (3u << OVDRV_STATUS_BATTERY_SHIFT));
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
