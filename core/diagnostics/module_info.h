#pragma once
// The GSM module part of the status block: the module word (already in
// `status->moduleWord`) decides which of IMEI, SIM number and model text are
// present.
#include <cstdint>

#include "diagnostics/status.h"

constexpr size_t OVDRV_IMEI_FIELD_SIZE = 8;        // status bytes 52-59
constexpr size_t OVDRV_SIM_NUMBER_FIELD_SIZE = 11; // status bytes 60-70
// Bytes of the final number of each digit string.
constexpr size_t OVDRV_IMEI_TAIL_BYTES = 3;
constexpr size_t OVDRV_SIM_NUMBER_TAIL_BYTES = 2;

// Module word bits: module information present, and which texts it carries.
constexpr uint32_t OVDRV_MODULE_INFO = 1u << 26;
constexpr uint32_t OVDRV_MODULE_SIM_NUMBER_PRESENT = 1u << 27;
constexpr uint32_t OVDRV_MODULE_IMEI_PRESENT = 1u << 30;

// Fills `imei`, `simNumber`, `modelText` and `moduleType`. Without module
// information (word bit 26 clear) the three texts are "?" and `moduleType` is
// OVDRV_MODULE_UNKNOWN; with it, a text not announced by its bit stays empty,
// and `moduleType` is set only when bit 31 names the model (else it keeps its
// previous value).
void OVDRV_DecodeModuleInfo(OVDRV_Status_t* status, const uint8_t* imeiField,
                            const uint8_t* simNumberField);

// The six-character module version of the low 20 bits of the module word:
// three digits, ".", two digits; a first value above 9 gives the character
// '0' + value.
void OVDRV_FormatModuleVersion(uint32_t moduleWord, char out[7]);
