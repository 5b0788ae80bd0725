#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/temp_dir.h"
#include "reports/dispatch_export.h"
#include "reports/export_names.h"
#include "reports/report_calendar.h"
#include "reports/report_fixtures.h"
#include "reports/report_text.h"
#include "reports/text_export.h"
#include "text/cp1251.h"

namespace {
using namespace orvanta;
using testutil::MovingReport;

// The conversion result is dereferenced without a check, so pass text that Windows-1251 can
// represent.
std::string Cp(const std::string& utf8) { return *Utf8ToCp1251(utf8); }

TEST(TextExport, HeaderIsTheFixed259CharacterLine) {
  const std::string header =
      "          Время         |    Событие     |       Широта      |       Долгота     | Курс | Высота | Скорость | "
      "IN1...IN5 | AN1 | AN2 | AN3 | Счетчик IN1 | OUT1...OUT5 | SIM | GPS антенна | Внешнее питание | Зажигание | "
      "Регистрация GSM | Аккумулятор | Движение ";
  EXPECT_EQ(TextExportHeader(), header);
  // The length counts Windows-1251 bytes, one per Cyrillic letter. The UTF-8 string is longer,
  // because each of those letters takes two bytes there.
  EXPECT_EQ(Cp(header).size(), 259u);
}

TEST(TextExport, LineFollowsTheFixedFormat) {
  ReportPoint r = MovingReport({2025, 12, 31, 23, 30, 0});
  r.event = 25;  // CALL_OUT_START: 14 characters fill the cell without padding
  // Bit 7 is the third output, hence "00100" below. MovingReport has already set the ignition bit,
  // so this also shows that a break wins over it.
  r.status |= kStatusGpsAntShort | kStatusIgnitionBreak | kStatusIn1 | (1u << 7);
  r.altitude = -12;
  char expected[512];
  std::snprintf(expected, sizeof expected,
                "%s | %14s | %s  | %s  |  %3i |   %3i  |    %3i   |   %5s   | %3i | %3i | %3i |     %3i     |    %5s    |"
                "  %i  |     %3s     |        %i        |  %6s   |        %i        |     %s   |   %i\r\n",
                "(+) 01.01.2026 00:30:00", "CALL_OUT_START", "3D (+) 55.750000", "3D (+) 37.610000", 270, -12, 54,
                "10000", 10, 20, 30, 1234, "00100", 0, Cp("КЗ").c_str(), 1, Cp("Разрыв").c_str(), 1, "100%", 1);
  // The offset is subtracted: 23:30 minus -60 minutes is 00:30 on the next day, which here also
  // rolls the month and the year.
  EXPECT_EQ(FormatTextExportLine(r, -60), expected);
  EXPECT_NE(FormatTextExportLine(r, -60).find("| CALL_OUT_START |"), std::string::npos);
  // Five spaces come from the format and the sixth from %3s padding two bytes to three. The same
  // word in UTF-8 has four bytes and would get no padding.
  EXPECT_NE(std::string(expected).find("|      \xCA\xC7     |"), std::string::npos) << "%3s pads by bytes of Windows-1251";
}

TEST(TextExport, WholeFileSkipsEvent30) {
  std::vector<ReportPoint> reports = {MovingReport({2025, 1, 1, 0, 0, 0}), MovingReport({2025, 1, 1, 0, 1, 0})};
  reports[1].event = kDroppedEvent;
  const std::string text = FormatTextExport(reports, 31, 0, {2026, 12, 14, 9, 30, 22});
  const std::string title = Cp("Отчеты из контроллера 31.\r\nСоздан 14.12.2026 09:30:22.\r\n");
  const std::string head = title + Cp(TextExportHeader()) + "\r\n" + std::string(259, '-') + "\r\n";
  // Each formatted line brings its own line end, so nothing is added between the header block and
  // the first report.
  EXPECT_EQ(text, head + FormatTextExportLine(reports[0], 0));
  EXPECT_EQ(FormatTextExport({}, 31, 0, {2026, 12, 14, 9, 30, 22}), head) << "empty list: title and header only";
}

// Copies the bytes because a record can start at any offset once a text of arbitrary length
// precedes it. Eight bytes must remain at that position.
double DoubleAt(const std::string& bytes, size_t at) {
  double value;
  std::memcpy(&value, bytes.data() + at, 8);
  return value;
}
// Reads the low byte first. The uint8_t casts prevent sign extension: the low byte of 1000 is
// 0xE8, which as a signed char would set all the upper bits.
uint32_t U32At(const std::string& bytes, size_t at) {
  return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 | uint32_t(uint8_t(bytes[at + 2])) << 16 |
         uint32_t(uint8_t(bytes[at + 3])) << 24;
}

// A record is 80 fixed bytes followed by its text, whose length stands at byte 76. The next record
// therefore starts at 80 plus that length.
TEST(DispatchExport, RecordsCarryTheFixedLayout) {
  std::vector<ReportPoint> reports = {MovingReport({2025, 12, 31, 23, 30, 0}), MovingReport({2025, 12, 31, 23, 31, 0})};
  reports[0].status = kStatusIn1 | (1u << 7);
  const DispatchClock clock{46000.5, 46000.625};
  const std::string file = FormatDispatchExport(reports, 31, 60, clock);
  const std::string text0 = Cp("(A-S) Входы: 1 0 0 0 0 Выходы: 0 0 1 0 0");
  EXPECT_EQ(DispatchText(reports[0].status), text0);
  // This must stop the test on a mismatch, since the checks below read at fixed offsets and would
  // run past a shorter file.
  ASSERT_EQ(file.size(), 2 * kDispatchRecordSize + text0.size() + DispatchText(reports[1].status).size());

  EXPECT_EQ(U32At(file, 0), 31u);
  EXPECT_EQ(U32At(file, 4), 0u);
  EXPECT_DOUBLE_EQ(DoubleAt(file, 8), OleDate({2026, 1, 1, 0, 30, 0})) << "the offset is added";
  EXPECT_DOUBLE_EQ(DoubleAt(file, 16), 46000.5);
  EXPECT_DOUBLE_EQ(DoubleAt(file, 24), 46000.625);
  EXPECT_EQ(U32At(file, 32), 12u);
  EXPECT_EQ(U32At(file, 36), 0u);
  // Longitude comes before latitude in the record.
  EXPECT_DOUBLE_EQ(DoubleAt(file, 40), 37.61);
  EXPECT_DOUBLE_EQ(DoubleAt(file, 48), 55.75);
  EXPECT_DOUBLE_EQ(DoubleAt(file, 56), 270.0);
  EXPECT_DOUBLE_EQ(DoubleAt(file, 64), 54.0);
  EXPECT_EQ(U32At(file, 72), 1000u);
  EXPECT_EQ(U32At(file, 76), text0.size());
  EXPECT_EQ(file.substr(80, text0.size()), text0);
  const size_t second = 80 + text0.size();
  // The mark is the top bit set on top of the usual value 12, giving 0x8000000C.
  EXPECT_EQ(U32At(file, second + 32), 0x8000000Cu) << "the last record is marked";
}

TEST(DispatchExport, OneReportFileHasOnlyTheMarkedRecordAndEvent30IsSkipped) {
  std::vector<ReportPoint> reports = {MovingReport({2025, 1, 1, 0, 0, 0}), MovingReport({2025, 1, 1, 0, 1, 0})};
  // The dropped report is the last of the input, so the mark has to fall on the last record
  // written, not on the last report passed in.
  reports[1].event = kDroppedEvent;
  const std::string file = FormatDispatchExport(reports, 5, 0, {});
  ASSERT_EQ(file.size(), kDispatchRecordSize + DispatchText(reports[0].status).size());
  EXPECT_EQ(U32At(file, 32), 0x8000000Cu);
  EXPECT_EQ(FormatDispatchExport({}, 5, 0, {}), "");
}

TEST(ExportNames, FollowTheDefaultPatterns) {
  const ControllerTime now{2026, 12, 14, 9, 30, 22};
  // The text export writes the controller number in hexadecimal: 31 is 1F.
  EXPECT_EQ(TextExportFileName("/out", now, 31), "/out/Reports-20261214-1F.txt");
  // The name is day 14 and time 09:30:22, with the number in decimal padded to three digits. A
  // longer number such as 4660 is kept whole.
  EXPECT_EQ(DispatchExportFileName("/out", now, 31), "/out/14093022.031");
  EXPECT_EQ(DispatchExportFileName("/out", now, 4660), "/out/14093022.4660");
  EXPECT_EQ(DispatchExportFilter(31), "Формат кельмарк (*.031)|*.031|Все файлы|*.*||");
}

class ExportFileTest : public testing::Test {
 protected:
  testutil::TempDir dir;
  std::vector<std::string> messages;
  MessageSink sink = [this](MessageIcon, const std::string& text) { messages.push_back(text); };
};

TEST_F(ExportFileTest, WriteErrorSaysSoAndLeavesNoCutFile) {
  const std::vector<ReportPoint> reports(2000, MovingReport({2025, 1, 1, 0, 0, 0}));
  const auto path = dir / "Reports.txt";
  testutil::WriteAll(path, "earlier export");
  {
    testutil::FileSizeLimit limit(4096);
    EXPECT_EQ(WriteTextExport(path, reports, 1, 0, {2026, 1, 1, 0, 0, 0}, sink), ExportResult::kWriteFailed);
    EXPECT_EQ(WriteDispatchExport(dir / "new.001", reports, 1, 0, {}, sink), ExportResult::kWriteFailed);
  }
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "Ошибка записи файла на диск.\nФайл: " + path.string() + "\nОшибка: на диске не хватает места",
                          "Ошибка записи файла на диск.\nФайл: " + (dir / "new.001").string() +
                              "\nОшибка: на диске не хватает места"}));
  EXPECT_EQ(testutil::ReadAll(path), "earlier export");
  EXPECT_FALSE(std::filesystem::exists(dir / "new.001"));
  EXPECT_EQ(testutil::CountEntries(dir.path()), 1u);
}

// A file that cannot be created is a failure the user is told of, with the
// file and the cause: the command line had ended such an export silently.
TEST_F(ExportFileTest, UncreatableFileIsToldWithThePath) {
  EXPECT_EQ(WriteDispatchExport(dir / "missing/x.001", {}, 1, 0, {}, sink), ExportResult::kNotCreated);
  EXPECT_EQ(messages, (std::vector<std::string>{"Ошибка записи файла на диск.\nФайл: " + (dir / "missing/x.001").string() +
                                                "\nОшибка: папка не найдена"}));
  messages.clear();
  EXPECT_EQ(WriteDispatchExport(dir / "x.001", {}, 1, 0, {}, sink), ExportResult::kWritten);
  EXPECT_EQ(testutil::ReadAll(dir / "x.001"), "");
}
}  // namespace
