// The firmware update window's controls and their connections.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "firmware/firmware_update_dialog.h"

namespace orvanta::gui {

namespace {

// The texts that carry the file, the versions and the restart notice.
QFont ProminentFont(QFont font) {
  // The caller's font family is kept; the size is in pixels, so it does not follow the system's
  // point size.
  font.setBold(true);
  font.setPixelSize(14);
  return font;
}

// Creates an empty label whose text the user can select and copy with the mouse. `name` must be
// Latin-1 and becomes the object name, by which findChild and style sheets reach the label.
QLabel* ProminentLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(ProminentFont(label->font()));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  // Without this, Qt may treat a button in a dialog as the default one, and Enter pressed
  // elsewhere in the window would click it.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// Builds the rows from top to bottom, each control owned by the window directly or through
// serviceBox_, so Qt deletes them with it. It fills the control pointers and therefore runs once,
// before any method that uses them.
void FirmwareUpdateDialog::BuildLayout() {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(tr("Версия ПО в контроллере:"), this), 0, 0);
  controllerVersionText_ = ProminentLabel(this, "controllerVersion");
  // Spans columns 1 and 2; the file row keeps column 2 for its button.
  grid->addWidget(controllerVersionText_, 0, 1, 1, 2);

  grid->addWidget(new QLabel(tr("Файл с ПО:"), this), 1, 0);
  filePathText_ = ProminentLabel(this, "filePath");
  grid->addWidget(filePathText_, 1, 1);
  chooseButton_ = Button(tr("&Выбрать"), "chooseButton", this);
  grid->addWidget(chooseButton_, 1, 2);

  grid->addWidget(new QLabel(tr("Версия ПО в файле:"), this), 2, 0);
  fileVersionText_ = ProminentLabel(this, "fileVersion");
  grid->addWidget(fileVersionText_, 2, 1, 1, 2);

  matchText_ = ProminentLabel(this, "matchText");
  grid->addWidget(matchText_, 3, 1, 1, 2);
  grid->setColumnStretch(1, 1);

  updateButton_ = Button(tr("&Обновить ПО"), "updateButton", this);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setRange(0, 100);
  progress_->setValue(0);
  restartText_ = ProminentLabel(this, "restartText");
  restartText_->setText(tr("Идет обновление ПО. Не выключайте питание контроллера."));
  restartText_->setWordWrap(true);
  progressStack_ = new QStackedWidget(this);
  progressStack_->addWidget(progress_);
  progressStack_->addWidget(restartText_);
  // Needs progress_, restartText_ and progressStack_ to exist: it measures the first two to size
  // the third.
  ShowProgressBar();
  auto* updateRow = new QHBoxLayout;
  updateRow->addWidget(updateButton_);
  updateRow->addWidget(progressStack_, 1);

  transferInfo_ = new QLabel(this);
  transferInfo_->setObjectName(QStringLiteral("transferInfo"));

  // The service display of the transfer state; kept hidden as the
  // controller's service staff use it only.
  serviceBox_ = new QGroupBox(this);
  auto* service = new QGridLayout(serviceBox_);
  const QString captions[] = {tr("Целостность ПО:"), tr("Соответствие ПО:"), tr("Прогресс:"),
                             tr("Число загруженных блоков:")};
  // Same order as `captions`, since one index serves both: i = 2 creates percentText_ beside
  // "Прогресс:".
  QLabel** values[] = {&integrityText_, &conformityText_, &percentText_, &blocksText_};
  for (int i = 0; i < 4; ++i) {
    service->addWidget(new QLabel(captions[i], serviceBox_), i, 0);
    *values[i] = new QLabel(serviceBox_);
    service->addWidget(*values[i], i, 1);
  }
  readInfoButton_ = Button(tr("Считать инфо"), "readInfoButton", serviceBox_);
  sendBlockButton_ = Button(tr("Передать блок"), "sendBlockButton", serviceBox_);
  service->addWidget(readInfoButton_, 4, 0);
  service->addWidget(sendBlockButton_, 4, 1);
  // An explicit hide() outlasts the showing of the window, which shows only children not hidden
  // this way.
  serviceBox_->hide();

  closeButton_ = Button(tr("Закрыть"), "closeButton", this);
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  closeRow->addWidget(closeButton_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(updateRow);
  layout->addWidget(transferInfo_);
  layout->addWidget(serviceBox_);
  layout->addLayout(closeRow);
  setMinimumWidth(600);

  // No controller version has been read at this point, so controllerKnown_ is still false.
  updateButton_->setEnabled(false);
  readInfoButton_->setEnabled(false);
  connect(chooseButton_, &QPushButton::clicked, this, &FirmwareUpdateDialog::ChooseFile);
  connect(updateButton_, &QPushButton::clicked, this, &FirmwareUpdateDialog::RequestUpdate);
  connect(closeButton_, &QPushButton::clicked, this, &FirmwareUpdateDialog::EndWindow);
  connect(readInfoButton_, &QPushButton::clicked, this, [this] { RunServiceStep(false); });
  connect(sendBlockButton_, &QPushButton::clicked, this, [this] { RunServiceStep(true); });
}

// Makes the bar the visible page and fixes the stack's height for the taller page, so that
// changing to the notice does not move the rows below. With a line spacing of 17 and a bar hint of
// 22 the height is max(22, 2 * 17 + 4) = 38.
void FirmwareUpdateDialog::ShowProgressBar() {
  progressStack_->setCurrentWidget(progress_);
  progressStack_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Room for the restart notice on two lines.
  progressStack_->setFixedHeight(
      std::max(progress_->sizeHint().height(), 2 * restartText_->fontMetrics().lineSpacing() + 4));
}

}  // namespace orvanta::gui
