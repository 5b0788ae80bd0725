// Whole production-line runs against simulated controllers plugged in one
// after another: numbering, the journal's rows, and the units that fail.
#include <gtest/gtest.h>

#include "firmware/firmware_image.h"
#include "link/security.h"
#include "production_line.h"

using namespace orvanta;

namespace {

using namespace orvanta::provisioning;
using testutil::ProductionLine;
using Strings = std::vector<std::string>;

// Runs ProvisioningRun inside the test process, with the order of the pointers given to Run as the
// order in which controllers are plugged in. Unit only creates a controller; the scripted port
// source starts it when its turn comes and stops it afterwards, and its state survives for a
// second turn. Tests change the fixture's settings before calling Run, then compare up to four
// views of the result: the returned summary, the recorded events, the journal's rows and the
// simulated controller itself.
TEST_F(ProductionLine, ThreeUnitsAreConfiguredAndNumberedInOrder) {
  auto& a = Unit("356789012345601");
  auto& b = Unit("356789012345602");
  auto& c = Unit("356789012345603");
  const RunSummary summary = Run({&a, &b, &c});
  EXPECT_EQ(summary.units, 3);
  EXPECT_EQ(summary.succeeded, 3);
  EXPECT_TRUE(summary.AllSucceeded());

  // The fixture's range starts at 1040, so the three units must hold 1040, 1041 and 1042 in plug
  // order.
  int expected = 1040;
  for (auto* host : {&a, &b, &c}) {
    EXPECT_EQ(IdOf(*host), expected++);
    EXPECT_TRUE(HoldsFleetConfig(*host));
  }
  const std::vector<UnitRecord> units = journal->Units();
  // An ASSERT, because the code after it relies on the number of rows.
  ASSERT_EQ(units.size(), 3u);
  for (size_t i = 0; i < units.size(); ++i) {
    EXPECT_EQ(units[i].imei, "35678901234560" + std::to_string(i + 1));
    EXPECT_EQ(units[i].controllerId, int(1040 + i));
    EXPECT_EQ(units[i].result, "done");
    // No firmware file and no new password are set, so neither of those steps appears.
    EXPECT_EQ(JournalSteps(units[i].row),
              (Strings{"identify:done", "access:done", "configuration:done", "id:done"}));
  }
  // Every step line also carries the run's own data, whichever unit it belongs to.
  for (const JournalLine& line : journal->Lines()) {
    EXPECT_EQ(line.run.profileName, "fleet");
    EXPECT_EQ(line.run.profileChecksum, settings.profile.checksum);
    EXPECT_EQ(line.run.idRange, "1040-1049");
    EXPECT_EQ(line.firmware, "m07.12 p03.05");
  }
  ASSERT_EQ(events.outcomes.size(), 3u);
  EXPECT_EQ(events.outcomes[0].id, 1040);
  EXPECT_TRUE(events.outcomes[0].configurationWritten);
}

TEST_F(ProductionLine, TheSameUnitPluggedInAgainKeepsItsId) {
  auto& a = Unit("356789012345601");
  auto& b = Unit("356789012345602");
  // The third turn is the first controller again. Its IMEI is already in the journal, so it must
  // get 1040 back and not the next free number, 1042.
  EXPECT_TRUE(Run({&a, &b, &a}).AllSucceeded());
  ASSERT_EQ(events.outcomes.size(), 3u);
  EXPECT_EQ(events.outcomes[2].id, 1040);
  EXPECT_EQ(IdOf(a), 1040);
  EXPECT_EQ(IdOf(b), 1041);
  // Nothing differed the second time: nothing was written.
  EXPECT_FALSE(events.outcomes[2].configurationWritten);
  const std::vector<UnitRecord> units = journal->Units();
  // Three turns but two rows: the repeated unit adds its steps to the row it already has, which is
  // why that row lists eight below.
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(JournalSteps(units[0].row),
            (Strings{"identify:done", "access:done", "configuration:done", "id:done", "identify:done", "access:done",
                     "configuration:skipped", "id:skipped"}));
}

TEST_F(ProductionLine, AWrongPasswordFailsThatUnitOnlyAndTheNextOneSucceeds) {
  orvanta::sim::Options locked;
  locked.password = "other";
  locked.id = 517;
  auto& a = Unit("356789012345601", locked);
  auto& b = Unit("356789012345602");
  const RunSummary summary = Run({&a, &b});
  EXPECT_EQ(summary.failed, 1);
  EXPECT_EQ(summary.succeeded, 1);
  EXPECT_FALSE(summary.AllSucceeded());
  ASSERT_EQ(events.outcomes.size(), 2u);
  EXPECT_EQ(events.outcomes[0].failedStep, Step::kAccess);
  // Its IMEI is unknown; the ID its challenge carried tells which unit it is.
  EXPECT_EQ(events.outcomes[0].reportedId, 517);
  EXPECT_EQ(events.outcomes[0].port, a.DevicePath());
  EXPECT_EQ(events.outcomes[1].reportedId, 4);
  // The locked unit was not touched, and it took no ID from the range.
  EXPECT_EQ(IdOf(a), 517);
  EXPECT_FALSE(HoldsFleetConfig(a));
  EXPECT_EQ(IdOf(b), 1040);
  const std::vector<UnitRecord> units = journal->Units();
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0].imei, std::nullopt);
  EXPECT_EQ(units[0].controllerId, std::nullopt);
  EXPECT_EQ(units[0].last.port, a.DevicePath());
  EXPECT_EQ(units[0].last.reportedId, 517);
  EXPECT_FALSE(units[0].firstSeen.empty());
  EXPECT_EQ(units[1].last.reportedId, 4);
  EXPECT_EQ(units[0].result, "failed:access");
  EXPECT_EQ(JournalSteps(units[0].row), Strings{"access:failed"});
  EXPECT_EQ(units[1].result, "done");
}

