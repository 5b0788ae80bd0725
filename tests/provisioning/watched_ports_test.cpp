// The port source of a run that waits for controllers to be plugged in,
// fed by a port watcher the test controls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <mutex>
#include <thread>

#include "common/temp_dir.h"
#include "provisioning/watched_ports.h"

using namespace orvanta;

namespace {

using orvanta::platform::PortEvent;
using orvanta::provisioning::WatchedPorts;

// Events the test queues; the pipe tells the source that some are there.
class FakeWatcher final : public orvanta::platform::PortWatcher {
 public:
  FakeWatcher() { EXPECT_EQ(::pipe(pipe_), 0); }
  ~FakeWatcher() override {
    ::close(pipe_[0]);
    ::close(pipe_[1]);
  }
  intptr_t WaitHandle() const override { return pipe_[0]; }
  std::vector<PortEvent> TakeEvents() override {
    std::lock_guard<std::mutex> lock(mutex_);
    // One byte was written for each event: the pipe is empty afterwards.
    std::vector<char> bytes(events_.size());
    if (!bytes.empty()) {
      EXPECT_EQ(::read(pipe_[0], bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    return std::exchange(events_, {});
  }
  void Push(PortEvent event) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(std::move(event));
    EXPECT_EQ(::write(pipe_[1], "x", 1), 1);
  }

 private:
  int pipe_[2] = {-1, -1};
  std::mutex mutex_;
  std::vector<PortEvent> events_;
};

class WatchedPortsTest : public testing::Test {
 protected:
  testutil::TempDir dir;
  FakeWatcher* watcher = nullptr;
  std::unique_ptr<WatchedPorts> ports;
  std::atomic<bool> stop{false};

  void SetUp() override {
    auto fake = std::make_unique<FakeWatcher>();
    watcher = fake.get();
    ports = std::make_unique<WatchedPorts>(std::move(fake));
  }
  // A device node that exists, as the watcher names it with a link.
  std::string Device(const char* name) {
    const auto path = dir / name;
    testutil::WriteAll(path, "");
    return path.string();
  }
};

TEST_F(WatchedPortsTest, AnAppearedPortIsHandedOutAndItsRemovalEndsTheWaitForIt) {
  const std::string port = Device("ttyUSB0");
  watcher->Push({true, {port, "/dev/serial/by-id/usb-x"}});
  EXPECT_EQ(ports->NextPort(stop), port);
  std::thread unplug([&] { watcher->Push({false, {port}}); });
  EXPECT_TRUE(ports->WaitGone(port, stop));
  unplug.join();
}

TEST_F(WatchedPortsTest, APortThatVanishedBeforeItSettledIsNotHandedOut) {
  const std::string gone = dir.path().string() + "/ttyUSB9";  // never created
  const std::string port = Device("ttyUSB1");
  watcher->Push({true, {gone}});
  watcher->Push({true, {port}});
  EXPECT_EQ(ports->NextPort(stop), port);
}

TEST_F(WatchedPortsTest, AMissingNodeCountsAsGoneAndStopEndsEveryWait) {
  EXPECT_TRUE(ports->WaitGone(dir.path().string() + "/none", stop));
  const std::string port = Device("ttyUSB2");
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop = true;
  });
  EXPECT_EQ(ports->NextPort(stop), std::nullopt);
  EXPECT_FALSE(ports->WaitGone(port, stop));
  stopper.join();
}

}  // namespace
