// The files of the commissioning window: the fleet profiles it offers for
// the comparison, and the certificates it writes (the run shown, or a run
// kept in the journal). A certificate is drawn on a thread of the pool, so
// the window goes on answering meanwhile; the outcome comes back through
// the handoff.
#include <QComboBox>
#include <QFileDialog>
#include <QThreadPool>
#include <algorithm>

#include "certificate_writer.h"
#include "commissioning/commissioning_job.h"
#include "commissioning/commissioning_window.h"
#include "commissioning/journal.h"
#include "commissioning/vehicle_panel.h"
#include "platform/utf8_path.h"
#include "provisioning/run_inputs.h"
#include "widgets/message_box.h"

namespace orvanta::gui {

using namespace orvanta::commissioning;

// Rebuilds the list from dataDirectory_. Each entry shows the file's stem and carries its full
// path as item data. The first entry carries an empty string instead, which ChosenProfile takes as
// no comparison.
void CommissioningWindow::FillProfiles() {
  profile_->clear();
  profile_->addItem(tr("(не сравнивать)"), QString());
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With the error_code constructor, a directory that can't be opened gives an empty loop instead
  // of an exception, so the list then holds just the first entry.
  for (const auto& entry : std::filesystem::directory_iterator(dataDirectory_, ec))
    if (entry.path().extension() == ".ovp" && entry.is_regular_file(ec)) files.push_back(entry.path());
  // Directory iteration has no defined order; sorting keeps the list the same from one filling to
  // the next.
  std::sort(files.begin(), files.end());
  for (const auto& file : files)
    profile_->addItem(QString::fromStdString(PathToUtf8(file.stem())), QString::fromStdString(PathToUtf8(file)));
}

// An empty result has two meanings: nothing was chosen, and *problem is left as it was, or the
// file could not be read, and *problem says why. The caller has to look at both.
std::optional<FleetProfileRef> CommissioningWindow::ChosenProfile(QString* problem) const {
  const QString file = profile_->currentData().toString();
  if (file.isEmpty()) return std::nullopt;
  std::string reason;
  const auto profile = provisioning::LoadFleetProfile(PathFromUtf8(file.toStdString()), &reason);
  // Both arguments go into one arg() call, so a profile name that itself contains "%2" is not
  // filled in with the reason.
  if (!profile) {
    *problem = tr("Профиль %1 не прочитан: %2").arg(profile_->currentText(), QString::fromStdString(reason));
    return std::nullopt;
  }
  return FleetProfileRef{profile->config, profile->name, profile->checksum};
}

text::Language CommissioningWindow::CertificateLanguage() const {
  return text::Language(language_->currentData().toInt());
}

// Returns an empty string when the user cancels the dialog; both callers then write nothing.
QString CommissioningWindow::AskCertificatePath(const QString& suggested) {
  return QFileDialog::getSaveFileName(this, QString(), suggested, tr("Документ PDF (*.pdf)"));
}

void CommissioningWindow::ChooseCertificatePath() {
  // Takes the first ten characters as the date. Position 0 is valid even for an empty string, so a
  // short start time gives a short date and no exception.
  const std::string date = record_.started.substr(0, 10);
  const std::string name = CertificateFileName(vehicle_->Form().plate, record_.controller.imei, date);
  const QString path = AskCertificatePath(QString::fromStdString(PathToUtf8(dataDirectory_ / PathFromUtf8(name))));
  if (!path.isEmpty()) SaveCertificate(path);
}

void CommissioningWindow::SaveCertificate(const QString& path) {
  if (record_.steps.empty()) return;
  const QString problem = vehicle_->Problem();
  if (!problem.isEmpty()) {
    ShowMessage(this, MessageIcon::kWarning, problem);
    return;
  }
  // The form as it is now goes on the paper, and into the journal with the run.
  record_.vehicle = vehicle_->Form();
  // The journal job is queued only for a changed form. Clearing the flag keeps a second save of
  // the same form from queueing it again; without state_ the flag stays set.
  if (vehicleChanged_ && state_) {
    RunOnLine(MakeVehicleJob(state_, record_.vehicle));
    vehicleChanged_ = false;
  }
  WriteInBackground(record_, path);
}

// Works from the journal's record alone: the plate in the file name and the vehicle on the paper
// are those kept with the run, not what the form holds now.
void CommissioningWindow::SaveKeptCertificate(const QString& runId) {
  std::optional<RunRecord> run;
  try {
    run = CommissioningJournal(dataDirectory_ / "production.sqlite").Load(runId.toStdString());
  } catch (const provisioning::JournalError& e) {
    ShowMessage(this, MessageIcon::kError, tr("Журнал недоступен: %1").arg(QString::fromStdString(e.what())));
    return;
  }
  if (!run) return;
  const std::string name = CertificateFileName(run->vehicle.plate, run->controller.imei, run->started.substr(0, 10));
  const QString path = AskCertificatePath(QString::fromStdString(PathToUtf8(dataDirectory_ / PathFromUtf8(name))));
  if (!path.isEmpty()) WriteInBackground(*run, path);
}

// Takes the record by value, so later changes to record_ don't reach a certificate still being
// drawn. The language is read here because widgets may be used on the GUI thread only.
void CommissioningWindow::WriteInBackground(RunRecord record, const QString& path) {
  const text::Language language = CertificateLanguage();
  QThreadPool::globalInstance()->start([window = PostsTo(this), record = std::move(record), language, path] {
    std::string why;
    const bool written = certificate::WriteCertificate(record, language, PathFromUtf8(path.toStdString()), &why);
    // The posted function gets the window as `w` and does the work the pool thread must not do: it
    // emits the signal first, then shows a box, on failure only.
    window.Post([written, path, why](CommissioningWindow& w) {
      const QString message = written ? tr("Сертификат сохранен в файл %1.").arg(path)
                                      : tr("Не удалось записать файл %1: %2").arg(path, QString::fromStdString(why));
      emit w.certificateSaved(written, message);
      if (!written) ShowMessage(&w, MessageIcon::kError, message);
    });
  });
}

}  // namespace orvanta::gui
