/*
 * Writes one text line per controller exchange to stderr or to a file. Parsing --trace sets up a
 * single output for the whole process, and TraceExchanges then attaches a listener to a session's
 * log that formats entries into it. The option must be parsed before TraceExchanges is called,
 * because a session passed in while the output is disabled gets no listener. One mutex guards the
 * output's state and keeps lines from mixing.
 */
#include "trace_option.h"

#include <cerrno>
#include <iostream>
#include <memory>
#include <mutex>
#include <system_error>

#include "exchange_log/exchange_text.h"
#include "file_to_write.h"
#include "platform/native_file.h"
#include "platform/utf8_path.h"

namespace orvanta::cli {
namespace {

// Where the lines go: stderr or the file, one whole line at a time.
class TraceOutput {
 public:
  static TraceOutput& Instance() {
    static TraceOutput output;
    return output;
  }

  void UseStderr() {
    std::lock_guard<std::mutex> hold(mutex_);
    file_.Close();
    enabled_ = toStderr_ = true;
  }
  // False with `error` when the file cannot be created or emptied.
  bool UseFile(const std::string& utf8Path, int* error) {
    std::lock_guard<std::mutex> hold(mutex_);
    // Both flags are cleared before the file is opened, so a failure leaves tracing off even if
    // stderr was in use. Write tests toStderr_ first, so it must be false for lines to reach the
    // file.
    enabled_ = toStderr_ = false;
    if (!file_.CreateOrTruncate(PathFromUtf8(utf8Path), platform::FileAccess::kOwnerOnly, error)) return false;
    enabled_ = true;
    return true;
  }
  bool Enabled() {
    std::lock_guard<std::mutex> hold(mutex_);
    return enabled_;
  }
  void Write(const std::string& line) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (toStderr_) {
      std::cerr << line << std::flush;
      return;
    }
    // A trace that cannot be written is given up; the command goes on.
    const char* data = line.data();
    size_t left = line.size();
    // A write may take only part of the line: if 60 of 100 bytes are written, data moves on by 60
    // and the next pass writes the other 40.
    while (left > 0 && file_.IsOpen()) {
      int error = 0;
      const long written = file_.Write(data, left, &error);
      if (written <= 0) {
        // With the file closed, the loop above does not run for later lines, so they are dropped
        // without a message. enabled_ stays true.
        file_.Close();
        return;
      }
      data += written;
      left -= size_t(written);
    }
  }

 private:
  std::mutex mutex_;
  bool enabled_ = false;
  bool toStderr_ = false;
  platform::NativeFile file_;
};

}  // namespace

// trigger_on_parse runs the callback as soon as the option is read, without waiting for the rest
// of the command line.
void AddTraceOption(CLI::App& app) {
  app.add_option_function<std::string>(
         "--trace",
         [](const std::string& path) {
           if (path == "-") {
             TraceOutput::Instance().UseStderr();
             return;
           }
           int error = 0;
           if (!TraceOutput::Instance().UseFile(path, &error))
             throw CLI::ValidationError("--trace", "cannot write " + path + ": " +
                                                       std::generic_category().message(error));
         },
         "Write every exchange with the controller to FILE as it happens, one line each: time, number, result, "
         "request codes and names, attempt, characters sent and received, milliseconds, port (- for stderr). "
         "No password, key or configuration content is written")
      ->type_name("FILE")
      ->check(FileToWrite())
      ->trigger_on_parse();
}

void TraceExchanges(ControllerSession& session) {
  if (!TraceOutput::Instance().Enabled()) return;
  // The listener captures nothing and reaches the output through Instance(). It adds the line end
  // itself, as Write puts out exactly the text it is given.
  session.Log().AddListener(
      [](const ExchangeEntry& entry) { TraceOutput::Instance().Write(FormatExchangeLine(entry) + "\n"); });
}

}  // namespace orvanta::cli
