#pragma once
// The last exchanges of one session with the controller, for support: a ring
// of the newest entries, appended by the thread that runs the exchanges and
// read from any other while it does (a window showing it live, a support
// bundle taking a copy).
//
// Readers either ask now and then for the entries after the last sequence
// number they have seen (LastSequence tells cheaply whether there are new
// ones), or are called for each entry as it is appended.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "exchange_log/exchange_entry.h"

namespace orvanta {

class ExchangeLog {
 public:
  static constexpr size_t kDefaultCapacity = 10000;

  using Listener = std::function<void(const ExchangeEntry&)>;
  using ListenerId = uint64_t;

  explicit ExchangeLog(size_t capacity = kDefaultCapacity);
  ExchangeLog(const ExchangeLog&) = delete;
  ExchangeLog& operator=(const ExchangeLog&) = delete;

  // Gives `entry` the next sequence number, keeps it (dropping the oldest
  // entry when the ring is full), counts it and calls the listeners.
  void Append(ExchangeEntry entry);

  // The entries kept whose sequence number is above `sequence`, oldest first
  // (0: every entry kept). A reader that fell behind by more than the ring
  // holds sees a gap in the numbers.
  std::vector<ExchangeEntry> EntriesAfter(uint64_t sequence) const;
  std::vector<ExchangeEntry> Entries() const { return EntriesAfter(0); }
  // The sequence number of the newest entry; 0 before the first.
  uint64_t LastSequence() const;
  size_t Size() const;
  size_t Capacity() const { return capacity_; }
  // Every exchange appended since the log began, by result (entries dropped
  // from the ring included).
  ExchangeCounts Counts() const;

  // `listener` is called on the appending thread after each entry is kept,
  // with no lock of the log held but the listeners' own: a listener must not
  // add or remove listeners. Removing waits for a call in progress, so after
  // RemoveListener the listener is no longer used.
  ListenerId AddListener(Listener listener);
  void RemoveListener(ListenerId id);

 private:
  const size_t capacity_;
  mutable std::mutex mutex_;
  std::deque<ExchangeEntry> entries_;
  uint64_t lastSequence_ = 0;
  ExchangeCounts counts_{};

  std::mutex listenersMutex_;
  std::vector<std::pair<ListenerId, Listener>> listeners_;
  ListenerId nextListener_ = 1;
};

}  // namespace orvanta
