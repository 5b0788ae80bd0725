#include "widgets/styled_list.h"

#include <QHeaderView>
#include <QStandardItemModel>

namespace {
constexpr int kStyleRole = Qt::UserRole + 1;

QFont StyledFont(QFont font, uint32_t flags) {
  font.setBold(flags & LIS_BOLD);
  font.setItalic(flags & LIS_ITALIC);
  font.setUnderline(flags & LIS_UNDERLINE);
  font.setStrikeOut(flags & LIS_STRIKEOUT);
  return font;
}
}  // namespace

CListCtrlStyled::CListCtrlStyled(QWidget* parent) : QTableView(parent), model_(new QStandardItemModel(this)) {
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->hide();
  setShowGrid(false);
}

int CListCtrlStyled::InsertColumn(int index, const QString& heading, Qt::Alignment format, int width) {
  if (index < 0 || index > model_->columnCount()) index = model_->columnCount();
  if (!model_->insertColumn(index)) return -1;
  auto* header = new QStandardItem(heading);
  header->setTextAlignment(format | Qt::AlignVCenter);
  model_->setHorizontalHeaderItem(index, header);
  if (width >= 0) setColumnWidth(index, width);
  return index;
}

int CListCtrlStyled::InsertItem(int index, const QString& text) {
  if (index < 0 || index > model_->rowCount()) index = model_->rowCount();
  QList<QStandardItem*> cells;
  for (int c = 0; c < std::max(1, int(model_->columnCount())); ++c) cells << new QStandardItem(c == 0 ? text : QString());
  model_->insertRow(index, cells);
  return index;
}

bool CListCtrlStyled::SetItemText(int row, int column, const QString& text) {
  QStandardItem* cell = model_->item(row, column);
  if (!cell) return false;
  cell->setText(text);
  return true;
}

QString CListCtrlStyled::ItemText(int row, int column) const {
  const QStandardItem* cell = model_->item(row, column);
  return cell ? cell->text() : QString();
}

bool CListCtrlStyled::SetItemStyle(int row, uint32_t styleFlags, bool) {
  if (row < 0 || row >= model_->rowCount()) return false;
  for (int c = 0; c < model_->columnCount(); ++c) {
    if (QStandardItem* cell = model_->item(row, c)) {
      cell->setData(styleFlags, kStyleRole);
      cell->setFont(StyledFont(font(), styleFlags));
    }
  }
  return true;
}

uint32_t CListCtrlStyled::ItemStyle(int row) const {
  const QStandardItem* cell = model_->item(row, 0);
  return cell ? cell->data(kStyleRole).toUInt() : 0;
}

bool CListCtrlStyled::DeleteItem(int row) { return model_->removeRow(row); }

void CListCtrlStyled::DeleteAllItems() { model_->removeRows(0, model_->rowCount()); }

int CListCtrlStyled::ItemCount() const { return model_->rowCount(); }

int CListCtrlStyled::ColumnCount() const { return model_->columnCount(); }
