#pragma once
// What the technician types about the vehicle and the work: checked before
// it is kept, so that a certificate never carries a VIN that cannot be one,
// an odometer that is not a number, or a plate that cannot name its file.
#include <optional>
#include <string>
#include <vector>

#include "commissioning/detail.h"

namespace orvanta::commissioning {



struct VehicleForm {
  std::string plate;  // UTF-8, as on the plate ("А123ВС 77")
  std::string vin;    // 17 characters, upper case
  std::string makeModel;
  std::string odometerKm;  // digits
  std::string customer;
  std::string technician;
  std::string notes;
  friend bool operator==(const VehicleForm&, const VehicleForm&) = default;
  bool Empty() const { return *this == VehicleForm{}; }
};

// The fields of the form, for messages that name one.
enum class VehicleField { kPlate, kVin, kMakeModel, kOdometer, kCustomer, kTechnician, kNotes };

struct VehicleProblem {
  VehicleField field;
  Detail why;  // Russian, marked
};

// The form as it is kept: spaces around each field dropped, the VIN in upper
// case. Every field may be empty.
VehicleForm Normalized(VehicleForm form);
// What is wrong with a normalized form, field by field; empty when nothing is.
//  - VIN: 17 characters, Latin letters and digits, never I, O or Q;
//  - odometer: whole kilometres, digits only;
//  - plate: no character a file name cannot hold (/ \ : * ? " < > |) and no
//    control character (the certificate's file name is made from it);
//  - every field: no control character but a line break in the notes, and
//    at most 200 characters.
std::vector<VehicleProblem> Check(const VehicleForm& form);

// The certificate's default file name: "Сертификат А123ВС 77 2027-01-03.pdf",
// the IMEI in place of an empty plate. Whatever a file name cannot hold on
// Windows or Linux becomes "_".
std::string CertificateFileName(const std::string& plate, const std::string& imei, const std::string& date,
                                const char* extension = ".pdf");

}  // namespace orvanta::commissioning
