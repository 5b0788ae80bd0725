#pragma once
// How the report viewer shows times: the stored UTC time ("Всемирное"), the
// system time zone's time ("Как в Windows") or a manual offset ("Локальное").
// The display offset of a report is subtracted from its stored time; it is
// UTC minus the shown time, in minutes.
#include <cstdint>
#include <functional>
#include <optional>

#include "link/codec/report_point.h"
#include "settings/time_of_day.h"

namespace orvanta {

// UTC minus local time in minutes at an instant (seconds since 1970 UTC):
// -180 for a zone three hours east of UTC, daylight saving included.
using ZoneBias = std::function<int(int64_t unixSeconds)>;

// The system time zone's bias at an instant.
int SystemZoneBias(int64_t unixSeconds);

// The display modes: the magnitude of the viewer's time mode. The combo box
// lists them as "Всемирное", "Как в Windows", "Локальное" (index 3 - mode).
enum class TimeDisplayMode { kManual = 1, kSystemZone = 2, kUniversal = 3 };

class ReportTimeDisplay {
 public:
  // `timeMode`: +-1..+-3 (the settings file's TimeParam); the sign belongs
  // to the manual offset. Any other value shows UTC until a mode is chosen.
  explicit ReportTimeDisplay(int timeMode = 2, TimeOfDay manualOffset = {}, ZoneBias zoneBias = SystemZoneBias);

  int TimeMode() const { return timeMode_; }
  const TimeOfDay& ManualOffset() const { return manual_; }

  // The combo index of the mode (3 - |mode|); -1 for no valid mode.
  int ComboIndex() const;
  // A combo choice: the mode's magnitude changes, its sign stays.
  void ChooseComboIndex(int index);
  // The sign button: the manual offset changes direction.
  void ToggleSign() { timeMode_ = -timeMode_; }
  bool Negative() const { return timeMode_ < 0; }
  void SetManualOffset(const TimeOfDay& offset) { manual_ = offset; }

  // The offset subtracted from a report's stored time. In the system zone's
  // mode it is the zone's bias at the report's own time, so a report of
  // summer and one of winter both read in the local time of their day. A
  // time that is no calendar date gets 0.
  int OffsetMinutes(const ControllerTime& stored) const;
  // The offset when it is the same for every report; empty in the system
  // zone's mode.
  std::optional<int> FixedOffsetMinutes() const;

 private:
  int timeMode_;
  TimeOfDay manual_;
  ZoneBias zoneBias_;
};

}  // namespace orvanta
