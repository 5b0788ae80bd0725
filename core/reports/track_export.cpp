/*
 * Builds a CSV table or a GPX track in memory as one string, which the Write functions pass to
 * WriteExportFile. Both formats walk the reports in the order given, skip the dropped event and
 * take their times from IsoUtcTime, with no display offset applied. They treat gaps differently:
 * CSV keeps the row and leaves the field empty, while GPX omits an empty time or event element and
 * drops a point that is off the earth.
 */
#include "reports/track_export.h"

#include <cmath>
#include <cstdio>

#include "fileio/number_text.h"
#include "reports/report_calendar.h"
#include "reports/report_text.h"

namespace orvanta {
namespace {

// These 35 names match the fields of FormatCsvExport by position alone, so a field added, removed
// or moved there needs the same change here.
constexpr const char* kCsvHeader =
    "iso_time,time_valid,event_code,event,latitude,longitude,fix_valid,fix_3d,course,altitude,speed_kmh,"
    "in1,in2,in3,in4,in5,out1,out2,out3,out4,out5,counter1,an1,an2,an3,sim,gps_antenna_short,"
    "gps_antenna_open,gsm_registered,ext_power,ignition,ignition_break,battery_level,aux,moving\r\n";

// The limits are inclusive: latitude 90 passes, 90.5 does not. A report at (0, 0) passes as well,
// unlike in HasTrackPosition of the track picture.
bool OnEarth(const ReportPoint& r) {
  return std::isfinite(r.latitude) && std::isfinite(r.longitude) && std::fabs(r.latitude) <= 90.0 &&
         std::fabs(r.longitude) <= 180.0;
}

}  // namespace

std::string IsoUtcTime(const ControllerTime& t) {
  // Callers take the empty text as "no time", so it must stay distinct from every formatted
  // result.
  if (!IsCalendarTime(t)) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

std::string FormatCsvExport(std::span<const ReportPoint> reports) {
  std::string csv = kCsvHeader;
  for (const ReportPoint& r : reports) {
    if (r.event == kDroppedEvent) continue;
    const uint32_t s = r.status;
    // The time starts the row and each later field brings its own comma, so an empty time leaves
    // an empty first column and the others keep their places.
    std::string row = IsoUtcTime(r.time);
    auto add = [&row](const std::string& field) { row.append(",").append(field); };
    auto bit = [&](uint32_t mask) { add(std::to_string(StatusBit(s, mask))); };
    bit(kStatusTimeValid);
    add(std::to_string(r.event));
    add(std::string(EventName(r.event)));
    add(FixedDecimal(r.latitude, 6));
    add(FixedDecimal(r.longitude, 6));
    bit(kStatusFixValid);
    bit(kStatusFix3d);
    add(std::to_string(r.course));
    add(std::to_string(r.altitude));
    add(std::to_string(r.speed));
    // Relies on status bits 0 to 9 lying in the same order as the ten header names.
    for (int i = 0; i < 10; ++i) bit(1u << i);  // IN1..IN5, OUT1..OUT5
    add(std::to_string(r.counter1));
    add(std::to_string(r.an1));
    add(std::to_string(r.an2));
    add(std::to_string(r.an3));
    bit(kStatusSimFault);
    bit(kStatusGpsAntShort);
    bit(kStatusGpsAntOpen);
    bit(kStatusGsmRegistered);
    bit(kStatusExtPower);
    bit(kStatusIgnition);
    bit(kStatusIgnitionBreak);
    // Battery and aux are written as the raw number of their bit field, not as the percent text of
    // the text export. The mask applies to the field in place, so it comes before the shift.
    add(std::to_string((s & kStatusBatteryMask) >> kStatusBatteryShift));
    add(std::to_string((s & kStatusAuxMask) >> kStatusAuxShift));
    bit(kStatusMoving);
    csv += row;
    csv += "\r\n";
  }
  return csv;
}

std::string FormatGpxExport(std::span<const ReportPoint> reports, int controllerId) {
  std::string gpx =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"Orvanta-Setup\" xmlns=\"http://www.topografix.com/GPX/1/1\" xmlns:ov=\"";
  // Completes the xmlns:ov attribute left open above; the course and speed elements below depend
  // on this prefix.
  gpx += kGpxExtensionNamespace;
  gpx += "\">\n  <trk>\n    <name>" + std::to_string(controllerId) + "</name>\n    <trkseg>\n";
  for (const ReportPoint& r : reports) {
    if (r.event == kDroppedEvent || !OnEarth(r)) continue;
    gpx += "      <trkpt lat=\"" + FixedDecimal(r.latitude, 6) + "\" lon=\"" + FixedDecimal(r.longitude, 6) + "\">\n";
    gpx += "        <ele>" + std::to_string(r.altitude) + "</ele>\n";
    if (const std::string time = IsoUtcTime(r.time); !time.empty()) gpx += "        <time>" + time + "</time>\n";
    if (const std::string_view event = EventName(r.event); !event.empty())
      gpx += "        <desc>" + std::string(event) + "</desc>\n";
    // The 3D bit counts only together with a valid fix: with 3D set but the fix bit clear, the
    // result is "none".
    const char* fix = !(r.status & kStatusFixValid) ? "none"
                      : (r.status & kStatusFix3d)    ? "3d"
                                                            : "2d";
    gpx += std::string("        <fix>") + fix + "</fix>\n";
    gpx += "        <extensions>\n";
    gpx += "          <ov:course>" + std::to_string(r.course) + "</ov:course>\n";
    // Km/h to m/s: 90 becomes 25.000.
    gpx += "          <ov:speed>" + FixedDecimal(r.speed / 3.6, 3) + "</ov:speed>\n";
    gpx += "        </extensions>\n      </trkpt>\n";
  }
  // Written even when no point was placed, so the document is still closed properly around an
  // empty segment.
  gpx += "    </trkseg>\n  </trk>\n</gpx>\n";
  return gpx;
}

ExportResult WriteCsvExport(const std::filesystem::path& path, std::span<const ReportPoint> reports,
                            const MessageSink& messages) {
  return WriteExportFile(path, FormatCsvExport(reports), messages);
}

ExportResult WriteGpxExport(const std::filesystem::path& path, std::span<const ReportPoint> reports,
                            int controllerId, const MessageSink& messages) {
  return WriteExportFile(path, FormatGpxExport(reports, controllerId), messages);
}

}  // namespace orvanta
