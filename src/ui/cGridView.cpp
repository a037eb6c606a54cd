/*
 * Shows a table list that callers address with row 0 as the caption row, column 0 as the row
 * header, and column numbers that are places on screen. LogicalOf turns such a number into a model
 * column, so a number means another column once columns are moved. Frozen columns are drawn by a
 * second view laid over the grid, which shares its model, selection and delegate and hands the
 * mouse back to it. Code sets m_inCode around its own resizes and moves, so that the header
 * handlers save and signal only the user's.
 */
#include "ui/cGridView.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/TvError.h"
#include "data/cPagedQuery.h"
#include "ui/mAlignMenu.h"
#include "ui/mFolderDialog.h"
#include "ui/mVSFlex.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {
// Paints the status marks of the property lists in place of their code values.
class cGridDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Status cells are drawn in two steps: the style paints the cell with its text emptied, then
    // DrawStatusCell draws over it from the raw edit value. The other cells try the two quick ways
    // first and fall back to the style.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const auto *model = qobject_cast<const cGridModel *>(index.model());
        QString status;
        if (model && index.column() < model->ColumnCount()) {
            const QString &key = model->ColumnAt(index.column()).key;
            if (key == u"公開オプション" || key == u"画像公開" || key == u"物件分類")
                status = key;
        }
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        if (!status.isEmpty())
            opt.text.clear();
        // A mark (■ or □) keeps the text colour in the current row too: in the highlight's white a ■ reads as
        // an empty box.
        if (opt.state & QStyle::State_Selected) {
            const QString mark = opt.text.trimmed();
            if (mark == u"■" || mark == u"□")
                for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                    opt.palette.setColor(g, QPalette::HighlightedText, opt.palette.color(g, QPalette::Text));
        }
        const QWidget *w = option.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        // Each quick way returns false before it has drawn anything, so a refused cell reaches the
        // next way untouched. Keep it so: a refusal after some drawing would paint the cell twice.
        if (!paintPlainText(painter, opt, style) && !paintTickCell(painter, opt, style))
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        if (!status.isEmpty())
            mFolderDialog::DrawStatusCell(*painter, status, index.data(Qt::EditRole), option.rect);
    }

private:
    // What a tick cell looks like: the cells of one look are drawn alike, wherever they are.
    struct TickLook
    {
        QSize size;
        int state = 0;
        int check = 0;
        int alignment = 0;
        int direction = 0;
        QRgb under = 0;
        quint64 back = 0; // 0 for none, else the colour with a bit above it
        qint64 palette = 0;
        size_t font = 0;
        qreal ratio = 1;
        const QStyle *style = nullptr;
        bool operator==(const TickLook &) const = default;
    };
    // Direction, ratio and style are left out of the hash but still compared by operator==. Looks
    // that differ only in those share a bucket and are still told apart.
    friend size_t qHash(const TickLook &k, size_t seed = 0)
    {
        return qHashMulti(seed, k.size.width(), k.size.height(), k.state, k.check, k.under, k.back, k.palette, k.font,
                          k.alignment);
    }

    // A cell of a tick box alone, drawn by the style once for each look and then copied: the style lays out each
    // such cell and draws its box in gradients, which was most of a list's paint where three tick columns show.
    // The copy is drawn over the colour the list's background has under the cell, so its smoothed edges come out
    // as the style's own; the current row and alternating rows, which the view paints under the cell itself, and
    // a patterned background go to the style.
    bool paintTickCell(QPainter *painter, const QStyleOptionViewItem &opt, QStyle *style) const
    {
        using F = QStyleOptionViewItem;
        const QBrush &back = opt.backgroundBrush;
        const auto *view = qobject_cast<const QAbstractScrollArea *>(opt.widget);
        // The features are compared for equality, not tested for a bit: a cell with a tick box and
        // any other feature, such as the alternate row mark, is refused too. Hovering is not
        // refused, as the whole state is part of the look and gives a picture of its own.
        if (opt.features != F::HasCheckIndicator || !opt.text.isEmpty() || opt.rect.isEmpty() || !view ||
            opt.state & (QStyle::State_HasFocus | QStyle::State_Editing | QStyle::State_Selected) ||
            (back.style() != Qt::NoBrush && back.style() != Qt::SolidPattern) || !painter->device())
            return false;
        const QWidget *viewport = view->viewport();
        const QBrush &under = viewport->palette().brush(viewport->backgroundRole());
        if (!viewport->autoFillBackground() || under.style() != Qt::SolidPattern)
            return false;
        // Everything that changes the drawn pixels has to be in the look, or a cell would be given
        // another cell's picture. The bit above the colour keeps a fully transparent black, which
        // becomes 0x100000000, apart from no background at all, which is 0.
        const TickLook look{opt.rect.size(),
                            int(opt.state),
                            int(opt.checkState),
                            int(opt.displayAlignment),
                            int(opt.direction),
                            under.color().rgba(),
                            back.style() == Qt::NoBrush ? 0 : back.color().rgba() | 0x1'0000'0000ull,
                            opt.palette.cacheKey(),
                            qHash(opt.font),
                            painter->device()->devicePixelRatio(),
                            style};
        auto it = m_ticks.constFind(look);
        if (it == m_ticks.cend()) {
            // A handful of looks in use at a time; a changed palette or font makes new ones.
            if (m_ticks.size() >= 64)
                m_ticks.clear();
            // The picture is made in device pixels and then told its ratio: a cell of 20 by 18 at
            // ratio 2 gets 40 by 36 pixels and is still drawn as 20 by 18, sharp on a scaled
            // screen.
            QPixmap cell(opt.rect.size() * look.ratio);
            cell.setDevicePixelRatio(look.ratio);
            cell.fill(under.color());
            QPainter p(&cell);
            QStyleOptionViewItem at(opt);
            at.rect = QRect(QPoint(0, 0), opt.rect.size());
            style->drawControl(QStyle::CE_ItemViewItem, &at, &p, opt.widget);
            p.end();
            it = m_ticks.insert(look, cell);
        }
        painter->drawPixmap(opt.rect.topLeft(), *it);
        return true;
    }

    // Mutable because paint is const in Qt's interface while the pictures are gathered during
    // painting.
    mutable QHash<TickLook, QPixmap> m_ticks;

    // A cell of one line of text that fits, drawn as the common style draws it but laid out once: the style lays
    // each text out three to four times (for its rectangles, its elision and its drawing), which is most of a
    // long list's paint. Anything else (pictures, ticks, the focused cell, wrapped, elided or styled cells) goes
    // elsewhere.
    static bool paintPlainText(QPainter *painter, const QStyleOptionViewItem &opt, QStyle *style)
    {
        using F = QStyleOptionViewItem;
        // The style is asked by name because the drawing below copies what these two do; under any
        // other style the cell has to go to the style itself.
        if (opt.features & (F::HasCheckIndicator | F::HasDecoration | F::WrapText) ||
            opt.state & (QStyle::State_HasFocus | QStyle::State_Editing) ||
            (style->name() != QLatin1String("fusion") && style->name() != QLatin1String("windows")) ||
            opt.text.contains(QLatin1Char('\n')) || opt.text.contains(QChar::LineSeparator))
            return false;
        const QWidget *w = opt.widget;
        // An empty text still needs its panel, which carries the cell's background and selection.
        if (opt.text.isEmpty()) {
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, w);
            return true;
        }
        // The same margin is taken off both sides: with a focus margin of 2 it is 3, and a cell
        // 100 wide leaves 94 for the text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
        QTextOption option;
        option.setWrapMode(QTextOption::ManualWrap);
        option.setTextDirection(opt.direction);
        option.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
        QTextLayout layout(opt.text, opt.font);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(textRect.width());
            line.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
        // A text wider than its room needs an ellipsis, which is left to the style. This test
        // comes before the panel is drawn, so that nothing has been painted when the cell is
        // refused.
        if (line.isValid() && line.naturalTextWidth() > textRect.width() && opt.textElideMode != Qt::ElideNone)
            return false;
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, w);
        if (!line.isValid())
            return true;
        // A disabled cell takes the disabled colours, an enabled one in a window without focus the
        // inactive ones, so a selection changes its text colour along with the window.
        QPalette::ColorGroup cg = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (cg == QPalette::Normal && !(opt.state & QStyle::State_Active))
            cg = QPalette::Inactive;
        const QPen pen = painter->pen();
        painter->setPen(
            opt.palette.color(cg, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // The box is as wide as the text's room, so this places the line only up and down; left,
        // centre and right were settled by the layout's own alignment.
        const QRect at = QStyle::alignedRect(opt.direction, opt.displayAlignment,
                                             QSize(textRect.width(), int(line.height())), textRect);
        layout.draw(painter, at.topLeft());
        painter->setPen(pen);
        return true;
    }
};

