#pragma once
// The small dialog that takes a new controller ID (0-65535), opened by the
// general page's "Изменить" button in extended mode.
#include <QDialog>
#include <QString>

namespace orvanta::gui {

class FilteredEdit;

class ChangeIdDialog : public QDialog {
  Q_OBJECT
 public:
  // `idText`: the ID the page shows.
  explicit ChangeIdDialog(const QString& idText, QWidget* parent = nullptr);

  // After OK: a valid ID (an empty field stands for 0).
  QString IdText() const;

 public slots:
  // "Сохранить": refuses an ID above 65535 with a message and stays open.
  void accept() override;

 private:
  FilteredEdit* edit_;
};

}  // namespace orvanta::gui
