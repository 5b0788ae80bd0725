#pragma once
// The exchange log as a table: one row per exchange, oldest at the top, new
// ones appended at the bottom as the window reads them from the session's
// log. It keeps at most as many rows as the log's ring, dropping the oldest,
// so a window left open all day stays as cheap as the log itself.
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "exchange_log/exchange_entry.h"
#include "exchange_log/exchange_log.h"

namespace orvanta::gui {

class ExchangeLogModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kSequence, kTime, kRequest, kSent, kReceived, kDuration, kRetries, kResult, kPort, kColumnCount };
  // The row's ExchangeResult, as an int.
  static constexpr int kResultRole = Qt::UserRole + 1;

  explicit ExchangeLogModel(size_t capacity = ExchangeLog::kDefaultCapacity, QObject* parent = nullptr);

  // Appends `entries` (oldest first, all newer than the last row), dropping
  // the oldest rows beyond the capacity.
  void Append(const std::vector<ExchangeEntry>& entries);
  // The newest row's sequence number; 0 while there is none.
  uint64_t LastSequence() const { return entries_.empty() ? 0 : entries_.back().sequence; }
  std::vector<ExchangeEntry> Entries() const { return {entries_.begin(), entries_.end()}; }

  // Neither answered nor sent: the exchange was lost or refused.
  static bool IsError(ExchangeResult result);
  // How an exchange ended, in the user's language.
  static QString ResultText(ExchangeResult result);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  QString Text(const ExchangeEntry& entry, int column) const;

  size_t capacity_;
  std::deque<ExchangeEntry> entries_;
};

// The rows a window shows: every one, or only the errors.
class ExchangeLogFilter : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  void SetErrorsOnly(bool errorsOnly);
  bool ErrorsOnly() const { return errorsOnly_; }

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  bool errorsOnly_ = false;
};

}  // namespace orvanta::gui
