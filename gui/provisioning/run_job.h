#pragma once
// A production-line run as one long job of the link service. While it runs
// the line is the run's: no other job and no keep-alive poll come between.
// The main window's own port is closed for the run, since a controller
// plugged in for the run may come up under the same name and the port's
// lock would keep the run out; it is opened again when the run ends.
//
// The run itself goes on a thread the job starts and joins: its waits (for
// a controller to be plugged in or pulled out) look only at a stop flag, so
// the job watches the service's stop between short pauses and raises the
// flag. The GUI thread waits for none of this: the window's Stop, its
// closing and the service's end all raise the flag, and the run ends after
// the step at hand.
#include <QString>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/window_job.h"
#include "provisioning/port_source.h"
#include "provisioning/provisioning_run.h"
#include "provisioning/run_settings.h"

namespace orvanta::gui {

class ProvisioningWindow;

// Where the controllers of a run come from; made on the run's thread for
// the run's settings (the chosen ports ask with its password).
using PortSourceFactory =
    std::function<std::unique_ptr<provisioning::PortSource>(const provisioning::RunSettings& settings)>;

// The controllers plugged into this machine (the system's port watcher).
PortSourceFactory PluggedPorts();
// The controllers connected one after another to `ports`, which stay.
PortSourceFactory ChosenPortsOf(std::vector<std::string> ports);

struct RunRequest {
  provisioning::RunSettings settings;
  std::filesystem::path journal;
  PortSourceFactory ports;
};

// The job; the run's events and its end reach the window's display through
// the job's line.
WindowJob<ProvisioningWindow> MakeRunJob(std::shared_ptr<const RunRequest> request,
                                         std::shared_ptr<std::atomic<bool>> stop);

}  // namespace orvanta::gui