// The column header's height is that of one caption line: Qt's own hint measures up to two hundred captions for
// it, which a list of a hundred and fifty columns pays at every reset.
class cGridHeader : public QHeaderView
{
public:
    explicit cGridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}
    void SetPointer(const QCursor &pointer)
    {
        m_pointer = pointer;
        setCursor(pointer);
    }
    QSize sizeHint() const override
    {
        // The sections are tried in their order on screen and the first one shown gives the
        // height. With every section hidden, or none there, Qt's own hint is used.
        for (int v = 0; v < count(); ++v) {
            const int logical = logicalIndex(v);
            if (!isSectionHidden(logical))
                return sectionSizeFromContents(logical);
        }
        return QHeaderView::sizeHint();
    }

protected:
    // The header drops any pointer of its own at each move off a divider, and keeps one as its divider pointer:
    // the list's pointer is taken away for the header's own look and put back wherever that leaves none.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (m_pointer && testAttribute(Qt::WA_SetCursor) && cursor().shape() == m_pointer->shape())
            unsetCursor();
        QHeaderView::mouseMoveEvent(event);
        if (m_pointer && !testAttribute(Qt::WA_SetCursor))
            setCursor(*m_pointer);
    }

private:
    // Empty until SetPointer is called; until then the header handles its pointer just as Qt does.
    std::optional<QCursor> m_pointer;
};
} // namespace

cGridView::cGridView(QWidget *parent)
    : QTableView(parent), m_model(new cGridModel(this)), m_frozen(new QTableView(this))
{
    // Both views get this header before anything else is set on them, as the connections below are
    // made to it. SetHeaderPointer casts the grid's header to cGridHeader without a check and
    // depends on this.
    for (QTableView *view : {static_cast<QTableView *>(this), m_frozen}) {
        auto *header = new cGridHeader(view);
        header->setSectionsClickable(true);
        view->setHorizontalHeader(header);
    }
    setModel(m_model);
    setItemDelegate(new cGridDelegate(this));
    setWordWrap(false);
    setHorizontalScrollMode(ScrollPerPixel);
    QHeaderView *h = horizontalHeader();
    h->setSectionsMovable(true);
    h->setSectionsClickable(true);
    // Without a minimum of zero, Qt would widen the narrow or zero widths that a caller or a
    // stored layout asks for.
    h->setMinimumSectionSize(0);
    h->setHighlightSections(false);
    h->setContextMenuPolicy(Qt::CustomContextMenu);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    connect(h, &QHeaderView::sectionClicked, this, &cGridView::headerClicked);
    connect(h, &QWidget::customContextMenuRequested, this, &cGridView::headerMenu);
    // Runs for each change of a column's width, by code or by hand. The overlay's copy of the
    // column follows at once; its placing waits for the end of a batch. Only a change by hand goes
    // on to afterUserChange, where -1 stands for a column rather than a row.
    connect(h, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        m_frozen->setColumnWidth(logical, size);
        if (m_batch > 0)
            m_batchFrozen = true;
        else
            placeFrozen();
        if (!m_inCode)
            afterUserChange(-1);
    });
    connect(h, &QHeaderView::sectionMoved, this, [this, h] {
        // Holds model column 0 in the first place. If column 3 is dropped there, column 0 has gone
        // to the second place; it is moved back and column 3 ends up second. That move enters this
        // handler again, so m_inCode is set to have the signal and the saving happen once, in the
        // outer call. The old value is put back because MoveColumn may have set it already.
        if (m_pinFirst && h->visualIndex(0) != 0) {
            const bool was = m_inCode;
            m_inCode = true;
            h->moveSection(h->visualIndex(0), 0);
            m_inCode = was;
        }
        syncFrozen();
        if (!m_inCode) {
            emit AfterUserMoveColumn();
            saveLayout();
        }
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        m_frozen->setRowHeight(logical, size);
        if (!m_inCode)
            afterUserChange(logical + 1);
    });
    connect(this, &QTableView::clicked, this, &cGridView::cellClicked);

    m_frozen->setModel(m_model);
    // The selection model has to be shared after setModel on both views, since setModel gives a
    // view a new selection model of its own. Sharing it makes a row light up on both sides of the
    // frozen edge.
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setItemDelegate(itemDelegate());
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->verticalHeader()->hide();
    m_frozen->horizontalHeader()->setMinimumSectionSize(0);
    m_frozen->verticalHeader()->setMinimumSectionSize(0);
    m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setWordWrap(false);
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->hide();
    // The overlay follows the grid; the grid follows the overlay only for the user's own scrolling over it (a
    // hidden overlay's range lags behind and would pull the grid back).
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int v) {
        if (m_frozen->isVisible() && !m_syncing)
            verticalScrollBar()->setValue(v);
    });
    // m_syncing keeps the overlay's answer from coming back: if its range is still shorter than
    // the grid's, it stops at a smaller value, which would otherwise be written into the grid's
    // scroll bar.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int v) {
        m_syncing = true;
        m_frozen->verticalScrollBar()->setValue(v);
        m_syncing = false;
    });
    // The overlay only draws the frozen columns: the mouse over it goes on to the grid's own viewport and header,
    // at the frozen cell's place there, so that the grid's handlers and the windows' watching its viewport, header
    // and signals meet a click, a double click, a right press or a drag there as on the rest of the grid.
    m_frozen->viewport()->installEventFilter(this);
    m_frozen->viewport()->setMouseTracking(true);
    m_frozen->horizontalHeader()->viewport()->installEventFilter(this);
    m_frozen->horizontalHeader()->viewport()->setMouseTracking(true);
    // The pointer over the overlay is the one the grid or a window sets for the grid.
    viewport()->installEventFilter(this);
    // The header widget itself is watched here, not its viewport, because SetPointer and the
    // divider pointer are set on the header; eventFilter compares with the same widget.
    horizontalHeader()->installEventFilter(this);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // The stored widths are keyed by model column, and after a reset the same number may stand
        // for another column.
        m_colTwips.clear();
        updateFrozen();
    });
    connect(m_model, &QAbstractItemModel::columnsInserted, this, &cGridView::updateFrozen);
    // The whole order of a list waits for its first rows on screen; a grid that paints nothing does not hold it.
    connect(m_model, &cGridModel::Requeried, this, [this] { m_painted = false; });
    m_model->SetOrderGate([this] { return m_painted || !isVisible() || !updatesEnabled(); });
    SetRowHeight(-1, m_rowHeightMin);
}

