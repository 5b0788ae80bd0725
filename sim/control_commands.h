#pragma once
// The simulated controller's control channel: one command a line, each
// changing the live state the status reports.
//
//   ignition on|off|broken        input N on|off        pulses COUNT
//   motion on|off                 supply VOLTS           battery VOLTS
//   charging on|off               fix none|2d|3d [LAT LON]
//   antenna ok|init|short|absent  receiver on|off
//   sim present|absent|pin-error|wrong-pin|puk            registered on|off
//   signal DBM|none               gprs off|connected|gprs-error|tcp-error
//   sensor N ok|fault             fuel N READING         flash none|m25p80|m25pe80
//   fram ok|error                 report                 unplug | plug
//   reset                         (every setting back to the simulated track)
//
// Blank lines and lines starting with "#" are ignored.
#include <optional>
#include <string>

namespace orvanta::sim {

class Controller;

// Applies one line; the reason when it is no command (nothing changes then).
std::optional<std::string> ApplyControlCommand(const std::string& line, Controller& controller);

// The command list above, for --help.
extern const char* const kControlHelp;

}  // namespace orvanta::sim
