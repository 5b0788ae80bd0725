// The saved diagnostics snapshot and the history behind the live charts.
#include <gtest/gtest.h>

#include "diagnostics/status_history.h"
#include "diagnostics/status_json.h"

using namespace orvanta;

namespace {
using namespace orvanta::diagnostics;

TEST(DiagnosticsSnapshot, HoldsTheSameJsonAsTheCommandLine) {
  ControllerStatus status{};
  status.version[0] = 7;
  status.batteryRaw = 200;
  ControllerStats stats{};
  stats.smsOut = 8;
  const auto j = DiagnosticsSnapshotJson("2024-05-01T08:00:00+03:00", 4, status, stats);
  EXPECT_EQ(j["savedAt"], "2024-05-01T08:00:00+03:00");
  EXPECT_EQ(j["controllerId"], 4);
  EXPECT_EQ(j["status"], StatusJson(status));
  EXPECT_EQ(j["stats"], StatsJson(stats));
  EXPECT_EQ(j["status"]["version"], "m07.00 p00.00");
  EXPECT_EQ(j["stats"]["smsOut"], 8);
  // Parses back as written.
  EXPECT_EQ(nlohmann::ordered_json::parse(j.dump(2)), j);
}

TEST(DiagnosticsSnapshot, MissingRecordsAreNull) {
  // A record that was never received keeps its key with a null value, so a reader of the snapshot
  // can rely on both keys being there.
  const auto j = DiagnosticsSnapshotJson("t", 1, std::nullopt, std::nullopt);
  EXPECT_TRUE(j["status"].is_null());
  EXPECT_TRUE(j["stats"].is_null());
}

TEST(DiagnosticsSnapshot, TimeStampAndFileName) {
  // The text depends on the machine's time zone, so only its length and the fixed separators are
  // checked, and the offset may have either sign.
  const std::string stamp = IsoLocalTime(0);
  ASSERT_EQ(stamp.size(), 25u) << stamp;  // YYYY-MM-DDTHH:MM:SS+HH:MM
  EXPECT_EQ(stamp[10], 'T');
  EXPECT_TRUE(stamp[19] == '+' || stamp[19] == '-');
  // Time 0 falls in 1969 or 1970 depending on the zone; only the century is certain.
  const std::string name = DiagnosticsFileName(4, 0);
  EXPECT_TRUE(name.starts_with("diagnostics-ID4-19")) << name;
  EXPECT_TRUE(name.ends_with(".json"));
}

TEST(StatusHistory, SamplesCarryTheChartedValues) {
  ControllerStatus s{};
  s.extPowerRaw = 98, s.batteryRaw = 200, s.an1 = 1, s.an2 = 2, s.an3 = 3;
  // The status holds the signal as a positive magnitude; the sample negates it, so 77 becomes -77
  // dBm.
  s.signalDbm = 77;
  const StatusSample a = SampleOf(s, 1.5);
  EXPECT_DOUBLE_EQ(a.externalVolts, ExtPowerVolts(98));
  EXPECT_DOUBLE_EQ(a.batteryVolts, 7.8125);
  EXPECT_EQ(a.signalDbm, std::optional<int>(-77));
  EXPECT_EQ(a.analogue, (std::array<int, 3>{1, 2, 3}));
  // The unknown marker must become an empty value, or it would be charted as a real level.
  s.signalDbm = kSignalUnknown;
  EXPECT_EQ(SampleOf(s, 2).signalDbm, std::nullopt);
}

TEST(StatusHistory, AFullHistoryThinsOutButKeepsItsWholeSpan) {
  // A hundred samples into room for eight force repeated thinning.
  StatusHistory history(8);
  for (int i = 0; i < 100; ++i) {
    StatusSample sample;
    sample.seconds = i;
    history.Add(sample);
  }
  const auto& samples = history.Samples();
  ASSERT_LE(samples.size(), 8u);
  // Dropping the oldest samples would also respect the limit, but would lose second 0; the first
  // and the newest sample must both survive.
  EXPECT_EQ(samples.front().seconds, 0);
  EXPECT_EQ(samples.back().seconds, 99);
  // Strictly rising times show that thinning neither repeats nor reorders samples.
  for (size_t i = 1; i < samples.size(); ++i) EXPECT_LT(samples[i - 1].seconds, samples[i].seconds);
}

}  // namespace