// Does two jobs: it copies the pointer from the grid to the overlay, and sends mouse, wheel, menu
// and tooltip events from the overlay to the grid. Other events go on to the base class.
bool cGridView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::CursorChange && (watched == viewport() || watched == horizontalHeader())) {
        auto *from = static_cast<QWidget *>(watched);
        QWidget *to = watched == viewport() ? m_frozen->viewport() : m_frozen->horizontalHeader();
        // WA_SetCursor tells a pointer set on the widget from one it inherits. An inherited one is
        // cleared on the overlay too, rather than fixed there as if it had been set.
        if (from->testAttribute(Qt::WA_SetCursor))
            to->setCursor(from->cursor());
        else
            to->unsetCursor();
        return QTableView::eventFilter(watched, event);
    }
    QWidget *target = nullptr;
    if (watched == m_frozen->viewport())
        target = viewport();
    else if (watched == m_frozen->horizontalHeader()->viewport())
        target = horizontalHeader()->viewport();
    if (!target)
        return QTableView::eventFilter(watched, event);
    // The frozen columns stand first in both views; only the grid's own view scrolls them sideways.
    const QPoint shift(m_frozen->horizontalHeader()->offset() - horizontalHeader()->offset(), 0);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(event);
        // The overlay tracks the mouse at all times, the grid perhaps not. A move without a button
        // is dropped where the grid would not have received it from its own viewport.
        if (me->type() == QEvent::MouseMove && me->buttons() == Qt::NoButton && !target->hasMouseTracking())
            return true;
        const QPointF at = me->position() + shift;
        // The event is sent as a copy at the shifted place, with the global position left true for
        // menus and drags. Whether the grid accepted the copy is written back to the original, and
        // the return of true keeps the overlay from handling it as well.
        QMouseEvent moved(me->type(), at, me->scenePosition() + shift, me->globalPosition(), me->button(),
                          me->buttons(), me->modifiers(), me->pointingDevice());
        moved.setTimestamp(me->timestamp());
        QCoreApplication::sendEvent(target, &moved);
        event->setAccepted(moved.isAccepted());
        return true;
    }
    case QEvent::Wheel: {
        auto *we = static_cast<QWheelEvent *>(event);
        QWheelEvent moved(we->position() + shift, we->globalPosition(), we->pixelDelta(), we->angleDelta(),
                          we->buttons(), we->modifiers(), we->phase(), we->inverted(), we->source(),
                          we->pointingDevice());
        QCoreApplication::sendEvent(target, &moved);
        event->setAccepted(moved.isAccepted());
        return true;
    }
    case QEvent::ContextMenu: {
        auto *ce = static_cast<QContextMenuEvent *>(event);
        QContextMenuEvent moved(ce->reason(), ce->pos() + shift, ce->globalPos(), ce->modifiers());
        // The grid's own header menu opens where the pointer is, not at the shifted place.
        m_menuAt = ce->globalPos();
        QCoreApplication::sendEvent(target, &moved);
        m_menuAt.reset();
        event->setAccepted(moved.isAccepted());
        return true;
    }
    case QEvent::ToolTip: {
        auto *he = static_cast<QHelpEvent *>(event);
        QHelpEvent moved(QEvent::ToolTip, he->pos() + shift, he->globalPos());
        QCoreApplication::sendEvent(target, &moved);
        event->setAccepted(moved.isAccepted());
        return true;
    }
    default:
        return QTableView::eventFilter(watched, event);
    }
}

void cGridView::paintEvent(QPaintEvent *event)
{
    // A list over the database reads the rows in view, not the whole blocks they sit in.
    if (const int top = rowAt(0); top >= 0 && m_model->IsQuery()) {
        const int bottom = rowAt(viewport()->height() - 1);
        m_model->ReadRows(top, bottom < 0 ? m_model->rowCount() - 1 : bottom);
    }
    QTableView::paintEvent(event);
    // Opens the order gate given to the model in the constructor.
    m_painted = true;
}

cGridView::~cGridView() = default;

// Rounds to the nearest pixel, so a width does not survive the way to pixels and back: at 15 twips
// to the pixel 310 becomes 21 pixels, which are 315 twips. ColWidth and RowHeight make up for this
// with the stored value.
int cGridView::TwipsToPixels(int twips) const
{
    return int(std::lround(double(twips) / ScreenTwips::Unit()));
}

int cGridView::PixelsToTwips(int pixels) const
{
    return ScreenTwips::FromPixels(pixels);
}

// Column 3 is the third place on screen, header index 2, whatever model column stands there now.
// Column 0 and numbers past the last give -1, which callers have to test before using it as an
// index. Hidden columns keep their number.
int cGridView::LogicalOf(int col) const
{
    if (col < 1 || col > m_model->ColumnCount())
        return -1;
    return horizontalHeader()->logicalIndex(col - 1);
}

int cGridView::Rows() const
{
    return m_model->rowCount() + 1;
}

int cGridView::Cols() const
{
    return m_model->ColumnCount() + 1;
}

// The count includes the caption row: 11 gives ten model rows, and both 0 and 1 give none. The
// list's row height is read before the shape changes and then given to the new rows.
void cGridView::SetRows(int rows)
{
    const int twips = m_uniform ? m_uniformTwips : RowHeight(-1);
    m_model->SetShape(std::max(0, rows - 1), m_model->ColumnCount());
    // Has to be off before SetRowHeight, which otherwise sets only the default height and leaves
    // the single rows as they are.
    m_uniform = false;
    SetRowHeight(-1, twips);
    updateFrozen();
}

