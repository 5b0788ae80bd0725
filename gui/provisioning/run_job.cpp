/*
 * Runs a production-line sequence on a thread of its own and reports its end to the window. The
 * job closes its session, starts the thread and watches for a stop until the thread says it is
 * over; then it joins, reopens the session and posts the result. The thread builds the journal,
 * the port source and the events in that order for the run. The result comes back through `end`,
 * which the job reads only after the join.
 */
#include "provisioning/run_job.h"

#include <chrono>
#include <string>
#include <thread>

#include "platform/port_watcher.h"
#include "provisioning/chosen_ports.h"
#include "provisioning/provisioning_window.h"
#include "provisioning/run_display.h"
#include "provisioning/watched_ports.h"
#include "provisioning/window_events.h"

namespace orvanta::gui {
namespace {

constexpr int kStopLookMs = 50;

struct RunEnd {
  provisioning::RunSummary summary;
  std::string error;  // why the run could not go on (the journal)
};

RunEnd RunOnThisThread(const RunRequest& request, const std::atomic<bool>& stop,
                       const WindowPost<ProvisioningWindow>& window) {
  RunEnd end;
  try {
    // The journal is declared first so that it outlives the events object, which keeps a reference
    // to it. When a JournalError is thrown, `summary` keeps its initial value and `error` tells
    // the reason.
    provisioning::Journal journal(request.journal);
    const std::unique_ptr<provisioning::PortSource> ports = request.ports(request.settings);
    WindowEvents events(window, journal, request.settings.dryRun);
    end.summary = provisioning::ProvisioningRun(request.settings, journal, *ports, events).Run(stop);
  } catch (const provisioning::JournalError& e) {
    end.error = e.what();
  }
  return end;
}

}  // namespace

PortSourceFactory PluggedPorts() {
  return [](const provisioning::RunSettings&) {
    return std::make_unique<provisioning::WatchedPorts>(platform::MakePortWatcher());
  };
}

PortSourceFactory ChosenPortsOf(std::vector<std::string> ports) {
  return [ports = std::move(ports)](const provisioning::RunSettings& settings) {
    return std::make_unique<provisioning::ChosenPorts>(ports, provisioning::StatusProbe(settings));
  };
}

WindowJob<ProvisioningWindow> MakeRunJob(std::shared_ptr<const RunRequest> request,
                                         std::shared_ptr<std::atomic<bool>> stop) {
  return WindowJob(
      [](JobLine<ProvisioningWindow>& line, const std::shared_ptr<const RunRequest>& runRequest,
         const std::shared_ptr<std::atomic<bool>>& stopFlag) {
        ControllerSession& session = line.session;
        const bool wasOpen = session.IsOpen();
        session.Close();
        std::atomic<bool> over{false};
        RunEnd end;
        std::thread run([&] {
          end = RunOnThisThread(*runRequest, *stopFlag, line.window);
          over.store(true);
        });
        // Once the flag is up, whether raised here or elsewhere, there is no stop left to watch
        // for, so the loop only sleeps until the run has ended.
        while (!over.load()) {
          if (stopFlag->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(kStopLookMs));
          else if (line.control.Pause(kStopLookMs))
            stopFlag->store(true);
        }
        run.join();
        // A session that was closed before the run stays closed.
        if (wasOpen) session.Open({});
        line.window.Post([end, error = QString::fromStdString(end.error)](ProvisioningWindow& window) {
          window.Display().RunEnded(end.summary, error);
        });
        return end.error.empty() ? 1 : 0;
      },
      std::move(request), std::move(stop));
}

}  // namespace orvanta::gui
