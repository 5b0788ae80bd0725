// The simulated controller against the program's link context, with a clock
// the tests move by hand.
#include "common/case_name.h"
#include "sim/controller.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/wire_blocks.h"
#include "firmware/firmware_image.h"
#include "link/codec/wire_record.h"
#include "link/commands.h"
#include "link/crc.h"
#include "link/wire_fields.h"
#include "sim/program_side.h"

using namespace orvanta;

namespace {
using orvanta::sim::Controller;
using orvanta::sim::kRingSize;
using orvanta::sim::ManualClock;
using orvanta::sim::Options;

// The tests fill in options, call Start and then drive both ends in one thread. The program side
// keeps a reference to the controller, so it is declared after it and destroyed before it.
class SimController : public testing::Test {
 protected:
  Options options;
  // The clock counts milliseconds and starts at 1000, so expected due times include that offset.
  ManualClock clock{1000};
  std::unique_ptr<Controller> controller;
  std::unique_ptr<ProgramSide> program;

  SimController() { options.reports = 3000; }

  // Builds a new pair from the options as they stand at the call, so a test sets them first;
  // changing options later does not go through here. A second call replaces both ends and begins
  // again at first contact.
  void Start(std::string_view programPassword = "", const std::vector<uint8_t>* firmware = nullptr) {
    controller = std::make_unique<Controller>(options, clock);
    program = std::make_unique<ProgramSide>(*controller, programPassword, firmware);
  }
  LinkContext& link() { return program->link(); }
  // Takes a single code number and turns it into its mask bit. Tests that ask for several items at
  // once, or use a ready-made mask, call program->Transact directly.
  bool Transact(int code) { return program->Transact(CodeMask(code)); }
};

TEST_F(SimController, FirstContactIsChallengedAndTheResentRequestAnswered) {
  options.id = 321;
  Start();
  ASSERT_TRUE(program->Transact(kMaskConfigRead));
  EXPECT_EQ(program->challengesAnswered, 1);
  EXPECT_EQ(AuthState(&link()), 1);  // the default key
  // ProgramSide starts with ID 4, so 321 can only have come from the controller.
  EXPECT_EQ(link().currentId, 321);
  const uint8_t version[4] = {7, 12, 3, 5};
  EXPECT_EQ(0, std::memcmp(link().rx.version, version, 4));
  const orvanta::sim::Counters& n = controller->Count();
  // The same request is sent twice but counted once. The first copy is unreadable and draws the
  // challenge; the copy sent after the accepted answer is the one request with the one reply.
  EXPECT_EQ(n.unreadable, 1u);
  EXPECT_EQ(n.challenges, 1u);
  EXPECT_EQ(n.answersAccepted, 1u);
  EXPECT_EQ(n.requests, 1u);
  EXPECT_EQ(n.replies, 1u);
  EXPECT_TRUE(controller->HasSession());
  // Later requests go straight through.
  ASSERT_TRUE(Transact(kCodeStatus));
  EXPECT_EQ(program->challengesAnswered, 1);
}

struct PasswordCase {
  const char* controllerPassword;
  const char* programPassword;
  bool opens;
  // The expected AuthState: 0 when the program's own password opened the controller, 1 when the
  // default key did, 3 when no key was left to try. Transact gives up on 3.
  int authState;
};
void PrintTo(const PasswordCase& c, std::ostream* os) {
  *os << "controller \"" << c.controllerPassword << "\", program \"" << c.programPassword << '"';
}

class Passwords : public SimController, public testing::WithParamInterface<PasswordCase> {};

TEST_P(Passwords, OnlyTheControllersKeyOpensIt) {
  const PasswordCase& c = GetParam();
  options.password = c.controllerPassword;
  Start(c.programPassword);
  EXPECT_EQ(program->Transact(kMaskStatus), c.opens);
  EXPECT_EQ(AuthState(&link()), c.authState);
  // A program with the wrong key gets challenges but no reply frame, so the reply counter must
  // stay at zero.
  EXPECT_EQ(controller->Count().replies, c.opens ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Passwords,
                         testing::Values(PasswordCase{"", "", true, 1}, PasswordCase{"secret", "secret", true, 0},
                                         PasswordCase{"secret", "", false, 3},
                                         PasswordCase{"secret", "Secret", false, 3},
                                         PasswordCase{"secret   ", "secret", true, 0}),  // padding is the same
                         [](const auto& info) {
                           return testutil::NumberedName(info.index, std::string(info.param.controllerPassword) + "_" +
                                                                         info.param.programPassword);
                         });

TEST_F(SimController, WrongAnswerIsCountedAndLeavesNoSession) {
  Start();
  // The exchange is done by hand instead of through Transact, so that the answer can be altered
  // between being built and being sent.
  BuildRequest(&link(), kMaskStatus);
  program->Send();
  program->Deliver();
  ASSERT_TRUE(link().replyFlags & kFlagChallenge);
  BuildRequest(&link(), kMaskAnswer);
  // Character 0 is the frame start and byte i takes characters 1 + 2i and 2 + 2i, so character 10
  // is the low digit of byte 4. Swapping between '0' and '1' guarantees a digit that differs from
  // the built one.
  link().frame.text[10] = link().frame.text[10] == '0' ? '1' : '0';  // a different answer...
  // ...with a matching frame check, so that only the answer's content is wrong.
  uint8_t bytes[28];
  // Turns the altered hex text back into its 28 bytes. The check covers the first 26 and is stored
  // in the last two, so it has to be recomputed before the frame is formatted again; otherwise the
  // frame would fail on its check and the answer would never be judged.
  for (int i = 0; i < 28; ++i) bytes[i] = uint8_t(std::stoi(std::string(link().frame.text + 1 + 2 * i, 2), nullptr, 16));
  Put16(bytes + 26, Crc16(bytes, 26));
  FormatFrame(&link().frame, '?', bytes, 28);
  program->Send();
  EXPECT_FALSE(controller->HasSession());
  EXPECT_EQ(controller->Count().answersRejected, 1u);
  EXPECT_EQ(controller->Stats().authErrors, 1u);
}

TEST_F(SimController, ConfigurationWrittenIsReadBackByteForByte) {
  Start();
  DeviceConfig written{};
  orvanta::sim::Random rng(99);
  rng.Fill(reinterpret_cast<uint8_t*>(&written), sizeof written);  // any bytes, NULs inside texts included
  program->request().config = written;
  ASSERT_TRUE(program->Transact(kMaskConfigWrite));
  // Transact is content with any bit of the mask, and this mask has more than one item, so the
  // full set is compared here.
  EXPECT_EQ(link().replyFlags & kMaskConfigWrite, kMaskConfigWrite);  // both acknowledged

  uint8_t network[kNetworkBlockSize], events[kEventsBlockSize];
  EncodeNetworkBlock(written, network, sizeof network);
  EncodeEventsBlock(written, events, sizeof events);
  EXPECT_EQ(0, std::memcmp(controller->NetworkBlock().data(), network, sizeof network));
  EXPECT_EQ(0, std::memcmp(controller->EventsBlock().data(), events, sizeof events));

  // Clears what the link holds, so that a match below can only come from the read.
  std::memset(&link().rx.config, 0, sizeof link().rx.config);
  ASSERT_TRUE(program->Transact(kMaskConfigRead));
  // The expected structure is decoded from the blocks into zeroed memory instead of being compared
  // with the written one. The random fill also touched bytes that the blocks need not carry, and
  // those cannot come back over the line.
  DeviceConfig expected{};
  DecodeNetworkBlock(&expected, network, sizeof network);
  DecodeEventsBlock(&expected, events, sizeof events);
  EXPECT_EQ(0, std::memcmp(&link().rx.config, &expected, sizeof expected));
}

TEST_F(SimController, StatusShowsTheLiveStateAndTheClock) {
  Start();
  ASSERT_TRUE(Transact(kCodeStatus));
  const ControllerStatus& s = link().rx.status;
  EXPECT_EQ(s.readPointer, controller->Reports().ReadPointer());
  EXPECT_EQ(s.writePointer, controller->Reports().WritePointer());
  EXPECT_EQ(s.unreadCount, options.unread);
  EXPECT_EQ(s.controllerSeconds, options.clockStart);
  EXPECT_NEAR(s.latitude, controller->Vehicle().latitude, 1e-6);
  EXPECT_STREQ(s.modelText, "Q2686 v644.03");
  EXPECT_EQ(std::strlen(s.imei), 15u);
  EXPECT_GT(ExtPowerVolts(s.extPowerRaw), 12.0);
  // The newest report is the vehicle's state a little before the clock's start.
  const WireRecord newest = controller->Reports().Newest(1)[0];
  // Together the two checks place the newest report no later than the clock's start and less than
  // 600 seconds before it.
  EXPECT_LE(newest.time, options.clockStart);
  EXPECT_GT(newest.time + 600, options.clockStart);

  // The clock moves in milliseconds and the status reports seconds, so 65000 must show as 65.
  clock.Advance(65000);
  ASSERT_TRUE(Transact(kCodeStatus));
  EXPECT_EQ(link().rx.status.controllerSeconds, options.clockStart + 65);
}

// Units on a production line are told apart by the IMEI they report; a
// module may report none at all.
TEST_F(SimController, StatusReportsTheImeiItWasGivenOrNone) {
  const struct {
    std::string imei;
    bool reports;
    const char* decoded;
  } cases[] = {
      {"356789012345678", true, "356789012345678"},
      {"1234567890123456", true, "1234567890123456"},
      {"7", true, "7"},
      {"356789012345678", false, ""},
  };
  for (const auto& c : cases) {
    options.imei = c.imei;
    options.reportsImei = c.reports;
    // Each case needs a new controller, because the options are handed over when it is built.
    Start();
    ASSERT_TRUE(Transact(kCodeStatus));
    EXPECT_STREQ(link().rx.status.imei, c.decoded) << c.imei;
    EXPECT_STREQ(link().rx.status.modelText, "Q2686 v644.03");
  }
}

TEST_F(SimController, OutputsAndTheCounterFollowTheCommand) {
  Start();
  const uint8_t before = controller->Vehicle().outputs;
  const uint8_t commands[5] = {1, 2, 0, 2, 1};  // OUT1 on, OUT3 off, OUT5 on, the others as they were
  std::memcpy(program->request().outputCmd, commands, 5);
  program->request().counterReset = true;
  // One command carries both the five output settings and the counter reset, and the status read
  // after it shows both.
  ASSERT_TRUE(Transact(kCodeOutputs));
  ASSERT_TRUE(Transact(kCodeStatus));
  // Output n is bit n - 1. OUT1 and OUT5 are bits 0 and 4, set by 0x11; OUT3 is bit 2, cleared by
  // 0x04. The remaining bits must keep the value taken before the command.
  EXPECT_EQ(link().rx.status.outputs, uint8_t((before | 0x11) & ~0x04));
  EXPECT_EQ(link().rx.status.counter1, 0u);
}

TEST_F(SimController, StatisticsResetOnlyWhatTheMaskNames) {
  Start();
  ASSERT_TRUE(Transact(kCodeStats));
  const ControllerStats before = link().rx.stats;
  // The counters have to be above zero beforehand, or the zeros after the reset would prove
  // nothing.
  EXPECT_GT(before.smsIn, 0);
  EXPECT_GT(before.operatingTime, 0u);
  // The bits add up to 0x87. Counters outside them, such as the power-ups and SIM changes below,
  // must keep their values.
  program->request().value32 = 0x02 | 0x05 | 0x80;  // outgoing, incoming and decoded SMS, operating time
  ASSERT_TRUE(Transact(kCodeResetStats));
  ASSERT_TRUE(Transact(kCodeStats));
  const ControllerStats& after = link().rx.stats;
  EXPECT_EQ(after.smsIn, 0);
  EXPECT_EQ(after.smsOut, 0);
  EXPECT_EQ(after.smsDecoded, 0);
  EXPECT_EQ(after.operatingTime, 0u);
  EXPECT_EQ(after.powerUps, before.powerUps);
  EXPECT_EQ(after.simChanges, before.simChanges);
  // Not an equality, since this counter is allowed to grow between the two reads; a reset would
  // make it drop.
  EXPECT_GE(after.gprsOut, before.gprsOut);
}

TEST_F(SimController, ServiceActionsAreAcknowledgedAndTakeEffect) {
  Start();
  ASSERT_TRUE(SetCallNumber(&program->request(), "+79001234567"));
  ASSERT_TRUE(Transact(kCodeTestCall));
  EXPECT_TRUE(link().linkStatus & kLinkCallResult);
  EXPECT_EQ(controller->LastCall(), "+79001234567");

  program->request().melody = 9;
  program->request().volume = 5;
  ASSERT_TRUE(Transact(kCodeMelody));
  EXPECT_EQ(controller->LastMelody(), 9);
  EXPECT_EQ(controller->LastVolume(), 5);

  ASSERT_TRUE(Transact(kCodeSuspendGprs));
  ASSERT_TRUE(Transact(kCodeBatteryOff));
  ASSERT_TRUE(Transact(kCodeStatus));
  EXPECT_FALSE(link().rx.status.gsmFlags & 0x80);  // no TCP connection while suspended
  EXPECT_EQ(link().rx.status.batteryRaw, 0);
  EXPECT_TRUE(link().rx.status.notCharging);
}

// Codes the program never sends are still answered with their layouts, so
// the program's readers step over them; 24 and 29 get no reply item.
TEST_F(SimController, CodesTheProgramNeverSendsAreAnsweredInTheirLayout) {
  Start();
  ASSERT_TRUE(Transact(kCodeStatus));  // a session first
  for (int code : {14, 16, 20, 21, 22, 23, 27, 28}) {
    link().replyFlags = 0;
    EXPECT_TRUE(Transact(code)) << code;
  }
  EXPECT_EQ(link().rx.tableA.count, 0);
  EXPECT_EQ(link().rx.log.count, 0);
  // Taken after the loop above, so the two unanswered codes must leave the count where it is: not
  // even an empty reply frame is sent for them.
  const uint32_t before = controller->Count().replies;
  for (int code : {24, 29}) EXPECT_FALSE(Transact(code)) << code;
  EXPECT_EQ(controller->Count().replies, before);
  // Several codes in one request: one reply frame with an item for each.
  ASSERT_TRUE(program->Transact(kMaskStatus | CodeMask(kCodeStats) | kMaskConfigRead));
  EXPECT_EQ(controller->Count().replies, before + 1);
}

// The program's download (write pointer minus the count, then the start plus
// what has arrived, as 16-bit numbers) of the whole ring.
TEST_F(SimController, DownloadOfTheWholeRingEqualsWhatTheControllerHolds) {
  options.reports = kRingSize;
  Start();
  ASSERT_TRUE(Transact(kCodeStatus));
  const int total = kRingSize;
  // The difference can be negative when the write pointer is below the ring size. The cast to 16
  // bits then wraps it, so that -1 goes out as 65535, while the local arithmetic keeps the sign.
  const int start = link().rx.status.writePointer - total;
  std::vector<ReportPoint> got;
  size_t blocks = 0;
  while (int(got.size()) < total) {
    program->request().reportLast = 0xFFFF;
    program->request().reportFirst = uint16_t(start + int(got.size()));
    ASSERT_TRUE(Transact(kCodeReportBlock));
    const ReportStore& store = link().rx.reports;
    // This must be an ASSERT. A reply without points would leave the list at its length, and the
    // loop would ask for the same block for ever.
    ASSERT_GT(store.pointCount, 0);
    ASSERT_EQ(store.blockCheckFailed, 0);
    // The expected index is the signed position reduced to the ring. C++ remainders keep the sign,
    // so two ring sizes are added first: position 5 - kRingSize becomes kRingSize + 5 and gives
    // index 5.
    ASSERT_EQ(store.blockIndex, uint16_t((start + int(got.size()) + 2 * kRingSize) % kRingSize));
    // The next start grows by however many points this block brought, so the loop does not depend
    // on a fixed block size.
    got.insert(got.end(), store.points, store.points + store.pointCount);
    ++blocks;
  }
  ASSERT_EQ(got.size(), size_t(total));
  const std::vector<WireRecord> held = controller->Reports().Newest(total);
  for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], held[i].ToPoint()) << i;
  EXPECT_EQ(controller->Count().reportsSent, size_t(total));
  // Every mode the encoder writes on its own went over the line.
  EXPECT_EQ(controller->Modes().Unwritten(), 0u) << [&] {
    std::ostringstream missing;
    for (unsigned c = 0; c < kColumnCount; ++c)
      for (const auto& u : controller->Modes().Column(c))
        if (u.written == 0) missing << " column " << c << (u.mode.coded ? " mode " : " plain ") << int(u.mode.mode);
    return missing.str();
  }();
  RecordProperty("blocks", int(blocks));
}

