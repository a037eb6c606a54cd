#pragma once
#include <QColor>
#include <QStyledItemDelegate>

// The class mark of a property list's 物件分類 cell: a square from 3 to 16 pixels right of the cell's left edge and
// from 2 pixels below its top to 3 above its bottom, filled in the class's colour and framed in black. Every list
// that marks the class paints it through here.
class cClassMarkDelegate : public QStyledItemDelegate
{
public:
    // What the cells hold: the stored class code or the class name.
    enum class Reads { Code, Name };
    // What a value that is no class gets: a black mark, or no mark.
    enum class Others { Black, Unmarked };

    // The cell's text right of the mark, then the mark; for a column of its own.
    cClassMarkDelegate(Reads reads, Others others, QObject *parent);
    // base paints every cell and the mark is laid over the cells of the grid column keyed columnKey; for a whole
    // grid.
    cClassMarkDelegate(Reads reads, Others others, QAbstractItemDelegate *base, QString columnKey, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The colour of a cell's value; invalid where no mark is drawn.
    static QColor MarkColour(const QVariant &value, Reads reads, Others others);
    // The square of a cell; empty when the cell is too small for one.
    static QRect MarkRect(const QRect &cell);
    // Fills the square of a cell and frames it in black; false when the cell has no room for it.
    static bool PaintMark(QPainter &painter, const QRect &cell, const QColor &colour);

private:
    Reads m_reads;
    Others m_others;
    QAbstractItemDelegate *m_base = nullptr;
    QString m_columnKey;
};
