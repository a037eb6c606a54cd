#pragma once
#include <QStyledItemDelegate>
#include <functional>

class cGridView;

// A grid's icon cell: its picture centred and, on the current cell while enabled() holds, a "..." button that
// calls browse() when clicked. The cell's text is never shown.
class cIconCellDelegate : public QStyledItemDelegate
{
public:
    cIconCellDelegate(cGridView *grid, std::function<bool()> enabled, std::function<void()> browse);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Where the button of a cell lies.
    static QRect ButtonRect(const QRect &cell);

private:
    bool isButtonCell(const QModelIndex &index) const;

    cGridView *m_grid;
    std::function<bool()> m_enabled;
    std::function<void()> m_browse;
};
