#pragma once
// Readers of the controller's report replies: the compressed block of reply
// code 8 and the plain records of reply code 7. Both replace the store's
// records and never read or write outside their buffers.
#include <cstddef>
#include <cstdint>

#include "link/codec/report_point.h"

namespace orvanta {

// Decodes one compressed block (starting at its blockIndex field) of at most
// `available` bytes into the store. Returns the number of bytes the block
// takes, or 0 when it is not accepted: fewer than 8 bytes (the store is then
// left as it was), a column running past `available`, or a mode byte naming
// a width its field cannot have (the store is then left with no records).
// A sub-block whose check fails still yields its records and sets
// blockCheckFailed. Records past kMaxPoints are dropped while the rest
// of the block is still read, so the returned length stays exact.
size_t DecodeReportBlock(const uint8_t* block, size_t available, ReportStore* store);

// Decodes a plain-record reply: data starts at the count byte after the code
// byte. Returns 1 + n x 26, or 0 when fewer than 27 bytes are available or
// fewer than n x 26 follow the count (the store then holds no records).
size_t DecodeReportRecords(const uint8_t* data, size_t available, ReportStore* store);

}  // namespace orvanta
