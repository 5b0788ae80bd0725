#pragma once
// What the status bar says about the link: the controller's identity (or
// why there is none) with the padlock in part 0, the port's state and the
// exchange indicator in part 1 (and part 2 in extended mode). It follows the
// link service's notices; the access flow tells it whether a password is set.
// "Нет связи с контроллером" stands until a controller answers, and comes
// back when the port is lost or the connection monitor finds the controller
// quiet; one lost request, after which the port is open again, changes
// nothing.
#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "link/serial/link_observer.h"

namespace orvanta::gui {

class MainStatusBar;

class LinkService;

class LinkStatusView : public QObject {
  Q_OBJECT
 public:
  // `portName` says which port the link uses now (the name the user knows).
  LinkStatusView(LinkService& link, MainStatusBar* bar, std::function<std::string()> portName,
                 QObject* parent = nullptr);

  // The port was opened (true) or could not be: the port parts, and "no
  // link" when it could not.
  void ShowPortState(bool open);
  // No controller answers (none has yet on a port just chosen, or it has
  // gone quiet): "no link" until one does.
  void ShowNoLink();
  // A password is set (padlock) or not.
  void SetPasswordSet(bool set);
  bool PasswordSet() const { return passwordSet_; }

 private:
  void OnIdentity(IdentityNotice notice, const QString& identityLine);
  void OnExchange(ExchangeNotice notice);

  LinkService& link_;
  MainStatusBar* bar_;
  std::function<std::string()> portName_;
  bool passwordSet_ = false;
};

}  // namespace orvanta::gui