TEST_F(SimController, NewReportsStartAtTheReadPointerAndDeletingMarksThemRead) {
  options.unread = 250;
  Start();
  ASSERT_TRUE(Transact(kCodeStatus));
  ASSERT_EQ(link().rx.status.unreadCount, 250);
  program->request().reportLast = 0xFFFF;
  program->request().reportFirst = link().rx.status.readPointer;
  ASSERT_TRUE(Transact(kCodeReportBlock));
  EXPECT_GT(link().rx.reports.pointCount, 0);
  // Newest returns its records oldest first, so element 0 of the newest 250 is the oldest unread
  // report, the one at the read pointer.
  EXPECT_EQ(link().rx.reports.points[0], controller->Reports().Newest(250)[0].ToPoint());
  EXPECT_EQ(link().rx.status.unreadCount, 250);  // the block's own count, stored over the status

  // Deleting is written without waiting: the controller sends nothing back.
  program->request().reportLast = link().rx.status.writePointer;
  program->request().reportShift = 0;
  BuildRequest(&link(), CodeMask(kCodeDeleteReports));
  program->Send();
  EXPECT_FALSE(controller->HasOutput());
  ASSERT_TRUE(Transact(kCodeStatus));
  EXPECT_EQ(link().rx.status.unreadCount, 0);

  // With nothing unread the block is empty.
  program->request().reportLast = 0xFFFF;
  program->request().reportFirst = link().rx.status.readPointer;
  ASSERT_TRUE(Transact(kCodeReportBlock));
  EXPECT_EQ(link().rx.reports.pointCount, 0);
}

