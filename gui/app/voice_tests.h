#pragma once
// The voice tests the voice page and the audio test dialog ask for: a test
// melody and a test call. Each has a physical effect, so its request is sent
// once.
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace orvanta::gui {

class LinkService;
class SettingsStore;

class VoiceTests : public QObject {
  Q_OBJECT
 public:
  // `volume` gives the voice page's volume setting at the moment of a test.
  VoiceTests(LinkService& link, SettingsStore& settings, std::function<int()> volume, QWidget* window);

  // `melodyCode`: volume * 100 + melody; the melody is played at the
  // voice page's volume.
  void PlayMelody(int melodyCode);
  void TestCall(const QString& number);

 private:
  LinkService& link_;
  SettingsStore& settings_;
  std::function<int()> volume_;
  QWidget* window_;
};

}  // namespace orvanta::gui