void cGridView::SetCols(int cols)
{
    const int n = std::max(0, cols - 1);
    // Widths are keyed by model column from 0: with 5 columns asked, n is 4 and the widths under
    // keys 4 and above are forgotten, so that a column added later does not inherit one.
    m_colTwips.removeIf([n](const auto &it) { return it.key() >= n; });
    m_model->SetShape(m_model->IsQuery() ? 0 : m_model->rowCount(), n);
    updateFrozen();
}

void cGridView::SetQuery(std::unique_ptr<cPagedQuery> query)
{
    m_model->SetQuery(std::move(query));
    // From here the list has one height for all its rows. It is set before SetRowHeight so that a
    // long result is not walked row by row.
    m_uniform = true;
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    SetRowHeight(-1, m_uniformTwips);
    updateFrozen();
}

cPagedQuery *cGridView::Query() const
{
    return m_model->Query();
}

// The number is the column's present place and goes stale when columns move, so look it up again
// by key rather than keep it. An unknown key gives -1.
int cGridView::ColIndex(const QString &key) const
{
    const int l = m_model->ColumnOfKey(key);
    return l < 0 ? -1 : horizontalHeader()->visualIndex(l) + 1;
}

QString cGridView::ColKey(int col) const
{
    const int l = LogicalOf(col);
    return l < 0 ? QString() : m_model->ColumnAt(l).key;
}

void cGridView::SetColKey(int col, const QString &key)
{
    const int l = LogicalOf(col);
    if (l >= 0)
        m_model->ColumnRef(l).key = key;
}

QString cGridView::TextMatrix(int row, int col) const
{
    const int l = LogicalOf(col);
    if (l < 0)
        return {};
    if (row == 0)
        return m_model->ColumnAt(l).caption;
    return m_model->Text(row - 1, l);
}

void cGridView::SetTextMatrix(int row, int col, const QString &text)
{
    const int l = LogicalOf(col);
    if (l < 0)
        return;
    if (row == 0) {
        m_model->ColumnRef(l).caption = text;
        m_model->RefreshColumn(l);
    } else {
        m_model->SetCell(row - 1, l, text);
    }
}

QVariant cGridView::CellValue(int row, int col) const
{
    const int l = LogicalOf(col);
    return l < 0 ? QVariant() : m_model->Cell(row - 1, l);
}

void cGridView::SetCellValue(int row, int col, const QVariant &value)
{
    const int l = LogicalOf(col);
    if (l >= 0)
        m_model->SetCell(row - 1, l, value);
}

// Gives back the twips that were set as long as the pixels still agree with them. At 15 twips to
// the pixel a stored 310 is 21 pixels and is returned as 310; once the user drags the column to 30
// pixels the stored value no longer fits and 450 is returned. A hidden column reports its stored
// width, or 0 if it has none.
int cGridView::ColWidth(int col) const
{
    if (col == 0)
        return PixelsToTwips(verticalHeader()->isVisible() || verticalHeader()->width() > 0 ? verticalHeader()->width()
                                                                                            : 0);
    const int l = LogicalOf(col);
    if (l < 0)
        return 0;
    const int stored = m_colTwips.value(l);
    const int px = isColumnHidden(l) ? -1 : columnWidth(l);
    if (stored > 0 && (px < 0 || px == TwipsToPixels(stored)))
        return stored;
    return px < 0 ? 0 : PixelsToTwips(px);
}

void cGridView::SetColWidth(int col, int twips)
{
    if (col == 0) {
        verticalHeader()->setFixedWidth(TwipsToPixels(twips));
        placeFrozen();
        return;
    }
    const int l = LogicalOf(col);
    if (l < 0)
        return;
    // The resize below reaches the sectionResized handler, which without this flag would take it
    // for the user's and save the layout.
    m_inCode = true;
    m_colTwips.insert(l, twips);
    setColumnWidth(l, TwipsToPixels(std::max(0, twips)));
    m_inCode = false;
}

bool cGridView::ColHidden(int col) const
{
    const int l = LogicalOf(col);
    return l >= 0 && isColumnHidden(l);
}

void cGridView::SetColHidden(int col, bool hidden)
{
    const int l = LogicalOf(col);
    if (l < 0 || isColumnHidden(l) == hidden)
        return;
    m_inCode = true;
    // A hidden column has no width in pixels to read, so one is recorded first for ColWidth, and
    // through it for a layout saved while the column is hidden. A width already stored is kept.
    if (hidden && !m_colTwips.contains(l))
        m_colTwips.insert(l, PixelsToTwips(columnWidth(l)));
    setColumnHidden(l, hidden);
    m_inCode = false;
    updateFrozen();
}

int cGridView::ColAlignment(int col) const
{
    const int l = LogicalOf(col);
    return l < 0 ? 0 : m_model->ColumnAt(l).align;
}

void cGridView::SetColAlignment(int col, int code)
{
    const int l = LogicalOf(col);
    if (l < 0)
        return;
    m_model->ColumnRef(l).align = code;
    m_model->RefreshColumn(l);
}

int cGridView::FixedAlignment(int col) const
{
    const int l = LogicalOf(col);
    return l < 0 ? 0 : m_model->ColumnAt(l).fixedAlign;
}

void cGridView::SetFixedAlignment(int col, int code)
{
    const int l = LogicalOf(col);
    if (l < 0)
        return;
    m_model->ColumnRef(l).fixedAlign = code;
    m_model->RefreshColumn(l);
}

// Saves under the section and code passed in, not those given to BindLayout, which
// ApplyColumnMenuChoice uses.
void cGridView::ChooseAlignment(int col, int code, const QString &section, const QString &layoutCode)
{
    SetColAlignment(col, code);
    SetFixedAlignment(col, code);
    if (!section.isEmpty())
        mVSFlex::SaveColumnAlign(section, *this, layoutCode);
}

QString cGridView::ColFormat(int col) const
{
    const int l = LogicalOf(col);
    return l < 0 ? QString() : m_model->ColumnAt(l).format;
}

void cGridView::SetColFormat(int col, const QString &format)
{
    const int l = LogicalOf(col);
    if (l < 0)
        return;
    m_model->ColumnRef(l).format = format;
    m_model->RefreshColumn(l);
}

bool cGridView::ColBoolean(int col) const
{
    const int l = LogicalOf(col);
    return l >= 0 && m_model->ColumnAt(l).boolean;
}

void cGridView::SetColBoolean(int col, bool boolean)
{
    const int l = LogicalOf(col);
    if (l < 0)
        return;
    m_model->ColumnRef(l).boolean = boolean;
    m_model->RefreshColumn(l);
}

// Both are places on screen: moving 5 to 2 puts that column second and shifts those in places 2 to
// 4 one to the right. Places out of range, and a move onto itself, are ignored.
void cGridView::MoveColumn(int col, int to)
{
    if (col < 1 || to < 1 || col >= Cols() || to >= Cols() || col == to)
        return;
    m_inCode = true;
    horizontalHeader()->moveSection(col - 1, to - 1);
    m_inCode = false;
    syncFrozen();
}