TEST_F(SimController, NewKeyIsAcknowledgedThenChallengedWithWithoutAPrompt) {
  Start();
  ASSERT_TRUE(Transact(kCodeStatus));
  MakeKey("neu", program->request().newKey);
  ASSERT_TRUE(Transact(kCodeSetKey));
  uint8_t key[16];
  MakeKey("neu", key);
  EXPECT_EQ(0, std::memcmp(controller->Key().data(), key, 16));
  // The acknowledgement is still read under the running session, which the controller then drops.
  // The next request therefore costs exactly one more challenge.
  EXPECT_FALSE(controller->HasSession());
  const int answered = program->challengesAnswered;
  ASSERT_TRUE(Transact(kCodeStatus));
  EXPECT_EQ(program->challengesAnswered, answered + 1);
  EXPECT_EQ(AuthState(&link()), 2);  // opened with the fallback key

  // A program that knows only the old (default) key is locked out now.
  ProgramSide stranger(*controller);
  EXPECT_FALSE(stranger.Transact(kMaskStatus));
}

TEST_F(SimController, NewIdIsAcknowledgedUnderTheOldOneThenUsed) {
  Start();
  ASSERT_TRUE(Transact(kCodeStatus));
  program->request().newId = 777;
  ASSERT_TRUE(Transact(kCodeSetId));
  // The acknowledgement leaves the link at its old ID, although the controller already holds 777.
  // The link takes over the new ID with the next reply.
  EXPECT_EQ(link().currentId, 4);
  EXPECT_EQ(controller->Id(), 777);
  ASSERT_TRUE(Transact(kCodeStatus));
  EXPECT_EQ(link().currentId, 777);
}

