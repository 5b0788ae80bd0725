/*
 * Builds one JSON document from a run record in a single pass and returns it as indented text. The
 * steps are gathered into an array first, in record order, and then nested beside the controller
 * and vehicle. Step and state keys come from StepKey and StateKey, so the export spells them as
 * StepFromKey and StateFromKey read them. Nothing is kept between calls and the record is only
 * read.
 */
#include "commissioning/run_json.h"

#include <nlohmann/json.hpp>

namespace orvanta::commissioning {

std::string RunJson(const RunRecord& run) {
  using nlohmann::json;
  const ControllerIdentity& c = run.controller;
  const VehicleForm& v = run.vehicle;
  json steps = json::array();
  for (const StepOutcome& s : run.steps) {
    // Created as an object explicitly, so a step that measured nothing gets {} instead of null. If
    // a key occurs twice, the later value wins.
    json values = json::object();
    // A word is given as the controller's program writes it (Russian) and in English.
    for (const Measured& m : s.values) values[m.key] = m.word ? text::TextIn(text::Language::kEnglish, m.value) : m.value;
    steps.push_back({{"step", StepKey(s.step)},
                     {"name", {{"ru", StepName(s.step)}, {"en", StepNameIn(s.step, text::Language::kEnglish)}}},
                     {"state", StateKey(s.state)},
                     {"detail", {{"ru", s.detail.Russian()}, {"en", s.detail.In(text::Language::kEnglish)}}},
                     {"skip_reason", s.skipReason},
                     {"started", s.started},
                     {"ended", s.ended},
                     {"attempts", s.attempts},
                     {"values", values}});
  }
  // nlohmann reads a braced list of pairs that each begin with a string as an object. Its default
  // object sorts by key, so the order written here is not the order in the output.
  const json document = {
      {"format", "orvanta-commissioning"},
      {"version", 1},
      {"run_id", run.runId},
      {"started", run.started},
      {"finished", run.finished},
      {"result", RunResultKey(run)},
      {"controller",
       {{"imei", c.imei},
        {"id", c.controllerId},
        {"firmware", c.firmware},
        {"receiver", c.receiver},
        {"config_checksum", c.configChecksum},
        {"profile", c.profileName},
        {"profile_checksum", c.profileChecksum}}},
      {"vehicle",
       {{"plate", v.plate},
        {"vin", v.vin},
        {"make_model", v.makeModel},
        {"odometer_km", v.odometerKm},
        {"customer", v.customer},
        {"technician", v.technician},
        {"notes", v.notes}}},
      {"steps", steps}};
  // Invalid UTF-8 (a module text from the controller) is replaced rather than thrown.
  return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace orvanta::commissioning
