// The program's icons are PNG images rendered from the SVG masters at build
// time (there is no Qt SVG for Windows): each is in the resources at the size
// its widget draws it and at twice that size, and each widget that shows one
// gets a real picture. The test runs at a device pixel ratio of 2, as on a
// high-DPI screen, so the double-size pictures must be the ones drawn.
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include "app/about_dialog.h"
#include "app/app_test_support.h"
#include "app/program_icon.h"
#include "app/status_bar.h"
#include "common/gui_test_support.h"
#include "config/edge_icons.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;

namespace {

constexpr qreal kRatio = 2;

// Something is drawn: not every pixel transparent.
bool HasPicture(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

// The icon drawn at `size` logical pixels is a real picture of
// `size` * kRatio physical pixels.
void ExpectSharpPicture(const QIcon& icon, QSize size, const char* what, QIcon::Mode mode = QIcon::Normal) {
  QVERIFY2(!icon.isNull(), what);
  const QPixmap pixmap = icon.pixmap(size, kRatio, mode);
  QVERIFY2(!pixmap.isNull(), what);
  QCOMPARE(pixmap.size(), size * kRatio);
  QVERIFY2(HasPicture(pixmap.toImage()), what);
}

}  // namespace

class IconsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), kRatio); }

  void EveryIconComesInItsSizeAndTwiceIt() {
    const QRegularExpression programIcon(QStringLiteral("/orvanta-(\\d+)\\.png$"));
    int icons = 0;
    for (QDirIterator it(QStringLiteral(":/resources"), QDirIterator::Subdirectories); it.hasNext();) {
      const QString path = it.next();
      QVERIFY2(!path.endsWith(QStringLiteral(".svg")), qPrintable(path + " would need Qt SVG"));
      if (!path.endsWith(QStringLiteral(".png")) || path.endsWith(QStringLiteral("@2x.png"))) continue;
      ++icons;
      const QImage image(path);
      QVERIFY2(!image.isNull() && HasPicture(image), qPrintable(path));
      QCOMPARE(image.width(), image.height());
      if (const auto size = programIcon.match(path); size.hasMatch()) {
        QCOMPARE(image.width(), size.captured(1).toInt());
        continue;
      }
      QString twice = path;
      twice.replace(QRegularExpression(QStringLiteral("\\.png$")), QStringLiteral("@2x.png"));
      const QImage doubled(twice);
      QVERIFY2(!doubled.isNull(), qPrintable(twice));
      QCOMPARE(doubled.size(), image.size() * 2);
    }
    QVERIFY(icons > 0);
  }

  void EverySvgMasterIsRendered() {
    const QString masters = QStringLiteral(ORVANTA_SOURCE_DIR "/gui/resources");
    for (QDirIterator it(masters, {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
      QString resource = QStringLiteral(":/resources") + it.next().mid(masters.size());
      resource.chop(4);
      if (resource.endsWith(QStringLiteral("/orvanta"))) resource += QStringLiteral("-16");
      QVERIFY2(QFile::exists(resource + QStringLiteral(".png")), qPrintable(resource));
    }
  }

  void TheWidgetsShowTheirIcons() {
    DataDirectory data;
    auto window = ShowMainWindow(data, "/dev/orvanta-test-no-such-port", false);
    for (int pixels : {16, 24, 32, 48, 128})
      ExpectSharpPicture(window->windowIcon(), QSize(pixels, pixels), "window icon");
    for (const char* name : {"saveProfile", "deleteProfile"}) {
      auto* button = window->findChild<QToolButton*>(QString::fromLatin1(name));
      QVERIFY2(button, name);
      ExpectSharpPicture(button->icon(), button->iconSize(), name);
    }

    AboutDialog about;
    const auto labels = about.findChildren<QLabel*>();
    const auto picture = std::find_if(labels.begin(), labels.end(), [](QLabel* l) { return !l->pixmap().isNull(); });
    QVERIFY(picture != labels.end());
    QCOMPARE((*picture)->pixmap().deviceIndependentSize().toSize(), QSize(48, 48));
    QCOMPARE((*picture)->pixmap().size(), QSize(96, 96));

    MainStatusBar bar;
    for (StatusIcon icon :
         {StatusIcon::kPadlock, StatusIcon::kExchangeGrey, StatusIcon::kExchangeGreen, StatusIcon::kExchangeRed}) {
      bar.SetIcon(0, icon);
      QLabel* shown = nullptr;
      for (QLabel* label : bar.findChildren<QLabel*>())
        if (!label->pixmap().isNull()) shown = label;
      QVERIFY(shown);
      QCOMPARE(shown->pixmap().deviceIndependentSize().toSize(), shown->size());
      QCOMPARE(shown->pixmap().size(), shown->size() * kRatio);
      QVERIFY(HasPicture(shown->pixmap().toImage()));
    }
  }

  void EveryEdgePictureLoadsAndALockedEdgeLooksOn() {
    EdgeIcons edges;
    for (int mode : {0, 1}) {
      for (int input = 0; input < 5; ++input) edges.SetInputMode(input, mode);
      for (bool on : {false, true}) {
        InputEdges values{};
        for (int input = 0; input < 5; ++input) values.rising[input] = values.falling[input] = on;
        edges.SetEdges(values);
        for (bool rising : {false, true}) {
          QToolButton* button = edges.Icon(2, rising);
          ExpectSharpPicture(button->icon(), button->iconSize(), qPrintable(edges.Picture(2, rising)));
        }
      }
    }
    // IN5 locked by a fuel sensor: its disabled button shows the picture as it is.
    edges.SetIn5Locked(true);
    QToolButton* locked = edges.Icon(4, true);
    QVERIFY(!locked->isEnabled());
    const QSize size = locked->iconSize();
    QCOMPARE(locked->icon().pixmap(size, kRatio, QIcon::Disabled).toImage(),
             locked->icon().pixmap(size, kRatio, QIcon::Normal).toImage());
  }
};

int main(int argc, char** argv) {
  // A high-DPI screen: every logical pixel is two.
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  IconsTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "icons_test.moc"
