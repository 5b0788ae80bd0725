#pragma once
// Drawing of styled list rows: a cell's look comes from its own style, its
// row's and its column's, each layer able to shut out another, and a selected
// row keeps its fonts (bold stays bold) while drawn in the highlight colours.
// Fonts are made once per combination of styles and kept.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>
#include <cstdint>
#include <memory>

namespace orvanta::gui {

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
inline constexpr uint32_t LIS_FONTSTYLE = LIS_BOLD | LIS_ITALIC | LIS_UNDERLINE | LIS_STRIKEOUT;

// The style of a row, a cell or a column.
struct ListItemStyle {
  uint32_t flags = 0;
  QColor textColour;  // used with LIS_TEXTCOLOR
  QColor backColour;  // used with LIS_BGCOLOR
  // The style used instead while the row is selected, if any.
  std::shared_ptr<ListItemStyle> selectedStyle;

  bool HasFontStyle() const { return flags & LIS_FONTSTYLE; }
};

// What a model offers the delegate; a model without it is drawn plain.
class IStyledListModel {
 public:
  virtual ~IStyledListModel() = default;
  // Null where a layer has no style. The cell of column 0 is the row itself.
  virtual const ListItemStyle* RowStyle(int row) const = 0;
  virtual const ListItemStyle* CellStyle(int row, int column) const = 0;
  virtual const ListItemStyle* ColumnStyle(int column) const = 0;
};

// The look of one cell.
struct CellLook {
  QFont font;
  QColor text;
  QColor back;
};

// The list's own colours and font, and the fonts made from them.
class ListStyleResolver {
 public:
  struct Colours {
    QColor text, back;                    // the list's text and background
    QColor highlightText, highlight;      // the selection's
  };
  explicit ListStyleResolver(const Colours& colours) : colours_(colours) {}

  // The cell's look. `cell` is `row` itself for column 0.
  CellLook Resolve(const ListItemStyle* cell, const ListItemStyle* row, const ListItemStyle* column,
                   bool selected, const QFont& baseFont) const;
  // Fonts made so far (each combination of styles makes one, once).
  int FontsMade() const { return fontsMade_; }

 private:
  const QFont& Font(uint32_t cellFlags, uint32_t rowFlags, uint32_t columnFlags, unsigned present,
                    const QFont& baseFont) const;

  Colours colours_;
  mutable QFont cachedBase_;
  mutable QHash<uint32_t, QFont> fonts_;
  mutable int fontsMade_ = 0;
};

class StyledItemDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // Takes the selection colours of `view`'s palette (active group), so a
  // selected row reads the same whether the window has the focus or not.
  explicit StyledItemDelegate(QWidget* view);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The look the cell is drawn with.
  CellLook Look(const QModelIndex& index, bool selected, const QFont& baseFont) const;
  const ListStyleResolver& Resolver() const { return resolver_; }

 private:
  ListStyleResolver resolver_;
};

}  // namespace orvanta::gui
