// The six pages load a record and store it back: without user changes the
// record comes back as the page conversions say (their named normalisations
// only), loading never marks the profile, and invalid pages give their bits.
#include <QLineEdit>
#include <QTest>

#include "config/field_groups.h"
#include "config/page_rules.h"
#include "config_pages_fixture.h"

using namespace orvanta::gui;

using namespace orvanta;
using namespace orvanta::gui::testing;

Q_DECLARE_METATYPE(DeviceConfig)


class PagesRoundTripTest : public QObject {
  Q_OBJECT
 private slots:
  void RoundTrip_data() {
    QTest::addColumn<DeviceConfig>("record");
    QTest::addColumn<bool>("unchanged");  // no field is normalised
    QTest::newRow("typical") << TypicalRecord() << true;
    DeviceConfig sensors = TypicalRecord();
    sensors.Hw_Mode |= (1u << 14) | (1u << 16) | (1u << 9);  // sensors 1 and 3, IN5 a pulse detector
    sensors.log |= 0x300;
    sensors.sms1Events |= 0x300, sensors.sms2Events |= 0x300;
    QTest::newRow("fuel sensors") << sensors << true;
    DeviceConfig own = TypicalRecord();
    own.flags = 0;
    SetServerIp(&own, "192.168.100.200");
    QTest::newRow("own protocol") << own << true;
    QTest::newRow("all zero bytes") << FilledRecord(0) << false;
    QTest::newRow("all one bits") << FilledRecord(0xFF) << false;
    DeviceConfig odd = TypicalRecord();
    odd.gprsSession = 181, odd.zeroSpeed = 9, odd.logSpeed = 4, odd.gprsOmit |= 0xC0;
    odd.sms = 1u | (1u << 2) | (0x7FFu << 7) | (200u << 18);
    odd.voice |= (12u << 6) | 0xFFE00000u;
    odd.Hw_Mode |= 0xC0000000u | (2u << 12) | (3u << 28) | (2u << 5);
    QTest::newRow("values the pages normalise") << odd << false;
  }

  void RoundTrip() {
    QFETCH(DeviceConfig, record);
    QFETCH(bool, unchanged);
    ConfigPages set;
    LoadAllPages(set.pages, record, 77);
    QCOMPARE(set.ProfileChanges(), 0);

    DeviceConfig stored = record;
    int id = 0;
    QCOMPARE(StoreAllPages(set.pages, stored, &id), 0);
    QCOMPARE(id, 77);
    // As the core tells it (the compare list names what the pages change).
    QVERIFY(SameRecord(stored, StoredByThePages(record, set.pages.gprs->Providers())));
    if (unchanged) QVERIFY(SameRecord(stored, record));

    // Loading what was stored and storing again changes nothing more.
    LoadAllPages(set.pages, stored, id);
    DeviceConfig again = stored;
    QCOMPARE(StoreAllPages(set.pages, again, &id), 0);
    QVERIFY(SameRecord(again, stored));
    QCOMPARE(set.ProfileChanges(), 0);
  }

  void NamedNormalisations() {
    ConfigPages set;
    DeviceConfig record = TypicalRecord();
    record.gprsSession = 181, record.zeroSpeed = 9, record.logSpeed = 4, record.gprsOmit |= 0xC0;
    record.voice = (record.voice & ~(0xFu << 6)) | (12u << 6);
    record.sms = 1u | (1u << 2);  // commands from number 1 only, replies to all
    record.Hw_Mode = (record.Hw_Mode & ~(3u << 12)) | (2u << 12) | (3u << 28) | (1u << 15) | 0xC0000000u;
    LoadAllPages(set.pages, record, 4);
    DeviceConfig stored = record;
    QCOMPARE(StoreAllPages(set.pages, stored, nullptr), 0);
    QCOMPARE(stored.gprsSession, uint16_t(180));
    QCOMPARE(stored.zeroSpeed, uint8_t(2));
    QCOMPARE(stored.logSpeed, uint8_t(4));
    QCOMPARE(stored.gprsOmit, uint8_t(0x05));
    QCOMPARE(GetVoice(stored).melody, uint8_t(0));
    QCOMPARE(GetSms(stored).replyMode, uint8_t(0));
    const HwModeGroup hw = GetHwMode(stored);
    QCOMPARE(hw.batteryCharging, uint8_t(0));
    QCOMPARE(hw.navSystem, uint8_t(3));
    QCOMPARE(stored.Hw_Mode >> 30, 0u);
    QVERIFY(GetLog(stored).edges.rising[4] && GetLog(stored).edges.falling[4]);
  }

  void InvalidPagesGiveTheirBits() {
    ConfigPages set;
    const DeviceConfig record = TypicalRecord();
    LoadAllPages(set.pages, record, 4);
    auto* center = set.pages.sms->findChild<QLineEdit*>(QStringLiteral("center"));
    auto* hangUp = set.pages.voice->findChild<QLineEdit*>(QStringLiteral("hangUpNumber"));
    QVERIFY(center && hangUp);
    center->setText(QStringLiteral("12345"));
    hangUp->setText(QStringLiteral("1234"));
    DeviceConfig stored = record;
    QCOMPARE(StoreAllPages(set.pages, stored, nullptr), kSmsBit + kVoiceBit);
    QCOMPARE(kSmsBit + kVoiceBit, 24);

    auto* apn = set.pages.gprs->findChild<QLineEdit*>(QStringLiteral("apn"));
    apn->clear();
    stored = record;
    QCOMPARE(StoreAllPages(set.pages, stored, nullptr), kGprsBit + kSmsBit + kVoiceBit);

    // A profile save stops at the GPRS page: the SMS page is never read.
    center->setText(QStringLiteral("79001234567"));
    stored = record;
    QVERIFY(!StorePagesUntilFailure(set.pages, stored, nullptr));
    QCOMPARE(FormatPhone(stored, PhoneField::SmsCenter), std::string("79009000000"));
  }
};

QTEST_MAIN(PagesRoundTripTest)
#include "pages_round_trip_test.moc"
