#pragma once
// The fourteen columns of a compressed report block, in the order of the
// plain record, and the bits of the absent-column byte.
#include <cstdint>

enum OVDRV_Column_t : uint8_t {
  OVDRV_COLUMN_A,
  OVDRV_COLUMN_B,
  OVDRV_COLUMN_LATITUDE,
  OVDRV_COLUMN_LONGITUDE,
  OVDRV_COLUMN_TIME,
  OVDRV_COLUMN_ALTITUDE,
  OVDRV_COLUMN_COURSE,
  OVDRV_COLUMN_SPEED,
  OVDRV_COLUMN_COUNTER,
  OVDRV_COLUMN_AN3,
  OVDRV_COLUMN_AN2,
  OVDRV_COLUMN_AN1,
  OVDRV_COLUMN_C,
  OVDRV_COLUMN_D,
  OVDRV_COLUMN_COUNT
};

// Absent-column byte: a set bit leaves the column out of the block. Bit 6 is
// ignored; bit 7 only travels into the store's columnMask.
enum : uint8_t {
  OVDRV_ABSENT_ALTITUDE = 0x01,
  OVDRV_ABSENT_COURSE = 0x02,
  OVDRV_ABSENT_COUNTER = 0x04,
  OVDRV_ABSENT_AN3 = 0x08,
  OVDRV_ABSENT_AN2 = 0x10,
  OVDRV_ABSENT_AN1 = 0x20,
  OVDRV_ABSENT_ALL = 0x3F,
};
