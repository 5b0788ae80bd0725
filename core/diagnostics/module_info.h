#pragma once
// The GSM module part of the status block: the module word (already in
// `status->moduleWord`) decides which of IMEI, SIM number and model text are
// present.
#include <cstdint>

#include "diagnostics/status.h"

namespace orvanta {

constexpr size_t kImeiFieldSize = 8;        // status bytes 52-59
constexpr size_t kSimNumberFieldSize = 11; // status bytes 60-70
// Bytes of the final number of each digit string.
constexpr size_t kImeiTailBytes = 3;
constexpr size_t kSimNumberTailBytes = 2;

// Module word bits: module information present, and which texts it carries.
constexpr uint32_t kModuleInfo = 1u << 26;
constexpr uint32_t kModuleSimNumberPresent = 1u << 27;
constexpr uint32_t kModuleImeiPresent = 1u << 30;

// Fills `imei`, `simNumber`, `modelText` and `moduleType`. Without module
// information (word bit 26 clear) the three texts are "?" and `moduleType` is
// kModuleUnknown; with it, a text not announced by its bit stays empty,
// and `moduleType` is set only when bit 31 names the model (else it keeps its
// previous value).
void DecodeModuleInfo(ControllerStatus* status, const uint8_t* imeiField,
                            const uint8_t* simNumberField);

// The six-character module version of the low 20 bits of the module word:
// three digits, ".", two digits; a first value above 9 gives the character
// '0' + value.
void FormatModuleVersion(uint32_t moduleWord, char out[7]);

}  // namespace orvanta