// ---------------------------------------------------------------- firmware

class SimFirmware : public SimController {
 protected:
  // The top byte comes first in the reported version: 0x0A is the 10 that version[0] must show
  // after the restart.
  static constexpr uint32_t kNewVersion = 0x0A010203;
  std::vector<uint8_t> file;

  void SetUp() override {
    // Twenty blocks of 128 bytes. MakeFirmwareImage puts one header block in front, so the file
    // has 21 blocks.
    std::vector<uint8_t> image(20 * 128);
    // i * 13 alone repeats every 256 bytes. Adding i >> 8 makes each stretch of 256 differ from
    // the others, so a block stored in the wrong place changes the contents.
    for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i * 13 + (i >> 8));
    file = MakeFirmwareImage(kNewVersion, 718000000, image);
    options.firmwareRestartDelayMs = 1500;
  }

  // The update worker: the transfer state, then blocks until 100 percent.
  std::vector<int> Update(int maxFrames = 100) {
    std::vector<int> percents;
    // EXPECT and not ASSERT, because gtest's fatal assertions need a function that returns void.
    EXPECT_TRUE(Transact(kCodeFirmwareState));
    for (int i = 0; i < maxFrames; ++i) {
      if (!Transact(kCodeFirmwareBlocks)) break;
      percents.push_back(link().fw.fwPercent);
      if (link().fw.fwPercent == 100) break;
    }
    return percents;
  }
};

