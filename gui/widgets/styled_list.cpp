/*
 * Keeps a table's texts and styles in a model of its own and shows them through a view whose
 * methods forward to that model. A setter changes the model's vectors, and the model then
 * announces the change by Qt's signals, on which the view repaints. Texts and alignment are
 * answered through data(), fonts and colours through the IStyledListModel methods. Style pointers
 * lead straight into the vectors, so inserting or removing rows or columns can leave them
 * dangling; fetch them anew instead of keeping them.
 */
#include "widgets/styled_list.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <vector>

#include "widgets/table_keys.h"

namespace orvanta::gui {

// The rows of a StyledList: texts and styles, one style per row (which
// is also the style of its column-0 cell), one per further cell and one per
// column.
class StyledListModel : public QAbstractTableModel, public IStyledListModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  struct Column {
    QString heading;
    Qt::Alignment format;
    ListItemStyle style;
  };
  // With 3 columns a row holds 3 texts but 2 cells: column 2 has texts[2] and cells[1], and column
  // 0 uses `style`.
  struct Row {
    std::vector<QString> texts;        // one per column
    ListItemStyle style;
    std::vector<ListItemStyle> cells;  // columns 1..n-1
  };

  // The table is flat: an item has no child rows, so a valid parent gives 0.
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : int(columns_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!Valid(index.row(), index.column())) return {};
    if (role == Qt::DisplayRole) return rows_[size_t(index.row())].texts[size_t(index.column())];
    // Vertical centring is added here, so a column's format needs to give only the horizontal
    // part.
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columns_[size_t(index.column())].format | Qt::AlignVCenter);
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size())) return {};
    if (role == Qt::DisplayRole) return columns_[size_t(section)].heading;
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columns_[size_t(section)].format | Qt::AlignVCenter);
    return {};
  }

  const ListItemStyle* RowStyle(int row) const override {
    return row >= 0 && row < int(rows_.size()) ? &rows_[size_t(row)].style : nullptr;
  }
  // Column 0 returns the same object as RowStyle, so a change to one is a change to both.
  const ListItemStyle* CellStyle(int row, int column) const override {
    if (!Valid(row, column)) return nullptr;
    return column == 0 ? &rows_[size_t(row)].style : &rows_[size_t(row)].cells[size_t(column - 1)];
  }
  const ListItemStyle* ColumnStyle(int column) const override {
    return column >= 0 && column < int(columns_.size()) ? &columns_[size_t(column)].style : nullptr;
  }

  int InsertColumn(int index, const QString& heading, Qt::Alignment format) {
    // An index out of range appends: with 3 columns both -1 and 7 become 3. The corrected index is
    // returned.
    if (index < 0 || index > int(columns_.size())) index = int(columns_.size());
    beginInsertColumns({}, index, index);
    columns_.insert(columns_.begin() + index, Column{heading, format, {}});
    for (Row& row : rows_) {
      row.texts.insert(row.texts.begin() + index, QString());
      // The new cell's style: at index - 1 among the cells of columns 1..n-1
      // (a new column 0 pushes the old one into the cells).
      const int cell = index > 0 ? index - 1 : 0;
      // Inserting at 2 among 3 columns gives cell 1: the old column 2 moves from cells[1] to
      // cells[2], and the empty style takes its place.
      row.cells.insert(row.cells.begin() + std::min<size_t>(size_t(cell), row.cells.size()), ListItemStyle{});
    }
    endInsertColumns();
    return index;
  }
  int InsertRow(int index, const QString& text) {
    if (index < 0 || index > int(rows_.size())) index = int(rows_.size());
    Row row;
    // At least one text even when no column exists yet, so that texts[0] below is there to write
    // to.
    row.texts.resize(std::max<size_t>(columns_.size(), 1));
    row.texts[0] = text;
    row.cells.resize(columns_.size() > 1 ? columns_.size() - 1 : 0);
    // Qt needs this call before the rows change and endInsertRows after, or selection and view
    // lose step with the data.
    beginInsertRows({}, index, index);
    rows_.insert(rows_.begin() + index, std::move(row));
    endInsertRows();
    return index;
  }
  bool RemoveRow(int row) {
    if (row < 0 || row >= int(rows_.size())) return false;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
    return true;
  }
  // Columns, with their headings and styles, stay.
  void Clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
  }
  bool SetText(int row, int column, const QString& text) {
    if (!Valid(row, column)) return false;
    rows_[size_t(row)].texts[size_t(column)] = text;
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
    return true;
  }
  QString Text(int row, int column) const {
    return Valid(row, column) ? rows_[size_t(row)].texts[size_t(column)] : QString();
  }
  ListItemStyle* MutableRowStyle(int row) {
    return row >= 0 && row < int(rows_.size()) ? &rows_[size_t(row)].style : nullptr;
  }
  // CellStyle does the range check; the cast only takes off the const it adds, as this model is
  // not const here.
  ListItemStyle* MutableCellStyle(int row, int column) { return const_cast<ListItemStyle*>(CellStyle(row, column)); }
  ListItemStyle* MutableColumnStyle(int column) { return const_cast<ListItemStyle*>(ColumnStyle(column)); }
  // Styles changed: the row is drawn again.
  void RowChanged(int row) {
    // Without columns there is no last cell to name. No roles are listed, which tells the view
    // that anything may have changed.
    if (!columns_.empty()) emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
  }
  void AllChanged() {
    if (!rows_.empty() && !columns_.empty())
      emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, int(columns_.size()) - 1));
  }

 private:
  // The last test also covers a row with fewer texts than there are columns.
  bool Valid(int row, int column) const {
    return row >= 0 && row < int(rows_.size()) && column >= 0 && column < int(columns_.size()) &&
           size_t(column) < rows_[size_t(row)].texts.size();
  }

  std::vector<Column> columns_;
  std::vector<Row> rows_;
};

