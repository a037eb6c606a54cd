/*
 * Shows one month's log in a grid, optionally narrowed by a column and a text. The year and month
 * boxes name a log file; loadMonth reads it through a cLogReader, whose callbacks take the row
 * count and then the rows. Text changes in the filter box go through itemChanged to fillItemList,
 * which fills a floating pick list, and chooseListLine copies the picked value back.
 * m_suppressChange keeps text set by the program from reopening that list. Keys pass through
 * eventFilter, which moves the focus on Enter and refuses unwanted characters. The first load is
 * started by a timer after the first showing.
 */
#include "ui/fLogView.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/cWaitCursor.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "ui/ButtonKeys.h"
#include "ui/FontHelper.h"
#include "ui/ILogViewOwner.h"
#include "ui/TypedText.h"
#include "ui/cGridView.h"
#include "ui/cUpDown.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <algorithm>
#include <iterator>

namespace {
// The year spinner's range; a typed year outside it is still read.
constexpr int kMinYear = 2000;
constexpr int kMaxYear = 2099;
constexpr int kMinWindow = 600; // pixels
constexpr int kMargin = 16;     // pixels between the stretched controls and the window's edges

// Layout numbers are in twips and Unit() is the twips per pixel: with a unit of 15, 375 twips
// become 25 pixels.
int px(int twips)
{
    return qRound(double(twips) / ScreenTwips::Unit());
}

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// Hands the widget to parent, which then owns and deletes it, and returns it with its own type so
// that creation and placing fit in one expression. The geometry is relative to parent.
template <typename W> W *place(W *w, QWidget *parent, const char *name, const QRect &r)
{
    w->setParent(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(r);
    return w;
}

QFrame *frame(QWidget *parent, const char *name, const QRect &r)
{
    auto *f = place(new QFrame, parent, name, r);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &r)
{
    return place(new QPushButton(caption), parent, name, r);
}

QLabel *bigLabel(QWidget *parent, const char *name, const QString &caption, const QRect &r)
{
    auto *l = place(new QLabel(caption), parent, name, r);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPointSize(24);
    l->setFont(f);
    FontHelper::FitLabel(l);
    return l;
}

QLabel *label(QWidget *parent, const char *name, const QString &caption, const QRect &r)
{
    auto *l = place(new QLabel(caption), parent, name, r);
    FontHelper::FitLabel(l);
    return l;
}

// The leading digits of a box's text (at most four) as a number, 0 when there are none.
int boxNumber(const QString &text)
{
    // The cap keeps the double within the range of int before the conversion.
    return int(std::min(Vb::LeadingNumber(text.trimmed(), Vb::Digits).value_or(0), 999999.));
}

struct GridColumn
{
    const char *header;
    int width; // twips, the least the column gets
    Qt::Alignment align;
    // The longest text the program itself writes into the column, which the column is widened to show whole.
    const char16_t *longest;
};
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
// Rows are added in this order: loadMonth puts its own row number first and the reader's values
// after it, as they come. A column moved here would stand over another column's values.
const GridColumn kColumns[] = {
    {"No", 750, Qt::AlignCenter, u"99999"},
    {"Date", 1950, Qt::AlignCenter, u"00/00/00 00:00:00"},
    {"User", 1950, Qt::AlignCenter, nullptr},
    {"Action", 2250, kLeft, u"最新版ダウンロード"},
    {"Func01", 2250, kLeft, u"自動データベースバックアップ【最適化】"},
    {"Func02", 2250, kLeft, u"物件No-0000000000"},
    {"Func03", 2250, kLeft, nullptr},
    {"Func04", 2250, kLeft, nullptr},
    {"Func05", 2250, kLeft, nullptr},
    {"Func06", 2250, kLeft, nullptr},
    {"Func07", 2250, kLeft, nullptr},
    {"Func08", 2250, kLeft, nullptr},
    {"Func09", 2250, kLeft, nullptr},
    {"Func10", 2250, kLeft, nullptr},
};
// Room for the cell's margins and the grid line beside the text.
constexpr int kCellPadding = 12; // pixels
constexpr int kColumnCount = int(std::size(kColumns));

// The wider of the heading and longest is measured in pixels, padded, turned back into twips and
// held to the column's least width. With a unit of 15, a 150 pixel text gives (150 + 12) * 15 =
// 2430, which beats a width of 2250; a 100 pixel text gives 1680 and the width stays 2250.
int columnTwips(const GridColumn &column, const QFontMetrics &fm)
{
    int pixels = fm.horizontalAdvance(QString::fromLatin1(column.header));
    if (column.longest)
        pixels = std::max(pixels, fm.horizontalAdvance(QString::fromUtf16(column.longest)));
    const int unit = ScreenTwips::Unit();
    return std::max(column.width, (pixels + kCellPadding) * unit);
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

// The controls are built before anything is hidden, filled or connected, as their pointers are
// null until buildControls has run. owner may be null; otherwise it has to live until this window
// closes, as closeEvent calls it.
fLogView::fLogView(ILogViewOwner *owner, QWidget *parent) : QWidget(parent, Qt::Window), m_owner(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("fLogView"));
    setWindowTitle(QStringLiteral("ログデータ表示画面"));
    buildControls();
    // Enter presses the focused button, as Space does.
    ButtonKeys::FocusOnly(this);
    setMinimumSize(kMinWindow, kMinWindow);
    // With a unit of 15 this asks for 592 by 566 pixels, and the minimum set before raises both to
    // 600.
    resize(px(8880), px(8490));

    pnlGauge->hide();
    frmMessage->hide();
    const QDate today = Clock::Today();
    TxYear->setText(QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0')));
    TxMonth->setText(QString::number(today.month()));

    connect(CmdGetLogData, &QPushButton::clicked, this, &fLogView::loadMonth);
    connect(CmdSrch, &QPushButton::clicked, this, &fLogView::searchClicked);
    connect(CmdReset, &QPushButton::clicked, this, &fLogView::resetClicked);
    connect(CmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(UpDnYear, &cUpDown::UpClick, this, [this] { stepYear(1); });
    connect(UpDnYear, &cUpDown::DownClick, this, [this] { stepYear(-1); });
    connect(UpDnMonth, &cUpDown::UpClick, this, [this] { stepMonth(1); });
    connect(UpDnMonth, &cUpDown::DownClick, this, [this] { stepMonth(-1); });
    // activated comes from the user's choice only, not from setCurrentIndex, which is why
    // resetClicked calls selectClicked itself.
    connect(CmbSelect, &QComboBox::activated, this, &fLogView::selectClicked);
    connect(TxItem, &QLineEdit::textChanged, this, &fLogView::itemChanged);
    connect(lvwItem, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_listOwner)
            chooseListLine();
    });
    m_focusWatch.Start(this, [this](QWidget *old, QWidget *now) { focusChanged(old, now); });
    for (QWidget *w :
         {static_cast<QWidget *>(TxYear), static_cast<QWidget *>(TxMonth), static_cast<QWidget *>(CmbSelect),
          static_cast<QWidget *>(TxItem), static_cast<QWidget *>(lvwItem)})
        w->installEventFilter(this);
}

void fLogView::buildControls()
{
    frmDate = frame(this, "frmDate", twipsRect(240, 0, 2655, 735));
    TxYear = place(new QLineEdit, frmDate, "TxYear", twipsRect(120, 240, 705, 375));
    TxYear->setAlignment(Qt::AlignCenter);
    TxYear->setMaxLength(4);
    UpDnYear = place(new cUpDown, frmDate, "UpDnYear", twipsRect(840, 240, 255, 375));
    label(frmDate, "LabYear", QStringLiteral("年"), twipsRect(1170, 300, 255, 240));
    TxMonth = place(new QLineEdit, frmDate, "TxMonth", twipsRect(1560, 240, 405, 375));
    TxMonth->setAlignment(Qt::AlignCenter);
    TxMonth->setMaxLength(2);
    // The year and the month take digits alone: the input method stays off, and a text pasted from the box's menu
    // with anything else is refused whole, as its characters would be typed.
    for (QLineEdit *box : {TxYear, TxMonth}) {
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    }
    UpDnMonth = place(new cUpDown, frmDate, "UpDnMonth", twipsRect(1980, 240, 255, 375));
    label(frmDate, "Label1", QStringLiteral("月"), twipsRect(2280, 300, 255, 240));

    CmdGetLogData = button(this, "CmdGetLogData", QStringLiteral("データ読込"), twipsRect(3120, 120, 1575, 615));
    frmCount = frame(this, "frmCount", twipsRect(4920, 0, 2295, 735));
    LabCount = bigLabel(frmCount, "LabCount", QStringLiteral("0件"), twipsRect(120, 180, 2060, 480));
    CmdClose = button(this, "CmdClose", QStringLiteral("閉じる"), twipsRect(7440, 120, 1215, 615));

    frmSrch = frame(this, "frmSrch", twipsRect(240, 720, 8415, 735));
    CmdReset = button(frmSrch, "CmdReset", QStringLiteral("リセット"), twipsRect(120, 240, 1335, 375));
    CmbSelect = place(new QComboBox, frmSrch, "CmbSelect", twipsRect(1920, 240, 1575, 360));
    // The blank first entry means no filter; resetClicked selects it by index 0.
    CmbSelect->addItem(QString());
    CmbSelect->addItems(mLogData::Columns());
    CmbSelect->setCurrentIndex(-1);
    TxItem = place(new QLineEdit, frmSrch, "TxItem", twipsRect(3600, 240, 2895, 360));
    CmdSrch = button(frmSrch, "CmdSrch", QStringLiteral("絞込み"), twipsRect(6960, 240, 1335, 375));

    // Lies over the area of frmSrch, so loadMonth hides that frame while the gauge shows and
    // endBusy swaps them back.
    pnlGauge = place(new QProgressBar, this, "pnlGauge", twipsRect(240, 960, 8295, 375));
    pnlGauge->setRange(0, 100);
    pnlGauge->setFormat(QStringLiteral("%p%"));

    VSLogDisp = place(new cGridView, this, "VSLogDisp", twipsRect(240, 1560, 8415, 6735));
    VSLogDisp->SetHeaderSort(false);
    VSLogDisp->SetAlignMenu(false);
    VSLogDisp->SetCols(kColumnCount + 1);
    VSLogDisp->SetRows(1);
    QList<cGridView::ColumnSpec> columns;
    for (const GridColumn &c : kColumns) {
        const QString header = QString::fromLatin1(c.header);
        // The grid's alignment codes: 4 for centred, 7 for right, 1 for left. Qt::AlignCenter
        // contains AlignHCenter, so it gives 4, and kLeft falls through to 1.
        const int code = (c.align & Qt::AlignHCenter) ? 4 : (c.align & Qt::AlignRight) ? 7 : 1;
        columns << cGridView::ColumnSpec{header, header, columnTwips(c, VSLogDisp->fontMetrics()), code, false, 4};
    }
    VSLogDisp->SetColumns(columns);
    VSLogDisp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VSLogDisp->setSelectionBehavior(QAbstractItemView::SelectRows);
    VSLogDisp->verticalHeader()->hide();
    VSLogDisp->horizontalHeader()->setSectionsMovable(false);
    VSLogDisp->SetRowHeightMin(0);
    VSLogDisp->SetRowHeight(-1, 300);
    VSLogDisp->SetRowHeight(0, 300);

    frmMessage = frame(VSLogDisp, "frmMessage", twipsRect(960, 480, 6495, 1815));
    frmMessage->setAutoFillBackground(true);
    bigLabel(frmMessage, "Label2", QStringLiteral("ログデータがありません！！"), twipsRect(240, 600, 5895, 615));

    // The pick list floats on the window itself, over the frames, under the filter text.
    lvwItem = place(new QListWidget, this, "lvwItem", QRect(px(3840), px(1320), TxItem->width() + 20, 120));
    lvwItem->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwItem->hide();
}

void fLogView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    // The window is on screen before the first load starts.
    QTimer::singleShot(0, this, [this] {
        const QPointer<fLogView> self(this);
        mShellTv::WaitSeconds(0.1f);
        if (self) // it may have been closed during the wait
            loadMonth();
    });
}

void fLogView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isMinimized())
        return;
    // Only the right and lower edges follow the window. With a unit of 15 and a window 600 pixels
    // wide, the gauge starts at 16 and gets 600 - 16 - 16 = 568; the max keeps a tiny window from
    // giving a negative size.
    pnlGauge->resize(std::max(0, width() - pnlGauge->x() - kMargin), pnlGauge->height());
    VSLogDisp->resize(std::max(0, width() - VSLogDisp->x() - kMargin),
                      std::max(0, height() - VSLogDisp->y() - kMargin));
}