int cGridView::AddColumn(const QString &key, const QString &caption)
{
    m_model->AddColumn(key, caption);
    return Cols() - 1;
}

// Fills places from first onwards, one for each entry; the columns must already exist, as the
// setters ignore a place that does not. A negative width or alignment means that the column keeps
// the one it has.
void cGridView::SetColumns(const QList<ColumnSpec> &columns, int first)
{
    int col = first;
    for (const ColumnSpec &c : columns) {
        SetColKey(col, c.key);
        SetTextMatrix(0, col, c.caption);
        if (c.twips >= 0)
            SetColWidth(col, c.twips);
        if (c.align >= 0)
            SetColAlignment(col, c.align);
        if (c.fixedAlign >= 0)
            SetFixedAlignment(col, c.fixedAlign);
        if (ColBoolean(col) != c.boolean)
            SetColBoolean(col, c.boolean);
        // Hiding comes after the width: SetColHidden then finds a stored width and does not record
        // the column's earlier one.
        SetColHidden(col, c.hidden);
        ++col;
    }
}

void cGridView::AutoSizeCol(int col, int extraTwips)
{
    const int l = LogicalOf(col);
    if (l < 0)
        return;
    // Laying out every text of a long column is what costs. Each text is bounded first by the sum of its
    // characters' own advances, which laying them out together only narrows; texts are then laid out widest bound
    // first until no bound passes the widest found. Bounds within a pixel of it are taken as they are, so the
    // column is never narrower than its widest text and at most a pixel wider.
    const QFontMetricsF fm(font());
    // One place for each UTF-16 unit, with -1 for a character not measured yet, so each character
    // is measured once however long the column is.
    std::vector<float> advance(0x10000, -1.0f);
    const auto bound = [&](const QString &text) {
        qreal sum = 0;
        for (const QChar ch : text) {
            if (ch.isSurrogate() || ch.unicode() < 0x20)
                return std::numeric_limits<qreal>::max(); // tabs, line ends, pairs: laid out whole
            float &a = advance[ch.unicode()];
            if (a < 0)
                a = float(fm.horizontalAdvance(QString(ch)));
            sum += a;
        }
        return sum;
    };
    struct Candidate
    {
        qreal bound;
        int row;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(size_t(m_model->rowCount()));
    for (int r = 0; r < m_model->rowCount(); ++r) {
        // A text the model can lend is used where it lies, without a copy; otherwise it is asked
        // for and held in asked, which has to live as long as the reference below.
        const QString *stored = m_model->ShownAsStored(r, l);
        const QString asked = stored ? QString() : m_model->Text(r, l);
        const QString &text = stored ? *stored : asked;
        if (!text.isEmpty())
            candidates.push_back({bound(text), r});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate &a, const Candidate &b) { return a.bound > b.bound; });
    qreal widest = 0;
    // The room a cell asks as the list draws it (its own font, the style's margins) and the grid line beside it.
    const int line = showGrid() ? 1 : 0;
    int pixels = 0;
    QSet<QString> measured;
    for (const Candidate &c : candidates) {
        // Say the bounds are 120, 118 and 90 and the first text measures 117. The second, within a
        // pixel of that, is taken as 118 without measuring its text, and the loop ends; the third
        // is never laid out. Stopping is right only because the bounds are sorted from the widest
        // down.
        if (c.bound <= widest)
            break;
        const auto asked = [&] { return sizeHintForIndex(m_model->index(c.row, l)).width() + line; };
        if (c.bound <= widest + 1) {
            widest = c.bound;
            pixels = std::max(pixels, asked());
            break;
        }
        const QString text = m_model->Text(c.row, l);
        // Equal texts have equal bounds and so lie close together after sorting; each is laid out
        // once, which matters in columns with few distinct values.
        if (measured.contains(text))
            continue;
        measured.insert(text);
        widest = std::max(widest, fm.horizontalAdvance(text));
        pixels = std::max(pixels, asked());
    }
    // The least room is the widest text and 6 pixels, even where the cells asked for less. A
    // column with no text comes to 6 pixels before the caption is counted.
    pixels = std::max(pixels, qRound(widest) + 6);
    // The caption fits as well, as a fit of every row of the list, the caption row among them, does.
    if (!m_model->headerData(l, Qt::Horizontal).toString().isEmpty())
        pixels = std::max(pixels, horizontalHeader()->sectionSizeHint(l));
    SetColWidth(col, PixelsToTwips(pixels) + extraTwips);
}

// Counts places from the left, hidden columns included: with 3 frozen and one of them hidden, two
// are seen. Negative numbers count as 0, which takes the overlay away.
void cGridView::SetFrozenCols(int n)
{
    m_frozenCols = std::max(0, n);
    updateFrozen();
}

// Row 0 is the header, and a negative row asks for the list's common height. A row past the end
// gives 0, except in an empty or a database list, where the common height is returned for it.
int cGridView::RowHeight(int row) const
{
    if (row == 0)
        return m_headerTwips;
    if (m_uniform || row < 0 || m_model->rowCount() == 0)
        return m_uniformTwips;
    if (row > m_model->rowCount())
        return 0;
    const int px = rowHeight(row - 1);
    // Returns the exact twips that were set while the pixels agree, as ColWidth does, so that
    // saving and loading does not make the height drift.
    return px == TwipsToPixels(m_uniformTwips) ? m_uniformTwips : PixelsToTwips(px);
}

// Row 0 sets the header, a negative row all rows, and any other row that one alone; rows past the
// end are ignored. The common height is also the default size in both views, so rows that come in
// later have it too.
void cGridView::SetRowHeight(int row, int twips)
{
    twips = std::max(0, twips);
    m_inCode = true;
    if (row == 0) {
        m_headerTwips = twips;
        applyHeaderHeight();
    } else if (row < 0) {
        m_uniformTwips = twips;
        const int px = TwipsToPixels(twips);
        verticalHeader()->setDefaultSectionSize(px);
        m_frozen->verticalHeader()->setDefaultSectionSize(px);
        if (!m_uniform) {
            for (int r = 0; r < m_model->rowCount(); ++r)
                setRowHeight(r, px);
        }
    } else if (row <= m_model->rowCount()) {
        if (m_uniform) {
            m_inCode = false;
            SetRowHeight(-1, twips); // one height for every row of a database list
            return;
        }
        setRowHeight(row - 1, TwipsToPixels(twips));
    }
    m_inCode = false;
}

void cGridView::applyHeaderHeight()
{
    // The header never clips its captions, whatever a layout stored.
    const int px = std::max(TwipsToPixels(m_headerTwips), horizontalHeader()->fontMetrics().height() + 4);
    horizontalHeader()->setFixedHeight(px);
    m_frozen->horizontalHeader()->setFixedHeight(px);
    placeFrozen();
}

int cGridView::Row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

int cGridView::Col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? horizontalHeader()->visualIndex(i.column()) + 1 : 0;
}