TEST_F(ProductionLine, ALossyUnitStillEndsVerifiedWithItsIdAndNewPassword) {
  orvanta::sim::Options lossy;
  // These faults disturb the exchange throughout the run, so every step has to succeed in spite of
  // damaged and missing replies.
  lossy.corruptEvery = 4;
  lossy.silentEvery = 5;
  lossy.noise = true;
  auto& a = Unit("356789012345601", lossy);
  settings.newPassword = "fleet-1";
  EXPECT_TRUE(Run({&a}).AllSucceeded());
  EXPECT_TRUE(HoldsFleetConfig(a));
  EXPECT_EQ(IdOf(a), 1040);
  // The controller holds a key, not the password text, so the expected key is derived from the
  // password in the same form.
  std::array<uint8_t, kKeySize> key{};
  MakeKey("fleet-1", key.data());
  EXPECT_EQ(Sim(a, [](const auto& c) { return c.Key(); }), key);
  // The line did lose frames on the way.
  EXPECT_GT(Sim(a, [](const auto& c) { return c.Count().corrupted + c.Count().silenced; }), 0u);
  EXPECT_EQ(journal->Units().at(0).result, "done");
}

TEST_F(ProductionLine, AUnitCutOffDuringTheConfigurationWriteCompletesWithTheSameIdWhenPluggedInAgain) {
  auto& a = Unit("356789012345601");
  auto& b = Unit("356789012345602");
  // Limits the cut to the first configuration write. The stage is reported again for later writes,
  // and without the flag the first controller would be stopped in its second turn as well.
  bool cut = false;
  // The lambda refers to locals of this test, which is sound because the callback is used only
  // while Run is executing below.
  events.onStage = [&](Step step, const Phrase& stage) {
    if (step == Step::kConfiguration && std::string(stage.pattern) == "запись" && !cut) {
      cut = true;
      a.Stop();  // the cable is pulled as the write goes out
    }
  };
  const RunSummary summary = Run({&a, &b, &a});
  EXPECT_EQ(summary.failed, 1);
  ASSERT_EQ(events.outcomes.size(), 3u);
  EXPECT_EQ(events.outcomes[0].failedStep, Step::kConfiguration);
  EXPECT_TRUE(events.outcomes[2].succeeded);
  // The first unit failed before its ID step, yet 1040 was already reserved for it: the unit
  // plugged in between got 1041, and the retry gets 1040.
  EXPECT_EQ(events.outcomes[2].id, 1040);
  EXPECT_EQ(IdOf(a), 1040);
  EXPECT_EQ(IdOf(b), 1041);
  EXPECT_TRUE(HoldsFleetConfig(a));
  const std::vector<UnitRecord> units = journal->Units();
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0].controllerId, 1040);
  EXPECT_EQ(units[0].result, "done");
  // The first three steps are from the turn that was cut off, the other four from the complete
  // one, all in the same row.
  EXPECT_EQ(JournalSteps(units[0].row),
            (Strings{"identify:done", "access:done", "configuration:failed", "identify:done", "access:done",
                     "configuration:done", "id:done"}));
}

