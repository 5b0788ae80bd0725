/*
 * Works out the font and colours of list cells and paints them. paint asks Look, which fetches the
 * cell's, row's and column's styles from the model; ListStyleResolver::Resolve then picks the
 * selected variants, decides which layers count and merges them. The view's colours are read once,
 * at construction, while the base font comes with each call and empties the font cache when it
 * changes.
 */
#include "widgets/styled_list_delegate.h"

#include <QApplication>
#include <QPainter>

namespace orvanta::gui {

namespace {

// The style a selected row shows through.
const ListItemStyle* Shown(const ListItemStyle* style, bool selected) {
  if (selected && style && style->selectedStyle) return style->selectedStyle.get();
  return style;
}

uint32_t Flags(const ListItemStyle* style) { return style ? style->flags : 0; }

// Which of the row's and the column's layers a cell lets through.
struct Gates {
  bool column = true, row = true;
};
// The cell decides first, and a layer it shuts out has no say over the other. If the row has
// LIS_NOCOLSTYLE and the column LIS_NOROWSTYLE, the row wins: the column gate closes first and the
// next test then fails.
Gates LayerGates(const ListItemStyle* cell, const ListItemStyle* row, const ListItemStyle* column) {
  Gates g;
  g.column = !(Flags(cell) & LIS_NOCOLSTYLE);
  g.row = !(Flags(cell) & LIS_NOROWSTYLE);
  if (g.column && g.row && (Flags(row) & LIS_NOCOLSTYLE)) g.column = false;
  if (g.column && g.row && (Flags(column) & LIS_NOROWSTYLE)) g.row = false;
  return g;
}

// The first open layer with the flag wins, cell before row before column. Without a selectedStyle
// the ordinary style is passed in, so a row with LIS_BGCOLOR keeps its own background while
// selected.
QColor Layered(QColor base, uint32_t flag, QColor ListItemStyle::*colour, const ListItemStyle* cell,
               const ListItemStyle* row, const ListItemStyle* column, const Gates& g) {
  if (Flags(cell) & flag) return cell->*colour;
  if (g.row && (Flags(row) & flag)) return row->*colour;
  if (g.column && (Flags(column) & flag)) return column->*colour;
  return base;
}

// The four attributes are set, not added: over a bold base, LIS_ITALIC alone gives an italic font
// of normal weight.
QFont StyleFont(const QFont& base, uint32_t flags) {
  QFont font = base;
  font.setWeight(flags & LIS_BOLD ? QFont::Bold : QFont::Normal);
  font.setItalic(flags & LIS_ITALIC);
  font.setUnderline(flags & LIS_UNDERLINE);
  font.setStrikeOut(flags & LIS_STRIKEOUT);
  return font;
}

// Copies onto `mixed` what `layer` sets differently from `base`.
void Overlay(QFont& mixed, const QFont& layer, const QFont& base) {
  // Equal attributes are skipped, so layers add up: over a plain base, a bold column and an italic
  // row give bold italic.
  if (layer.weight() != base.weight()) mixed.setWeight(layer.weight());
  if (layer.italic() != base.italic()) mixed.setItalic(layer.italic());
  if (layer.underline() != base.underline()) mixed.setUnderline(layer.underline());
  if (layer.strikeOut() != base.strikeOut()) mixed.setStrikeOut(layer.strikeOut());
}

enum : unsigned { kCellFont = 1, kRowFont = 2, kColumnFont = 4 };

}  // namespace

const QFont& ListStyleResolver::Font(uint32_t cellFlags, uint32_t rowFlags, uint32_t columnFlags, unsigned present,
                                      const QFont& baseFont) const {
  // The kept fonts derive from the old base, so a new one drops them; fontsMade_ goes on counting.
  if (baseFont != cachedBase_) {
    fonts_.clear();
    cachedBase_ = baseFont;
  }
  // Each layer takes four bits: a bold cell (1), an italic row (2) and present 3 give 0x3021.
  // present belongs in the key because a shut-out row passes the same flags but must not affect
  // the font.
  const uint32_t key = (cellFlags & LIS_FONTSTYLE) | (rowFlags & LIS_FONTSTYLE) << 4 |
                       (columnFlags & LIS_FONTSTYLE) << 8 | present << 12;
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return *it;
  ++fontsMade_;
  QFont font = baseFont;
  // One layer: its own font. More: the column's, then the row's, then the
  // cell's description over the list's font.
  if (present == kCellFont) font = StyleFont(baseFont, cellFlags);
  else if (present == kRowFont) font = StyleFont(baseFont, rowFlags);
  else if (present == kColumnFont) font = StyleFont(baseFont, columnFlags);
  else {
    if (present & kColumnFont) Overlay(font, StyleFont(baseFont, columnFlags), baseFont);
    if (present & kRowFont) Overlay(font, StyleFont(baseFont, rowFlags), baseFont);
    if (present & kCellFont) Overlay(font, StyleFont(baseFont, cellFlags), baseFont);
  }
  // The reference leads into fonts_ and may not survive the next call; Resolve copies it at once.
  return *fonts_.insert(key, font);
}

CellLook ListStyleResolver::Resolve(const ListItemStyle* cell, const ListItemStyle* row,
                                     const ListItemStyle* column, bool selected, const QFont& baseFont) const {
  const ListItemStyle* e = Shown(cell, selected);
  const ListItemStyle* r = Shown(row, selected);
  const ListItemStyle* c = Shown(column, selected);
  Gates g = LayerGates(e, r, c);

  CellLook look;
  look.text = Layered(selected ? colours_.highlightText : colours_.text, LIS_TEXTCOLOR, &ListItemStyle::textColour,
                      e, r, c, g);
  look.back = Layered(selected ? colours_.highlight : colours_.back, LIS_BGCOLOR, &ListItemStyle::backColour, e, r,
                      c, g);

  // A selected style without a font style keeps the ordinary style's font.
  if (selected) {
    // The colours are settled by now, so going back affects only the font: a bold row whose
    // selectedStyle sets just LIS_TEXTCOLOR takes that colour and stays bold. The gates are worked
    // out again because the flags may now come from other styles.
    if (e != cell && !e->HasFontStyle()) e = cell;
    if (r != row && !r->HasFontStyle()) r = row;
    if (c != column && !c->HasFontStyle()) c = column;
    g = LayerGates(e, r, c);
  }
  unsigned present = 0;
  if (e && e->HasFontStyle()) present |= kCellFont;
  if (g.row && r && r->HasFontStyle()) present |= kRowFont;
  if (g.column && c && c->HasFontStyle()) present |= kColumnFont;
  look.font = present ? Font(Flags(e), Flags(r), Flags(c), present, baseFont) : baseFont;
  return look;
}

namespace {
ListStyleResolver::Colours ViewColours(const QWidget* view) {
  const QPalette palette = view ? view->palette() : QApplication::palette();
  return {palette.color(QPalette::Active, QPalette::Text), palette.color(QPalette::Active, QPalette::Base),
          palette.color(QPalette::Active, QPalette::HighlightedText),
          palette.color(QPalette::Active, QPalette::Highlight)};
}
}  // namespace

StyledItemDelegate::StyledItemDelegate(QWidget* view) : QStyledItemDelegate(view), resolver_(ViewColours(view)) {}

CellLook StyledItemDelegate::Look(const QModelIndex& index, bool selected, const QFont& baseFont) const {
  // The cast looks at the index's own model, so a proxy over a styled model is drawn plain unless
  // it implements the interface too.
  const auto* styles = dynamic_cast<const IStyledListModel*>(index.model());
  if (!styles) return resolver_.Resolve(nullptr, nullptr, nullptr, selected, baseFont);
  const ListItemStyle* row = styles->RowStyle(index.row());
  const ListItemStyle* cell = index.column() == 0 ? row : styles->CellStyle(index.row(), index.column());
  return resolver_.Resolve(cell, row, styles->ColumnStyle(index.column()), selected, baseFont);
}

void StyledItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  // option.font is passed rather than opt.font, which initStyleOption may have changed by the
  // model's FontRole.
  const CellLook look = Look(index, opt.state & QStyle::State_Selected, option.font);
  // Drawn as an unselected cell in the look's colours: the row stays
  // selected, only this drawing does not use the style's selection colours.
  opt.state &= ~QStyle::State_Selected;
  opt.font = look.font;
  opt.fontMetrics = QFontMetrics(look.font);
  opt.backgroundBrush = look.back;
  // The style picks a palette group by the item's state, so all three get the colour.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    opt.palette.setColor(group, QPalette::Text, look.text);
  const QWidget* widget = opt.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

}  // namespace orvanta::gui
