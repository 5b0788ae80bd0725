#pragma once
// A report-style list whose rows (and cells, and columns) carry their own
// font style and colours, drawn so while the row is selected too.
// (Skeleton: a plain working version; the full styles come with the report
// window's change. The interface below stays.)
#include <QTableView>
#include <cstdint>

class QStandardItemModel;

// Style flags of a row, a cell or a column.
enum : uint32_t {
  LIS_BOLD = 0x01,
  LIS_ITALIC = 0x02,
  LIS_UNDERLINE = 0x04,
  LIS_STRIKEOUT = 0x08,
  LIS_TEXTCOLOR = 0x10,     // own text colour
  LIS_BGCOLOR = 0x20,       // own background colour
  LIS_NOCOLSTYLE = 0x40,    // ignore the column's style
  LIS_NOROWSTYLE = 0x80,    // ignore the row's style
};

class CListCtrlStyled : public QTableView {
  Q_OBJECT
 public:
  explicit CListCtrlStyled(QWidget* parent = nullptr);

  // Inserts a column (width -1: a default width); returns its index or -1.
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

 private:
  QStandardItemModel* model_;
};