TEST_F(SimFirmware, TwentyBlocksThenARestartWithTheNewVersionAndAChallenge) {
  Start("", &file);
  // Seven of the 21 blocks go in each frame: 7 / 21 is 33 percent, 14 / 21 is 66 and 21 / 21 is
  // 100, rounded down.
  EXPECT_EQ(Update(), (std::vector<int>{33, 66, 100}));
  EXPECT_TRUE(controller->Restarting());
  EXPECT_FALSE(controller->HasOutput());

  // Requests during the restart go nowhere.
  BuildRequest(&link(), kMaskStatus);
  program->Send();
  EXPECT_GT(controller->Count().droppedWhileRestarting, 0u);

  // One millisecond short of the 1500 set in SetUp, so the controller must still be silent. Moving
  // the clock does nothing by itself; Tick makes the controller act on the new time.
  clock.Advance(1499);
  controller->Tick();
  EXPECT_FALSE(controller->HasOutput());
  clock.Advance(1);
  controller->Tick();
  // Deliver does not clear the flags as Transact does. Clearing them here ensures that the
  // challenge bit comes from this output.
  link().replyFlags = 0;
  const std::string out = program->Deliver();
  // If nothing was sent, out[0] is the string's terminating NUL, so the assertion fails cleanly
  // instead of reading out of bounds.
  ASSERT_EQ(out[0], '?');  // the restarted controller's challenge, unasked
  EXPECT_TRUE(link().replyFlags & kFlagChallenge);
  EXPECT_EQ(link().rx.version[0], 10);  // the new version, from the challenge
  EXPECT_EQ(controller->VersionWord(), kNewVersion);
  ASSERT_EQ(controller->InstalledFirmware().size(), 1u);
  EXPECT_EQ(controller->InstalledFirmware()[0], file);
  EXPECT_EQ(controller->FirmwareTransfer().Held(), 0u);  // ready for the next update

  // The challenge has already been delivered, so the answer is sent by hand. It opens the session
  // before Transact sends the next request.
  BuildRequest(&link(), kMaskAnswer);
  program->Send();
  EXPECT_TRUE(controller->HasSession());
  ASSERT_TRUE(Transact(kCodeStatus));
  EXPECT_EQ(link().rx.status.version[0], 10);
}

