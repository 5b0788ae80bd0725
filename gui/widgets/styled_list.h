#pragma once
// A report-style list whose rows (and cells, and columns) carry their own
// font style and colours, drawn so while the row is selected too: a bold row
// stays bold in the highlight colours. The rows live in the list's own model;
// its delegate (StyledItemDelegate) draws any model, so other lists use it
// for their own models.
#include <QTableView>
#include <cstdint>

#include "widgets/styled_list_delegate.h"

namespace orvanta::gui {

class StyledListModel;

class StyledList : public QTableView {
  Q_OBJECT
 public:
  explicit StyledList(QWidget* parent = nullptr);

  // Inserts a column (width -1: a default width); returns its index or -1.
  // Rows that exist get an empty style for the new cell.
  int InsertColumn(int index, const QString& heading, Qt::Alignment format = Qt::AlignLeft, int width = -1);
  // Inserts a row with the text of column 0; returns its index or -1.
  int InsertItem(int index, const QString& text);
  bool SetItemText(int row, int column, const QString& text);
  QString ItemText(int row, int column) const;
  // The row's style flags; 0 returns it to the list's own font.
  bool SetItemStyle(int row, uint32_t styleFlags, bool redraw = true);
  uint32_t ItemStyle(int row) const;
  bool DeleteItem(int row);
  void DeleteAllItems();
  int ItemCount() const;
  int ColumnCount() const;

  // Whole styles (flags and colours) of a row, a cell, a column, and the
  // style a row shows while selected.
  bool SetRowStyle(int row, const ListItemStyle& style);
  bool SetCellStyle(int row, int column, const ListItemStyle& style);
  bool SetColumnStyle(int column, const ListItemStyle& style);
  bool SetRowSelectedStyle(int row, const ListItemStyle& style);
  const ListItemStyle* RowStyle(int row) const;
  const ListItemStyle* CellStyle(int row, int column) const;
  const ListItemStyle* ColumnStyle(int column) const;

  StyledItemDelegate* Delegate() const { return delegate_; }

 private:
  StyledListModel* model_;
  StyledItemDelegate* delegate_;
};

}  // namespace orvanta::gui
