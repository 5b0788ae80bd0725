/*
 * Finds controllers on a fixed set of ports by asking them in turn. NextPort hands out a port that
 * answers; after that unit's set-up, WaitGone marks the seat done and keeps asking until its
 * controller is gone or another seat has one ready. Both run rounds of AskAll, which leaves its
 * find in ready_, so a controller found while waiting is handed out by the following NextPort
 * without a new probe. The seats carry no lock; `stop` is atomic and ends either wait.
 */
#include "provisioning/chosen_ports.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "controller/operations.h"
#include "provisioning/unit_run.h"
#include "session/controller_session.h"

namespace orvanta::provisioning {
namespace {

// As long as the identify step's status read waits for its answer.
constexpr int kProbeTimeoutMs = 500;
constexpr std::chrono::milliseconds kRoundPause{250};
constexpr std::chrono::milliseconds kStopLook{50};

std::vector<std::string> Names(const std::vector<std::string>& ports) {
  std::vector<std::string> unique;
  for (const std::string& port : ports)
    if (std::find(unique.begin(), unique.end(), port) == unique.end()) unique.push_back(port);
  return unique;
}

}  // namespace

ChosenPorts::ChosenPorts(const std::vector<std::string>& ports, Probe probe) : probe_(std::move(probe)) {
  // A port named twice is still one port with one controller behind it.
  for (const std::string& port : Names(ports)) {
    Seat seat;
    seat.port = port;
    seats_.push_back(seat);
  }
}

ChosenPorts::Seat* ChosenPorts::Find(const std::string& port) {
  for (Seat& seat : seats_)
    if (seat.port == port) return &seat;
  return nullptr;
}

void ChosenPorts::Pause(const std::atomic<bool>& stop) {
  // 250 ms in steps of 50 make at most five sleeps, with `stop` looked at before each.
  for (auto left = kRoundPause; left.count() > 0 && !stop.load(); left -= kStopLook)
    std::this_thread::sleep_for(std::min(left, kStopLook));
}

void ChosenPorts::Free(Seat& seat) {
  seat.done = false;
  seat.silent = 0;
  seat.left.reset();
  if (events_) events_->ControllerGone(seat.port);
}

void ChosenPorts::AskAll(const std::atomic<bool>& stop) {
  for (size_t i = 0; i < seats_.size() && !stop.load(); ++i) {
    // With three seats and next_ at 2 the order is 2, 0, 1: the port taken last is asked last.
    const size_t index = (next_ + i) % seats_.size();
    Seat& seat = seats_[index];
    if (!seat.done) {
      if (ready_) continue;  // one is handed out at a time
      if (probe_(seat.port)) ready_ = index;
      continue;
    }
    const std::optional<std::string> who = probe_(seat.port);
    if (!who) {
      if (++seat.silent >= kSilentAnswers) Free(seat);
      continue;
    }
    seat.silent = 0;
    // The identity comes from the first answer after the set-up, so an ID changed by the set-up is
    // not mistaken for a swap.
    if (!seat.left) {
      seat.left = who;
    } else if (*who != *seat.left) {
      // Another controller was connected before the silence was noticed.
      Free(seat);
      // This controller has just answered and needs no further probe. If another seat is ready
      // already, this one is merely free and a later round asks it.
      if (!ready_) ready_ = index;
    }
  }
}

std::optional<std::string> ChosenPorts::NextPort(const std::atomic<bool>& stop) {
  bool told = false;
  while (!stop.load() && !seats_.empty()) {
    if (!ready_) AskAll(stop);
    if (ready_) {
      const size_t index = *ready_;
      ready_.reset();
      next_ = (index + 1) % seats_.size();
      return seats_[index].port;
    }
    if (!told && events_) {
      std::vector<std::string> free;
      for (const Seat& seat : seats_)
        if (!seat.done) free.push_back(seat.port);
      events_->WaitingForAnswer(free);
      told = true;
    }
    Pause(stop);
  }
  return std::nullopt;
}

bool ChosenPorts::WaitGone(const std::string& port, const std::atomic<bool>& stop) {
  // The pointer stays good through the rounds because seats_ is filled in the constructor and not
  // resized afterwards.
  Seat* seat = Find(port);
  if (!seat) return !stop.load();
  seat->done = true;
  seat->silent = 0;
  while (!stop.load()) {
    AskAll(stop);
    // When another seat became ready, this one stays done and later rounds go on watching it.
    if (!seat->done || ready_) return true;
    Pause(stop);
  }
  return false;
}

ChosenPorts::Probe StatusProbe(const RunSettings& settings) {
  // The probe copies the two settings it needs, so it does not depend on `settings` staying alive.
  return [password = settings.password,
          makeDevice = settings.makeDevice](const std::string& port) -> std::optional<std::string> {
    ControllerSession::Options options;
    options.password = password;
    if (makeDevice) options.device = makeDevice();
    ControllerSession session(std::move(options));
    if (!session.Open(port)) return std::nullopt;
    ControllerStatus status{};
    // No observer: no messages and no password prompt.
    const int result = ReadStatus(session.Engine(), &status, kProbeTimeoutMs, false, false);
    if (result > 0) {
      if (const std::optional<std::string> imei = ImeiOf(status)) return "IMEI " + *imei;
      return "ID " + std::to_string(session.ControllerId());
    }
    if (result == kAuthFailed) return "ID " + std::to_string(session.Engine().Link()->currentId);
    return std::nullopt;
  };
}

}  // namespace orvanta::provisioning
