#pragma once
// The exchange log as text: one line per exchange, the same in the
// command line's trace, a log saved as text and the support bundle. The
// format is stable; fields are separated by one space, and only the port,
// which comes last, may hold spaces:
//
//   TIME SEQUENCE RESULT codes=CODES names=NAMES attempt=N sent=BYTES received=BYTES ms=DURATION port=PORT
//
//   2024-05-01T08:00:00.125Z 17 answered codes=2,3 names=read-network,read-events attempt=1 sent=29 received=411 ms=38 port=/dev/ttyUSB0
//
// TIME     the start of the exchange, UTC, with milliseconds
// SEQUENCE the exchange's number in its session, from 1
// RESULT   answered | timeout | corrupt | auth-failed | refused | sent
//          (see ExchangeResult)
// CODES    the request codes, comma-separated ("-" for the wait for the
//          controller's own challenge after a restart)
// NAMES    their names in the same order ("challenge" for that wait)
// attempt  1 the first sending; 2, 3: repeats of an exchange that was lost
// sent, received  characters written to and read from the line
// ms       how long the exchange took
// PORT     the port's name as opened; control characters become "?"
#include <cstdint>
#include <string>
#include <vector>

#include "exchange_log/exchange_entry.h"

namespace orvanta {

// "answered", "timeout", "corrupt", "auth-failed", "refused", "sent".
const char* ExchangeResultName(ExchangeResult result);
// The request codes of a mask, in code order ("2,3"), and their names
// ("read-network,read-events").
std::vector<int> RequestCodes(uint32_t mask);
std::string RequestCodesText(uint32_t mask);
std::string RequestNamesText(uint32_t mask);
// "read-network" and so on; "code-14" for a code the program has no use for.
std::string RequestCodeName(int code);

// One line, without its line end.
std::string FormatExchangeLine(const ExchangeEntry& entry);
// The lines of `entries`, each ended by "\n".
std::string FormatExchangeLines(const std::vector<ExchangeEntry>& entries);

}  // namespace orvanta
