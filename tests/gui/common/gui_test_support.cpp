/*
 * Gives window tests their inputs: synthetic key presses, a link service kept busy, scripted
 * message box answers and a simulated controller with sessions opened to it. LineHeld and
 * MessageBoxScript act for as long as they live, and their destructors undo the effect.
 * SimulatedController needs Start() before Port() or Link(), which open the host's device path on
 * first use and then return the same object until Stop().
 */
#include "common/gui_test_support.h"

#include <QApplication>
#include <QKeyEvent>

using namespace orvanta;
using namespace orvanta::gui;

namespace orvanta::gui::testing {

namespace {
// No window test reaches a real tile server: without ORVANTA_TILE_URL (a
// test's own server) the map is off, whatever the settings say.
void KeepMapsOffline() {
  if (!qEnvironmentVariableIsSet("ORVANTA_TILE_URL")) qputenv("ORVANTA_TILE_URL", "");
}
}  // namespace
// Runs during static initialization, before main(), so the variable is set before a test can
// create a window.
Q_CONSTRUCTOR_FUNCTION(KeepMapsOffline)

void Type(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    // Looked up for each character, because a key may move the focus; `widget` gets the keys only
    // while nothing has it.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
    // Qt's key codes for letters are the capitals' values: 'a' gives 0x41, Qt::Key_A, while the
    // event's text stays "a". Characters from 128 up have key 0 and arrive as text only.
    const int key = c.unicode() < 128 ? QChar(c).toUpper().unicode() : 0;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &release);
  }
}

LineHeld::LineHeld(LinkService& link) : release_(std::make_shared<std::promise<void>>()) {
  // The job holds its own share of the future's state, so it can still wait on it once the promise
  // is gone. If the release comes before the job starts, the wait returns at once.
  link.Submit([released = release_->get_future().share()](ControllerSession&, JobControl&) {
    released.wait();
    return 0;
  });
}

LineHeld::~LineHeld() { release_->set_value(); }

MessageBoxScript::MessageBoxScript() {
  SetMessageBoxHandler([this](MessageIcon icon, const QString& text, MessageButtons buttons) {
    std::lock_guard<std::mutex> lock(mutex_);
    shown_.push_back({icon, text, buttons});
    if (!answers_.empty()) {
      const MessageAnswer answer = answers_.front();
      answers_.pop_front();
      return answer;
    }
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
  });
}

MessageBoxScript::~MessageBoxScript() { SetMessageBoxHandler({}); }

void MessageBoxScript::Answer(MessageAnswer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_.push_back(answer);
}

std::vector<MessageBoxScript::Shown> MessageBoxScript::Boxes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return shown_;
}

QStringList MessageBoxScript::Texts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  QStringList texts;
  for (const Shown& box : shown_) texts << box.text;
  return texts;
}

int MessageBoxScript::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return int(shown_.size());
}

void MessageBoxScript::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  shown_.clear();
}

SimulatedController::SimulatedController(const orvanta::sim::Options& options) : options_(options) {}

SimulatedController::~SimulatedController() { Stop(); }

bool SimulatedController::Start() {
  host_ = std::make_unique<orvanta::sim::PtyHost>(options_);
  return host_->Start(&error_);
}

void SimulatedController::Stop() {
  // The program's side goes first, while the host it is connected to still runs.
  link_.reset();
  session_.reset();
  if (host_) host_->Stop();
}

LinkEngine& SimulatedController::Port(const std::string& password) {
  // `password` counts only when the session is created; later calls ignore it until Stop() has
  // dropped the session.
  if (!session_) {
    ControllerSession::Options options;
    options.password = password;
    session_ = std::make_unique<ControllerSession>(std::move(options));
    session_->Open(DevicePath());
  }
  return session_->Engine();
}

LinkService& SimulatedController::Link(const std::string& password) {
  if (!link_) {
    ControllerSession::Options options;
    options.password = password;
    // A session apart from the one Port() keeps, handed over to the service.
    auto session = std::make_unique<ControllerSession>(std::move(options));
    session->Open(DevicePath());
    link_ = std::make_unique<LinkService>(std::move(session));
  }
  return *link_;
}

}  // namespace orvanta::gui::testing
