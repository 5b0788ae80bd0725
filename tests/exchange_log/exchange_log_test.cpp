// The exchange log on its own: the ring, reading it while it is appended to,
// the listeners, how an engine result becomes a log result, and the text
// format.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <thread>
#include <vector>

#include "common/temp_dir.h"
#include "exchange_log/exchange_log.h"
#include "exchange_log/exchange_log_file.h"
#include "exchange_log/exchange_recorder.h"
#include "exchange_log/exchange_text.h"
#include "link/commands.h"
#include "link/serial/link_engine.h"

using namespace orvanta;

namespace {

using orvanta::ExchangeEntry;
using orvanta::ExchangeLog;
using orvanta::ExchangeResult;

// Leaves the sequence number alone, because Append assigns it, starting at 1.
ExchangeEntry Entry(ExchangeResult result = ExchangeResult::kAnswered) {
  ExchangeEntry entry;
  entry.mask = kMaskStatus;
  entry.result = result;
  entry.port = "/dev/ttyUSB0";
  return entry;
}

// Reduces entries to their numbers, so a whole range can be compared with a literal list.
std::vector<uint64_t> Sequences(const std::vector<ExchangeEntry>& entries) {
  std::vector<uint64_t> numbers;
  for (const ExchangeEntry& entry : entries) numbers.push_back(entry.sequence);
  return numbers;
}

TEST(ExchangeLog, TheRingKeepsExactlyTheNewestTenThousand) {
  ExchangeLog log;
  ASSERT_EQ(log.Capacity(), 10000u);
  // Three more than fit, and those first three are the timed-out ones. The ring therefore drops
  // exactly them: 10003 - 10000 = 3, so the oldest entry kept is number 4.
  for (int i = 0; i < 10003; ++i) log.Append(Entry(i < 3 ? ExchangeResult::kTimedOut : ExchangeResult::kAnswered));
  EXPECT_EQ(log.Size(), 10000u);
  EXPECT_EQ(log.LastSequence(), 10003u);
  const std::vector<ExchangeEntry> kept = log.Entries();
  ASSERT_EQ(kept.size(), 10000u);
  EXPECT_EQ(kept.front().sequence, 4u);
  EXPECT_EQ(kept.back().sequence, 10003u);
  for (size_t i = 1; i < kept.size(); ++i) ASSERT_EQ(kept[i].sequence, kept[i - 1].sequence + 1);
  // The counts go on past what the ring holds.
  EXPECT_EQ(log.Counts()[size_t(ExchangeResult::kTimedOut)], 3u);
  // Entries 4 to 10003 were answered, which makes 10000. Counting just the kept entries would give
  // the same here but 0 timed-out ones above.
  EXPECT_EQ(log.Counts()[size_t(ExchangeResult::kAnswered)], 10000u);
}

TEST(ExchangeLog, EntriesAfterASequenceNumber) {
  ExchangeLog log(4);
  // Zero lies below the first number, so it asks for everything; an empty log still gives an empty
  // list.
  EXPECT_TRUE(log.EntriesAfter(0).empty());
  for (int i = 0; i < 6; ++i) log.Append(Entry());  // keeps 3..6
  // The bound is exclusive. After 2 nothing is missed, since 3 is still kept, while after 1 entry
  // 2 is already gone. A number beyond the last, such as 99, gives an empty list and not an error.
  struct Case {
    uint64_t after;
    std::vector<uint64_t> expected;
  };
  for (const Case& c : std::vector<Case>{{0, {3, 4, 5, 6}},
                                         {1, {3, 4, 5, 6}},  // fell behind: a gap, then what is kept
                                         {2, {3, 4, 5, 6}},
                                         {3, {4, 5, 6}},
                                         {5, {6}},
                                         {6, {}},
                                         {99, {}}})
    EXPECT_EQ(Sequences(log.EntriesAfter(c.after)), c.expected) << "after " << c.after;
}

// A reader on another thread that asks for what is new sees every entry
// once, in order, while the exchange thread appends.
TEST(ExchangeLog, AReaderOnAnotherThreadSeesEveryEntryOnce) {
  // The ring holds 64 of the 5000 entries, so a reader that falls behind meets a gap. The checks
  // at the end therefore ask for rising numbers and for the last one, not for 5000 entries.
  ExchangeLog log(64);
  constexpr uint64_t kEntries = 5000;
  std::vector<uint64_t> seen;
  std::thread reader([&] {
    uint64_t last = 0;
    // Numbers start at 1, so the last entry carries the number kEntries and ends the loop.
    while (last < kEntries) {
      if (log.LastSequence() == last) {
        std::this_thread::yield();
        continue;
      }
      // The range is fetched once, before the first pass, so moving `last` inside the loop does
      // not disturb it. Afterwards `last` is the point from which the next call continues.
      for (const ExchangeEntry& entry : log.EntriesAfter(last)) {
        seen.push_back(entry.sequence);
        last = entry.sequence;
      }
    }
  });
  for (uint64_t i = 0; i < kEntries; ++i) log.Append(Entry());
  // The reader alone writes `seen`; it may be read here only after the join.
  reader.join();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), kEntries);
  // Strictly rising numbers rule out both a repeated entry and a swapped order.
  for (size_t i = 1; i < seen.size(); ++i) ASSERT_GT(seen[i], seen[i - 1]);
}