TEST_F(SimFirmware, InterruptedUpdateResumesWhereTheControllerStopped) {
  Start("", &file);
  EXPECT_EQ(Update(1), (std::vector<int>{33}));
  EXPECT_EQ(controller->FirmwareTransfer().Held(), 7u);

  ProgramSide later(*controller, "", &file);  // the program started again
  ASSERT_TRUE(later.Transact(CodeMask(kCodeFirmwareState)));
  // This link context is new and has sent no blocks, so it learns where to go on only from the
  // controller's state reply. Seven blocks are held, numbered 0 to 6, and two more frames of seven
  // bring the count to 21.
  EXPECT_EQ(later.link().fw.fwNextBlock, 7u);
  EXPECT_EQ(later.link().fw.fwPercent, 33);
  ASSERT_TRUE(later.Transact(CodeMask(kCodeFirmwareBlocks)));
  ASSERT_TRUE(later.Transact(CodeMask(kCodeFirmwareBlocks)));
  EXPECT_EQ(later.link().fw.fwPercent, 100);
  EXPECT_TRUE(controller->Restarting());
}

TEST_F(SimFirmware, AnotherImageAfterPartOfOneStartsOver) {
  Start("", &file);
  Update(1);
  std::vector<uint8_t> other;
  // Skips the 128-byte header to get the bare image. After one byte is changed, a new header is
  // made for it, so this is a valid file of its own and not a damaged copy.
  std::vector<uint8_t> image(file.begin() + 128, file.end());
  image[500] ^= 0xFF;
  other = MakeFirmwareImage(kNewVersion + 1, 718000000, image);
  ProgramSide program2(*controller, "", &other);
  ASSERT_TRUE(program2.Transact(CodeMask(kCodeFirmwareState)));
  EXPECT_TRUE(program2.link().fw.fwFlags & kFwMismatch);
  // All three frames are needed because the transfer begins again at block 0. Continuing from the
  // seven blocks already held would have taken two.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(program2.Transact(CodeMask(kCodeFirmwareBlocks)));
  EXPECT_EQ(program2.link().fw.fwPercent, 100);
  clock.Advance(options.firmwareRestartDelayMs);
  controller->Tick();
  EXPECT_EQ(controller->VersionWord(), kNewVersion + 1);
}