void fLogView::closeEvent(QCloseEvent *event)
{
    cWaitCursor wait;
    if (m_owner)
        m_owner->Show();
    wait.Release();
    event->accept();
}

QString fLogView::selectedLogPath() const
{
    return mLogData::LogFilePath(boxNumber(TxYear->text()), boxNumber(TxMonth->text()));
}

// Undoes what the count callback in loadMonth switched over; both the normal and the failing end
// have to call it, or the filter controls stay hidden.
void fLogView::endBusy()
{
    pnlGauge->hide();
    frmSrch->show();
}

void fLogView::loadMonth()
{
    frmMessage->hide();
    pnlGauge->setValue(0);
    VSLogDisp->SetRows(1);

    const QString path = selectedLogPath();
    if (!QFileInfo::exists(path)) {
        frmMessage->show();
        frmMessage->raise();
        LabCount->setText(QStringLiteral("0件"));
        return;
    }
    cWaitCursor wait;
    const QString column = CmbSelect->currentText();
    const QString text = TxItem->text();
    // Half a filter counts as none: a column without a text, or the reverse, loads the whole
    // month.
    const bool filtered = !column.isEmpty() && !text.isEmpty();
    long long count = 0;
    long long i = 0;
    try {
        mLogData::cLogReader reader(path);
        reader.Rows(
            filtered ? column : QString(), filtered ? text : QString(),
            [&](long long n) {
                // Kept for the row callback, which numbers the rows and works out the percentage
                // from it, so the count has to arrive before the first row.
                count = n;
                LabCount->setText(QString::number(n) + QStringLiteral("件"));
                FontHelper::FitLabel(LabCount);
                frmSrch->hide();
                pnlGauge->show();
                // Draws at once instead of waiting for the event loop, so that the gauge appears
                // before the rows are read.
                repaint();
            },
            [&](const QStringList &values) {
                ++i;
                QList<QVariant> row;
                // Numbers run downwards: of 3 rows the first gets 3, the second 2 and the last 1.
                row << QVariant(count - i + 1);
                for (const QString &v : values)
                    row << v;
                VSLogDisp->AddRow(row);
                // Row 1 of 3 gives 33. The multiplication is done in long long, the result is
                // capped at 100, and a count of 0 gives 100 rather than a division by zero.
                pnlGauge->setValue(count > 0 ? int(std::min<long long>(100, i * 100 / count)) : 100);
            });
    } catch (const TvError &e) {
        endBusy();
        // Released before the message box, which would otherwise wait for the user under the wait
        // cursor.
        wait.Release();
        if (gLogErrMode)
            Prompt::MsgBox(QStringLiteral("ログデータ読込中にエラーが発生しました\n\nErrNo：%1\nErrDescription：%2")
                               .arg(e.Number())
                               .arg(e.Description()),
                           Mb::OKOnly | Mb::Critical, QStringLiteral("LogData"));
        return;
    }
    endBusy();
}