TEST_F(ProductionLine, AFullRangeStopsTheRunBeforeAnyWrite) {
  // Two IDs for four units: the first two use them up, and the third finds none left.
  settings.ids = IdRange{1040, 1041};
  auto& a = Unit("356789012345601");
  auto& b = Unit("356789012345602");
  auto& c = Unit("356789012345603");
  auto& d = Unit("356789012345604");
  testutil::ScriptedPorts* ports = nullptr;
  // The pointer refers to the source owned by the fixture, which lives until the next Run or the
  // end of the test.
  const RunSummary summary = Run({&a, &b, &c, &d}, &ports);
  EXPECT_TRUE(summary.rangeFull);
  EXPECT_FALSE(summary.AllSucceeded());
  // The unit that met the full range is counted, the one never plugged in is not.
  EXPECT_EQ(summary.units, 3);
  EXPECT_EQ(ports->NotPlugged(), 1u);  // the run stopped at c
  EXPECT_EQ(IdOf(c), 4);
  const auto items = Sim(c, [](const auto& s) { return s.Count().itemsByCode; });
  // The sum is zero only if none of the three kinds of writing request arrived, so the controller
  // is left as it was.
  EXPECT_EQ(items[kCodeWriteNetwork] + items[kCodeWriteEvents] + items[kCodeSetId], 0u);
  const std::vector<UnitRecord> units = journal->Units();
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[2].controllerId, std::nullopt);
  EXPECT_EQ(units[2].result, "failed:id");
  // The ID failure follows access directly, with no configuration step between: a number has to be
  // available before anything is written.
  EXPECT_EQ(JournalSteps(units[2].row), (Strings{"identify:done", "access:done", "id:failed"}));
}

