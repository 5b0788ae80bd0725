/*
 * Edits a copy of the map settings and checks them as the user goes. SetValues fills the fields
 * and keeps the whole struct, and Values lays the fields back over that copy. CheckAddress and
 * CheckFile each keep their own problem text, and ShowProblems joins both in one label. Only the
 * address problem makes the box unacceptable; a file problem is just shown.
 */
#include "maps/map_settings_box.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "maps/map_setup.h"
#include "maps/tile_url.h"
#include "platform/utf8_path.h"
#include "widgets/path_text.h"
#ifdef ORVANTA_MBTILES
#include "maps/mbtiles_tile_source.h"
#endif

namespace orvanta::gui {

MapSettingsBox::MapSettingsBox(QWidget* parent)
    : QGroupBox(tr("Карта"), parent),
      online_(new QCheckBox(tr("Загружать карту из интернета"), this)),
      url_(new QLineEdit(this)),
      attribution_(new QLineEdit(this)),
      file_(new QLineEdit(this)),
      problem_(new QLabel(this)) {
  online_->setObjectName(QStringLiteral("onlineMaps"));
  url_->setObjectName(QStringLiteral("tileUrl"));
  url_->setPlaceholderText(QString::fromLatin1(maps::kDefaultTileUrl));
  url_->setMaxLength(int(maps::kMaxTileUrlLength));
  attribution_->setObjectName(QStringLiteral("tileAttribution"));
  attribution_->setPlaceholderText(tr("для другого сервера: чьи это данные"));
  file_->setObjectName(QStringLiteral("mapFile"));
  file_->setPlaceholderText(tr("не выбран"));
  problem_->setObjectName(QStringLiteral("mapProblem"));
  problem_->setWordWrap(true);
  problem_->setStyleSheet(QStringLiteral("color: #b00020"));
  problem_->hide();
  auto* browse = new QPushButton(tr("Обзор..."), this);
  browse->setObjectName(QStringLiteral("mapFileBrowse"));

  const auto label = [this](const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, this);
    l->setBuddy(buddy);
    return l;
  };
  auto* grid = new QGridLayout(this);
  grid->addWidget(online_, 0, 0, 1, 3);
  grid->addWidget(label(tr("Адрес тайлов:"), url_), 1, 0);
  grid->addWidget(url_, 1, 1, 1, 2);
  grid->addWidget(label(tr("Подпись:"), attribution_), 2, 0);
  grid->addWidget(attribution_, 2, 1, 1, 2);
  grid->addWidget(label(tr("Файл карты (MBTiles):"), file_), 3, 0);
  grid->addWidget(file_, 3, 1);
  grid->addWidget(browse, 3, 2);
  grid->addWidget(problem_, 4, 0, 1, 3);
  url_->setMinimumWidth(url_->fontMetrics().horizontalAdvance(QString::fromLatin1(maps::kDefaultTileUrl)) + 16);

  // The address is checked at each change, but the file only when editing ends, because its check
  // opens the file. QLineEdit::setText does not emit editingFinished, so code that sets the file's
  // text has to call CheckFile itself.
  connect(url_, &QLineEdit::textChanged, this, &MapSettingsBox::CheckAddress);
  connect(online_, &QCheckBox::toggled, this, &MapSettingsBox::CheckAddress);
  connect(file_, &QLineEdit::editingFinished, this, &MapSettingsBox::CheckFile);
  connect(browse, &QPushButton::clicked, this, &MapSettingsBox::ChooseFile);
}

void MapSettingsBox::SetValues(const maps::MapSettings& values) {
  // Kept whole: Values starts from this copy, so settings without a field here come back
  // unchanged, and it needs the earlier online answer.
  values_ = values;
  online_->setChecked(values.online != maps::OnlineMapsAnswer::kOff);
  url_->setText(QString::fromStdString(values.tileUrl));
  attribution_->setText(QString::fromStdString(values.tileAttribution));
  file_->setText(PathText(PathFromUtf8(values.mapFile)));
  // Called even though setText emits textChanged, since that signal stays silent when the new text
  // equals the old one.
  CheckAddress();
  CheckFile();
}

// Unticking the box gives kOff, and ticking it after a stored kOff gives kOn. Any other stored
// answer passes through as it was, so applying the box untouched does not count as an answer to
// the notice.
maps::MapSettings MapSettingsBox::Values() const {
  maps::MapSettings values = values_;
  values.tileUrl = url_->text().trimmed().toStdString();
  values.tileAttribution = attribution_->text().trimmed().toStdString();
  values.mapFile = file_->text().isEmpty() ? std::string() : PathToUtf8(FsPath(file_->text()));
  if (!online_->isChecked())
    values.online = maps::OnlineMapsAnswer::kOff;
  else if (values_.online == maps::OnlineMapsAnswer::kOff)
    values.online = maps::OnlineMapsAnswer::kOn;  // turned on here: nothing more to ask
  return values;
}

// A bad file does not count here, because OpenMapSource can still go on to the tile server.
bool MapSettingsBox::Acceptable() const { return urlProblem_.isEmpty(); }

QString MapSettingsBox::Problem() const {
  return urlProblem_.isEmpty() ? fileProblem_ : fileProblem_.isEmpty() ? urlProblem_ : urlProblem_ + QLatin1Char('\n') + fileProblem_;
}

// The old state is read before urlProblem_ is cleared, so acceptableChanged is emitted only when
// the state flips: an address that stays wrong from one keystroke to the next emits nothing. With
// online maps unticked the address is not checked, so unticking also lifts a refusal.
void MapSettingsBox::CheckAddress() {
  const bool before = Acceptable();
  const QString text = url_->text().trimmed();
  urlProblem_.clear();
  url_->setEnabled(online_->isChecked());
  attribution_->setEnabled(online_->isChecked());
  // An empty address is allowed: it turns online maps off.
  if (online_->isChecked() && !text.isEmpty()) {
    const auto parsed = maps::TileUrlTemplate::Parse(text.toStdString());
    if (!parsed.Valid()) urlProblem_ = tr("Адрес тайлов: %1").arg(TileUrlErrorText(parsed.Error()));
  }
  ShowProblems();
  if (before != Acceptable()) emit acceptableChanged(Acceptable());
}

void MapSettingsBox::CheckFile() {
  fileProblem_.clear();
  const QString path = file_->text();
  if (!path.isEmpty()) {
#ifdef ORVANTA_MBTILES
    QString error;
    // The opened source is dropped at once; only success or the error text matters here.
    if (!MbtilesTileSource::Open(path, &error)) fileProblem_ = tr("Файл карты: %1").arg(error);
#else
    fileProblem_ = tr("Файл карты: файлы карт в этой сборке не поддерживаются");
#endif
  }
  ShowProblems();
}

void MapSettingsBox::ChooseFile() {
  const QString chosen = QFileDialog::getOpenFileName(this, tr("Файл карты"), file_->text(),
                                                      tr("Карты MBTiles (*.mbtiles);;Все файлы (*)"));
  // A cancelled dialog returns an empty string and must not wipe the file already set.
  if (chosen.isEmpty()) return;
  file_->setText(chosen);
  CheckFile();
}

void MapSettingsBox::ShowProblems() {
  problem_->setText(Problem());
  // The hidden label takes no room in the grid.
  problem_->setVisible(!problem_->text().isEmpty());
}

}  // namespace orvanta::gui