// Rows() counts the caption, so with 100 rows loaded it is 101, and row 101 is the first one not
// there yet. Call this before testing a row against Rows(), as its callers do.
void cGridView::ensureRow(int row)
{
    // A row found in SQL beyond the rows fetched so far: the whole order comes in first.
    if (row >= Rows() && m_model->canFetchMore())
        m_model->fetchMore();
}

void cGridView::SetCurrentCell(int row, int col)
{
    ensureRow(row);
    const int l = LogicalOf(col);
    if (row < 1 || row >= Rows() || l < 0)
        return;
    setCurrentIndex(m_model->index(row - 1, l));
}

// Falls back to row 1 when rows exist but none is found at the viewport's top, and gives 0 for an
// empty list.
int cGridView::TopRow() const
{
    const int r = rowAt(0);
    return r < 0 ? (m_model->rowCount() > 0 ? 1 : 0) : r + 1;
}

void cGridView::SetTopRow(int row)
{
    if (row < 1 || row >= Rows())
        return;
    // Rows just added may not be laid out yet. Without these two calls the scroll bar would still
    // have its old range and cut the new value down to it.
    executeDelayedItemsLayout();
    updateGeometries();
    // The value is a row number, which suits a vertical bar that moves row by row; a change to
    // scrolling by pixels would need the row's position instead.
    verticalScrollBar()->setValue(row - 1);
}

// Looks for the first column to the right of the frozen ones: with frozen widths of 80 and 60 it
// asks which column lies at x 140. Where none does, it gives the first place after the frozen
// ones, but no more than the last column.
int cGridView::LeftCol() const
{
    int frozenWidth = 0;
    for (int v = 0; v < m_frozenCols && v < m_model->ColumnCount(); ++v)
        frozenWidth += columnWidth(horizontalHeader()->logicalIndex(v));
    const int l = columnAt(frozenWidth);
    return l < 0 ? std::min(m_frozenCols + 1, Cols() - 1) : horizontalHeader()->visualIndex(l) + 1;
}

void cGridView::SetLeftCol(int col)
{
    const int l = LogicalOf(col);
    if (l < 0)
        return;
    executeDelayedItemsLayout();
    updateGeometries();
    int frozenWidth = 0;
    for (int v = 0; v < m_frozenCols && v < m_model->ColumnCount(); ++v)
        frozenWidth += columnWidth(horizontalHeader()->logicalIndex(v));
    // Puts the column's left edge at the overlay's right edge: a column at 400 behind 140 of
    // frozen width gives 260. For a frozen column the difference is zero or less, and the view
    // goes to the far left.
    horizontalScrollBar()->setValue(std::max(0, horizontalHeader()->sectionPosition(l) - frozenWidth));
}

void cGridView::SelectRow(int row)
{
    ensureRow(row);
    if (row < 1 || row >= Rows())
        return;
    const int firstLogical = horizontalHeader()->logicalIndex(0);
    // NoUpdate moves the current cell without touching the selection, which selectRow then sets
    // for the whole row.
    selectionModel()->setCurrentIndex(m_model->index(row - 1, std::max(0, firstLogical)),
                                      QItemSelectionModel::NoUpdate);
    selectRow(row - 1);
}

// Scrolls without changing the current cell, through this class's scrollTo, so the scroll guard
// and the room for frozen columns apply. A column below 1 is taken as the first.
void cGridView::ShowCell(int row, int col)
{
    ensureRow(row);
    const int l = LogicalOf(col < 1 ? 1 : col);
    if (row < 1 || row >= Rows() || l < 0)
        return;
    scrollTo(m_model->index(row - 1, l));
}

// While redrawing is off the order gate stands open, since the grid will not paint and so could
// not open it.
void cGridView::SetRedraw(bool on)
{
    setUpdatesEnabled(on);
    m_frozen->setUpdatesEnabled(on);
}

void cGridView::MoveRow(int from, int to)
{
    m_model->MoveRow(from - 1, to - 1);
}

void cGridView::SetCellPicture(int row, int col, const QPixmap &picture)
{
    m_model->SetPicture(row - 1, LogicalOf(col), picture);
}

void cGridView::SetCellForeColor(int row, int col, const QColor &colour)
{
    m_model->SetForeColor(row - 1, LogicalOf(col), colour);
}

void cGridView::SetCellFontBold(int row, int col, bool bold)
{
    m_model->SetBold(row - 1, LogicalOf(col), bold);
}

bool cGridView::CellFontBold(int row, int col) const
{
    return m_model->Bold(row - 1, LogicalOf(col));
}

QColor cGridView::CellForeColor(int row, int col) const
{
    return m_model->ForeColor(row - 1, LogicalOf(col));
}

void cGridView::SetCellBackColor(int row, int col, const QColor &colour)
{
    m_model->SetBackColor(row - 1, LogicalOf(col), colour);
}

QColor cGridView::CellBackColor(int row, int col) const
{
    return m_model->BackColor(row - 1, LogicalOf(col));
}

void cGridView::SetAlternateRowColor(const QColor &colour)
{
    m_model->SetAlternateColor(colour);
}

// The database does the search only for a column with a field of its own and without regard to
// case; other searches go through the model. Start and result count from 1, and -1 means not
// found. Nothing is fetched here, so the row may lie past Rows(); SetCurrentCell, SelectRow and
// ShowCell bring the rest in.
long cGridView::FindRowFrom(const QString &text, long startRow, int col, bool caseSensitive, bool fullMatch) const
{
    const int l = LogicalOf(col);
    if (l < 0 || startRow < 1)
        return -1;
    if (m_model->IsQuery() && m_model->ColumnAt(l).field >= 0 && !caseSensitive) {
        cPagedQuery::FindSpec spec;
        spec.whole = fullMatch;
        const long r =
            m_model->Query()->FindRow(m_model->ColumnAt(l).key, text, startRow - 1, spec, m_model->ColumnAt(l).format);
        return r < 0 ? -1 : r + 1;
    }
    const int r = m_model->FindPlain(text, l, int(startRow - 1), fullMatch, false, false, caseSensitive);
    return r < 0 ? -1 : r + 1;
}

int cGridView::FindRow(const QString &text, int startRow, int col, bool caseSensitive, bool fullMatch) const
{
    return int(FindRowFrom(text, startRow, col, caseSensitive, fullMatch));
}

// Sets where saveLayout and afterUserChange store the layout. With an empty section the user's
// changes are still signalled but not stored.
void cGridView::BindLayout(const QString &section, const QString &code, bool byFields, bool extraFrozen)
{
    m_section = section;
    m_code = code;
    m_byFields = byFields;
    m_extraFrozen = extraFrozen;
}

QList<IGridSortFind::Column> cGridView::SortFindColumns() const
{
    QList<Column> cols;
    for (int c = 1; c < Cols(); ++c) {
        const cGridModel::Column &m = m_model->ColumnAt(LogicalOf(c));
        cols << Column{m.key, m.caption, ColHidden(c), m.boolean};
    }
    return cols;
}

