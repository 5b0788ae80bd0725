/*
 * Converts the logger page's texts and boxes to and from the record. Enable bits and edges live in
 * the log group, which is read, changed and written back whole, while thresholds are separate
 * fields of the record. Numbers are cut to the width of their field, and speeds also pass through
 * the knots conversion.
 */
#include "config/logging_page_form.h"

#include "config/inputs_page_form.h"
#include "config/page_text.h"

namespace orvanta {

namespace {
// Being above 1, the factor gives each knot value its own rounded km/h value, which the reverse
// conversion needs.
constexpr double kKmhPerKnot = 1.853;
}

// Adding 0.5 before the cut rounds to nearest: 10 knots is 18.53, shown as 19, and 19 / 1.853 =
// 10.25 goes back to 10.
int KnotsToShownKmh(uint8_t knots) { return int(knots * kKmhPerKnot + 0.5); }

// Rounded, so that a speed shown and stored unchanged keeps its value.
uint8_t ShownKmhToKnots(int kmh) { return uint8_t(int(kmh / kKmhPerKnot + 0.5)); }

LoggingPageForm LoadLoggingPage(const DeviceConfig& cfg) {
  const LogGroup log = GetLog(cfg);
  LoggingPageForm form;
  for (int i = 0; i < 3; ++i) {
    form.anOn[i] = log.anEnabled[i];
    form.anKind[i] = log.anChange[i] ? 1 : 0;
    form.anValueText[i] = std::to_string(cfg.anValue[i]);
  }
  form.edges = log.edges;
  // A connected fuel sensor uses IN5: both its edges are on.
  if (AnyFuelSensor(cfg)) form.edges.rising[4] = form.edges.falling[4] = true;
  form.distanceOn = log.distanceEnabled;
  form.maxPeriodOn = log.periodEnabled;
  form.courseOn = log.courseEnabled;
  form.speedOn = log.speedEnabled;
  form.counterOn = log.counter1Enabled;
  form.zeroSpeedText = std::to_string(KnotsToShownKmh(cfg.zeroSpeed));
  form.speedText = std::to_string(KnotsToShownKmh(cfg.logSpeed));
  form.courseText = std::to_string(cfg.logCourse);
  form.counterText = std::to_string(cfg.logCounter1);
  form.distanceText = std::to_string(cfg.logDistance);
  form.maxPeriodText = std::to_string(cfg.logMaxPeriod);
  // The minimum period has no enable bit; zero means off. A checked box over the text "0"
  // therefore loads as cleared next time.
  form.minPeriodOn = cfg.logMinPeriod != 0;
  form.minPeriodText = std::to_string(cfg.logMinPeriod);
  return form;
}

void StoreLoggingPage(const LoggingPageForm& form, DeviceConfig* cfg) {
  LogGroup log = GetLog(*cfg);
  for (int i = 0; i < 3; ++i) {
    log.anEnabled[i] = form.anOn[i];
    log.anChange[i] = form.anKind[i] & 1;
    // Just the low 8 bits fit, so 300 is stored as 44.
    cfg->anValue[i] = uint8_t(PageNumber(form.anValueText[i]));
  }
  log.counter1Enabled = form.counterOn;
  // Edges that loading forced on for a fuel sensor are stored too, so they stay on after the
  // sensor is disconnected.
  log.edges = form.edges;
  log.periodEnabled = form.maxPeriodOn;
  log.distanceEnabled = form.distanceOn;
  log.courseEnabled = form.courseOn;
  log.speedEnabled = form.speedOn;
  // The form's zeroSpeedText is not read; after a store the page shows 2 knots as 4 km/h.
  cfg->zeroSpeed = kStoredZeroSpeed;
  cfg->logSpeed = ShownKmhToKnots(PageNumber(form.speedText));
  cfg->logCourse = uint8_t(PageNumber(form.courseText));
  cfg->logCounter1 = uint16_t(PageNumber(form.counterText));
  cfg->logDistance = uint16_t(PageNumber(form.distanceText));
  cfg->logMaxPeriod = uint16_t(PageNumber(form.maxPeriodText));
  cfg->logMinPeriod = form.minPeriodOn ? uint16_t(PageNumber(form.minPeriodText)) : 0;
  SetLog(cfg, log);
}

}  // namespace orvanta
