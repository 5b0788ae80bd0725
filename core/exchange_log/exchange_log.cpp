/*
 * Keeps a bounded queue of numbered exchanges together with running totals, and passes each new
 * entry on to listeners. Append numbers, counts and stores under one lock, so readers see these
 * three in step; it then calls the listeners under a second lock, which leaves the first free for
 * them to read the log.
 */
#include "exchange_log/exchange_log.h"

#include <algorithm>
#include <utility>

namespace orvanta {

// A capacity of 0 is raised to 1; otherwise the first Append would pop from an empty queue.
ExchangeLog::ExchangeLog(size_t capacity) : capacity_(std::max<size_t>(capacity, 1)) {}

void ExchangeLog::Append(ExchangeEntry entry) {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    entry.sequence = ++lastSequence_;
    ++counts_[size_t(entry.result)];
    if (entries_.size() == capacity_) entries_.pop_front();
    entries_.push_back(entry);
  }
  std::lock_guard<std::mutex> hold(listenersMutex_);
  for (const auto& [id, listener] : listeners_) listener(entry);
}

std::vector<ExchangeEntry> ExchangeLog::EntriesAfter(uint64_t sequence) const {
  std::lock_guard<std::mutex> hold(mutex_);
  // Sequence numbers rise by one along the ring, so the first wanted entry
  // is found by arithmetic.
  std::vector<ExchangeEntry> result;
  // Also keeps the arithmetic below within the queue, as a number past the newest would skip
  // beyond its end.
  if (entries_.empty() || sequence >= lastSequence_) return result;
  const uint64_t oldest = entries_.front().sequence;
  // With entries 5 to 9 kept, asking after 7 skips 7 - 5 + 1 = 3 and starts at 8; asking after 3
  // skips none.
  const size_t skip = sequence < oldest ? 0 : size_t(sequence - oldest + 1);
  result.assign(entries_.begin() + std::ptrdiff_t(skip), entries_.end());
  return result;
}

uint64_t ExchangeLog::LastSequence() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return lastSequence_;
}

size_t ExchangeLog::Size() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return entries_.size();
}

ExchangeCounts ExchangeLog::Counts() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return counts_;
}

ExchangeLog::ListenerId ExchangeLog::AddListener(Listener listener) {
  std::lock_guard<std::mutex> hold(listenersMutex_);
  // Ids are not reused, so a late removal with an old id cannot hit a newer listener.
  const ListenerId id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void ExchangeLog::RemoveListener(ListenerId id) {
  std::lock_guard<std::mutex> hold(listenersMutex_);
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace orvanta
