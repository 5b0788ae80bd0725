#pragma once
// The support bundle as the desktop program makes it: the core's gathering
// (the same content as `orvanta-cli support-bundle`) run on the link
// service's exchange thread, then the ZIP file written for its owner alone.
// Without a controller the bundle holds what the program knows: version,
// system, port check and exchange log.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orvanta {
class ControllerSession;
}

namespace orvanta::gui {

struct SupportBundleRequest {
  std::filesystem::path path;  // the ZIP file
  std::string program;         // the program's version text
  std::string port;            // the port in use, checked first; empty: none chosen
  std::string noPortNote;      // the bundle's note when no port is chosen (user's language)
};

enum class SupportBundleStage { kPortCheck, kController, kWriting };

// Called on the exchange thread as the work goes on.
struct SupportBundleProgress {
  std::function<void(SupportBundleStage stage)> stage;
  std::function<void(int received, int total)> reports;
  // True: stop before the next step; nothing is written then.
  std::function<bool()> stopRequested;
};

struct SupportBundleOutcome {
  bool written = false;
  bool stopped = false;
  bool controllerAnswered = false;
  std::string error;               // why the file could not be written
  std::vector<std::string> notes;  // what the bundle lacks and why (user's language)
};

// Gathers and writes the bundle; on the exchange thread, holding the line
// for the controller's part.
SupportBundleOutcome MakeSupportBundle(ControllerSession& session, const SupportBundleRequest& request,
                                       const SupportBundleProgress& progress);

}  // namespace orvanta::gui
