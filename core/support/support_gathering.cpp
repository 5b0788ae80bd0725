#include "support/support_gathering.h"

#include <algorithm>
#include <cstring>

#include "controller/operations.h"
#include "diagnostics/poll_exchanges.h"
#include "doctor/port_checks.h"
#include "link/serial/port_access.h"
#include "platform/system_info.h"
#include "reports/report_download.h"
#include "text/user_language.h"

namespace orvanta {

using text::UserFormat;
using text::UserText;

SupportData GatherProgramFacts(const std::string& programVersionText, const std::string& chosenPort) {
  SupportData data;
  data.program = programVersionText;
  data.system = platform::SystemDescription();
  // This one moment dates the README, program.txt, the diagnostics and every file in the archive,
  // so they all agree.
  data.createdAt = std::time(nullptr);
  data.portCheck = doctor::RunPortChecks(chosenPort);
  return data;
}

namespace {

// The sink's callbacks fill `points` during the download, and onClear throws away what has come so
// far. Afterwards the list is cut to the expected count: 1005 points with 1000 expected become
// 1000, while a shorter list stays as it is. A negative count is taken as 0, since converted to
// size_t it would be huge and cut nothing.
std::optional<std::vector<ReportPoint>> LastReports(ControllerSession& session, const ControllerGathering& how) {
  std::vector<ReportPoint> points;
  ReportDownloadSink sink;
  sink.onBlock = [&](const ReportPoint* p, size_t n) { points.insert(points.end(), p, p + n); };
  sink.onClear = [&] { points.clear(); };
  sink.onProgress = how.progress;
  ReportDownload download(session, sink);  // each block under the retry rule
  if (!download.DownloadReports(how.reports)) return std::nullopt;
  // The final block may run past the reports asked for.
  points.resize(std::min(points.size(), size_t(std::max(0, download.Expected()))));
  return points;
}

}  // namespace

std::optional<ControllerFacts> GatherControllerFacts(ControllerSession& session, const ControllerGathering& how,
                                                     std::vector<std::string>* notes) {
  LinkEngine& engine = session.Engine();
  ControllerStatus status{};
  const int answered = session.Repeatable([&] { return ReadStatus(engine, &status, 500, false, true); });
  if (answered <= 0) {
    const std::string& portName = session.PortName();
    const char* port = portName.c_str();
    if (answered == kAuthFailed) {
      notes->push_back(UserFormat(OV_TEXT("Данных контроллера нет: контроллер на %s не принял пароль."), port));
    } else if (answered == kWriteFailed || !session.IsOpen()) {
      // The port itself is gone (or another program holds it): no controller
      // could have answered, and the reason says which.
      std::string note = UserFormat(OV_TEXT("Данных контроллера нет: порт %s не найден или занят."), port);
      if (const std::string reason = PortOpenFailureReason(portName, session.LastOpenError()); !reason.empty()) note += " " + reason;
      notes->push_back(note);
    } else {
      notes->push_back(UserFormat(OV_TEXT("Данных контроллера нет: контроллер на %s не отвечает."), port));
    }
    return std::nullopt;
  }
  ControllerFacts facts;
  facts.port = session.PortName();
  facts.status = status;
  {
    auto hold = session.Lock();
    facts.controllerId = engine.DeviceId();
    std::memcpy(facts.version, engine.Link()->rx.version, sizeof facts.version);
    facts.identityLine = IdentityLine(engine);
  }

  ControllerStats stats{};
  if (session.Repeatable([&] { return ReadStatisticsQuietly(engine, &stats); }) > 0)
    facts.stats = stats;
  else
    notes->push_back(UserText(OV_TEXT("Статистику прочитать не удалось.")));
  DeviceConfig config{};
  if (session.Repeatable([&] { return ReadConfiguration(engine, &config, false); }) > 0)
    facts.config = config;
  else
    notes->push_back(UserText(OV_TEXT("Конфигурацию прочитать не удалось.")));
  facts.reports = LastReports(session, how);
  if (!facts.reports) notes->push_back(UserText(OV_TEXT("Отчеты загрузить не удалось.")));
  return facts;
}

}  // namespace orvanta
