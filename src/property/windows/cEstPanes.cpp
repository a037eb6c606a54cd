/*
 * Builds the fixed panes of the property master: the operator bar, the list pane and the detail
 * area. The constructors make controls and register them in the shared cEstWidgets table under
 * their EstCtl constants, or hand the table on to the panes and pages that do. The bar sets its
 * pixel positions once, the list pane works out its geometry again at each resize, and the detail
 * leaves placement to Qt layouts. The three detail pages share one place, and ShowPage changes
 * only which of them lies in front.
 */
#include "property/windows/cEstPanes.h"

#include "property/windows/cEstDetailPage.h"
#include "property/windows/cEstHeaderPane.h"
#include "property/windows/cEstSlotsPane.h"
#include "property/windows/cEstWidgets.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

cEstOperatorBar::cEstOperatorBar(cEstWidgets &w, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SSPanel1"));
    setFixedHeight(kHeight);
    // Design captions; the mode set-up captions button 4 itself.
    static const char *const captions[13] = {" 新規", " 編集",     " コピー", " 削除",        "   登録",
                                             "",      " レインズ", "",        "重複チェック", " 閉じる",
                                             "SNS",   "",          "棟マスタ"};
    // The load places each button after the previous one from the bar's left edge.
    int left = 0;
    // Hidden buttons still use up their 77 pixels, 75 of width and 2 of gap: button 4 starts at
    // 308, the hidden button 5 at 385 and button 6 at 462. Button 12 starts at 924 and ends at
    // 999.
    for (int i = 0; i < 13; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(captions[i]), this);
        w.Add(EstCtl::pbOperator(i), b);
        // A click on a command must not take the keyboard focus away from the field that has it.
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(left, 3, 75, kHeight - 6);
        left += 77;
        // 5 and 7 have no command; 11 (the list menu) and 12 (the building) are shown by the settings.
        if (i == 5 || i == 7 || i == 11 || i == 12)
            b->hide();
        if (i == 11)
            b->setAccessibleName(QStringLiteral("一覧メニュー"));
    }
    // The title and the text cover x 0 to 320, the place of the first buttons, so both start
    // hidden.
    auto *title = new QLabel(this);
    w.Add(EstCtl::pnSourceTitle, title);
    title->setFrameShape(QFrame::Panel);
    title->setFrameShadow(QFrame::Sunken);
    title->setGeometry(0, 4, 120, kHeight - 8);
    title->hide();
    auto *text = new QLineEdit(this);
    w.Add(EstCtl::txtSourceText, text);
    text->setReadOnly(true);
    text->setGeometry(120, 4, 200, kHeight - 8);
    text->hide();
}

cEstListPane::cEstListPane(cEstWidgets &w, QWidget *parent) : QWidget(parent)
{
    // The pane itself is registered as frSub; there is no separate frame inside it.
    w.Add(EstCtl::frSub, this);
    m_buttons = new QFrame(this);
    w.Add(EstCtl::frButton(0), m_buttons);
    auto *row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    static const char *const sources[3] = {"通常", "通常以外", "全て"};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(sources[i]), m_buttons);
        w.Add(EstCtl::pbChange(i), b);
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
    }
    auto *refresh = new QPushButton(QStringLiteral(" 再表示"), m_buttons);
    w.Add(EstCtl::pbRefresh, refresh);
    refresh->setFocusPolicy(Qt::NoFocus);
    row->addWidget(refresh);
    auto *count = new QLabel(m_buttons);
    w.Add(EstCtl::pnCount, count);
    count->setFrameShape(QFrame::Panel);
    count->setFrameShadow(QFrame::Sunken);
    count->setMinimumWidth(80);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    count->setAccessibleName(QStringLiteral("件数"));
    row->addWidget(count);
    row->addStretch(1);
    // Taken only after the row is filled, because the size hint comes from the layout's contents.
    // Layout() reads this height back to place the grid.
    m_buttons->setFixedHeight(m_buttons->sizeHint().height());

    m_sizes = new QFrame(this);
    w.Add(EstCtl::frButton(1), m_sizes);
    auto *sizes = new QHBoxLayout(m_sizes);
    sizes->setContentsMargins(0, 0, 0, 0);
    sizes->setSpacing(1);
    static const char *const sizeNames[3] = {"標準", "一覧最小", "詳細最小"};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(sizeNames[i]), m_sizes);
        w.Add(EstCtl::pbSizeButton(i), b);
        b->setFocusPolicy(Qt::NoFocus);
        sizes->addWidget(b);
    }
    auto *lock = new cRibbon(m_sizes);
    w.Add(EstCtl::rbnSizeLock, lock);
    lock->setText(QStringLiteral("固定"));
    lock->setAccessibleName(QStringLiteral("サイズ固定"));
    sizes->addWidget(lock);
    // Fixed at the size the captions need; Layout() subtracts this width from the button row.
    m_sizes->setFixedSize(m_sizes->sizeHint());

    m_grid = new cGridView(this);
    w.Add(EstCtl::VSFlexGrid1, m_grid);
}

