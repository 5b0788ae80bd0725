// The styled list: rows, cells and columns with their own fonts and colours,
// the layers shutting each other out, selected rows keeping their fonts in
// the highlight colours, and fonts made once per combination.
#include <QTest>

#include "widgets/styled_list.h"

using namespace orvanta;
using namespace orvanta::gui;

namespace {

// Checks how the styled list works out the font and colours of a cell from its cell, row and
// column styles, falling back on the palette and the list's own font. Each test fills a fresh
// Fixture, sets styles and asks the delegate for the resulting look, which needs no window. Only
// the tests about drawing and about reusing fonts show the list and paint it. In the layer test
// red and pink belong to the cell, green and mint to the row, blue and sky to the column, so a
// colour tells which layer it came from.
const QColor kRed(200, 0, 0), kGreen(0, 150, 0), kBlue(0, 0, 200);
const QColor kPink(255, 200, 200), kMint(200, 255, 200), kSky(200, 200, 255);

// A colour counts only together with its flag: the "plain" case sets colours with flags 0 and
// still expects those of the palette. Colours left out stay invalid.
ListItemStyle Style(uint32_t flags, QColor text = {}, QColor back = {}) {
  ListItemStyle s;
  s.flags = flags;
  s.textColour = text;
  s.backColour = back;
  return s;
}

// The style may blend a pixel or two of shade into a fill.
bool Near(const QColor& a, const QColor& b) {
  // Allows a difference of 4 in each channel: 200 and 204 are near, 200 and 205 are not. Alpha is
  // not compared.
  return std::abs(a.red() - b.red()) <= 4 && std::abs(a.green() - b.green()) <= 4 && std::abs(a.blue() - b.blue()) <= 4;
}

}  // namespace

class StyledListTest : public QObject {
  Q_OBJECT

  // A list of two columns and three rows.
  struct Fixture {
    StyledList list;
    Fixture() {
      list.InsertColumn(0, QStringLiteral("A"));
      list.InsertColumn(1, QStringLiteral("B"), Qt::AlignRight, 80);
      for (int row = 0; row < 3; ++row) {
        list.InsertItem(row, QStringLiteral("r%1").arg(row));
        list.SetItemText(row, 1, QStringLiteral("v%1").arg(row));
      }
    }
    // The selected state is passed in by the caller, so a test can ask for the selected look of a
    // row without selecting it.
    CellLook Look(int row, int column, bool selected) const {
      return list.Delegate()->Look(list.model()->index(row, column), selected, list.font());
    }
    // Read from the Active group, so the expected colour does not depend on whether the test
    // window has the focus.
    QColor Highlight() const { return list.palette().color(QPalette::Active, QPalette::Highlight); }
    QColor HighlightText() const { return list.palette().color(QPalette::Active, QPalette::HighlightedText); }
  };

 private slots:
  void RowsAndTextsThroughTheListInterface() {
    Fixture f;
    QCOMPARE(f.list.ColumnCount(), 2);
    QCOMPARE(f.list.ItemCount(), 3);
    QCOMPARE(f.list.ItemText(1, 1), QStringLiteral("v1"));
    QCOMPARE(f.list.columnWidth(1), 80);
    // Only rows 0 to 2 exist; a row outside them is refused with false and nothing is added.
    QVERIFY(!f.list.SetItemText(5, 0, QStringLiteral("x")));
    QVERIFY(f.list.DeleteItem(0));
    // The rows below a deleted one move up, so the former row 1 is now row 0.
    QCOMPARE(f.list.ItemText(0, 0), QStringLiteral("r1"));
    QVERIFY(!f.list.DeleteItem(7));
    f.list.DeleteAllItems();
    QCOMPARE(f.list.ItemCount(), 0);
  }