TEST(ExchangeLog, ListenersHearEachEntryUntilRemoved) {
  ExchangeLog log;
  std::vector<uint64_t> heard;
  // The vector has no lock and is compared right after the appends, so the test relies on the
  // listener having run by the time Append returns.
  const auto id = log.AddListener([&](const ExchangeEntry& entry) { heard.push_back(entry.sequence); });
  log.Append(Entry());
  log.Append(Entry());
  log.RemoveListener(id);
  // This entry gets number 3 but has no listener any more.
  log.Append(Entry());
  EXPECT_EQ(heard, (std::vector<uint64_t>{1, 2}));
}

// A positive result is an answer whatever the two flags say, and an authorization failure ignores
// them as well. They matter for kNoReply: a failed port outranks a damaged frame, and a damaged
// frame outranks a plain time-out.
TEST(ExchangeLog, EngineResultsBecomeLogResults) {
  struct Case {
    int engineResult;
    bool portFailed;
    bool damaged;
    ExchangeResult expected;
  };
  for (const Case& c : std::vector<Case>{
           {1, false, false, ExchangeResult::kAnswered},
           {2, true, true, ExchangeResult::kAnswered},  // a damaged frame before the answer does not matter
           {kNoReply, false, false, ExchangeResult::kTimedOut},
           {kNoReply, false, true, ExchangeResult::kCorrupt},
           {kNoReply, true, true, ExchangeResult::kRefused},  // the device failed during the wait
           {kWriteFailed, false, false, ExchangeResult::kRefused},
           {kAuthFailed, false, false, ExchangeResult::kAuthorizationFailed},
           {kAuthFailed, true, true, ExchangeResult::kAuthorizationFailed},
       })
    EXPECT_EQ(orvanta::ClassifyExchange(c.engineResult, c.portFailed, c.damaged), c.expected)
        << c.engineResult << " " << c.portFailed << " " << c.damaged;
}

TEST(ExchangeText, OneLinePerEntryInTheDocumentedFormat) {
  ExchangeEntry entry;
  entry.sequence = 17;
  // 1714550400 seconds after the epoch is 2024-05-01 08:00:00 UTC, and the remaining 125 ms become
  // the fraction .125.
  entry.started = std::chrono::system_clock::time_point(std::chrono::milliseconds(1714550400125LL));
  // This mask holds two codes, 2 and 3, so the line shows how codes and names are joined by
  // commas.
  entry.mask = kMaskConfigRead;
  entry.requestBytes = 29;
  entry.answerBytes = 411;
  entry.durationMs = 38;
  entry.attempt = 2;
  entry.result = ExchangeResult::kCorrupt;
  entry.port = "/dev/ttyUSB0";
  EXPECT_EQ(orvanta::FormatExchangeLine(entry),
            "2024-05-01T08:00:00.125Z 17 corrupt codes=2,3 names=read-network,read-events attempt=2 sent=29 "
            "received=411 ms=38 port=/dev/ttyUSB0");
  // The first attempt is no retry, so attempt 2 means one retry.
  EXPECT_EQ(entry.Retries(), 1);
}

// A code without a name of its own is written as "code-" and its number. The challenge flag is no
// code, so its code field is "-" although it has a name; an empty mask gives "-" in both fields.
TEST(ExchangeText, NamesOfEveryKindOfRequest) {
  struct Case {
    uint32_t mask;
    const char* codes;
    const char* names;
  };
  for (const Case& c : std::vector<Case>{
           {kMaskStatus, "4", "status"},
           {kMaskConfigWrite, "0,1", "write-network,write-events"},
           {CodeMask(kCodeReportBlock), "8", "report-block"},
           {CodeMask(kCode14), "14", "code-14"},
           {kFlagChallenge, "-", "challenge"},
           {0, "-", "-"},
       }) {
    EXPECT_EQ(orvanta::RequestCodesText(c.mask), c.codes);
    EXPECT_EQ(orvanta::RequestNamesText(c.mask), c.names);
  }
  for (int code = 0; code < kCodeCount; ++code) {
    const std::string name = orvanta::RequestCodeName(code);
    // A space parts the fields, a comma the names and an equals sign the key from its value, so a
    // name may hold none of them.
    EXPECT_EQ(name.find_first_of(" ,="), std::string::npos) << name;  // the fields stay separable
  }
}

// A port name cannot break the line or add fields before the port's own.
TEST(ExchangeText, HostilePortNamesStayOnTheirLine) {
  ExchangeEntry entry = Entry(ExchangeResult::kRefused);
  entry.port = "/tmp/evil\n2024-01-01T00:00:00.000Z 1 answered\r\x1b[2J";
  const std::string line = orvanta::FormatExchangeLine(entry);
  EXPECT_EQ(line.find_first_of("\r\n\x1b"), std::string::npos) << line;
  // Newline, carriage return and escape become one question mark apiece, while spaces stay. The
  // port is the last field, so whatever its spaces seem to start still belongs to it.
  EXPECT_EQ(line.substr(line.find(" port=")), " port=/tmp/evil?2024-01-01T00:00:00.000Z 1 answered??[2J");
  // The last line ends with a newline too.
  EXPECT_EQ(orvanta::FormatExchangeLines({entry, entry}), line + "\n" + line + "\n");
}

// Saved as text: the same lines, in a file its owner alone may read.
TEST(ExchangeText, ALogSavedAsTextIsTheOwnersAlone) {
  testutil::TempDir dir;
  ExchangeLog log;
  log.Append(Entry());
  log.Append(Entry(ExchangeResult::kTimedOut));
  const auto path = dir / "exchanges.txt";
  ASSERT_EQ(orvanta::WriteExchangeLogText(path, log.Entries()), orvanta::WriteOutcome::kWritten);
  EXPECT_EQ(testutil::ReadAll(path), orvanta::FormatExchangeLines(log.Entries()));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask strips the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
