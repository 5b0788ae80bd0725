/*
 * Holds the newest exchanges, up to a fixed capacity, as a flat table with one row per exchange,
 * and offers a filter that can leave just the failed ones. Append drops the oldest rows to make
 * room and announces each change to the attached views. The filter asks for the raw result through
 * kResultRole, so it depends neither on the translated text nor on a column.
 */
#include "support/exchange_log_model.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <chrono>

#include "exchange_log/exchange_text.h"

namespace orvanta::gui {
namespace {

QDateTime LocalTime(std::chrono::system_clock::time_point when) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
  return QDateTime::fromMSecsSinceEpoch(qint64(ms)).toLocalTime();
}

bool IsNumber(int column) {
  using C = ExchangeLogModel::Column;
  return column == C::kSequence || column == C::kSent || column == C::kReceived || column == C::kDuration ||
         column == C::kRetries;
}

}  // namespace

// A capacity of 0 becomes 1, so the newest entry can always be kept.
ExchangeLogModel::ExchangeLogModel(size_t capacity, QObject* parent)
    : QAbstractTableModel(parent), capacity_(capacity > 0 ? capacity : 1) {}

void ExchangeLogModel::Append(const std::vector<ExchangeEntry>& entries) {
  // Row ranges are announced with both ends included, so an empty batch has no valid range.
  if (entries.empty()) return;
  if (entries.size() >= capacity_) {
    // Everything shown so far would go: the table starts over.
    beginResetModel();
    // Just the batch's tail is kept: with a capacity of 100, a batch of 130 leaves its last 100.
    entries_.assign(entries.end() - ptrdiff_t(capacity_), entries.end());
    endResetModel();
    return;
  }
  // Compared before subtracting, as size_t would wrap below zero. With capacity 1000, 990 rows and
  // 30 new ones, 20 go: rows 0 to 19 leave and the new ones become 970 to 999. The batch is
  // smaller than the capacity here, so the overflow never exceeds the rows held.
  const size_t overflow = entries_.size() + entries.size() > capacity_ ? entries_.size() + entries.size() - capacity_ : 0;
  if (overflow > 0) {
    // The change must lie between the begin and end calls, or views and the filter lose track of
    // their rows.
    beginRemoveRows({}, 0, int(overflow) - 1);
    entries_.erase(entries_.begin(), entries_.begin() + ptrdiff_t(overflow));
    endRemoveRows();
  }
  // Taken after the removal, which has shifted the remaining rows up.
  const int first = int(entries_.size());
  beginInsertRows({}, first, first + int(entries.size()) - 1);
  entries_.insert(entries_.end(), entries.begin(), entries.end());
  endInsertRows();
}

bool ExchangeLogModel::IsError(ExchangeResult result) {
  // A request that was merely sent counts as a success, as does an answered one; the other results
  // are errors.
  return result != ExchangeResult::kAnswered && result != ExchangeResult::kSent;
}

QString ExchangeLogModel::ResultText(ExchangeResult result) {
  switch (result) {
    case ExchangeResult::kAnswered: return tr("Ответ");
    case ExchangeResult::kTimedOut: return tr("Нет ответа");
    case ExchangeResult::kCorrupt: return tr("Искаженный кадр");
    case ExchangeResult::kAuthorizationFailed: return tr("Ошибка авторизации");
    case ExchangeResult::kRefused: return tr("Отказ порта");
    case ExchangeResult::kSent: return tr("Отправлен");
  }
  // A value outside the enumeration gives an empty text.
  return {};
}

int ExchangeLogModel::rowCount(const QModelIndex& parent) const {
  // A table's cells have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : int(entries_.size());
}

int ExchangeLogModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QString ExchangeLogModel::Text(const ExchangeEntry& entry, int column) const {
  switch (column) {
    case kSequence: return QString::number(entry.sequence);
    case kTime: return LocalTime(entry.started).toString(QStringLiteral("HH:mm:ss.zzz"));
    case kRequest:
      return QString::fromStdString(RequestCodesText(entry.mask)) + QLatin1Char(' ') +
             QString::fromStdString(RequestNamesText(entry.mask));
    case kSent: return QString::number(entry.requestBytes);
    case kReceived: return QString::number(entry.answerBytes);
    case kDuration: return QString::number(entry.durationMs);
    case kRetries: return QString::number(entry.Retries());
    case kResult: return ResultText(entry.result);
    case kPort: return QString::fromStdString(entry.port);
  }
  return {};
}

QVariant ExchangeLogModel::data(const QModelIndex& index, int role) const {
  // Only the row is checked here; an unknown column falls through to an empty text.
  if (!index.isValid() || index.row() >= int(entries_.size())) return {};
  const ExchangeEntry& entry = entries_[size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole: return Text(entry, index.column());
    case Qt::ToolTipRole:
      // The whole line as saved and traced, the date included.
      return QString::fromStdString(FormatExchangeLine(entry));
    case Qt::TextAlignmentRole:
      return IsNumber(index.column()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                      : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
      // Depends on the entry and not on the column, so the whole row of a failed exchange turns
      // red.
      if (IsError(entry.result)) return QBrush(QColor(0xb0, 0x20, 0x20));
      return {};
    // The enumeration's number, the same for each column, which the filter turns back into a
    // result.
    case kResultRole: return int(entry.result);
  }
  return {};
}

QVariant ExchangeLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kSequence: return tr("№");
    case kTime: return tr("Время");
    case kRequest: return tr("Запрос");
    case kSent: return tr("Отправлено");
    case kReceived: return tr("Получено");
    case kDuration: return tr("Длительность, мс");
    case kRetries: return tr("Повторы");
    case kResult: return tr("Результат");
    case kPort: return tr("Порт");
  }
  return {};
}

void ExchangeLogFilter::SetErrorsOnly(bool errorsOnly) {
  // Setting the same value again skips the refiltering of all rows.
  if (errorsOnly == errorsOnly_) return;
  errorsOnly_ = errorsOnly;
  invalidateFilter();
}

bool ExchangeLogFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (!errorsOnly_) return true;
  // Column 0 serves as well as another, because kResultRole ignores the column.
  const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
  return ExchangeLogModel::IsError(ExchangeResult(sourceModel()->data(index, ExchangeLogModel::kResultRole).toInt()));
}

}  // namespace orvanta::gui
