#pragma once
// The program's side against a simulated controller on a real
// pseudo-terminal: link context, keys, serial channel and a recording front end.
#include <gtest/gtest.h>

#include <memory>

#include "engine/recording_observer.h"
#include "link/link.h"
#include "link/serial/serial_port.h"
#include "sim/pty_host.h"

class SimSession : public testing::Test {
 protected:
  std::unique_ptr<ovdrv::sim::PtyHost> host;
  std::unique_ptr<OVDRV_Link_t> link = std::make_unique<OVDRV_Link_t>();
  OVDRV_KeyTable_t keys{};
  std::unique_ptr<CSerialPort> port;
  RecordingObserver observer;

  // Starts a controller with `options` and opens the program's port to it.
  void Start(const ovdrv::sim::Options& options, const std::string& password = "") {
    host = std::make_unique<ovdrv::sim::PtyHost>(options);
    std::string error;
    ASSERT_TRUE(host->Start(&error)) << error;
    Connect(password);
  }

  // A fresh program (no session, no keys beyond `password`) on the same controller.
  void Connect(const std::string& password = "") {
    if (port) port->Close();
    OVDRV_MakeKey(password, keys.passwordKey);
    OVDRV_Init(link.get(), &keys);
    link->currentId = 4;
    port = std::make_unique<CSerialPort>(link.get(), keys);
    port->SetObserver(&observer);
    ASSERT_EQ(port->Open(host->DevicePath()), 1);
  }

  void TearDown() override {
    if (port) port->Close();
    if (host) host->Stop();
  }

  template <class F>
  auto Sim(F&& f) {
    return host->Inspect(std::forward<F>(f));
  }
};