// Returns true when there is nothing to show: no column chosen, no log file, no values or a read
// error. False means lvwItem holds the values and the caller has to show it.
bool fLogView::fillItemList(const QString &text)
{
    const QString column = CmbSelect->currentText();
    const QString path = selectedLogPath();
    if (column.isEmpty() || !QFileInfo::exists(path))
        return true;
    try {
        mLogData::cLogReader reader(path);
        const QStringList values = reader.Values(column, text);
        lvwItem->clear();
        // A blank line on top lets the user pick no text at all; empty values are skipped below,
        // as it already stands for them.
        lvwItem->addItem(QString());
        if (values.isEmpty())
            return true;
        for (const QString &v : values) {
            if (!v.isEmpty())
                lvwItem->addItem(v);
        }
        // The first line is current from the start, so Enter has a line to take and Up leads
        // straight back to the text box.
        lvwItem->setCurrentRow(0);
        return false;
    } catch (const TvError &e) {
        if (gLogErrMode)
            Prompt::MsgBox(
                QStringLiteral("ログデータのアイテム取得中にエラーが発生しました\n\nErrNo：%1\nErrDescription：%2")
                    .arg(e.Number())
                    .arg(e.Description()),
                Mb::OKOnly | Mb::Critical, QStringLiteral("LogData"));
        return true;
    }
}