TEST_F(ProductionLine, ADryRunSendsNothingThatChangesTheControllerAndJournalsNothing) {
  const std::vector<uint8_t> image(20 * 128, 0x5A);
  // The version word is read byte by byte: 0x07, 0x0D, 0x00, 0x00 gives m07.13 p00.00, newer than
  // the simulator's m07.12 p03.05. The lambda turns the image's bytes into the string that
  // WriteAll takes.
  testutil::WriteAll(dir / "new.prg", [&] {
    const auto file = MakeFirmwareImage(0x070D0000u, 760000000u, image);
    return std::string(file.begin(), file.end());
  }());
  std::string reason;
  settings.firmware = LoadFleetFirmware(dir / "new.prg", &reason);
  ASSERT_TRUE(settings.firmware) << reason;
  // With a firmware file and a new password both set, the dry run has every kind of change to hold
  // back.
  settings.newPassword = "fleet-1";
  settings.dryRun = true;
  auto& a = Unit("356789012345601");
  auto& b = Unit("356789012345602");
  EXPECT_TRUE(Run({&a, &b, &a}).AllSucceeded());

  ASSERT_EQ(events.outcomes.size(), 3u);
  EXPECT_EQ(events.outcomes[0].dryRun->id, 1040);
  EXPECT_EQ(events.outcomes[1].dryRun->id, 1041);
  // The repeated unit is promised the same number although the journal stays empty, so planned IDs
  // are remembered within the run.
  EXPECT_EQ(events.outcomes[2].dryRun->id, 1040);
  EXPECT_EQ(events.outcomes[0].dryRun->differences.size(), 2u);
  EXPECT_EQ(events.outcomes[0].dryRun->firmware.Russian(), "ПО будет обновлено: m07.12 p03.05 -> m07.13 p00.00");
  for (auto* host : {&a, &b}) {
    const auto items = Sim(*host, [](const auto& s) { return s.Count().itemsByCode; });
    // Goes through all request codes and exempts only the status request and the two reads, so a
    // changing request that is added later is covered without editing this test.
    for (int code = 0; code < kCodeCount; ++code) {
      const bool read = code == kCodeStatus || code == kCodeReadNetwork || code == kCodeReadEvents;
      if (!read) {
        EXPECT_EQ(items[size_t(code)], 0u) << "request code " << code;
      }
    }
    EXPECT_EQ(IdOf(*host), 4);
  }
  EXPECT_TRUE(journal->Units().empty());
  EXPECT_TRUE(journal->Lines().empty());
}

TEST_F(ProductionLine, TheFirmwareIsUpdatedOnlyWhereTheVersionDiffers) {
  // The file holds the simulator's own version, m07.12 p03.05.
  const std::vector<uint8_t> image(20 * 128, 0xA5);
  // 0x07, 0x0C, 0x03, 0x05 reads as m07.12 p03.05.
  const auto file = MakeFirmwareImage(0x070C0305u, 760000000u, image);
  testutil::WriteAll(dir / "fleet.prg", std::string(file.begin(), file.end()));
  std::string reason;
  settings.firmware = LoadFleetFirmware(dir / "fleet.prg", &reason);
  ASSERT_TRUE(settings.firmware) << reason;
  auto& current = Unit("356789012345601");
  orvanta::sim::Options older;
  // Only the second byte differs, 0x0B for 11, so this unit reports m07.11 p03.05 and needs the
  // update.
  older.versionWord = 0x070B0305u;
  auto& old = Unit("356789012345602", older);
  EXPECT_TRUE(Run({&current, &old}).AllSucceeded());

  // Two units give three lists, because UnitEnded opens an empty one for the next unit.
  ASSERT_EQ(events.steps.size(), 3u);
  // Index 2 is the step after identification and access, the place of the firmware step when a
  // file is set.
  EXPECT_EQ(events.steps[0][2].step, Step::kFirmware);
  EXPECT_EQ(events.steps[0][2].result, StepResult::kSkipped);
  EXPECT_EQ(Sim(current, [](const auto& c) { return c.Count().firmwareBlocks; }), 0u);
  EXPECT_EQ(events.steps[1][2].result, StepResult::kDone);
  EXPECT_EQ(events.steps[1][2].detail, "ПО обновлено: m07.11 p03.05 -> m07.12 p03.05");
  EXPECT_EQ(Sim(old, [](const auto& c) { return c.InstalledFirmware().size(); }), 1u);
  // The outcome carries the version after the update, not the one the unit arrived with.
  EXPECT_EQ(events.outcomes[1].firmware, "m07.12 p03.05");
  // The configuration step comes after the firmware step, so the settings have to be in place on
  // the updated unit.
  EXPECT_TRUE(HoldsFleetConfig(old));
  const auto units = journal->Units();
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(JournalSteps(units[0].row),
            (Strings{"identify:done", "access:done", "firmware:skipped", "configuration:done", "id:done"}));
  // The run's file version is on every line, also on those of the unit that skipped the update.
  for (const JournalLine& line : journal->Lines()) EXPECT_EQ(line.run.firmwareFile, "m07.12 p03.05");
}

