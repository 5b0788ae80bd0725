// Request items: the code byte followed by that code's parameters, big-endian.
#include <cstring>
#include <string_view>

#include "config/text_fields.h"
#include "config/wire_blocks.h"
#include "firmware/transfer.h"
#include "link/items.h"
#include "link/link.h"
#include "link/wire_fields.h"

namespace orvanta {

namespace {
// Two bits per output from bit 0 up, and the counter reset in bit 14: command 2 for output 1 plus
// a reset gives 0x4008.
uint16_t OutputCommandWord(const RequestParameters& r) {
  uint16_t word = 0;
  for (int k = 0; k < 5; ++k) word = uint16_t(word | (r.outputCmd[k] & 3) << (2 * k));
  if (r.counterReset) word |= 1u << 14;
  return word;
}

// Writes at `p`, just after the code byte, without checking room; PackItem has already done that
// using RequestParameterSize, so the two must agree for each code.
void WriteParameters(LinkContext* link, int code, uint8_t* p) {
  RequestParameters& r = link->request;
  switch (code) {
    case kCodeWriteNetwork: EncodeNetworkBlock(r.config, p, kNetworkBlockSize); break;
    case kCodeWriteEvents: EncodeEventsBlock(r.config, p, kEventsBlockSize); break;
    case kCodeWriteServer: EncodeServerBlock(r.config, p, kServerBlockSize); break;
    case kCodeOutputs: Put16(p, OutputCommandWord(r)); break;
    case kCodeTestCall:
      p[0] = r.phoneIntl ? 0x80 : 0x00;
      // A callable number (checked before packing) as the 8 BCD bytes of a
      // configured phone number: right-aligned, leading nibbles 0xF.
      CheckPhone(std::string_view(r.phoneNumber, strnlen(r.phoneNumber, kPhoneTextMax)), p + 1);
      break;
    case kCodeReportBlock:
      p = Put16(p, r.reportLast);
      p = Put16(p, r.reportFirst);
      *p = r.reportMode;
      break;
    case kCodeSetKey:
      std::memcpy(p, r.newKey, kKeySize);
      // The controller will challenge with the new key next; the key trial
      // opens that challenge with this fallback key, without asking the user.
      std::memcpy(link->sec.fallbackKey, r.newKey, kKeySize);
      break;
    case kCodeSetId: Put16(p, r.newId); break;
    case kCodeDeleteReports:
      // The no-limit value goes out unshifted, since adding the shift would turn it into an
      // ordinary index. The sum is formed in 32 bits and wrapped afterwards.
      Put16(p, r.reportLast == kNoReportLimit ? kNoReportLimit
                                                           : WrapReportIndex(int32_t(r.reportLast) + r.reportShift));
      break;
    case kCodeMemory:
      *p++ = r.memPage;
      p = Put24(p, r.memAddress);
      Put16(p, r.memLength);
      break;
    case kCodeMelody:
      p[0] = r.melody;
      p[1] = r.volume;
      break;
    case kCodeResetStats: Put32(p, r.value32); break;
    // ReadTable copies the header from the reply's length field on, so offset 6 is content byte 4;
    // the last two of these four bytes are the entry count.
    case kCodeTableA: std::memcpy(p, link->rx.tableA.header + 6, 4); break;
    case kCodeTableB: std::memcpy(p, link->rx.tableB.header + 6, 4); break;
    // ReadLog overwrites this selector with the one in each log reply it stores.
    case kCodeLog: *p = link->rx.log.selector; break;
    case kCode24:
      p[0] = 2;
      std::memcpy(p + 1, r.code24Data, kCode24Data);
      break;
    default: break;
  }
}
}  // namespace

PackResult PackItem(LinkContext* link, int code, uint8_t* dst, size_t used) {
  // Clamped to 0 because the unsigned subtraction would otherwise wrap to a huge room.
  const size_t room = used < kItemBudget ? kItemBudget - used : 0;

  if (code == kCodeFirmwareBlocks) {
    // Firmware items vary in size, so the transfer code gets the room and returns the bytes
    // written, 0 meaning nothing to add.
    const size_t size = PackFirmwareItem(link, dst, room);
    return {size ? PackOutcome::Packed : PackOutcome::Declined, size};
  }
  if (code == kCodeTestCall && !IsCallableNumber(link->request.phoneNumber)) {
    // Empties the stored number. PackItems stops at this outcome, so this item's bit and those
    // still to be packed stay in the mask it returns.
    link->request.phoneNumber[0] = '\0';
    return {PackOutcome::Declined, 0};
  }
  const size_t size = 1 + size_t(RequestParameterSize(code));
  if (code == kCode24 && room < size) return {PackOutcome::Declined, 0};
  if (size > room) return {PackOutcome::DoesNotFit, 0};

  // Requests carry the plain code; replies set the high bit, which ReadItem requires.
  dst[0] = uint8_t(code);
  WriteParameters(link, code, dst + 1);
  return {PackOutcome::Packed, size};
}

}  // namespace orvanta
