// The vehicle form: what the technician types is refused with a reason when
// a certificate could not carry it, and the certificate's file name made
// from the plate holds on every system.
#include <gtest/gtest.h>

#include "commissioning/answers.h"
#include "commissioning/vehicle.h"

namespace {

using namespace orvanta::commissioning;

// One case of the suite below. `reason` is compared with the whole Russian message, and only when
// `refused` names a field; `name` becomes part of the test's name, so it has to be unique and made
// of letters, digits or underscores.
struct Typed {
  const char* name;
  VehicleForm form;
  std::optional<VehicleField> refused;  // none: accepted
  const char* reason = "";
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of `Typed`;
// without it a failing case would be printed as raw bytes.
void PrintTo(const Typed& typed, std::ostream* out) { *out << typed.name; }

class VehicleFormCheck : public testing::TestWithParam<Typed> {};

// The form passes through Normalized before Check, so a case is judged as cleaned-up input: the
// lower-case VIN of "Complete" is accepted.
TEST_P(VehicleFormCheck, RefusesWhatACertificateCannotCarry) {
  const Typed& t = GetParam();
  const std::vector<VehicleProblem> problems = Check(Normalized(t.form));
  // The message after `<<` is evaluated only when the expectation fails, so front() is reached
  // only with at least one problem in the list.
  if (!t.refused) {
    EXPECT_TRUE(problems.empty()) << problems.front().why.Russian();
    return;
  }
  // Exactly one problem also means that the fields left empty raise none. ASSERT leaves the test
  // here on a wrong count, before problems[0] is read.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].field, *t.refused);
  EXPECT_EQ(problems[0].why.Russian(), t.reason);
}

// Each refused form breaks a single rule. "VinTooShort" has 16 characters, while the VINs with a
// wrong letter or sign have the full 17, so length cannot be what refuses them; the 201 notes
// characters are one over the limit. The line break in the notes of "Complete" is accepted,
// although the escape character in `customer` is not.
INSTANTIATE_TEST_SUITE_P(
    Forms, VehicleFormCheck,
    testing::Values(
        Typed{"Empty", {}, std::nullopt},
        Typed{"Complete", {"А123ВС 77", "xta21099071234567", "ВАЗ", "123456", "ООО", "Иванов", "строка\nвторая"}, std::nullopt},
        Typed{"VinTooShort", {.vin = "XTA2109907123456"}, VehicleField::kVin,
              "VIN состоит из 17 латинских букв и цифр, а введено символов: 16"},
        Typed{"VinWithO", {.vin = "XTA21O99071234567"}, VehicleField::kVin, "буквы I, O и Q в VIN не используются"},
        Typed{"VinWithLowerQ", {.vin = "xta21q99071234567"}, VehicleField::kVin, "буквы I, O и Q в VIN не используются"},
        Typed{"VinCyrillic", {.vin = "ХТА21099071234567"}, VehicleField::kVin,
              "VIN может содержать только латинские буквы и цифры"},
        Typed{"VinPunctuation", {.vin = "XTA21099-71234567"}, VehicleField::kVin,
              "VIN может содержать только латинские буквы и цифры"},
        Typed{"OdometerWithUnit", {.odometerKm = "12000 км"}, VehicleField::kOdometer,
              "пробег вводится целым числом километров"},
        Typed{"OdometerNegative", {.odometerKm = "-5"}, VehicleField::kOdometer, "пробег вводится целым числом километров"},
        Typed{"PlateWithSlash", {.plate = "А123ВС/77"}, VehicleField::kPlate,
              "госномер не может содержать символы / \\ : * ? \" < > |: из него составляется имя файла"},
        Typed{"ControlCharacter", {.customer = "ООО\x1b[31m"}, VehicleField::kCustomer, "поле содержит управляющие символы"},
        Typed{"TooLong", {.notes = std::string(201, 'x')}, VehicleField::kNotes, "поле длиннее 200 символов"}),
    [](const testing::TestParamInfo<Typed>& info) { return std::string(info.param.name); });

TEST(CertificateFileName, IsMadeFromThePlateOrTheImei) {
  EXPECT_EQ(CertificateFileName("А123ВС 77", "352656100000001", "2027-01-03"), "Сертификат А123ВС 77 2027-01-03.pdf");
  EXPECT_EQ(CertificateFileName("", "352656100000001", "2027-01-03"), "Сертификат 352656100000001 2027-01-03.pdf");
  // What a file name cannot hold never reaches it, even unchecked.
  EXPECT_EQ(CertificateFileName("../a\\b:c*?\"<>|\x01", "1", "", ".json"), "Сертификат .._a_b_c_______.json");
  // The dot and space ending the plate are dropped, and the empty date leaves no blank before the
  // suffix.
  EXPECT_EQ(CertificateFileName("AB. ", "1", ""), "Сертификат AB.pdf");
}

TEST(AnswerChannel, TakesOnlyTheAnswerToTheOpenPrompt) {
  AnswerChannel channel(AnswerChannel::Options{true, {}});
  channel.Give({1, AnswerKind::kYes, {}, {}});  // to a prompt that has gone
  channel.Give({2, AnswerKind::kNo, {}, {}});
  EXPECT_FALSE(channel.Wait(100, 3));  // the answer to 2 came too late for 3 and is dropped
  channel.Give({3, AnswerKind::kSkip, "нет датчика", {}});
  const auto answer = channel.Wait(100, 3);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->kind, AnswerKind::kSkip);
  EXPECT_EQ(answer->reason, "нет датчика");
  // Two waits of 100 each make 200: the second moves the clock by its full length even though its
  // answer was already there.
  EXPECT_EQ(channel.NowMs(), 200);  // virtual time moved on by the waits alone
  channel.Stop();
  EXPECT_TRUE(channel.StopRequested());
}

}  // namespace
