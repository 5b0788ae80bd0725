/*
 * Builds JSON objects whose keys come out in the order of the assignments, because ordered_json
 * keeps insertion order. The status object puts raw readings beside the values derived from them,
 * and the snapshot nests the status and statistics objects under the time text and controller
 * number its caller passes in. Two further functions turn a time_t into local time, one as text
 * with a UTC offset and one as part of a file name.
 */
#include "diagnostics/status_json.h"

#include <cstdio>

#include "diagnostics/identity.h"
#include "platform/calendar.h"
#include "text/cp1251.h"

namespace orvanta::diagnostics {
namespace {
// Zero padding keeps the width fixed: 1 May 2024, 8:00 gives "2024-05-01 08:00:00". No time zone
// is added.
std::string DateTime(const ControllerTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

// Module texts come from the controller as single bytes.
std::string Text(const char* cp1251) { return Cp1251ToUtf8(cp1251).value_or("?"); }

}  // namespace

nlohmann::ordered_json StatusJson(const ControllerStatus& s) {
  nlohmann::ordered_json j;
  j["version"] = FormatVersion(s.version);
  j["controllerTime"] = DateTime(s.controllerTime);
  j["an1"] = s.an1;
  j["an2"] = s.an2;
  j["an3"] = s.an3;
  j["an1Ok"] = s.an1Ok;
  j["an2Ok"] = s.an2Ok;
  j["an3Ok"] = s.an3Ok;
  j["extPowerRaw"] = s.extPowerRaw;
  j["extPowerVolts"] = ExtPowerVolts(s.extPowerRaw);
  j["batteryRaw"] = s.batteryRaw;
  j["batteryVolts"] = BatteryVolts(s.batteryRaw);
  j["notCharging"] = s.notCharging;
  j["motionSensor"] = s.motionSensor;
  j["outputs"] = s.outputs;
  j["inputs"] = s.inputs;
  j["ignitionOn"] = s.ignitionOn;
  j["ignitionBreak"] = s.ignitionBreak;
  j["counter1"] = s.counter1;
  // The navigation fields below are written whatever this flag says, so a reader has to check it
  // before using them.
  j["navValid"] = s.navValid;
  j["navTime"] = DateTime(s.navTime);
  j["navFresh"] = s.navFresh;
  j["nav3D"] = s.nav3D;
  j["timeFromGps"] = s.timeFromGps;
  j["latitude"] = s.latitude;
  j["longitude"] = s.longitude;
  j["altitude"] = s.altitude;
  j["course"] = s.course;
  j["speed"] = s.speed;
  j["speedTenths"] = s.speedTenths;
  j["readPointer"] = s.readPointer;
  j["writePointer"] = s.writePointer;
  j["unreadCount"] = s.unreadCount;
  j["nmeaCount"] = s.nmeaCount;
  j["ubxCount"] = s.ubxCount;
  j["gpsErrors"] = s.gpsErrors;
  j["gpsPower"] = s.gpsPower;
  j["antennaState"] = s.antennaState;
  j["gpsConfigError"] = s.gpsConfigError;
  j["csq"] = s.csq;
  // Written as stored: the minus sign that SampleOf and the status view add is absent here, and
  // kSignalUnknown is not turned into null.
  j["signalDbm"] = s.signalDbm;
  j["berIndex"] = s.berIndex;
  j["berPercent"] = s.berPercent;
  j["moduleWord"] = s.moduleWord;
  j["moduleType"] = s.moduleType;
  j["modelText"] = Text(s.modelText);
  j["imei"] = Text(s.imei);
  j["simNumber"] = Text(s.simNumber);
  j["gsmFlags"] = s.gsmFlags;
  j["gsmFlags2"] = s.gsmFlags2;
  j["flashType"] = s.flashType;
  j["framOk"] = s.framOk;
  return j;
}

nlohmann::ordered_json StatsJson(const ControllerStats& s) {
  nlohmann::ordered_json j;
  j["smsIn"] = s.smsIn;
  j["smsDecoded"] = s.smsDecoded;
  j["smsOut"] = s.smsOut;
  j["powerUps"] = s.powerUps;
  j["resets"] = s.resets;
  j["simChanges"] = s.simChanges;
  j["authErrors"] = s.authErrors;
  j["operatingTime"] = s.operatingTime;
  j["gprsIn"] = s.gprsIn;
  j["gprsOut"] = s.gprsOut;
  return j;
}

std::string IsoLocalTime(std::time_t when) {
  std::tm local{};
  orvanta::platform::LocalCalendarTime(when, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  // The offset from UTC as "+HH:MM": the local time read as if it were UTC,
  // minus the moment itself.
  std::tm utcAsLocal = local;
  // With local time 08:00 at the moment 05:00 UTC this is 10800 seconds, which ends up as
  // "+03:00".
  const long offset = long(orvanta::platform::UtcSecondsOf(&utcAsLocal) - when);
  // The sign is taken off before dividing, since the quotient and remainder would otherwise both
  // be negative: -12600 gives 210 minutes and prints "-03:30".
  const long minutes = (offset < 0 ? -offset : offset) / 60;
  char zone[48];
  std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return std::string(text) + zone;
}

nlohmann::ordered_json DiagnosticsSnapshotJson(const std::string& savedAt, int controllerId,
                                               const std::optional<ControllerStatus>& status,
                                               const std::optional<ControllerStats>& stats) {
  nlohmann::ordered_json j;
  j["savedAt"] = savedAt;
  j["controllerId"] = controllerId;
  // A record that was not read still gets its key, with a JSON null, so the snapshot has the same
  // four keys each time.
  j["status"] = status ? StatusJson(*status) : nlohmann::ordered_json(nullptr);
  j["stats"] = stats ? StatsJson(*stats) : nlohmann::ordered_json(nullptr);
  return j;
}

std::string DiagnosticsFileName(int controllerId, std::time_t when) {
  std::tm local{};
  orvanta::platform::LocalCalendarTime(when, &local);
  char stamp[32];
  // The stamp has no colons, which Windows does not accept in file names. Its resolution is one
  // second, so two calls for one controller within the same second give the same name.
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return "diagnostics-ID" + std::to_string(controllerId) + "-" + stamp + ".json";
}

}  // namespace orvanta::diagnostics
