#pragma once
// A tool window's job, made so that the window itself never reaches the
// exchange thread: the job is a function without captures (a lambda with an
// empty capture list) of its JobLine and of values copied when it is made.
// What it produces goes back through the line's WindowPost, which hands the
// window to each call on the window's own thread, and only while the window
// is open. The wrong forms do not compile: a job that captures anything
// (`this` above all), and a value that is a pointer, a reference, a callable
// or a handle of a Qt object.
//
//   RunOnLine(WindowJob(
//       [](JobLine<FirmwareUpdateDialog>& line, const std::filesystem::path& path) {
//         const auto result = line.session.LoadFirmware(path);
//         line.window.Post([result](FirmwareUpdateDialog& window) { window.OnFileLoaded(result); });
//         return 1;
//       },
//       path));
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "link/handoff.h"
#include "link/link_service.h"

namespace orvanta::gui {

class ToolWindow;

// The way from the exchange thread back to a window of type Window.
template <class Window>
class WindowPost {
 public:
  // Any thread: `call(window)` runs on the window's thread unless the window
  // has closed by then.
  template <class Call>
  void Post(Call&& call) const {
    static_assert(std::is_invocable_v<std::decay_t<Call>&, Window&>,
                  "a call posted to a window takes the window: [values](Window& window) { ... }");
    handoff_->Post([call = std::forward<Call>(call)](QObject& receiver) mutable {
      call(static_cast<Window&>(receiver));
    });
  }

  // The window's thread only: `call(window)` at once while the window is
  // open, else `closed` (a question asked for a window that has gone).
  template <class Result, class Call>
  Result IfOpen(Result closed, Call&& call) const {
    QObject* receiver = handoff_->Receiver();
    return receiver ? call(static_cast<Window&>(*receiver)) : closed;
  }

 private:
  friend class ToolWindow;
  explicit WindowPost(std::shared_ptr<Handoff> handoff) : handoff_(std::move(handoff)) {}

  std::shared_ptr<Handoff> handoff_;
};

// What a window's job works with on the exchange thread.
template <class Window>
struct JobLine {
  ControllerSession& session;
  JobControl& control;
  WindowPost<Window> window;
};

namespace window_job {

template <class T>
struct IsJobLine : std::false_type {};
template <class Window>
struct IsJobLine<JobLine<Window>> : std::true_type {
  using WindowType = Window;
};

// What a lambda's call operator takes; only a lambda that is not generic has one.
template <class Operator>
struct CallOperator {
  static constexpr bool kTakesALine = false;
};
template <class Closure, class Result, class First, class... Rest>
struct CallOperator<Result (Closure::*)(First, Rest...) const> {
  using Line = std::remove_cvref_t<First>;
  using Pointer = Result (*)(First, Rest...);
  static constexpr bool kTakesALine = std::is_same_v<First, Line&> && IsJobLine<Line>::value;
};

template <class Function>
constexpr bool TakesALine() {
  if constexpr (requires { &Function::operator(); })
    return CallOperator<decltype(&Function::operator())>::kTakesALine;
  else
    return false;
}

// A job function: takes its JobLine first and captures nothing, so it can
// hold no pointer to the window that made it.
template <class Function>
concept LineFunction = TakesALine<Function>() &&
                       std::is_convertible_v<Function, typename CallOperator<decltype(&Function::operator())>::Pointer>;

template <class Function>
using WindowOf = typename IsJobLine<typename CallOperator<decltype(&Function::operator())>::Line>::WindowType;

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<QPointer<T>> : std::true_type {};
template <class T>
struct IsHandle<std::shared_ptr<T>> : std::is_base_of<QObject, std::remove_cv_t<T>> {};
template <class T>
struct IsHandle<std::weak_ptr<T>> : std::is_base_of<QObject, std::remove_cv_t<T>> {};
template <class T>
struct IsHandle<std::unique_ptr<T>> : std::is_base_of<QObject, std::remove_cv_t<T>> {};
template <class T>
struct IsHandle<std::reference_wrapper<T>> : std::true_type {};
template <class Signature>
struct IsHandle<std::function<Signature>> : std::true_type {};  // it may have captured the window

// A value a job may carry: copied into the job, it leads to no window.
template <class T>
concept JobValue = !std::is_pointer_v<T> && !std::is_reference_v<T> && !std::is_member_pointer_v<T> &&
                   !std::is_base_of_v<QObject, T> && !IsHandle<T>::value;

}  // namespace window_job

// A job of a window of type Window: made from a job function and its values
// only (see above); ToolWindow::RunOnLine runs it.
template <class Window>
class WindowJob {
 public:
  template <class Function, class... Values>
  explicit WindowJob(Function function, Values... values) {
    static_assert(window_job::TakesALine<Function>(),
                  "a window's job is a lambda whose first parameter is its JobLine<Window>&");
    static_assert(window_job::LineFunction<Function>,
                  "a window's job captures nothing: the window must not reach the exchange thread; pass values "
                  "after the job and send results back through line.window.Post");
    static_assert((window_job::JobValue<Values> && ...),
                  "a window's job carries values only: no pointer, reference, callable or handle of a Qt object");
    using Pointer = typename window_job::CallOperator<decltype(&Function::operator())>::Pointer;
    run_ = [job = Pointer(function), values = std::make_tuple(std::move(values)...)](JobLine<Window>& line) mutable {
      return std::apply([&](auto&... value) { return job(line, value...); }, values);
    };
  }

  int operator()(JobLine<Window>& line) const { return run_(line); }

 private:
  std::function<int(JobLine<Window>&)> run_;
};

template <class Function, class... Values>
WindowJob(Function, Values...) -> WindowJob<window_job::WindowOf<Function>>;

}  // namespace orvanta::gui