// All keys are checked before the model is touched: too many keys, an unknown one, or a column of
// a database list without a field returns false and leaves the order as it was. Unlike a header
// click this emits no Sorted.
bool cGridView::SortByKeys(const QList<SortKey> &keys)
{
    if (keys.size() > kMaxSortKeys)
        return false;
    QList<cGridModel::SortTerm> terms;
    for (const SortKey &k : keys) {
        const int l = m_model->ColumnOfKey(k.key);
        if (l < 0 || (m_model->IsQuery() && m_model->ColumnAt(l).field < 0))
            return false;
        terms << cGridModel::SortTerm{l, k.descending};
    }
    m_model->Sort(terms);
    return true;
}

QList<IGridSortFind::SortKey> cGridView::SortKeys() const
{
    QList<SortKey> keys;
    for (const cGridModel::SortTerm &t : m_model->SortTerms())
        keys << SortKey{m_model->ColumnAt(t.column).key, t.descending};
    return keys;
}

// A start below 1 means the first row. If 100 rows are loaded and the database finds index 250,
// the rest is fetched before 251 is returned, so that the caller can go to the row at once.
long cGridView::FindRow(const QString &text, const QString &columnKey, long fromRow, const FindOptions &options)
{
    const int l = m_model->ColumnOfKey(columnKey);
    if (l < 0)
        return -1;
    const long from = std::max<long>(fromRow, 1) - 1;
    long r = -1;
    if (m_model->IsQuery() && m_model->ColumnAt(l).field >= 0) {
        cPagedQuery::FindSpec spec{options.whole, options.backward, options.wrap};
        r = m_model->Query()->FindRow(columnKey, text, from, spec, m_model->ColumnAt(l).format);
        if (r >= 0 && r >= m_model->rowCount())
            m_model->fetchMore();
    } else {
        r = m_model->FindPlain(text, l, int(from), options.whole, options.backward, options.wrap);
    }
    return r < 0 ? -1 : r + 1;
}

void cGridView::ShowFoundCell(long row, const QString &columnKey)
{
    const int l = m_model->ColumnOfKey(columnKey);
    if (l < 0 || row < 1)
        return;
    if (row > m_model->rowCount() && m_model->canFetchMore())
        m_model->fetchMore();
    if (row > m_model->rowCount())
        return;
    const QModelIndex i = m_model->index(int(row - 1), l);
    setCurrentIndex(i);
    scrollTo(i);
}

// For a database list this is the query's full count, which can be larger than Rows() shows while
// not all rows are fetched.
long cGridView::DataRowCount()
{
    return m_model->IsQuery() ? m_model->Query()->TotalCount() : m_model->rowCount();
}

void cGridView::headerClicked(int logical)
{
    if (!m_headerSort || logical < 0 || logical >= m_model->ColumnCount())
        return;
    if (m_model->IsQuery() && m_model->ColumnAt(logical).field < 0)
        return;
    if (m_sortHandler) {
        // The handler takes the sort over entirely: it is given the column's place on screen, and
        // neither the model's sort nor the Sorted signal below follows.
        m_sortHandler(horizontalHeader()->visualIndex(logical) + 1);
        return;
    }
    // The first click sorts upwards and the next on the same column turns it round. Only the
    // leading sort column counts: a click on the second of two sorted columns makes it the only
    // one, upwards.
    bool descending = false;
    const auto &terms = m_model->SortTerms();
    if (!terms.isEmpty() && terms.first().column == logical)
        descending = !terms.first().descending;
    // An error is shown to the user here and goes no further, so the lines after this run whether
    // or not the sort succeeded.
    Err::Catch(
        [&] {
            m_model->Sort({cGridModel::SortTerm{logical, descending}});
        },
        [](const TvError &e) { Prompt::MsgBox(Err::InfoText(e), Mb::Exclamation); });
    updateFrozen();
    emit Sorted();
}

void cGridView::headerMenu(const QPoint &pos)
{
    if (!m_alignMenu)
        return;
    const int logical = horizontalHeader()->logicalIndexAt(pos);
    if (logical < 0)
        return;
    ShowColumnMenu(horizontalHeader()->visualIndex(logical) + 1,
                   m_menuAt ? *m_menuAt : horizontalHeader()->mapToGlobal(pos));
}

void cGridView::ShowColumnMenu(int col, const QPoint &globalPos)
{
    if (col < 1 || col >= Cols())
        return;
    QMenu menu(this);
    struct Choice
    {
        const char *text;
        int code;
    };
    for (const Choice &c : {Choice{"左寄せ", 1}, Choice{"中央寄せ", 4}, Choice{"右寄せ", 7}, Choice{"自動", 9}}) {
        QAction *a = menu.addAction(QString::fromUtf8(c.text));
        // The number carries either an alignment code or a command, and ApplyColumnMenuChoice
        // tells them apart by value alone. A new command must therefore not be 1, 4, 7 or 9.
        a->setData(c.code);
        a->setCheckable(true);
    }
    mAlignMenu::TickAlignment(menu, ColAlignment(col));
    if (m_columnCommands) {
        menu.addSeparator();
        menu.addAction(QStringLiteral("固定列にする"))->setData(int(FreezeColumns));
        menu.addAction(QStringLiteral("列幅を最適化"))->setData(int(FitColumnWidth));
        menu.addAction(QStringLiteral("全ての列幅を最適化"))->setData(int(FitAllColumnWidths));
    }
    QAction *chosen = menu.exec(globalPos);
    if (chosen)
        ApplyColumnMenuChoice(col, chosen->data().toInt());
}

void cGridView::ApplyColumnMenuChoice(int col, int choice)
{
    if (col < 1 || col >= Cols())
        return;
    if (choice == FreezeColumns) {
        // Freezes every column from the first place up to and including this one: on column 3,
        // places 1 to 3 stay in view.
        SetFrozenCols(col);
        saveLayout();
        emit AfterUserFreeze();
        return;
    }
    if (choice == FitColumnWidth || choice == FitAllColumnWidths) {
        if (choice == FitColumnWidth)
            AutoSizeCol(col);
        else
            for (int c = 1; c < Cols(); ++c)
                AutoSizeCol(c);
        // Fitting sets widths through SetColWidth, whose m_inCode keeps the resize handler quiet.
        // The choice is the user's, though, so it is signalled and saved here, once for all the
        // columns.
        afterUserChange(-1);
        return;
    }
    SetColAlignment(col, choice);
    SetFixedAlignment(col, choice);
    if (!m_section.isEmpty())
        mVSFlex::SaveColumnAlign(m_section, *this, m_code);
    emit AlignmentChosen(col, choice);
}

void cGridView::SetHeaderPointer(const QCursor &pointer)
{
    static_cast<cGridHeader *>(horizontalHeader())->SetPointer(pointer);
}

// Pinning also stops the first column from being resized; the sectionMoved handler sees to its
// place. Without columns only the flag is set, as the header has no section 0 whose mode could be
// changed.
void cGridView::SetFirstColumnPinned(bool on)
{
    m_pinFirst = on;
    if (m_model->ColumnCount() > 0)
        horizontalHeader()->setSectionResizeMode(0, on ? QHeaderView::Fixed : QHeaderView::Interactive);
}

