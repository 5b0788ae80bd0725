/*
 * Turns a test melody or a test call into a job for the link service, where session.Once wraps the
 * request. What a job needs is worked out beforehand and captured by value, so the job itself
 * touches no member of this object.
 */
#include "app/voice_tests.h"

#include <QWidget>

#include "app/settings_store.h"
#include "app/shell_texts.h"
#include "controller/operations.h"
#include "link/link_service.h"
#include "widgets/cp1251_text.h"
#include "widgets/message_box.h"

namespace orvanta::gui {

using namespace texts;

VoiceTests::VoiceTests(LinkService& link, SettingsStore& settings, std::function<int()> volume, QWidget* window)
    : QObject(window), link_(link), settings_(settings), volume_(std::move(volume)), window_(window) {}

void VoiceTests::PlayMelody(int melodyCode) {
  // Only the last two digits count: 307 plays melody 7, and the 3 is dropped.
  const auto melody = uint8_t(melodyCode % 100);
  const auto volume = uint8_t(volume_());
  link_.Submit([melody, volume](ControllerSession& session, JobControl&) {
    return session.Once([&] { return orvanta::PlayMelody(session.Engine(), melody, volume); });
  });
}

void VoiceTests::TestCall(const QString& number) {
  // A number that CP1251 cannot hold is submitted as an empty string.
  const std::string digits = ToCp1251(number).value_or(std::string());
  link_.Submit(
      [digits](ControllerSession& session, JobControl&) {
        return session.Once([&] { return orvanta::TestCall(session.Engine(), digits); });
      },
      this, [this](int r) {
        if (r == kCallNumberRefused) ShowMessage(window_, MessageIcon::kWarning, Q(kNumberRefused));
        if (r > 0) settings_.Save();
      });
}

}  // namespace orvanta::gui
