#pragma once
// "Проверка установки": the guided check of a controller fitted in a
// vehicle (core/commissioning). The steps are listed with their live state
// and values, the current instruction stands in large type above them with
// the time left, and the technician answers with "Да", "Нет",
// "Пропустить" (with a reason), "Повторить" and "Дальше". The vehicle form,
// "Сохранить сертификат..." and the history of the controller or vehicle
// are on the same window, and the fix's position on a map. The run is a job of the link service (the poll
// rests while the window is open); its values arrive through the window's
// handoff, and the answers go to the job through the run's answer channel,
// so the GUI thread never waits for the line.
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>

#include "commissioning/answers.h"
#include "commissioning/record.h"
#include "commissioning/run.h"
#include "link/tool_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace orvanta::gui {

class HistoryPanel;
class PositionMap;
class StepTable;
struct MapSetup;
class VehiclePanel;
struct RunState;

class CommissioningWindow : public ToolWindow {
  Q_OBJECT
 public:
  // The journal is "production.sqlite" in `dataDirectory`, the calibration
  // tables "Calibrate.ini" there, and the fleet profiles are offered from
  // there too.
  CommissioningWindow(LinkService& link, const std::filesystem::path& dataDirectory, QWidget* parent = nullptr);
  ~CommissioningWindow() override;

  // "Старт": a new run with the form's vehicle and the chosen profile.
  void Start();
  // The answers of the buttons, to the prompt open now.
  void Answer(commissioning::AnswerKind kind);
  // Writes the certificate of the run shown (or of a kept run) to `path`;
  // the outcome comes as certificateSaved.
  void SaveCertificate(const QString& path);
  void SetLimits(const commissioning::Limits& limits) { limits_ = limits; }
  // Tiles under the fix's position ("Карта"); without it a plain canvas.
  void SetMap(const MapSetup& setup);

  bool Running() const { return running_; }
  const commissioning::RunRecord& Record() const { return record_; }
  const std::optional<commissioning::Prompt>& OpenPrompt() const { return prompt_; }
  StepTable& Steps() { return *steps_; }
  VehiclePanel& Vehicle() { return *vehicle_; }
  HistoryPanel& History() { return *history_; }
  PositionMap& Map() { return *map_; }
  QString Instruction() const;

  // The run's events, on the GUI thread (called through the handoff).
  void OnPlanned(const commissioning::RunRecord& run);
  void OnStepStarted(const commissioning::StepOutcome& step);
  void OnLive(const commissioning::LiveState& live);
  void OnAsked(const commissioning::Prompt& prompt);
  void OnStepEnded(const commissioning::StepOutcome& step);
  void OnLink(bool up);
  void OnJournal(const std::string& reason, bool written);
  void OnEnded(const commissioning::RunRecord& run);

 signals:
  void runEnded();
  void certificateSaved(bool written, const QString& message);

 protected:
  // The file "Сохранить сертификат..." writes; empty: cancelled.
  virtual QString AskCertificatePath(const QString& suggested);
  void Closing() override;

 private:
  void Build();
  void UpdateButtons();
  void ChooseCertificatePath();
  void SaveKeptCertificate(const QString& runId);
  void WriteInBackground(commissioning::RunRecord record, const QString& path);
  void FillProfiles();
  std::optional<commissioning::FleetProfileRef> ChosenProfile(QString* problem) const;
  text::Language CertificateLanguage() const;

  std::filesystem::path dataDirectory_;
  commissioning::Limits limits_;
  std::shared_ptr<RunState> state_;
  commissioning::RunRecord record_;
  std::optional<commissioning::Prompt> prompt_;
  bool running_ = false;
  bool vehicleChanged_ = false;

  QComboBox* profile_ = nullptr;
  QComboBox* language_ = nullptr;
  QLabel* instruction_ = nullptr;
  QLabel* countdown_ = nullptr;
  QLabel* status_ = nullptr;
  QLineEdit* reason_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* yes_ = nullptr;
  QPushButton* no_ = nullptr;
  QPushButton* skip_ = nullptr;
  QPushButton* repeat_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* certificate_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  StepTable* steps_ = nullptr;
  VehiclePanel* vehicle_ = nullptr;
  HistoryPanel* history_ = nullptr;
  PositionMap* map_ = nullptr;
};

}  // namespace orvanta::gui
