#pragma once
// The report viewer opened to a simulated controller, and what the
// controller holds, for the viewer's window tests.
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/gui_test_support.h"
#include "reports/report_window.h"
#include "reports/report_list_model.h"
#include "reports/report_text.h"

namespace orvanta::gui::testing {

// Generous limits: the tests run under the sanitizers on a loaded machine.
inline constexpr int kLoadMs = 90000;

class Viewer {
 public:
  explicit Viewer(const orvanta::sim::Options& options = DefaultOptions()) : sim_(options) {}
  ~Viewer() {
    dlg.reset();  // stops the window's jobs before the link service goes
    sim_.Stop();
  }

  static orvanta::sim::Options DefaultOptions() {
    orvanta::sim::Options o;
    o.reports = 3000;
    o.unread = 1000;
    return o;
  }

  // Opens the window (UTC times unless told otherwise); false when the
  // simulated controller could not start.
  bool Open(int timeParam = 3, std::optional<TimeOfDay> timeBias = std::nullopt) {
    if (!sim_.Start()) return false;
    dlg = std::make_unique<ReportWindow>(sim_.Link());
    dlg->SetTimeSettings(timeParam, timeBias);
    dlg->show();
    return QTest::qWaitForWindowExposed(dlg.get());
  }

  template <class T>
  T* Child(const char* name) const {
    return dlg->findChild<T*>(QString::fromLatin1(name));
  }
  void Click(const char* button) const { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }

  int Rows() const { return dlg->Model()->rowCount(); }
  const ReportTable& Table() const { return dlg->Model()->Table(); }
  std::vector<ReportPoint> Received() const {
    const auto r = Table().Received();
    return {r.begin(), r.end()};
  }

  orvanta::sim::PtyHost& Host() { return sim_.Host(); }
  LinkService& Link() { return sim_.Link(); }
  // Runs `exchange` on the viewer's link service as a job of its own (after
  // the jobs queued before) and waits for its result; 0 when it timed out.
  int Exchange(std::function<int(ControllerSession&)> exchange) {
    auto result = std::make_shared<std::optional<int>>();
    QObject context;
    Link().Submit([exchange](ControllerSession& session, JobControl&) { return exchange(session); }, &context,
                  [result](int r) { *result = r; });
    if (!QTest::qWaitFor([&] { return result->has_value(); }, kLoadMs)) return 0;
    return result->value_or(0);
  }
  orvanta::sim::Counters Counters() {
    return Host().Inspect([](const orvanta::sim::Controller& c) { return c.Count(); });
  }
  // Reports of the controller's ring from `slot` on, as the viewer keeps them
  // (event 30 dropped).
  std::vector<ReportPoint> Slots(uint16_t slot, uint32_t count) {
    return Host().Inspect([&](const orvanta::sim::Controller& c) { return Points(c.Reports().Copy(slot, count)); });
  }
  std::vector<ReportPoint> Unread() {
    return Host().Inspect([](const orvanta::sim::Controller& c) {
      return Points(c.Reports().Copy(c.Reports().ReadPointer(), c.Reports().UnreadCount()));
    });
  }
  std::vector<ReportPoint> Newest(uint32_t count) {
    return Host().Inspect([&](const orvanta::sim::Controller& c) { return Points(c.Reports().Newest(count)); });
  }

  std::unique_ptr<ReportWindow> dlg;

 private:
  static std::vector<ReportPoint> Points(const std::vector<WireRecord>& records) {
    std::vector<ReportPoint> points;
    for (const auto& record : records) {
      const ReportPoint p = record.ToPoint();
      if (p.event != kDroppedEvent) points.push_back(p);
    }
    return points;
  }

  SimulatedController sim_;
};

}  // namespace orvanta::gui::testing
