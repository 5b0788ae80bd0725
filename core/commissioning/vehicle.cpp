/*
 * Cleans and checks the text typed into the vehicle form and builds a certificate's file name.
 * Normalized has to run before Check, which reports a lower-case VIN or an odometer with a space
 * around it as a problem. Check changes nothing and gathers its findings in field order, the
 * general ones first. CertificateFileName does not depend on either: it replaces forbidden
 * characters itself.
 */
#include "commissioning/vehicle.h"

#include <algorithm>
#include <cctype>

#include "text/user_language.h"

namespace orvanta::commissioning {
namespace {

constexpr size_t kFieldMax = 200;
constexpr size_t kVinLength = 17;
// Compared with the byte count, which equals the digit count once the text is known to be digits.
// The largest value let through, 999999999, fits a signed 32-bit integer.
constexpr size_t kOdometerDigitsMax = 9;
constexpr std::string_view kFileNameForbidden = "/\\:*?\"<>|";

// Drops ASCII blanks at both ends and keeps those inside. In a text of blanks only, `first` runs
// up to `last` and the result is empty.
std::string Trimmed(const std::string& text) {
  const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  size_t first = 0, last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

bool HasControl(const std::string& text, bool lineBreaksAllowed) {
  return std::any_of(text.begin(), text.end(), [&](char c) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
    // Cyrillic text would count as control characters.
    const unsigned char u = static_cast<unsigned char>(c);
    if (lineBreaksAllowed && (c == '\n' || c == '\r')) return false;
    return u < 0x20 || u == 0x7F;
  });
}

// Characters, not bytes: UTF-8 continuation bytes are not counted.
size_t Characters(const std::string& text) {
  return size_t(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

VehicleForm Normalized(VehicleForm form) {
  for (std::string* field : {&form.plate, &form.vin, &form.makeModel, &form.odometerKm, &form.customer,
                             &form.technician, &form.notes})
    *field = Trimmed(*field);
  // Only a-z is raised. Bytes of a Cyrillic letter pass unchanged, so Check can still report them.
  std::transform(form.vin.begin(), form.vin.end(), form.vin.begin(), [](char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
  });
  return form;
}

std::vector<VehicleProblem> Check(const VehicleForm& form) {
  std::vector<VehicleProblem> problems;
  const struct {
    VehicleField field;
    const std::string& text;
  } fields[] = {{VehicleField::kPlate, form.plate},       {VehicleField::kVin, form.vin},
                {VehicleField::kMakeModel, form.makeModel}, {VehicleField::kOdometer, form.odometerKm},
                {VehicleField::kCustomer, form.customer}, {VehicleField::kTechnician, form.technician},
                {VehicleField::kNotes, form.notes}};
  for (const auto& f : fields) {
    // At most one of these two problems is reported per field, but the VIN, odometer and plate
    // checks below can add another for the same field.
    if (HasControl(f.text, f.field == VehicleField::kNotes))
      problems.push_back({f.field, {OV_TEXT("поле содержит управляющие символы"), {}}});
    else if (Characters(f.text) > kFieldMax)
      problems.push_back({f.field, {OV_TEXT("поле длиннее %s символов"), {std::to_string(kFieldMax)}}});
  }

  if (!form.vin.empty()) {
    // Counted in characters so that the message fits what was typed: 17 characters with one
    // Cyrillic letter take 18 bytes, pass here and are reported below as not Latin.
    if (Characters(form.vin) != kVinLength)
      problems.push_back({VehicleField::kVin,
                          {OV_TEXT("VIN состоит из 17 латинских букв и цифр, а введено символов: %s"),
                           {std::to_string(Characters(form.vin))}}});
    else if (std::any_of(form.vin.begin(), form.vin.end(), [](char c) { return c == 'I' || c == 'O' || c == 'Q'; }))
      problems.push_back({VehicleField::kVin, {OV_TEXT("буквы I, O и Q в VIN не используются"), {}}});
    else if (!std::all_of(form.vin.begin(), form.vin.end(),
                          [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }))
      problems.push_back({VehicleField::kVin, {OV_TEXT("VIN может содержать только латинские буквы и цифры"), {}}});
  }
  if (!form.odometerKm.empty() &&
      (form.odometerKm.size() > kOdometerDigitsMax ||
       !std::all_of(form.odometerKm.begin(), form.odometerKm.end(), [](char c) { return c >= '0' && c <= '9'; })))
    problems.push_back({VehicleField::kOdometer, {OV_TEXT("пробег вводится целым числом километров"), {}}});
  if (form.plate.find_first_of(kFileNameForbidden) != std::string::npos)
    problems.push_back({VehicleField::kPlate,
                        {OV_TEXT("госномер не может содержать символы %s: из него составляется имя файла"),
                         {"/ \\ : * ? \" < > |"}}});
  return problems;
}

std::string CertificateFileName(const std::string& plate, const std::string& imei, const std::string& date,
                                const char* extension) {
  std::string name = text::UserText(OV_TEXT("Сертификат")) + std::string(" ") + (plate.empty() ? imei : plate);
  if (!date.empty()) name += " " + date;
  for (char& c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || kFileNameForbidden.find(c) != std::string_view::npos) c = '_';
  }
  // Windows drops dots and spaces at the end of a name.
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  // Added after the trimming, so "A/1." without a date ends in "A_1.pdf", not "A_1..pdf".
  return name + extension;
}

}  // namespace orvanta::commissioning
