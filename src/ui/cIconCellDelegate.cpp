#include "ui/cIconCellDelegate.h"

#include "ui/cGridView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

cIconCellDelegate::cIconCellDelegate(cGridView *grid, std::function<bool()> enabled, std::function<void()> browse)
    : QStyledItemDelegate(grid), m_grid(grid), m_enabled(std::move(enabled)), m_browse(std::move(browse))
{}

void cIconCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    opt.icon = QIcon();
    opt.features &= ~QStyleOptionViewItem::HasDecoration;
    opt.text.clear();
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    if (!picture.isNull()) {
        QRect r(QPoint(), picture.size());
        r.moveCenter(option.rect.center());
        painter->drawPixmap(r, picture);
    }
    if (isButtonCell(index)) {
        QStyleOptionButton b;
        b.rect = ButtonRect(option.rect);
        b.text = QStringLiteral("...");
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        style->drawControl(QStyle::CE_PushButton, &b, painter, opt.widget);
    }
}

QSize cIconCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    if (!picture.isNull())
        s.setHeight(std::max(s.height(), picture.height() + 4));
    return s;
}

bool cIconCellDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease && isButtonCell(index) &&
        ButtonRect(option.rect).contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        m_browse();
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QRect cIconCellDelegate::ButtonRect(const QRect &cell)
{
    const int w = std::min(cell.width(), 22);
    return QRect(cell.right() - w + 1, cell.top(), w, std::min(cell.height(), 22));
}

bool cIconCellDelegate::isButtonCell(const QModelIndex &index) const
{
    return m_enabled() && m_grid->currentIndex() == index;
}
