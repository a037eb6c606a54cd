// The list grid's column fit and its drawing of plain text cells, each against what Qt itself measures and draws.
#include "support/TestSupport.h"
#include "ui/cGridView.h"

#include <QHeaderView>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTableView>
#include <gtest/gtest.h>

namespace {
int Pixels(const cGridView &grid, int col)
{
    return grid.TwipsToPixels(grid.ColWidth(col));
}

// Qt's own view of the grid's model with the standard delegate, at the grid's size, column widths and row heights;
// both shown.
void ShowBesideQtsOwnView(cGridView &grid, QTableView &plain)
{
    plain.setModel(grid.GridModel());
    plain.setItemDelegate(new QStyledItemDelegate(&plain));
    plain.setWordWrap(false);
    plain.setFocusPolicy(Qt::NoFocus);
    plain.resize(grid.size());
    plain.verticalHeader()->setMinimumSectionSize(0);
    plain.horizontalHeader()->setMinimumSectionSize(0);
    for (int l = 0; l < grid.GridModel()->columnCount(); ++l)
        plain.setColumnWidth(l, grid.columnWidth(l));
    for (int r = 0; r < grid.GridModel()->rowCount(); ++r)
        plain.setRowHeight(r, grid.rowHeight(r));
    grid.show();
    plain.show();
}
} // namespace

// The fit lays out only the texts that can be the widest: the column still holds its widest text whole, however
// many rows share its length, where it hides among them, or how its characters pair, and is as wide as Qt's own
// view fits it, at most a pixel wider.
TEST(GridFit, AColumnHoldsItsWidestTextWholeAndAtMostAPixelMore)
{
    const QStringList odd = {QStringLiteral("AVAVAVAVAV"), QStringLiteral("WAVE To Ty"),
                             QStringLiteral("ｶﾀｶﾅｶﾀｶﾅ"),   QStringLiteral("（株）ＡＢＣ不動産"),
                             QStringLiteral("tab\there"),  QStringLiteral("fi fl ffi")};
    struct Case
    {
        const char *name;
        QStringList texts;
    };
    QStringList names, mixed;
    for (int i = 1; i <= 2000; ++i)
        names << QStringLiteral("株式会社サンプル不動産%1").arg(i);
    mixed = names;
    mixed.insert(1234, QStringLiteral("株式会社サンプル不動産販売センター"));
    for (int i = 0; i < odd.size(); ++i)
        mixed.insert(300 * i, odd[i]);
    const Case cases[] = {{"equal lengths", names}, {"one wide among many", mixed}, {"pairs and widths", odd}};
    for (const Case &c : cases) {
        cGridView grid;
        grid.SetCols(2);
        for (const QString &t : c.texts)
            grid.AddRow({t});
        grid.AutoSizeCol(1);
        const QFontMetrics fm(grid.font());
        int widest = 0;
        for (const QString &t : c.texts)
            widest = std::max(widest, fm.horizontalAdvance(t));
        EXPECT_GE(Pixels(grid, 1), widest + 6) << c.name;
        // As wide as Qt's own view would fit the column over every row, at most a pixel more.
        QTableView plain;
        plain.setModel(grid.GridModel());
        plain.setItemDelegate(new QStyledItemDelegate(&plain));
        plain.horizontalHeader()->setResizeContentsPrecision(-1);
        plain.resizeColumnToContents(0);
        const int qt = plain.columnWidth(0);
        EXPECT_GE(Pixels(grid, 1), qt) << c.name;
        EXPECT_LE(Pixels(grid, 1), qt + 1) << c.name;
    }
}

// A cell of one line of text is drawn in the grid's own quicker way, pixel for pixel as Qt's own view draws it,
// whatever its alignment; a text too long for its cell is elided as Qt elides it.
TEST(GridPaint, PlainTextCellsLookAsInQtsOwnView)
{
    cGridView grid;
    grid.SetCols(5);
    grid.SetRows(4);
    const QString texts[3][4] = {
        {QStringLiteral("物件番号"), QStringLiteral("12345"), QStringLiteral("東京都千代田区"), QString()},
        {QStringLiteral("abc"), QStringLiteral("3,500万円"), QStringLiteral("とても長い物件名がセルに入りきらない"),
         QStringLiteral("x")},
        {QString(), QStringLiteral("ｶﾀｶﾅ"), QStringLiteral("AVATAR"), QStringLiteral("右")}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c)
            grid.SetTextMatrix(r, c, texts[r - 1][c - 1]);
    grid.SetColAlignment(1, 1);
    grid.SetColAlignment(2, 7);
    grid.SetColAlignment(3, 1);
    grid.SetColAlignment(4, 4);
    for (int c = 1; c <= 4; ++c)
        grid.SetColWidth(c, 1200);
    grid.setFocusPolicy(Qt::NoFocus);
    grid.resize(500, 200);

    QTableView plain;
    ShowBesideQtsOwnView(grid, plain);
    const QImage mine = grid.viewport()->grab().toImage();
    const QImage theirs = plain.viewport()->grab().toImage();
    for (int r = 0; r < 3; ++r)
        for (int l = 0; l < 4; ++l) {
            const QRect a = grid.visualRect(grid.GridModel()->index(r, l));
            const QRect b = plain.visualRect(grid.GridModel()->index(r, l));
            ASSERT_EQ(a.size(), b.size());
            EXPECT_EQ(mine.copy(a), theirs.copy(b)) << texts[r][l].toStdString();
        }
}

// A tick cell is drawn once for each look and copied after: ticked and not, in the current row, on a coloured cell
// and after the palette changes, every one still looks as in Qt's own view.
TEST(GridPaint, TickCellsLookAsInQtsOwnView)
{
    cGridView grid;
    grid.SetCols(3);
    grid.SetRows(6);
    for (int r = 1; r <= 5; ++r) {
        grid.SetTextMatrix(r, 1, r % 2 ? QStringLiteral("True") : QStringLiteral("False"));
        grid.SetTextMatrix(r, 2, r % 3 ? QStringLiteral("-1") : QStringLiteral("0"));
    }
    grid.SetColBoolean(1, true);
    grid.SetColBoolean(2, true);
    grid.SetColWidth(1, 1200);
    grid.SetColWidth(2, 600);
    grid.SetCellBackColor(4, 1, QColor(0xFF, 0xFF, 0x80));
    grid.setFocusPolicy(Qt::NoFocus);
    grid.resize(400, 200);

    QTableView plain;
    ShowBesideQtsOwnView(grid, plain);
    plain.setSelectionModel(grid.selectionModel());
    plain.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.SelectRow(2);
    const auto compare = [&](const char *when) {
        const QImage mine = grid.viewport()->grab().toImage();
        const QImage theirs = plain.viewport()->grab().toImage();
        for (int r = 0; r < 5; ++r)
            for (int l = 0; l < 2; ++l) {
                const QModelIndex at = grid.GridModel()->index(r, l);
                ASSERT_TRUE(at.data(Qt::CheckStateRole).isValid()) << when;
                EXPECT_EQ(mine.copy(grid.visualRect(at)), theirs.copy(plain.visualRect(at)))
                    << when << " row " << r << " column " << l;
            }
    };
    compare("first drawing");
    // The same looks again, now from the copies.
    compare("drawn again");
    QPalette changed = grid.palette();
    changed.setColor(QPalette::Base, QColor(0xE0, 0xF0, 0xFF));
    changed.setColor(QPalette::Highlight, QColor(0x20, 0x60, 0x20));
    grid.setPalette(changed);
    plain.setPalette(changed);
    compare("another palette");
}