// In a pane 800 wide with size buttons 200 wide, the list buttons get 600 and the size buttons
// start at 600; a button row 30 high puts the grid at 31. qMax keeps the sizes from going negative
// when the pane is smaller than its buttons.
void cEstListPane::Layout()
{
    m_buttons->setGeometry(0, 0, qMax(0, width() - m_sizes->width()), m_buttons->height());
    m_sizes->move(width() - m_sizes->width(), 6);
    const int top = m_buttons->height() + 1;
    m_grid->setGeometry(0, top, width(), qMax(0, height() - top));
}

void cEstListPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Layout();
}

cEstDetail::cEstDetail(cEstWidgets &w, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Shape1"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(4);
    outer->addWidget(new cEstHeaderPane(w, this));
    auto *body = new QHBoxLayout;
    body->setSpacing(4);
    // The three pages lie one over the other, the chosen one in front; the fields behind stay in the Enter order.
    m_pages = new QWidget(this);
    auto *stack = new QGridLayout(m_pages);
    stack->setContentsMargins(0, 0, 0, 0);
    // Sharing cell (0, 0) makes the stack as large as its largest page, so changing the page does
    // not resize the scrolled area. Later siblings lie on top: page 2 is in front until ShowPage
    // raises another.
    for (int i = 0; i < 3; ++i) {
        auto *page = new cEstDetailPage(i, w, m_pages);
        // Without a filled background the fields of the pages behind would show through the gaps.
        page->setAutoFillBackground(true);
        stack->addWidget(page, 0, 0);
        m_pageList << page;
    }
    // The stretch gives spare width to the pages; the image panel beside them keeps its own width.
    body->addWidget(m_pages, 1);
    body->addWidget(new cEstSlotsPane(w, this), 0, Qt::AlignTop);
    outer->addLayout(body, 1);
    // The explicit hide() keeps the drop-down from appearing together with the detail when that is
    // shown.
    cEstDetailPage::NewDropDown(w, this)->hide();
}

QList<QWidget *> cEstDetail::FloatingWidgets() const
{
    QList<QWidget *> out;
    for (cEstDetailPage *p : m_pageList)
        out << p->Floating();
    return out;
}

// An index outside the list is ignored and leaves both the front page and CurrentPage() as they
// were. The other pages are covered, not hidden, so isVisible() does not tell which page is
// chosen.
void cEstDetail::ShowPage(int index)
{
    if (index < 0 || index >= m_pageList.size())
        return;
    m_current = index;
    m_pageList.at(index)->raise();
}

// Goes by parentage, not by stacking, so a field on a covered page is found too. A null widget
// gives -1, as does one that was given a parent outside the pages.
int cEstDetail::PageOf(const QWidget *w) const
{
    for (int i = 0; i < m_pageList.size(); ++i)
        if (w && m_pageList.at(i)->isAncestorOf(w))
            return i;
    return -1;
}