// An empty or low box jumps into the range: from 1995, up gives 1996, which is raised to 2000.
void fLogView::stepYear(int by)
{
    const int year = std::clamp(boxNumber(TxYear->text()) + by, kMinYear, kMaxYear);
    TxYear->setText(QString::number(year));
}

// Stops at the ends without touching the year: up from 12 stays 12.
void fLogView::stepMonth(int by)
{
    const int month = std::clamp(boxNumber(TxMonth->text()) + by, 1, 12);
    TxMonth->setText(QString::number(month));
}

void fLogView::searchClicked()
{
    if (CmbSelect->currentText().isEmpty() || TxItem->text().isEmpty())
        return;
    loadMonth();
    CmbSelect->setFocus();
}

void fLogView::resetClicked()
{
    CmbSelect->setCurrentIndex(0);
    selectClicked();
    TxItem->clear();
    loadMonth();
    CmbSelect->setFocus();
}

// A text typed for one column is dropped when another is chosen. The flag keeps clear() from
// filling the pick list through itemChanged.
void fLogView::selectClicked()
{
    if (TxItem->text().isEmpty())
        return;
    m_suppressChange = true;
    TxItem->clear();
    m_suppressChange = false;
}

void fLogView::itemChanged(const QString &text)
{
    if (m_suppressChange)
        return;
    // Typed quotes are refused in eventFilter, so this catches pasted ones. For ab'c the inner
    // call gets abc and fills the list, and the outer one stops here.
    if (text.contains(u'\'')) {
        QString clean = text;
        clean.remove(u'\'');
        TxItem->setText(clean); // comes back here with the clean text
        return;
    }
    if (fillItemList(text)) {
        hideItemList();
        return;
    }
    m_listOwner = TxItem;
    showItemList(false);
}

