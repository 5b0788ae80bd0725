#pragma once
// A commissioning run's certificate: an A4 PDF in Russian or English with
// the vehicle, the controller's identity, configuration checksum and
// profile, every step with its result and what it measured, the date, the
// lines for the technician's and the customer's signatures, and a QR code
// of the IMEI and the run's identifier so that the paper can be matched to
// its record. DejaVu Sans is embedded, so Cyrillic prints everywhere.
//
// Needs a QGuiApplication (see offscreen_gui.h); any thread may write while
// it exists. The file is replaced as a whole: a failure leaves the one that
// was there.
#include <QByteArray>
#include <filesystem>
#include <string>

#include "commissioning/record.h"
#include "text/user_language.h"

namespace orvanta::certificate {

// The PDF's bytes.
QByteArray CertificatePdf(const commissioning::RunRecord& run, text::Language language);
// Writes it to `path`; false with the reason (user's language) in `error`.
bool WriteCertificate(const commissioning::RunRecord& run, text::Language language, const std::filesystem::path& path,
                      std::string* error);

// What the QR code holds: "IMEI:352656100000001 RUN:<run id>".
std::string QrPayload(const commissioning::RunRecord& run);

}  // namespace orvanta::certificate
