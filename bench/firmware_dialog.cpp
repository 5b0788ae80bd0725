// A firmware update of 1023 blocks through the update dialog against the
// simulated controller, both directions paced to 57600 baud: from the click on
// "Обновить ПО" to the acknowledgement of the last blocks (the controller's
// restart that follows is not transfer time). Reports the characters
// exchanged and `line_ratio`, the run's time over the time the line itself
// needs for them (10 bits a character), as bench_link_transfer does for the
// update without a window.
//
//   bench_firmware_dialog            (runs on the offscreen platform by default)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <chrono>
#include <fstream>
#include <memory>

#include "firmware/firmware_image.h"
#include "firmware/firmware_update_dialog.h"
#include "link/link_service.h"
#include "session/controller_session.h"
#include "paced_device.h"
#include "sim/pty_host.h"
#include "widgets/message_box.h"

using namespace orvanta;
using namespace orvanta::gui;

namespace {
constexpr uint32_t kBaud = 57600;
using Clock = std::chrono::steady_clock;

void BM_FirmwareDialogPaced57600(benchmark::State& state) {
  std::vector<uint8_t> image(kFirmwareMaxBlocks * 128);
  for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i * 29 + i / 1000);
  const std::vector<uint8_t> file = MakeFirmwareImage(0x07120400u, 760000000u, image);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ov.prg"));
  std::ofstream(path.toStdString(), std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                              std::streamsize(file.size()));
  // The success message is answered at once.
  orvanta::gui::SetMessageBoxHandler([](orvanta::MessageIcon, const QString&, orvanta::gui::MessageButtons) {
    return orvanta::gui::MessageAnswer::Ok;
  });

  for (auto _ : state) {
    orvanta::sim::Options options;
    options.baud = kBaud;
    options.firmwareRestartDelayMs = 100;
    orvanta::sim::PtyHost host(options);
    if (!host.Start()) {
      state.SkipWithError("no pseudo-terminal");
      return;
    }
    orvanta::ControllerSession::Options sessionOptions;
    sessionOptions.device = std::make_unique<bench::PacedDevice>(MakeSerialDevice(), kBaud);
    auto session = std::make_unique<orvanta::ControllerSession>(std::move(sessionOptions));
    session->Open(host.DevicePath());
    orvanta::gui::LinkService link(std::move(session));
    const orvanta::ControllerSession& counts = link.Session();

    FirmwareUpdateDialog dialog(link, path);
    dialog.show();
    auto* update = dialog.findChild<QPushButton*>(QStringLiteral("updateButton"));
    auto* progress = dialog.findChild<QProgressBar*>(QStringLiteral("progress"));
    QEventLoop loop;
    QObject::connect(&dialog, &FirmwareUpdateDialog::updateFinished, &loop, &QEventLoop::quit);
    // Ready once the first transfer state has come and the file suits.
    while (!update->isEnabled()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    Clock::time_point start{};
    double seconds = 0;
    uint64_t chars = 0;
    QObject::connect(progress, &QProgressBar::valueChanged, &dialog, [&](int percent) {
      if (percent != 100 || seconds > 0) return;
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
      chars = counts.BytesSent() + counts.BytesReceived();
    });
    const uint64_t before = counts.BytesSent() + counts.BytesReceived();
    start = Clock::now();
    update->click();
    loop.exec();
    dialog.reject();
    while (link.Busy()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (seconds == 0 || host.Inspect([](const orvanta::sim::Controller& c) { return c.InstalledFirmware().size(); }) != 1) {
      state.SkipWithError("update failed");
      return;
    }
    bench::ReportAgainstLine(state, seconds, double(chars - before), kBaud);
  }
}

BENCHMARK(BM_FirmwareDialogPaced57600)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
