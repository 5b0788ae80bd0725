#pragma once
// The ports the technician named: fixed ports, or USB-serial adapters that
// stay plugged in while the controllers behind them are swapped. Nothing
// tells when a controller is connected there, so each port is asked in
// turn: the run takes a port once a controller answers on it, and after that
// unit the port must fall silent (the controller was disconnected) before
// it is taken again; a controller that answers there as someone else (a
// swap quicker than the silence takes to notice) is the next one too. With
// several ports, one unit is set up while the technician swaps the others.
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "provisioning/port_source.h"
#include "provisioning/run_settings.h"

namespace orvanta::provisioning {

class ChosenPorts final : public PortSource {
 public:
  // Who answers on `port` now ("IMEI ...", "ID ..."), none when nobody
  // does: one short exchange, the port closed again afterwards.
  using Probe = std::function<std::optional<std::string>(const std::string& port)>;
  // Asks so many times in a row without an answer before a port counts as
  // silent: a line that loses one answer has not lost its controller.
  static constexpr int kSilentAnswers = 3;

  ChosenPorts(const std::vector<std::string>& ports, Probe probe);

  void Listen(RunEvents& events) override { events_ = &events; }
  // The next port a controller answers on that has not yet been set up.
  std::optional<std::string> NextPort(const std::atomic<bool>& stop) override;
  // Returns once the controller on `port` no longer answers, or once a
  // controller answers on another port (it is handed out next).
  bool WaitGone(const std::string& port, const std::atomic<bool>& stop) override;

 private:
  struct Seat {
    std::string port;
    bool done = false;                // its controller was set up; waiting for it to go
    int silent = 0;                   // answers missed in a row while done
    std::optional<std::string> left;  // who answered first once it was done: the unit set up
  };
  // The seat's controller is gone: the seat takes the next one.
  void Free(Seat& seat);
  // Asks every seat once, from the one after the last taken: done seats
  // whether they fell silent, the others whether a controller is there (the
  // first one found becomes ready_).
  void AskAll(const std::atomic<bool>& stop);
  // The pause between two rounds that found nothing, broken off by `stop`.
  static void Pause(const std::atomic<bool>& stop);
  Seat* Find(const std::string& port);

  std::vector<Seat> seats_;
  Probe probe_;
  RunEvents* events_ = nullptr;
  size_t next_ = 0;               // where the next round begins
  std::optional<size_t> ready_;   // a seat whose controller answered
};

// The probe of a real run: one status request with the run's password on a
// session of its own; the controller is known by its IMEI, else by its ID.
// A controller that refuses the password answers too, by the ID its
// challenge carries.
ChosenPorts::Probe StatusProbe(const RunSettings& settings);

}  // namespace orvanta::provisioning
