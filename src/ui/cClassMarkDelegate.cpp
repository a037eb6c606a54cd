/*
 * Draws a small coloured square at the left of a cell, its colour found from the cell's display
 * value. paint has the text drawn first, by a base delegate or by QStyledItemDelegate, then gets
 * the colour from MarkColour and has PaintMark draw over it. With a base delegate only the column
 * whose key is m_columnKey is marked.
 */
#include "ui/cClassMarkDelegate.h"

#include "data/CodeValues.h"
#include "ui/cGridModel.h"

#include <QPainter>

cClassMarkDelegate::cClassMarkDelegate(Reads reads, Others others, QObject *parent)
    : QStyledItemDelegate(parent), m_reads(reads), m_others(others)
{}

cClassMarkDelegate::cClassMarkDelegate(Reads reads, Others others, QAbstractItemDelegate *base, QString columnKey,
                                       QObject *parent)
    : QStyledItemDelegate(parent), m_reads(reads), m_others(others), m_base(base), m_columnKey(std::move(columnKey))
{}

void cClassMarkDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (m_base) {
        m_base->paint(painter, option, index);
        // The column is known by its key, not its position; under a model that is not a cGridModel
        // the base's painting stands alone.
        const auto *model = qobject_cast<const cGridModel *>(index.model());
        if (!model || index.column() >= model->ColumnCount() || model->ColumnAt(index.column()).key != m_columnKey)
            return;
    } else {
        QStyleOptionViewItem text(option);
        // The square ends 16 pixels from the cell's left edge, so text starting at 18 stays clear
        // of it.
        text.rect.setLeft(option.rect.left() + 18);
        QStyledItemDelegate::paint(painter, text, index);
    }
    const QColor colour = MarkColour(index.data(Qt::DisplayRole), m_reads, m_others);
    if (colour.isValid())
        PaintMark(*painter, option.rect, colour);
}

QColor cClassMarkDelegate::MarkColour(const QVariant &value, Reads reads, Others others)
{
    int code = -1;
    if (reads == Reads::Name) {
        code = Code::BunruiCode(value.toString());
    } else {
        bool numeric = false;
        const int n = value.toString().trimmed().toInt(&numeric);
        code = numeric ? n : -1;
    }
    // Both readings end in this one range test. A code outside it gives black or, for the other
    // choice, an invalid colour, on which paint draws no square.
    if (code < Code::kBunruiTsujo || code > Code::kBunruiUridome)
        return others == Others::Black ? QColor(Qt::black) : QColor();
    return QColor(QRgb(Code::BunruiColour(code)));
}

QRect cClassMarkDelegate::MarkRect(const QRect &cell)
{
    // Edges as the original's cell rectangle gives them: right and bottom lie just outside the square.
    const int left = cell.x() + 3, top = cell.y() + 2;
    // A cell at 0,0 of height 20 gives left 3, top 2, right 16, bottom 17: a mark 13 wide and 15
    // high. At a height of 5 or less nothing is left and the empty rectangle makes PaintMark
    // answer false.
    const int right = cell.x() + 16, bottom = cell.y() + cell.height() - 3;
    return right > left && bottom > top ? QRect(left, top, right - left, bottom - top) : QRect();
}

bool cClassMarkDelegate::PaintMark(QPainter &painter, const QRect &cell, const QColor &colour)
{
    const QRect mark = MarkRect(cell);
    if (mark.isEmpty())
        return false;
    painter.save();
    painter.fillRect(mark, colour);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is drawn
    // one smaller to stay on the filled area.
    painter.drawRect(mark.adjusted(0, 0, -1, -1));
    painter.restore();
    return true;
}