// ---------------------------------------------------------------- faults

TEST_F(SimController, CorruptEveryThirdReplyFailsItsFrameCheck) {
  options.corruptEvery = 3;
  Start();
  std::vector<bool> answered;
  for (int i = 0; i < 6; ++i) answered.push_back(Transact(kCodeStatus));
  // The count runs over replies and leaves out the challenge of first contact, so it is the third
  // and sixth transactions that fail.
  EXPECT_EQ(answered, (std::vector<bool>{true, true, false, true, true, false}));
  EXPECT_EQ(link().lastError, kErrChecksum);
  EXPECT_EQ(controller->Count().corrupted, 2u);
}

TEST_F(SimController, SilentOnEverySecondRequest) {
  options.silentEvery = 2;
  Start();
  std::vector<bool> answered;
  for (int i = 0; i < 4; ++i) answered.push_back(Transact(kCodeStatus));
  // The challenge exchange does not use up a turn: the first transaction succeeds, and the second
  // and fourth go unanswered.
  EXPECT_EQ(answered, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(controller->Count().silenced, 2u);
  controller->SetFaults(0, 0, 0, false);  // switched off while running
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Transact(kCodeStatus));
}

TEST_F(SimController, RestartAfterTwoRequestsChallengesTheThird) {
  options.restartAfter = 2;
  Start();
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(Transact(kCodeStatus)) << i;
  EXPECT_EQ(program->challengesAnswered, 3);  // first contact, after the 2nd and the 4th
  // Restarts follow the second, fourth and sixth requests. The last one has no later request to
  // meet, which is why three restarts go with three answered challenges, one of them from first
  // contact.
  EXPECT_EQ(controller->Count().restarts, 3u);
}

TEST_F(SimController, NoiseBetweenRepliesLeavesEveryReplyReadable) {
  options.noise = true;
  Start();
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(Transact(i % 2 ? kCodeStatus : kCodeStats)) << i;
  // Each reply frame is followed by noise: no frame start but short frames.
  size_t shortFrames = 0, frames = 0;
  for (char c : program->received) {
    shortFrames += c == '[';
    frames += c == '!' || c == '?';
  }
  EXPECT_EQ(frames, 41u);  // the challenge and the 40 replies
  EXPECT_GT(shortFrames, 20u);
}

TEST_F(SimController, LiveReportsAreAppendedAsTheClockRuns) {
  options.liveIntervalMs = 10000;
  Start();
  const uint16_t write = controller->Reports().WritePointer();
  EXPECT_EQ(controller->NextDueMs(), 1000 + 10000);
  clock.Advance(35000);
  controller->Tick();
  // 35 seconds hold three full intervals of 10, due after 10, 20 and 30 seconds. A single Tick has
  // to catch up on all three, and the pointer wraps at the ring's end.
  EXPECT_EQ(controller->Reports().WritePointer(), (write + 3) % kRingSize);
  const std::vector<WireRecord> newest = controller->Reports().Newest(3);
  EXPECT_EQ(newest[0].time, options.clockStart + 10);
  EXPECT_EQ(newest[2].time, options.clockStart + 30);
  EXPECT_EQ(controller->Status().latitude, controller->Vehicle().latitude);
}

TEST_F(SimController, GarbageFromTheProgramIsSkipped) {
  Start();
  orvanta::sim::Random rng(5);
  std::vector<uint8_t> junk(20000);
  rng.Fill(junk.data(), unsigned(junk.size()));
  // Every third byte becomes a frame start or a hex digit, so the controller is led into beginning
  // frames over and over, which purely random bytes would seldom do.
  for (size_t i = 0; i < junk.size(); i += 3) junk[i] = "!?[0A"[rng.Below(5)];
  junk.push_back('\n');  // the program ends its frames with LF CR
  junk.push_back('\r');
  controller->Receive(junk.data(), junk.size());
  // Throws away whatever the junk provoked, so that the transaction below sees only its own
  // exchange.
  controller->TakeOutput();
  // Still talks afterwards.
  EXPECT_TRUE(Transact(kCodeStatus));
}

}  // namespace