// Model and delegate are children of the list, which deletes them.
StyledList::StyledList(QWidget* parent)
    : QTableView(parent), model_(new StyledListModel(this)), delegate_(new StyledItemDelegate(this)) {
  setModel(model_);
  setItemDelegate(delegate_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->hide();
  setShowGrid(false);
  // Installed without commands, so only the Tab handling changes; an owner may install again on
  // this list to add Enter and Delete.
  TableKeys::Install(this);
}

int StyledList::InsertColumn(int index, const QString& heading, Qt::Alignment format, int width) {
  index = model_->InsertColumn(index, heading, format);
  // Uses the index the model returned, since the one passed in may have been out of range. A
  // negative width leaves the header's default.
  if (width >= 0) setColumnWidth(index, width);
  return index;
}

int StyledList::InsertItem(int index, const QString& text) { return model_->InsertRow(index, text); }

bool StyledList::SetItemText(int row, int column, const QString& text) {
  return model_->SetText(row, column, text);
}

QString StyledList::ItemText(int row, int column) const { return model_->Text(row, column); }

// Changes the flags alone; colours and the selected style stay. With `redraw` false no signal is
// sent, so a caller changing many rows can leave the repaint to the end.
bool StyledList::SetItemStyle(int row, uint32_t styleFlags, bool redraw) {
  ListItemStyle* style = model_->MutableRowStyle(row);
  if (!style) return false;
  style->flags = styleFlags;
  if (redraw) model_->RowChanged(row);
  return true;
}

uint32_t StyledList::ItemStyle(int row) const {
  const ListItemStyle* style = model_->RowStyle(row);
  return style ? style->flags : 0;
}

bool StyledList::DeleteItem(int row) { return model_->RemoveRow(row); }

void StyledList::DeleteAllItems() { model_->Clear(); }

int StyledList::ItemCount() const { return model_->rowCount(); }

int StyledList::ColumnCount() const { return model_->columnCount(); }

// Replaces the whole style, including selectedStyle: call SetRowSelectedStyle after this, not
// before, or its style is lost.
bool StyledList::SetRowStyle(int row, const ListItemStyle& style) {
  ListItemStyle* target = model_->MutableRowStyle(row);
  if (!target) return false;
  *target = style;
  model_->RowChanged(row);
  return true;
}

// For column 0 this overwrites the row's style.
bool StyledList::SetCellStyle(int row, int column, const ListItemStyle& style) {
  ListItemStyle* target = model_->MutableCellStyle(row, column);
  if (!target) return false;
  *target = style;
  model_->RowChanged(row);
  return true;
}

// A column's style can touch each row, so the whole table is announced as changed.
bool StyledList::SetColumnStyle(int column, const ListItemStyle& style) {
  ListItemStyle* target = model_->MutableColumnStyle(column);
  if (!target) return false;
  *target = style;
  model_->AllChanged();
  return true;
}

bool StyledList::SetRowSelectedStyle(int row, const ListItemStyle& style) {
  ListItemStyle* target = model_->MutableRowStyle(row);
  if (!target) return false;
  // The row keeps its own copy, so later changes to `style` do not reach it.
  target->selectedStyle = std::make_shared<ListItemStyle>(style);
  model_->RowChanged(row);
  return true;
}

const ListItemStyle* StyledList::RowStyle(int row) const { return model_->RowStyle(row); }
const ListItemStyle* StyledList::CellStyle(int row, int column) const { return model_->CellStyle(row, column); }
const ListItemStyle* StyledList::ColumnStyle(int column) const { return model_->ColumnStyle(column); }

}  // namespace orvanta::gui