TEST_F(ProductionLine, AFirmwareFileForAnotherReceiverFailsTheUnitBeforeAnyWrite) {
  // This file is for m07.13, and 7 / 10 = 0, while the unit below gives 2.
  const auto file = MakeFirmwareImage(0x070D0000u, 760000000u, std::vector<uint8_t>(20 * 128, 0xA5));
  testutil::WriteAll(dir / "gps.prg", std::string(file.begin(), file.end()));
  std::string reason;
  settings.firmware = LoadFleetFirmware(dir / "gps.prg", &reason);
  ASSERT_TRUE(settings.firmware) << reason;
  orvanta::sim::Options glonass;
  glonass.versionWord = 0x170C0305u;  // m23.12: a receiver of another kind (23 / 10 = 2)
  auto& a = Unit("356789012345601", glonass);
  EXPECT_FALSE(Run({&a}).AllSucceeded());
  ASSERT_EQ(events.outcomes.size(), 1u);
  EXPECT_EQ(events.outcomes[0].failedStep, Step::kFirmware);
  EXPECT_EQ(events.outcomes[0].failure.Russian(), "Прошивка для другого устройства");
  // No block was sent, so the mismatch is found before the transfer starts; the configuration is
  // left alone too.
  EXPECT_EQ(Sim(a, [](const auto& c) { return c.Count().firmwareBlocks; }), 0u);
  EXPECT_FALSE(HoldsFleetConfig(a));
  EXPECT_EQ(journal->Units().at(0).result, "failed:firmware");
}

TEST_F(ProductionLine, AUnitWithoutImeiIsJournalledAsSuchAndGetsANewIdEachTime) {
  orvanta::sim::Options anonymous;
  // The controller answers but gives no IMEI, so the journal has nothing by which to recognise it
  // later.
  anonymous.reportsImei = false;
  auto& a = Unit("", anonymous);
  EXPECT_TRUE(Run({&a, &a}).AllSucceeded());
  ASSERT_EQ(events.outcomes.size(), 2u);
  // Being identified does not depend on an IMEI: the flag is set while the field stays empty.
  EXPECT_TRUE(events.outcomes[0].identified);
  EXPECT_EQ(events.outcomes[0].imei, std::nullopt);
  EXPECT_EQ(events.outcomes[0].id, 1040);
  // The second turn counts as a new unit, with a row of its own and the next number, which
  // replaces 1040 in the controller.
  EXPECT_EQ(events.outcomes[1].id, 1041);
  EXPECT_EQ(IdOf(a), 1041);
  const auto units = journal->Units();
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0].imei, std::nullopt);
  EXPECT_EQ(journal->Lines().at(0).detail, "ID 4, ПО m07.12 p03.05, без IMEI");
}

TEST_F(ProductionLine, AUnitThatAlreadyHasTheNewPasswordOpensWithItAndKeepsIt) {
  auto& a = Unit("356789012345601");
  settings.newPassword = "fleet-1";
  EXPECT_TRUE(Run({&a, &a}).AllSucceeded());
  ASSERT_EQ(events.steps.size(), 3u);
  // The password is changed last, after the ID step, so the earlier steps still work with the
  // password that opened the unit.
  EXPECT_EQ(events.steps[0].back().step, Step::kPassword);
  EXPECT_EQ(events.steps[0].back().result, StepResult::kDone);
  // In the second turn the controller already has the new password, and index 1, the access step,
  // records that this one opened it. The password step then has nothing left to do.
  EXPECT_EQ(events.steps[1][1].detail, "новый пароль, заданный раньше");
  EXPECT_EQ(events.steps[1].back().result, StepResult::kSkipped);
}

}  // namespace
