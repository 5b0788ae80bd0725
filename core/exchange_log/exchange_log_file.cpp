/*
 * Builds the whole text in memory before the target is touched, so the writer gets finished bytes;
 * an empty list of entries replaces the target with an empty file.
 */
#include "exchange_log/exchange_log_file.h"

#include <span>
#include <string>

#include "exchange_log/exchange_text.h"

namespace orvanta {

WriteOutcome WriteExchangeLogText(const std::filesystem::path& path, const std::vector<ExchangeEntry>& entries,
                                  std::error_code* error) {
  const std::string text = FormatExchangeLines(entries);
  return WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error,
                             platform::FileAccess::kOwnerOnly);
}

}  // namespace orvanta