// Only columns marked select react to a click. A click on a frozen cell arrives here too, since
// the overlay passes its mouse events to the grid.
void cGridView::cellClicked(const QModelIndex &index)
{
    if (index.isValid() && m_model->ColumnAt(index.column()).select)
        toggleSelect(index.row(), index.column());
}

void cGridView::toggleSelect(int modelRow, int logical)
{
    // The value is read as true or false first, so an empty or differently stored value turns into
    // a plain boolean at the first toggle. The signal gives the row counted from 1.
    const bool on = !cGridModel::Truthy(m_model->Cell(modelRow, logical));
    m_model->SetCell(modelRow, logical, on);
    emit SelectToggled(modelRow + 1, on);
}

void cGridView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex i = currentIndex();
    // Space is used up here for a select column, so the base class does not act on it as well.
    if (event->key() == Qt::Key_Space && i.isValid() && m_model->ColumnAt(i.column()).select) {
        toggleSelect(i.row(), i.column());
        return;
    }
    QTableView::keyPressEvent(event);
}

// Row is -1 after a change to a column and the row's number after a change to a row. The signal
// goes out before anything is stored, and also where no section is bound.
void cGridView::afterUserChange(int row)
{
    emit AfterUserResize(row);
    if (m_section.isEmpty())
        return;
    mVSFlex::ApplyRowHeightToAll(row, *this);
    saveLayout();
}

void cGridView::saveLayout()
{
    if (m_section.isEmpty())
        return;
    if (m_byFields)
        mVSFlex::SaveGridLayoutByFields(m_section, *this, m_code, m_extraFrozen);
    else
        mVSFlex::SaveGridLayout(m_section, *this, m_code, m_extraFrozen);
}

// Brings the overlay into line with the grid in three steps: the order of columns, then which ones
// show and how wide, then its place. The overlay holds every column of the model and hides those
// that are not frozen.
void cGridView::updateFrozen()
{
    if (m_frozenCols <= 0) {
        m_frozen->hide(); // synced when columns are frozen again
        return;
    }
    QHeaderView *mh = horizontalHeader();
    QHeaderView *fh = m_frozen->horizontalHeader();
    const int n = m_model->ColumnCount();
    // Working from the left leaves the places before v settled. With the grid at 2, 0, 1 and the
    // overlay at 0, 1, 2, the first step moves column 2 to the front, and the rest already agrees.
    // Both counts are tested because the two headers may not have the same number of sections yet.
    for (int v = 0; v < n && v < fh->count(); ++v) {
        const int l = mh->logicalIndex(v);
        const int fv = fh->visualIndex(l);
        if (fv != v)
            fh->moveSection(fv, v);
    }
    for (int l = 0; l < n && l < fh->count(); ++l) {
        m_frozen->setColumnHidden(l, mh->visualIndex(l) >= m_frozenCols || isColumnHidden(l));
        m_frozen->setColumnWidth(l, columnWidth(l));
    }
    placeFrozen();
}

void cGridView::syncFrozen()
{
    // Each sync walks every column: a batch syncs once at its end.
    if (m_batch > 0)
        m_batchFrozen = true;
    else
        updateFrozen();
}

int cGridView::ShownSectionX(int logical) const
{
    // A frozen column is drawn in the overlay, so its place does not depend on how far the grid is
    // scrolled. isHidden is asked rather than isVisible, because the latter is false for as long
    // as the window itself is not shown.
    if (!m_frozen->isHidden() && horizontalHeader()->visualIndex(logical) < m_frozenCols)
        return m_frozen->horizontalHeader()->sectionViewportPosition(logical);
    return horizontalHeader()->sectionViewportPosition(logical);
}

void cGridView::placeFrozen()
{
    int width = 0;
    for (int v = 0; v < m_frozenCols && v < m_model->ColumnCount(); ++v) {
        const int l = horizontalHeader()->logicalIndex(v);
        if (!isColumnHidden(l))
            width += columnWidth(l);
    }
    if (m_frozenCols <= 0 || width <= 0) {
        m_frozen->hide();
        return;
    }
    // Covers the header and the rows, starting to the right of the row header. The scroll position
    // is set before showing, as a hidden overlay may have fallen behind the grid.
    m_frozen->setGeometry(frameWidth() + verticalHeader()->width(), frameWidth(), width,
                          viewport()->height() + horizontalHeader()->height());
    m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
    m_frozen->show();
    m_frozen->raise();
}

void cGridView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    placeFrozen();
}

// Qt calls this at each layout. During a batch only the wish for it is noted, and ~ColumnBatch
// carries it out once.
void cGridView::updateGeometries()
{
    // Each layout measures the header again, as every column's caption may have changed since the last.
    if (m_batch > 0) {
        m_batchGeometry = true;
        return;
    }
    QTableView::updateGeometries();
    placeFrozen();
}

cGridView::ColumnBatch::~ColumnBatch()
{
    // Batches can be nested; only the end of the outermost does the work. The count has to reach
    // zero first, or updateGeometries would just note itself again. Each flag is cleared before
    // its call, and the geometry goes first because the overlay is placed by the viewport's size.
    if (--m_grid.m_batch > 0)
        return;
    if (std::exchange(m_grid.m_batchGeometry, false))
        m_grid.updateGeometries();
    if (std::exchange(m_grid.m_batchFrozen, false))
        m_grid.updateFrozen();
}

QModelIndex cGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    return QTableView::moveCursor(action, modifiers);
}

void cGridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Called before the base class, which may scroll to the new cell, so that the callback can act
    // ahead of that. It is given the model row and the place on screen counted from 0, unlike the
    // numbers used elsewhere.
    if (m_beforeFollow && current.isValid())
        m_beforeFollow(current.row(), horizontalHeader()->visualIndex(current.column()));
    QTableView::currentChanged(current, previous);
}

void cGridView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // A guard that returns false leaves the view where it is, whoever asked: Qt following the
    // current cell, ShowCell or ShowFoundCell.
    if (!index.isValid() || (m_scrollGuard && !m_scrollGuard()))
        return;
    const int visual = horizontalHeader()->visualIndex(index.column());
    const int keepX = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (m_frozenCols <= 0)
        return;
    if (visual < m_frozenCols) {
        horizontalScrollBar()->setValue(keepX); // a frozen cell is always in view
        return;
    }
    int frozenWidth = 0;
    // No test against the column count is needed: the cell's place is at or past m_frozenCols, so
    // all the places before it exist.
    for (int v = 0; v < m_frozenCols; ++v)
        frozenWidth += columnWidth(horizontalHeader()->logicalIndex(v));
    const int left = visualRect(index).left();
    // The base class knows nothing of the overlay and may leave the cell beneath it. With 140 of
    // frozen width and the cell at 100, the view scrolls back by 40 and the cell starts right at
    // the overlay's edge.
    if (left < frozenWidth)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (frozenWidth - left));
}
