#pragma once
// The fourteen columns of a compressed report block, in the order of the
// plain record, and the bits of the absent-column byte.
#include <cstdint>

namespace orvanta {

enum ReportColumn : uint8_t {
  kColumnA,
  kColumnB,
  kColumnLatitude,
  kColumnLongitude,
  kColumnTime,
  kColumnAltitude,
  kColumnCourse,
  kColumnSpeed,
  kColumnCounter,
  kColumnAn3,
  kColumnAn2,
  kColumnAn1,
  kColumnC,
  kColumnD,
  kColumnCount
};

// Absent-column byte: a set bit leaves the column out of the block. Bit 6 is
// ignored; bit 7 only travels into the store's columnMask.
enum : uint8_t {
  kAbsentAltitude = 0x01,
  kAbsentCourse = 0x02,
  kAbsentCounter = 0x04,
  kAbsentAn3 = 0x08,
  kAbsentAn2 = 0x10,
  kAbsentAn1 = 0x20,
  kAbsentAll = 0x3F,
};

}  // namespace orvanta
