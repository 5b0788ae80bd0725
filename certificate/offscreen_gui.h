#pragma once
// A QGuiApplication for a program that has none (orvanta-cli), while it
// draws a certificate: on Qt's offscreen platform, so that no display is
// needed. Where an application object exists already (the desktop program)
// nothing is made. On Windows the offscreen platform plug-in
// (platforms/qoffscreen.dll) must be beside the program.
#include <QtGlobal>
#include <memory>
#include <string>

class QGuiApplication;

namespace orvanta::certificate {

class OffscreenGui {
 public:
  OffscreenGui();
  ~OffscreenGui();
  OffscreenGui(const OffscreenGui&) = delete;
  OffscreenGui& operator=(const OffscreenGui&) = delete;

 private:
  int argc_ = 3;
  char name_[16] = "orvanta-cli";
  char option_[16] = "-platform";
  char platform_[16] = "offscreen";
  char* argv_[4] = {name_, option_, platform_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
  QtMessageHandler previous_ = nullptr;
};

}  // namespace orvanta::certificate
