#pragma once
// The exchange log saved as text: its lines (exchange_text.h) in one file,
// replaced as a whole and readable by its owner alone.
#include <filesystem>
#include <system_error>
#include <vector>

#include "exchange_log/exchange_entry.h"
#include "fileio/atomic_file.h"

namespace orvanta {

WriteOutcome WriteExchangeLogText(const std::filesystem::path& path, const std::vector<ExchangeEntry>& entries,
                                  std::error_code* error = nullptr);

}  // namespace orvanta
