/*
 * Lets the user choose where controllers are expected: on ports that appear after the start, or on
 * a list picked by hand. The radio buttons hold the mode and the list widget holds the ports, with
 * no second copy, so Ports, Source and InForceText read the widgets at the moment of the call.
 * Whatever changes the mode, the list or its current row leads to UpdateEnabled, which brings the
 * controls in line.
 */
#include "provisioning/port_choice.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <initializer_list>

#include "app/port_combo.h"
#include "widgets/buddy_label.h"
#include "widgets/named_button.h"
#include "widgets/table_keys.h"

namespace orvanta::gui {
namespace {
constexpr int kListRows = 2;
}  // namespace

PortChoice::PortChoice(QWidget* parent) : QWidget(parent) {
  newPorts_ = new QRadioButton(tr("новые порты, подключенные после \"Старт\""), this);
  newPorts_->setObjectName(QStringLiteral("newPortsRadio"));
  chosenPorts_ = new QRadioButton(tr("выбранные порты, за которыми меняются контроллеры:"), this);
  chosenPorts_->setObjectName(QStringLiteral("chosenPortsRadio"));
  auto* group = new QButtonGroup(this);
  group->addButton(newPorts_);
  group->addButton(chosenPorts_);
  // Checked before the connects below, so UpdateEnabled does not run until the widgets it touches
  // exist.
  newPorts_->setChecked(true);

  // The ports present when the window opened, or one typed; none picked yet.
  combo_ = new PortComboBox(nullptr, this);
  combo_->setObjectName(QStringLiteral("portCombo"));
  combo_->setCurrentIndex(-1);
  combo_->setAccessibleName(tr("Порт для выбора"));
  add_ = NamedButton(tr("Доба&вить"), "addPortButton", this);
  add_->setAccessibleName(tr("Добавить порт"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("chosenPortsList"));
  list_->setAccessibleName(tr("Выбранные порты"));
  TableKeys::Install(list_);
  // Room for kListRows rows with 4 pixels of padding each, plus the frame above and below: a line
  // spacing of 16 and a frame of 1 give (16 + 4) * 2 + 2 = 42.
  list_->setFixedHeight((list_->fontMetrics().lineSpacing() + 4) * kListRows + 2 * list_->frameWidth());
  remove_ = NamedButton(tr("Убрать"), "removePortButton", this);
  remove_->setAccessibleName(tr("Убрать порт"));

  connect(add_, &QPushButton::clicked, this, &PortChoice::AddTyped);
  connect(remove_, &QPushButton::clicked, this, &PortChoice::RemoveSelected);
  // One radio button is enough to watch: the group is exclusive, so picking the other one toggles
  // this one as well.
  connect(chosenPorts_, &QRadioButton::toggled, this, &PortChoice::UpdateEnabled);
  connect(list_, &QListWidget::currentRowChanged, this, &PortChoice::UpdateEnabled);

  // The ports belong to the second choice: on its row, below it.
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(newPorts_, 0, 0, 1, 5);
  layout->addWidget(chosenPorts_, 1, 0, 1, 5);
  // The list of ports to pick from has a label of its own.
  layout->addWidget(BuddyLabel(tr("Порт:"), combo_), 2, 0, Qt::AlignTop | Qt::AlignLeft);
  layout->addWidget(combo_, 2, 1, Qt::AlignTop);
  layout->addWidget(add_, 2, 2, Qt::AlignTop);
  layout->addWidget(list_, 2, 3);
  layout->addWidget(remove_, 2, 4, Qt::AlignTop);
  layout->setColumnStretch(1, 1);
  layout->setColumnStretch(3, 1);
  UpdateEnabled();
}

void PortChoice::UpdateEnabled() {
  // The ports take part only in the chosen-ports mode (and only while the
  // widget itself is enabled: a run locks it).
  const bool chosen = chosenPorts_->isChecked();
  for (QWidget* part : std::initializer_list<QWidget*>{combo_, add_, list_}) part->setEnabled(chosen);
  // The current row is -1 while nothing is current, and then there is nothing to remove.
  remove_->setEnabled(chosen && list_->currentRow() >= 0);
}

bool PortChoice::ChosenInForce() const { return chosenPorts_->isChecked(); }

void PortChoice::ChooseNewPorts() { newPorts_->setChecked(true); }

void PortChoice::AddPort(const std::string& port) {
  if (port.empty()) return;
  const QString name = QString::fromStdString(port);
  // A port already listed is not added twice, but the call still switches to the chosen-ports
  // mode.
  if (list_->findItems(name, Qt::MatchExactly).isEmpty()) list_->addItem(name);
  chosenPorts_->setChecked(true);
  // Needed besides the toggled signal, which stays silent when the mode was already on.
  UpdateEnabled();
}

void PortChoice::AddTyped() { AddPort(combo_->Port()); }

void PortChoice::RemoveSelected() {
  // takeItem gives up ownership, so the item is deleted here; without a current row it returns
  // null and the delete does nothing.
  delete list_->takeItem(list_->currentRow());
  UpdateEnabled();
}

std::vector<std::string> PortChoice::Ports() const {
  std::vector<std::string> ports;
  for (int i = 0; i < list_->count(); ++i) ports.push_back(list_->item(i)->text().toStdString());
  return ports;
}

// Gives the port source for the mode in force, or nullopt with `problem` set when the chosen list
// is empty. `problem` is left untouched on success, so the result tells the outcome, not the text.
std::optional<PortSourceFactory> PortChoice::Source(QString* problem) const {
  // Ports left in the list are ignored in this mode, though they stay there for a switch back.
  if (!ChosenInForce()) return PluggedPorts();
  if (list_->count() == 0) {
    *problem = tr("Добавьте порт, к которому будут подключаться контроллеры, или выберите новые порты.");
    return std::nullopt;
  }
  // Ports() builds a new vector, so later edits of the list do not change what was passed here.
  return ChosenPortsOf(Ports());
}

// Describes the same mode that Source() would use, naming the ports in list order, such as "COM3,
// COM4".
QString PortChoice::InForceText() const {
  if (!ChosenInForce()) return tr("Контроллеры: на новых портах, подключенных после \"Старт\"");
  QStringList names;
  for (const std::string& port : Ports()) names << QString::fromStdString(port);
  return tr("Контроллеры: на портах %1; следующий - когда предыдущий перестал отвечать")
      .arg(names.join(QStringLiteral(", ")));
}

}  // namespace orvanta::gui