  void SelectedBoldRowStaysBoldInTheHighlightColoursAndSelected() {
    Fixture f;
    f.list.resize(300, 200);
    f.list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.list));
    QVERIFY(f.list.SetItemStyle(1, LIS_BOLD));
    f.list.selectRow(1);
    const CellLook look = f.Look(1, 1, true);
    QVERIFY(look.font.bold());
    QCOMPARE(look.text, f.HighlightText());
    QCOMPARE(look.back, f.Highlight());
    f.list.grab();  // a full paint
    // Painting must leave the selection as it was, hence the check after the full paint.
    QVERIFY(f.list.selectionModel()->isRowSelected(1, {}));
    // Drawn: the selected row's pixels carry the highlight colour.
    const QImage image = f.list.viewport()->grab().toImage();
    // visualRect gives viewport coordinates, which is why the picture above is taken of the
    // viewport and not of the whole list with its header.
    const QRect cell = f.list.visualRect(f.list.model()->index(1, 0));
    // Two pixels in from the left edge, at half height, the fill should show without the letters
    // of the text.
    QVERIFY(Near(image.pixelColor(cell.left() + 2, cell.center().y()), f.Highlight()));

    QVERIFY(f.list.SetItemStyle(1, 0));
    QVERIFY(!f.Look(1, 0, false).font.bold());
    QCOMPARE(f.Look(1, 0, false).font, f.list.font());
    QCOMPARE(f.list.ItemStyle(1), 0u);
  }

  void ColumnInsertedAfterRowsKeepsLaterCellStylesWithTheirColumns() {
    Fixture f;
    // The style is set at column 1; the insertion at 1 moves it to column 2 together with the text
    // "v2". The new column 1 starts without a style.
    QVERIFY(f.list.SetCellStyle(2, 1, Style(LIS_TEXTCOLOR, kRed)));
    f.list.InsertColumn(1, QStringLiteral("New"));
    QCOMPARE(f.list.ColumnCount(), 3);
    QCOMPARE(f.list.ItemText(2, 2), QStringLiteral("v2"));
    QCOMPARE(f.Look(2, 2, false).text, kRed);
    QVERIFY(f.list.CellStyle(2, 1)->flags == 0);
    // The new column must also accept texts in rows that were there before it.
    QVERIFY(f.list.SetItemText(2, 1, QStringLiteral("n")));
  }

  // Colours by layer: the cell's own first, then the row's, then the
  // column's, each only where the gates let it through.
  void LayerGatesDecideWhichColourShows_data() {
    // The first three columns are the style flags of each layer, the last two the expected
    // colours. An invalid QColor stands for the palette's own colour.
    QTest::addColumn<uint32_t>("cell");
    QTest::addColumn<uint32_t>("row");
    QTest::addColumn<uint32_t>("column");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("back");
    const uint32_t all = LIS_TEXTCOLOR | LIS_BGCOLOR;
    QTest::newRow("plain") << 0u << 0u << 0u << QColor() << QColor();
    QTest::newRow("cell wins") << all << all << all << kRed << kPink;
    QTest::newRow("row over column") << 0u << all << all << kGreen << kMint;
    QTest::newRow("column alone") << 0u << 0u << all << kBlue << kSky;
    QTest::newRow("cell shuts the row out") << uint32_t(LIS_NOROWSTYLE) << all << all << kBlue << kSky;
    QTest::newRow("cell shuts the column out") << uint32_t(LIS_NOCOLSTYLE) << 0u << all << QColor() << QColor();
    QTest::newRow("row shuts the column out") << 0u << uint32_t(LIS_NOCOLSTYLE) << all << QColor() << QColor();
    QTest::newRow("column shuts the row out") << 0u << all << (all | LIS_NOROWSTYLE) << kBlue << kSky;
    // Both gates are set here. The row's is applied first and drops the column, and with it the
    // column's gate against the row, so the row's colours show.
    QTest::newRow("row's gate comes before the column's")
        << 0u << (all | LIS_NOCOLSTYLE) << (all | LIS_NOROWSTYLE) << kGreen << kMint;
    // Text and background are looked up separately: the cell has only a text colour, so the
    // background comes from the next layer that sets one, the row.
    QTest::newRow("text from one layer, background from another")
        << uint32_t(LIS_TEXTCOLOR) << uint32_t(LIS_BGCOLOR) << all << kRed << kMint;
  }
  void LayerGatesDecideWhichColourShows() {
    QFETCH(uint32_t, cell);
    QFETCH(uint32_t, row);
    QFETCH(uint32_t, column);
    QFETCH(QColor, text);
    QFETCH(QColor, back);
    Fixture f;
    // All three layers get their colours in every case; only the flags from the table decide which
    // of them count.
    f.list.SetRowStyle(0, Style(row, kGreen, kMint));
    f.list.SetCellStyle(0, 1, Style(cell, kRed, kPink));
    f.list.SetColumnStyle(1, Style(column, kBlue, kSky));
    const CellLook look = f.Look(0, 1, false);
    QCOMPARE(look.text, text.isValid() ? text : f.list.palette().color(QPalette::Active, QPalette::Text));
    QCOMPARE(look.back, back.isValid() ? back : f.list.palette().color(QPalette::Active, QPalette::Base));
  }

  void FontsMixFromColumnRowAndCellAndAreMadeOnce() {
    Fixture f;
    // Font flags add up over the layers instead of replacing each other: italic from the column,
    // bold from the row and underline from the cell all show in one font.
    f.list.SetColumnStyle(1, Style(LIS_ITALIC));
    f.list.SetItemStyle(0, LIS_BOLD);
    f.list.SetCellStyle(0, 1, Style(LIS_UNDERLINE));
    CellLook look = f.Look(0, 1, false);
    QVERIFY(look.font.bold());
    QVERIFY(look.font.italic());
    QVERIFY(look.font.underline());
    QVERIFY(!look.font.strikeOut());
    // The cell shuts the row out: no bold.
    f.list.SetCellStyle(0, 1, Style(LIS_STRIKEOUT | LIS_NOROWSTYLE));
    look = f.Look(0, 1, false);
    QVERIFY(!look.font.bold());
    QVERIFY(look.font.italic());
    QVERIFY(look.font.strikeOut());

    f.list.resize(300, 200);
    f.list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.list));
    f.list.grab();
    // Counted after a first full paint, when the combinations on screen have been made. Three more
    // paints must find them ready and leave the count unchanged.
    const int made = f.list.Delegate()->Resolver().FontsMade();
    for (int i = 0; i < 3; ++i) f.list.grab();
    QCOMPARE(f.list.Delegate()->Resolver().FontsMade(), made);
  }

  void SelectedStyleReplacesTheRowsColoursButNotItsFontWhenItHasNone() {
    Fixture f;
    f.list.SetRowStyle(2, Style(LIS_BOLD | LIS_TEXTCOLOR, kGreen));
    // This style has colour flags but no font flags, so the bold of the row's normal style must
    // stay while both colours change.
    f.list.SetRowSelectedStyle(2, Style(LIS_TEXTCOLOR | LIS_BGCOLOR, kRed, kPink));
    CellLook look = f.Look(2, 0, true);
    QCOMPARE(look.text, kRed);
    QCOMPARE(look.back, kPink);
    QVERIFY(look.font.bold());
    look = f.Look(2, 0, false);
    QCOMPARE(look.text, kGreen);
    // Own colours show through the selection when there is no selected style.
    f.list.SetRowStyle(1, Style(LIS_TEXTCOLOR, kBlue));
    // The row sets only a text colour, so the selected cell mixes two sources: blue text from the
    // row and the highlight colour behind it.
    QCOMPARE(f.Look(1, 1, true).text, kBlue);
    QCOMPARE(f.Look(1, 1, true).back, f.Highlight());
  }
};

QTEST_MAIN(StyledListTest)
#include "styled_list_test.moc"
