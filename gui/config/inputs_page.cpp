/*
 * Edits which fuel sensors are connected, the modes of the five discrete inputs and the filters of
 * the three analog inputs. A checked sensor takes over its analog filter list, and any checked
 * sensor takes over IN5: the list gets an extra sensor item, which is selected and locked. The
 * user's earlier choice waits in rememberedFilter_ or rememberedIn5_, comes back when the sensor
 * goes, and is what ReadForm stores meanwhile. ApplyFuelSensorRule therefore has to run after
 * every change of a sensor box, in loading as well as after a click.
 */
#include "config/inputs_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "config/page_controls.h"

namespace orvanta::gui {

namespace {
// Both sensor items are appended, so these indexes equal the number of regular items the
// constructor adds: four filter times (0 to 3) and two input modes (0 and 1). Adding a regular
// item means raising the constant too.
constexpr int kSensorItem = 4;   // the AN list's sensor item
constexpr int kIn5SensorItem = 2;  // "Цифровой ДУЖ"
QString SensorName(int sensor) { return InputsPage::tr("ДУЖ №%1").arg(sensor + 1); }
}  // namespace

InputsPage::InputsPage(QWidget* parent) : ConfigPage(parent) {
  auto* page = new QVBoxLayout(this);

  auto* fuelBox = new QGroupBox(tr("Работа с цифровыми датчиками уровня жидкости (ДУЖ)"), this);
  auto* fuelLayout = new QVBoxLayout(fuelBox);
  fuelLayout->addWidget(new QLabel(tr("К контроллеру будет подключен:"), fuelBox));
  auto* fuelRow = new QHBoxLayout;
  for (int n = 0; n < 3; ++n) {
    fuel_[size_t(n)] = new QCheckBox(SensorName(n), fuelBox);
    fuel_[size_t(n)]->setObjectName(QStringLiteral("fuel%1").arg(n + 1));
    fuelRow->addWidget(fuel_[size_t(n)]);
    OnUserToggle(fuel_[size_t(n)], this, [this, n] { FuelSensorClicked(n); });
  }
  fuelRow->addStretch();
  fuelLayout->addLayout(fuelRow);
  page->addWidget(fuelBox);

  auto* lists = new QHBoxLayout;
  auto* inputBox = new QGroupBox(tr("Режим работы дискретных входов"), this);
  auto* inputForm = new QFormLayout(inputBox);
  for (int k = 0; k < 5; ++k) {
    auto* combo = new QComboBox(inputBox);
    combo->setObjectName(QStringLiteral("inputMode%1").arg(k + 1));
    combo->addItems({tr("Дискретный вход"), tr("Детектор импульсов")});
    inputForm->addRow(QStringLiteral("IN%1:").arg(k + 1), combo);
    inputs_[size_t(k)] = combo;
    OnUserSelect(combo, this, [this, k] {
      emit changedByUser();
      emit inputModeChanged(k, inputs_[size_t(k)]->currentIndex());
    });
  }
  lists->addWidget(inputBox);

  auto* filterBox = new QGroupBox(tr("Фильтрация аналоговых входов"), this);
  auto* filterForm = new QFormLayout(filterBox);
  for (int n = 0; n < 3; ++n) {
    auto* combo = new QComboBox(filterBox);
    combo->setObjectName(QStringLiteral("anFilter%1").arg(n + 1));
    combo->addItems({tr("3 секунды"), tr("10 секунд"), tr("30 секунд"),
                     tr("90 секунд")});
    filterForm->addRow(QStringLiteral("AN%1: ").arg(n + 1), combo);
    filters_[size_t(n)] = combo;
    OnUserSelect(combo, this, [this] { emit changedByUser(); });
  }
  lists->addWidget(filterBox);
  page->addLayout(lists);
  page->addStretch();
}

void InputsPage::FuelSensorClicked(int sensor) {
  // The owner reads all three boxes and tells the other pages.
  emit fuelSensorsChanged();
  ApplyFuelSensorRule(sensor);
  // Sent last because ReadForm takes a checked sensor's filter from the remembered value, which
  // ApplyFuelSensorRule has just saved. An owner storing the page on this signal gets the current
  // choice.
  emit changedByUser();
}

void InputsPage::ApplyFuelSensorRule(int sensor) {
  // Adding and removing the sensor items moves the lists' selection: that is
  // the program's doing, not the user's.
  const OwnChange follows(this);
  QComboBox* filter = filters_[size_t(sensor)];
  // The index test makes repeated calls harmless; without it a second call would remember the
  // sensor item itself and append another. Example: filter 1 (10 seconds) is remembered, item 4 is
  // added and selected; clearing the box removes item 4 and selects 1 again.
  if (fuel_[size_t(sensor)]->isChecked() && filter->currentIndex() != kSensorItem) {
    rememberedFilter_[size_t(sensor)] = filter->currentIndex();
    filter->addItem(SensorName(sensor));
    SetIndex(filter, kSensorItem);
    filter->setEnabled(false);
  } else if (!fuel_[size_t(sensor)]->isChecked() && filter->currentIndex() == kSensorItem) {
    filter->removeItem(kSensorItem);
    SetIndex(filter, rememberedFilter_[size_t(sensor)]);
    filter->setEnabled(true);
  }

  QComboBox* in5 = inputs_[4];
  const auto sensors = FuelSensors();
  // IN5 is shared by the three sensors: the first one checked locks it, and it is released only
  // when the last one is cleared.
  const bool any = sensors[0] || sensors[1] || sensors[2];
  if (any && in5->currentIndex() != kIn5SensorItem) {
    rememberedIn5_ = in5->currentIndex();
    in5->addItem(tr("Цифровой ДУЖ"));
    SetIndex(in5, kIn5SensorItem);
    in5->setEnabled(false);
  } else if (!any && in5->count() > kIn5SensorItem) {
    in5->removeItem(kIn5SensorItem);
    SetIndex(in5, rememberedIn5_);
    in5->setEnabled(true);
  }
}

bool InputsPage::LoadConfig(const DeviceConfig& config) {
  const OwnChange loading(this);
  const InputsPageForm form = LoadInputsPage(config);
  // Unlock every list first, so that what a previous record locked is gone.
  for (int n = 0; n < 3; ++n) {
    // While later boxes are still checked IN5 stays locked; the last pass releases it.
    SetChecked(fuel_[size_t(n)], false);
    ApplyFuelSensorRule(n);
  }
  for (int k = 0; k < 5; ++k) SetIndex(inputs_[size_t(k)], form.inputMode[size_t(k)]);
  for (int n = 0; n < 3; ++n) {
    SetIndex(filters_[size_t(n)], form.anFilter[size_t(n)]);
    // Set for every list, with or without a sensor, so no choice from the previous record remains
    // to be restored later.
    rememberedFilter_[size_t(n)] = form.anFilter[size_t(n)];
  }
  rememberedIn5_ = form.inputMode[4];
  for (int n = 0; n < 3; ++n) {
    SetChecked(fuel_[size_t(n)], form.fuelSensor[size_t(n)]);
    ApplyFuelSensorRule(n);
  }
  return true;
}

InputsPageForm InputsPage::ReadForm() const {
  InputsPageForm form;
  form.fuelSensor = FuelSensors();
  // A locked list shows the sensor item, which is not a value to store. With IN5 locked and 1
  // remembered, inputMode[4] becomes 1, not 2.
  const bool any = form.fuelSensor[0] || form.fuelSensor[1] || form.fuelSensor[2];
  for (int n = 0; n < 3; ++n) {
    form.anFilter[size_t(n)] =
        form.fuelSensor[size_t(n)] ? rememberedFilter_[size_t(n)] : filters_[size_t(n)]->currentIndex();
  }
  for (int k = 0; k < 4; ++k) form.inputMode[size_t(k)] = inputs_[size_t(k)]->currentIndex();
  form.inputMode[4] = any ? rememberedIn5_ : inputs_[4]->currentIndex();
  return form;
}

// Nothing on this page is typed, so there is no text to reject and the result is always true.
bool InputsPage::StoreConfig(DeviceConfig& config) {
  StoreInputsPage(ReadForm(), &config);
  return true;
}

std::array<bool, 3> InputsPage::FuelSensors() const {
  return {fuel_[0]->isChecked(), fuel_[1]->isChecked(), fuel_[2]->isChecked()};
}

}  // namespace orvanta::gui
