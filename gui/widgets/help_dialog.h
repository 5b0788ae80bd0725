#pragma once
// A small modeless message window: a question icon, a message and "Закрыть".
// Its user creates it, places it and shows it; it deletes itself on closing.
#include <QDialog>
#include <QString>

namespace orvanta::gui {

class HelpDialog : public QDialog {
  Q_OBJECT
 public:
  HelpDialog(const QString& caption, const QString& message, QWidget* parent = nullptr);
  QString Message() const { return message_; }

 private:
  QString message_;
};

}  // namespace orvanta::gui
