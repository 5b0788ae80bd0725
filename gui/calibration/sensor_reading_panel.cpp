/*
 * Shows the connected controller's ID and the live reading of one chosen fuel sensor. Data enters
 * through TakeSample: a sample marked connectedNow refills the sensor list, later ones update the
 * reading, and the first unanswered one empties the panel. connected_, lastStatus_ and watch_
 * carry the state between samples. Whenever the chosen row changes, watch_.Select must follow,
 * because the watch doesn't look at the list itself.
 */
#include "calibration/sensor_reading_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "calibration/fuel_level_bar.h"
#include "widgets/buddy_label.h"
#include "widgets/core_text.h"
#include "widgets/message_box.h"

namespace orvanta::gui {

SensorReadingPanel::SensorReadingPanel(QWidget* parent) : QWidget(parent) {
  // The connected controller.
  controllerGroup_ = new QGroupBox(tr("Подключенный контроллер"), this);
  auto* idLabel = new QLabel(QStringLiteral("ID:"), controllerGroup_);
  idEdit_ = new QLineEdit(controllerGroup_);
  idEdit_->setObjectName(QStringLiteral("idEdit"));
  idEdit_->setReadOnly(true);
  idLabel->setBuddy(idEdit_);
  auto* controllerRow = new QHBoxLayout(controllerGroup_);
  controllerRow->addWidget(idLabel);
  controllerRow->addWidget(idEdit_, 1);

  // The sensor with its level bar.
  auto* sensorGroup = new QGroupBox(tr("Тарируемый датчик"), this);
  sensorList_ = new QComboBox(sensorGroup);
  sensorList_->setObjectName(QStringLiteral("sensorList"));
  sensorList_->setAccessibleName(tr("Тарируемый датчик"));
  levelBar_ = new FuelLevelBar(sensorGroup);
  levelBar_->setObjectName(QStringLiteral("levelBar"));
  maxLabel_ = new QLabel(QStringLiteral("max"), sensorGroup);
  minLabel_ = new QLabel(QStringLiteral("min"), sensorGroup);
  readingText_ = new QLabel(QStringLiteral("N=0"), sensorGroup);
  readingText_->setObjectName(QStringLiteral("readingText"));
  auto* sensorGrid = new QGridLayout(sensorGroup);
  sensorGrid->addWidget(BuddyLabel(tr("Датчик:"), sensorList_), 0, 0);
  sensorGrid->addWidget(sensorList_, 0, 1, 1, 2);
  sensorGrid->addWidget(maxLabel_, 1, 0, Qt::AlignRight | Qt::AlignTop);
  // The bar spans both rows, so "max" in the upper one lines up with its top and "min" in the
  // lower one with its bottom.
  sensorGrid->addWidget(levelBar_, 1, 1, 2, 1, Qt::AlignHCenter);
  sensorGrid->addWidget(minLabel_, 2, 0, Qt::AlignRight | Qt::AlignBottom);
  sensorGrid->addWidget(readingText_, 2, 2, Qt::AlignLeft | Qt::AlignBottom);
  sensorGrid->setColumnStretch(2, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(controllerGroup_);
  layout->addWidget(sensorGroup);

  // activated fires only for the user's own choice, so changing the row from code doesn't lead
  // back to OnSensorChosen.
  connect(sensorList_, &QComboBox::activated, this, &SensorReadingPanel::OnSensorChosen);
  SetEnabledControls(false);
}

int SensorReadingPanel::Sensor() const {
  // Without a current row currentData().toInt() would give 0, which is a real sensor, hence the
  // explicit -1.
  return sensorList_->currentIndex() >= 0 ? sensorList_->currentData().toInt() : -1;
}

int SensorReadingPanel::RawReading() const {
  const int sensor = Sensor();
  // lastStatus_ outlives the connection, so connected_ decides whether it still counts.
  return connected_ && sensor >= 0 ? SensorWatch::RawReading(lastStatus_, sensor) : 0;
}

void SensorReadingPanel::ShowSensor(int sensor) {
  const int index = sensorList_->findData(sensor);
  // A sensor missing from the list, or already chosen, leaves the row and the watch as they are.
  if (index < 0 || index == sensorList_->currentIndex()) return;
  const QSignalBlocker quiet(sensorList_);
  sensorList_->setCurrentIndex(index);
  watch_.Select(sensor);
}

void SensorReadingPanel::OnSensorChosen() {
  watch_.Select(Sensor());
  emit sensorChosen(Sensor());
}

void SensorReadingPanel::TakeSample(const orvanta::SensorSample& sample) {
  controllerId_ = sample.controllerId;
  if (sample.connectedNow) {
    connected_ = true;
    idEdit_->setText(QString::number(controllerId_));
    {
      const QSignalBlocker quiet(sensorList_);
      sensorList_->clear();
      // The sensor's number is stored as item data because rows skip absent sensors: with sensors
      // 0 and 2 present, row 1 is "ДУЖ №3" and holds 2.
      for (int sensor = 0; sensor < int(sample.sensors.size()); ++sensor)
        if (sample.sensors[size_t(sensor)]) sensorList_->addItem(tr("ДУЖ №%1").arg(sensor + 1), sensor);
      sensorList_->setCurrentIndex(sensorList_->count() > 0 ? 0 : -1);
    }
    watch_.Select(Sensor());
    SetEnabledControls(true);
  }
  if (!connected_) return;
  if (!sample.answered) {
    // Cleared before ShowReading, so that readingShown goes out with live false. Further
    // unanswered samples then return at the check above, and this runs once per loss.
    connected_ = false;
    ShowReading(0);
    SetEnabledControls(false);
    idEdit_->clear();
    return;
  }
  // Stored before ShowReading, so a readingShown handler that calls RawReading gets this same
  // status.
  lastStatus_ = sample.status;
  const SensorWatch::Reading reading = watch_.Take(sample.status);
  ShowReading(reading.n);
  if (reading.tellSilent) ShowMessage(window(), MessageIcon::kWarning, CoreText(kSensorSilentText));
}

void SensorReadingPanel::ShowReading(int n) {
  levelBar_->SetReading(n);
  readingText_->setText(QStringLiteral("N=%1").arg(n));
  // The flag tells a measured 0 from the 0 shown without a controller or a sensor.
  emit readingShown(n, connected_ && watch_.Selected() >= 0);
}

void SensorReadingPanel::SetEnabledControls(bool enabled) {
  // Disabling the group box also disables the ID label and field inside it.
  for (QWidget* control :
       std::initializer_list<QWidget*>{controllerGroup_, sensorList_, maxLabel_, minLabel_, readingText_})
    control->setEnabled(enabled);
}

}  // namespace orvanta::gui
