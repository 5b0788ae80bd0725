#pragma once
// Splits text into lines the way the program's own text files are read: a CR
// ends a line, an LF is dropped wherever it stands, and a last line without a
// CR is not a line. Over-long lines are cut so that junk cannot exhaust memory.
#include <cstddef>
#include <string>
#include <string_view>

namespace orvanta {

class CrLineSplitter {
 public:
  explicit CrLineSplitter(size_t maxLine) : maxLine_(maxLine) {}

  // Feeds the next piece of the file. `onLine(std::string_view)` is called for
  // every completed line and returns false to stop; Feed then returns false
  // and the splitter takes nothing more.
  template <class OnLine>
  bool Feed(std::string_view chunk, OnLine&& onLine) {
    if (stopped_) return false;
    for (char c : chunk) {
      if (c == '\r') {
        if (!onLine(std::string_view(line_))) {
          stopped_ = true;
          return false;
        }
        line_.clear();
      } else if (c != '\n' && line_.size() < maxLine_) {
        line_.push_back(c);
      }
    }
    return true;
  }

 private:
  size_t maxLine_;
  std::string line_;
  bool stopped_ = false;
};

}  // namespace orvanta