void fLogView::showItemList(bool focus)
{
    lvwItem->show();
    lvwItem->raise();
    if (focus)
        lvwItem->setFocus();
}

void fLogView::hideItemList()
{
    lvwItem->hide();
}

// Suppression spans the text and focus changes, so the picked text does not open the list again.
// Without a current line the text becomes empty.
void fLogView::chooseListLine()
{
    const QListWidgetItem *item = lvwItem->currentItem();
    m_suppressChange = true;
    TxItem->setText(item ? item->text() : QString());
    TxItem->end(false);
    TxItem->setFocus();
    m_suppressChange = false;
    hideItemList();
}

// Leaving the text box closes the list unless the focus goes into the list itself, and leaving the
// list closes it too. A null now, with the focus in no widget, counts as leaving.
void fLogView::focusChanged(QWidget *old, QWidget *now)
{
    if ((old == TxItem && now != lvwItem) || (old == lvwItem && now != lvwItem))
        hideItemList();
}

bool fLogView::eventFilter(QObject *watched, QEvent *event)
{
    // A commit of the input method is judged as the same characters typed.
    if (watched == TxYear || watched == TxMonth)
        if (TypedText::JudgeCommit(watched, event, [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return true;
    if (watched == TxItem && TypedText::JudgeCommit(watched, event, [](QChar c) { return c != u'|' && c != u'\''; }))
        return true;
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const int k = key->key();
    const QString text = key->text();

    if (watched == TxYear || watched == TxMonth) {
        // Enter leads from year to month to the load button, where a further Enter presses it.
        if (isEnter(k)) {
            (watched == TxYear ? static_cast<QWidget *>(TxMonth) : CmdGetLogData)->setFocus();
            return true;
        }
        // Digits and the editing keys only, the control keys of copy and paste refused with the other characters;
        // keys that type nothing pass, Delete among them (X11 gives it the text U+007F, which the box never
        // inserts).
        if (!text.isEmpty()) {
            const QChar c = text.at(0);
            if (!((c >= u'0' && c <= u'9') || c == u'\b' || c == u'\t' || c == u'\r' || c == QChar(0x7F)))
                return true;
        }
        return false;
    }
    if (watched == CmbSelect) {
        if (isEnter(k)) {
            TxItem->setFocus();
            return true;
        }
        return false;
    }
    if (watched == TxItem) {
        if (isEnter(k)) {
            CmdSrch->setFocus();
            return true;
        }
        if (k == Qt::Key_Down) {
            if (fillItemList(TxItem->text())) {
                hideItemList();
            } else {
                m_listOwner = TxItem;
                showItemList(true);
            }
            return true;
        }
        if (k == Qt::Key_Escape) {
            hideItemList();
            return true;
        }
        if (text == QLatin1String("|") || text == QLatin1String("'"))
            return true;
        return false;
    }
    if (watched == lvwItem && m_listOwner) {
        // Up leaves the list only from its first line; on other lines it falls through and moves
        // the selection.
        if ((k == Qt::Key_Up && lvwItem->currentRow() == 0) || k == Qt::Key_Escape) {
            hideItemList();
            m_listOwner->setFocus();
            return true;
        }
        if (isEnter(k)) {
            chooseListLine();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
