/*
 * Searches brokers by the conditions entered, lists them in a grid and hands the search back to
 * the form that opened the window. Initial_Load notes the caller and runs the statement held in
 * m_state; the search and reset buttons build a new statement from the fields, and a header click
 * changes only the sort. These paths meet in RunQuery, which fills the grid through
 * LoadResultGrid. Since m_state always holds the statement and sort last asked for, pbClose_Click
 * can pass them on, and the caller's name decides how. The column menu and the stored layout work
 * on the same grid beside this path.
 */
#include "brokers/windows/fAgentSrch.h"

#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cWaitCursor.h"
#include "data/cPagedQuery.h"
#include "ui/ButtonKeys.h"
#include "ui/SysLibForms.h"
#include "ui/UiCursors.h"
#include "ui/cAsciiKeyFilter.h"
#include "ui/cComboDownKey.h"
#include "ui/cDisabledWindow.h"
#include "ui/cGridView.h"
#include "ui/cTabOrder.h"
#include "ui/mAlignMenu.h"
#include "ui/mImm32API.h"
#include "ui/mQueryGrid.h"
#include "ui/mShellTvControls.h"
#include "ui/mVSFlex.h"
#include "ui/mWin32ApiWidgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

using mAgentQuery::BoundSql;

namespace {
const QString kCaption = QStringLiteral("業者検索");
// This name and the code below identify the stored column layout in each load, save and bind. The
// printed broker list looks up its column order with the same two texts, so a change here must be
// matched there.
const QString kLayout = QStringLiteral("Gyosya");
const QString kLayoutCode = QStringLiteral("G");
// The number the window position is stored under; the constructor restores with it and
// pbClose_Click saves with it.
constexpr int kPlacement = 11;
constexpr int kMinWidth = 530, kMinHeight = 560;

// The order matters: the first four entries pair by index with kAlignCodes, and the last three are
// connected by their position in the menu.
const char *const kMenuItems[][2] = {{"mnu_LeftAlign", "左寄せ"},
                                     {"mnu_CenterAlign", "中央寄せ"},
                                     {"mnu_RightAlign", "右寄せ"},
                                     {"mnu_AutoAlign", "自動"},
                                     {"mnu_FrozonCol", "固定列にする"},
                                     {"mnu_ColAutoSize", "列幅を最適化"},
                                     {"mnu_ColAllAutoSize", "全ての列幅を最適化"}};
const int kAlignCodes[4] = {1, 4, 7, 9};
} // namespace

template <> void cSingleWindow<fAgentSrch>::Close(fAgentSrch &w)
{
    // Released at once, so the next opening loads a fresh window with empty conditions.
    Release(&w);
    // Set before the window is hidden, so that a close event arriving from now on is accepted and
    // does not hand back to the caller.
    w.m_unloading = true;
    w.hide();
    // Deletion waits for the event loop, so a member function of the window that is still running
    // can finish first.
    w.deleteLater();
}

fAgentSrch::~fAgentSrch() = default;

// The fields must exist before the tab order and the combo setup, which go through them. The input
// rules may be set up before m_tabOrder exists, because their handlers read it only when Enter is
// pressed.
fAgentSrch::fAgentSrch() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("fAgentSrch"));
    setWindowTitle(kCaption);
    setMinimumSize(kMinWidth, kMinHeight);
    auto *top = new QVBoxLayout(this);
    top->addWidget(buildConditions());
    top->addLayout(buildButtons());
    top->addWidget(buildGrid(), 1);
    buildColumnMenu();
    setupInputRules();

    m_tabOrder = new cTabOrder(this);
    SetupTabOrder();
    SetupCombos();
    // Never narrower than its conditions need: a squeezed date box shows "20" of "2025".
    const QSize need = top->minimumSize();
    // The layout's need can only raise the minimum: a needed width of 600 gives 600, one of 480
    // leaves 530.
    setMinimumSize(qMax(kMinWidth, need.width()), qMax(kMinHeight, need.height()));
    SysLib::RestoreFormPosition(this, kPlacement, kMinWidth, kMinHeight);
}

// Creates the condition fields and returns the frame that holds them. Object names carry an index
// in brackets where fields come in pairs, such as txtGyoNo(0) and txtGyoNo(1).
QGroupBox *fAgentSrch::buildConditions()
{
    m_frame = new QGroupBox(QStringLiteral("業者情報を検索してください"), this);
    m_frame->setObjectName(QStringLiteral("frGyousya"));
    auto *g = new QGridLayout(m_frame);
    auto edit = [this](const QString &name) {
        auto *e = new QLineEdit(m_frame);
        e->setObjectName(name);
        return e;
    };
    auto combo = [this](const QString &name, bool editable) {
        auto *c = new QComboBox(m_frame);
        c->setObjectName(name);
        c->setEditable(editable);
        return c;
    };
    auto label = [this](const QString &text) { return new QLabel(text, m_frame); };
    // Puts two fields into one grid cell with a text between them. Adding them to the inner layout
    // makes w their parent in place of the frame; findChildren searches all levels, so the later
    // sweeps still reach them.
    auto range = [&](QWidget *from, const QString &between, QWidget *to) {
        auto *w = new QWidget(m_frame);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(from);
        h->addWidget(new QLabel(between, w));
        h->addWidget(to);
        h->addStretch();
        return w;
    };
    for (int i = 0; i < 2; ++i) {
        m_gyoNo[size_t(i)] = edit(QStringLiteral("txtGyoNo(%1)").arg(i));
        m_rank[size_t(i)] = combo(QStringLiteral("cmbRank(%1)").arg(i), true);
    }
    m_name = edit(QStringLiteral("txtGyousyaName"));
    m_tel = edit(QStringLiteral("txtTel"));
    m_yubin = edit(QStringLiteral("txtYubin"));
    m_address = edit(QStringLiteral("txtAddress"));
    m_memo = edit(QStringLiteral("txtMemo"));
    m_syubetsu = combo(QStringLiteral("cmbSyubetsu"), false);
    m_syubetsu->addItems({QStringLiteral("元付"), QStringLiteral("客付"), QStringLiteral("全て")});
    m_syubetsu->setAccessibleName(QStringLiteral("業者種別"));
    for (QComboBox *r : m_rank) {
        r->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        r->setMinimumContentsLength(2);
        // The blank entry lets the user take a rank condition back from the list.
        r->addItem(QString());
        for (char c = 'A'; c <= 'J'; ++c)
            r->addItem(QString(QLatin1Char(c)));
        // Qt selects the first entry added to an empty box, so the selection is removed again.
        r->setCurrentIndex(-1);
    }
    m_yubinSrch = new QPushButton(m_frame);
    m_yubinSrch->setObjectName(QStringLiteral("pbYubinSrch"));
    m_yubinSrch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_yubinSrch->setAccessibleName(QStringLiteral("郵便番号検索"));
    m_yubinSrch->setToolTip(QStringLiteral("郵便番号検索"));

    // The row number moves on only with the last item placed in each row; a field added to a row
    // must leave the increment in that last call.
    int row = 0;
    g->addWidget(label(QStringLiteral("業者No")), row, 0);
    g->addWidget(range(m_gyoNo[0], QStringLiteral("～"), m_gyoNo[1]), row, 1);
    g->addWidget(label(QStringLiteral("業者種別")), row, 2);
    g->addWidget(m_syubetsu, row++, 3);
    g->addWidget(label(QStringLiteral("業者名")), row, 0);
    g->addWidget(m_name, row++, 1, 1, 3);
    g->addWidget(label(QStringLiteral("Ｔｅｌ")), row, 0);
    g->addWidget(m_tel, row, 1);
    g->addWidget(label(QStringLiteral("〒")), row, 2);
    auto *postal = new QHBoxLayout;
    postal->addWidget(m_yubin);
    postal->addWidget(m_yubinSrch);
    g->addLayout(postal, row++, 3);
    g->addWidget(label(QStringLiteral("住 所")), row, 0);
    g->addWidget(m_address, row++, 1, 1, 3);
    g->addWidget(label(QStringLiteral("ランク")), row, 0);
    g->addWidget(range(m_rank[0], QStringLiteral("～"), m_rank[1]), row++, 1);
    g->addWidget(label(QStringLiteral("メモ")), row, 0);
    g->addWidget(m_memo, row++, 1, 1, 3);
    const char *const prefixes[2] = {"cboMail", "cboFax"};
    const char *const captions[2] = {"メール送信日", "FAX作成日"};
    for (int kind = 0; kind < 2; ++kind) {
        auto *w = new QWidget(m_frame);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (int end = 0; end < 2; ++end) {
            // The index kind * 2 + end gives 0 and 1 for the mail dates, from and to, and 2 and 3
            // for the fax dates. SearchConditions depends on this order.
            std::array<QComboBox *, 3> &d = m_dates[size_t(kind * 2 + end)];
            const char *const parts[3] = {"YY", "MM", "DD"};
            const char *const units[3] = {"年", "月", end == 0 ? "日～" : "日"};
            for (int p = 0; p < 3; ++p) {
                // Gives names such as cboMailYY(0) for the first mail year and cboFaxMM(1) for the
                // second fax month.
                d[size_t(p)] =
                    combo(QStringLiteral("%1%2(%3)")
                              .arg(QLatin1String(prefixes[kind]), QLatin1String(parts[p]), QString::number(end)),
                          true);
                d[size_t(p)]->setAccessibleName(QString::fromUtf8(captions[kind]) + QString::fromUtf8(units[p]));
                // Room for a whole year ("2025") or a month or day ("12").
                d[size_t(p)]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                d[size_t(p)]->setMinimumContentsLength(p == 0 ? 4 : 2);
                h->addWidget(d[size_t(p)]);
                h->addWidget(new QLabel(QString::fromUtf8(units[p]), w));
            }
        }
        h->addStretch();
        g->addWidget(label(QString::fromUtf8(captions[kind])), row, 0);
        g->addWidget(w, row++, 1, 1, 3);
    }
    return m_frame;
}

QHBoxLayout *fAgentSrch::buildButtons()
{
    auto *buttons = new QHBoxLayout;
    m_kensaku = new QPushButton(this);
    m_reset = new QPushButton(this);
    m_close = new QPushButton(this);
    // One entry for each button; the text serves as both tool tip and accessible name, as the
    // buttons show only an icon.
    const struct
    {
        QPushButton *button;
        const char *name, *text;
        QStyle::StandardPixmap icon;
    } pictures[] = {{m_kensaku, "pbKensaku", "検索", QStyle::SP_FileDialogContentsView},
                    {m_reset, "pbReset", "リセット", QStyle::SP_BrowserReload},
                    {m_close, "pbClose", "閉じる", QStyle::SP_DialogCloseButton}};
    for (const auto &p : pictures) {
        p.button->setObjectName(QLatin1String(p.name));
        p.button->setIcon(style()->standardIcon(p.icon));
        p.button->setAccessibleName(QString::fromUtf8(p.text));
        p.button->setToolTip(QString::fromUtf8(p.text));
        p.button->setAutoDefault(false);
    }
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lblSrchCnt"));
    buttons->addWidget(m_kensaku);
    buttons->addWidget(m_reset);
    buttons->addWidget(m_count);
    buttons->addStretch();
    buttons->addWidget(m_close);
    connect(m_kensaku, &QPushButton::clicked, this, [this] { pbKensaku_Click(); });
    connect(m_reset, &QPushButton::clicked, this, [this] { pbReset_Click(); });
    connect(m_close, &QPushButton::clicked, this, [this] { pbClose_Click(); });
    connect(m_yubinSrch, &QPushButton::clicked, this, [this] { pbYubinSrch_Click(); });

    return buttons;
}

// The cells are read-only. The grid's own alignment menu is switched off, as this window brings
// its own column menu.
cGridView *fAgentSrch::buildGrid()
{
    m_grid = new cGridView(this);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_grid->SetAlignMenu(false);
    m_grid->SetHeaderSort(true);
    // A header click comes to HeaderSort, which runs the query again in the new order.
    m_grid->SetSortHandler([this](int col) { HeaderSort(col); });
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    m_grid->SetHeaderPointer(UiCursors::DownArrow());
    return m_grid;
}

void fAgentSrch::buildColumnMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("mnu_GyosyaSend_align"));
    for (int i = 0; i < 7; ++i) {
        // The separator takes position 4 among the menu's actions, which is why the three commands
        // after it are connected below as actions 5, 6 and 7.
        if (i == 4)
            m_menu->addSeparator()->setObjectName(QStringLiteral("mnu_Space"));
        QAction *a = m_menu->addAction(QString::fromUtf8(kMenuItems[i][1]));
        a->setObjectName(QLatin1String(kMenuItems[i][0]));
        if (i < 4) {
            a->setCheckable(true);
            a->setData(kAlignCodes[i]);
            // The alignment entries pass only their code; SetColumnAlignment finds the column
            // itself.
            connect(a, &QAction::triggered, this, [this, i] { SetColumnAlignment(kAlignCodes[i]); });
        }
    }
    // The column the menu was opened on, as ShowColumnMenu stored it, or -1 when none has been
    // stored yet. The commands do nothing on -1.
    auto taggedColumn = [this] {
        const QString tag = m_menu->property("Tag").toString();
        return tag.isEmpty() ? -1 : tag.toInt();
    };
    connect(m_menu->actions().at(5), &QAction::triggered, this, [this, taggedColumn] {
        const int col = taggedColumn();
        if (col < 0)
            return;
        cWaitCursor wait;
        m_grid->SetFrozenCols(col);
        saveLayout();
    });
    connect(m_menu->actions().at(6), &QAction::triggered, this, [this, taggedColumn] {
        const int col = taggedColumn();
        if (col < 0)
            return;
        cWaitCursor wait;
        m_grid->AutoSizeCol(col);
        // Row 0 is the header, so without a current data row -1 is passed instead of a row number.
        mVSFlex::ApplyRowHeightToAll(m_grid->Row() > 0 ? m_grid->Row() : -1, *m_grid);
        saveLayout();
    });
    connect(m_menu->actions().at(7), &QAction::triggered, this, [this, taggedColumn] {
        if (taggedColumn() < 0)
            return;
        cWaitCursor wait;
        // Starts at 1, as do the other column loops here: the query's columns are counted from 1.
        for (int c = 1; c < m_grid->Cols(); ++c)
            m_grid->AutoSizeCol(c);
        mVSFlex::ApplyRowHeightToAll(m_grid->Row() > 0 ? m_grid->Row() : -1, *m_grid);
        saveLayout();
    });
    QHeaderView *header = m_grid->horizontalHeader();
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint &pos) {
        // The header reports a section by its original number, while the grid's columns follow the
        // order on screen, counted from 1. A section dragged to the first place has visual index 0
        // and becomes column 1. Beside the last section the result is -1, and no menu opens.
        const int logical = header->logicalIndexAt(pos);
        if (logical >= 0)
            ShowColumnMenu(header->visualIndex(logical) + 1);
    });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex at = m_grid->indexAt(pos);
        // A click below the rows hits no cell and opens no menu.
        if (at.isValid())
            ShowColumnMenu(m_grid->horizontalHeader()->visualIndex(at.column()) + 1);
    });
    // The left column before the latest scroll: a column move puts it back.
    connect(m_grid->horizontalScrollBar(), &QAbstractSlider::valueChanged, this, [this] {
        // After scrolling from column 1 to 4 and then to 6, the tag holds "4" and m_leftNow 6.
        m_gridTag = QString::number(m_leftNow);
        m_leftNow = m_grid->LeftCol();
    });
    connect(m_grid, &cGridView::AfterUserMoveColumn, this, [this] {
        // Before any scroll the tag is empty and reads as 0, so column 1 is used.
        const int left = m_gridTag.toInt();
        m_grid->SetLeftCol(left > 0 ? left : 1);
    });
}

void fAgentSrch::setupInputRules()
{
    // Input rules: number fields take digits only; the free texts lose | ' [ as they change.
    using namespace mImm32API;
    // Turns the input method off, so characters arrive as plain key presses, and installs a filter
    // with the given pattern and length. The lambda copies both values because it lives on after
    // this function returns.
    auto digits = [](QWidget *field, int maxLength, const char *pattern) {
        field->setAttribute(Qt::WA_InputMethodEnabled, false);
        return new cAsciiKeyFilter(field, [maxLength, pattern](cAsciiCode &a) {
            a.SetPressChar(QLatin1String(pattern));
            a.SetMaxLength(maxLength);
        });
    };
    QList<cAsciiKeyFilter *> filters;
    for (QLineEdit *e : m_gyoNo)
        filters << digits(e, 0, "[0-9]");
    filters << digits(m_tel, 25, "[-0-9]");
    for (const auto &d : m_dates)
        for (QComboBox *c : d)
            filters << digits(c, 0, "[0-9]");
    for (QWidget *w : std::initializer_list<QWidget *>{m_name, m_address, m_memo, m_rank[0], m_rank[1], m_syubetsu})
        filters << cAsciiKeyFilter::InstallFreeText(w);
    // Name, address and memo are mostly Japanese text, so their input mode is set to native,
    // full-width characters.
    for (QLineEdit *e : {m_name, m_address, m_memo})
        SetImeMode(e, IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE);
    // The key filters see only key presses; textChanged also fires for pasted text and for text
    // set by code, so the characters are removed in those cases too.
    for (QLineEdit *e : {m_name, m_tel, m_yubin, m_address, m_memo})
        connect(e, &QLineEdit::textChanged, this, [e] {
            QString none;
            mShellTv::StripForbiddenInControl(e, none, 0);
        });
    for (QComboBox *c : m_rank)
        connect(c, &QComboBox::editTextChanged, this, [c] {
            QString none;
            mShellTv::StripForbiddenInControl(c, none, 0);
        });
    // Enter moves on from these fields to the next one in the tab order.
    for (cAsciiKeyFilter *f : std::as_const(filters))
        connect(f, &cAsciiKeyFilter::EnterPressed, this,
                [this](QWidget *field, Qt::KeyboardModifiers) { m_tabOrder->NextSetFocus(field); });
    // The postal code box is kept out of the list above, because Enter there starts the postal
    // search instead of moving on.
    cAsciiKeyFilter *yubin = digits(m_yubin, 0, "[0-9]");
    connect(yubin, &cAsciiKeyFilter::EnterPressed, this, [this] { pbYubinSrch_Click(); });
}

// The fields are registered in the order they are to be walked, so a new condition field needs its
// call at the right place among these. SetTab is for fields on Enter's way, AddTabOnly for stops
// that only Tab makes.
void fAgentSrch::SetupTabOrder()
{
    m_tabOrder->SetTargetForm(this);
    m_tabOrder->SetEnterFilter(false);
    m_tabOrder->DisableTabs();
    // Enter walks the condition fields alone; Tab reaches, at their places, the number range and the kind above
    // them, the postal search beside its box, and the commands and the list below.
    for (QWidget *w : std::initializer_list<QWidget *>{m_gyoNo[0], m_gyoNo[1], m_syubetsu})
        m_tabOrder->AddTabOnly(w);
    for (QWidget *w : std::initializer_list<QWidget *>{m_name, m_tel, m_yubin})
        m_tabOrder->SetTab(w);
    m_tabOrder->AddTabOnly(m_yubinSrch);
    for (QWidget *w : std::initializer_list<QWidget *>{m_address, m_rank[0], m_rank[1], m_memo})
        m_tabOrder->SetTab(w);
    for (const auto &d : m_dates)
        for (QComboBox *c : d)
            m_tabOrder->SetTab(c);
    for (QWidget *w : std::initializer_list<QWidget *>{m_kensaku, m_reset, m_close, m_grid})
        m_tabOrder->AddTabOnly(w);
    // The list keeps no Tab of its own; Enter presses the focused button.
    m_grid->setTabKeyNavigation(false);
    ButtonKeys::FocusOnly(this);
}

// Fills the twelve date boxes, each with a blank entry first. The years run from 2000 to the
// current year when the window is built; as the boxes are editable, another year can still be
// typed.
void fAgentSrch::SetupCombos()
{
    QStringList years{QString()}, months{QString()}, days{QString()};
    for (int y = 2000; y <= Clock::Today().year(); ++y)
        years << QString::number(y);
    // Months and days are padded to two digits, so 3 is listed as "03".
    for (int m = 1; m <= 12; ++m)
        months << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    for (int d = 1; d <= 31; ++d)
        days << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
    for (const auto &d : m_dates) {
        const QStringList *lists[3] = {&years, &months, &days};
        for (int p = 0; p < 3; ++p) {
            d[size_t(p)]->clear();
            d[size_t(p)]->addItems(*lists[p]);
            // Adding entries to the emptied box selects the first one; this leaves nothing
            // selected.
            d[size_t(p)]->setCurrentIndex(-1);
            // A part is used as typed: a day typed "1" must not become the list's "10".
            d[size_t(p)]->setCompleter(nullptr);
        }
    }
    // Goes through all combo boxes of the window, so the rank and kind boxes get the same list
    // height and key handling as the dates.
    for (QComboBox *c : findChildren<QComboBox *>()) {
        mWin32Api::SetComboDropDownHeight(c, 16, this);
        cComboDownKey::Install(c);
    }
}

// Prepares the window for its caller, runs the query and only then shows the window, so the list
// is filled when it appears. Callers fall into two groups by form name: fEstPrnt and fDBDel take
// their statement from gGyosyaSelectQuery, while any other continues with the one in m_state.
void fAgentSrch::Initial_Load(IAgentSrchCaller *vForm, int gyousyaNo, int syubetsuIndex)
{
    const QString name = vForm ? vForm->FormName() : QString();
    if (name == QStringLiteral("fEstPrnt") || name == QStringLiteral("fDBDel")) {
        m_callerName = name;
        if (QWidget *w = vForm->Window())
            w->hide();
        m_gyosyaKind = gyousyaNo;
        m_syubetsuIndex = syubetsuIndex;
        m_state.gGyosyaListSQL = mAgentSearch::StatementOf(gGyosyaSelectQuery);
        // Only fDBDel brings its own sort along; for fEstPrnt the sort items and order already in
        // m_state stay in force.
        if (name == QStringLiteral("fDBDel")) {
            m_state.gGyosyaSortItems = gGyosyaSelectQuery.Items;
            m_state.gGyosyaSortOrder = gGyosyaSelectQuery.Order;
        }
    } else {
        // The broker master's search hands back to the master, even when another opener used this window
        // before: the master hides itself and only the hand-back shows it again.
        m_callerName.clear();
        // Without a caller, the kind and index of the previous opening are kept.
        if (vForm) {
            m_gyosyaKind = gyousyaNo;
            m_syubetsuIndex = syubetsuIndex;
        }
    }
    m_caller = vForm;
    // Later code uses m_caller only while m_callerWindow is set, so the two must be assigned
    // together.
    m_callerWindow = vForm ? vForm->Window() : nullptr;
    RunQuery(m_state.gGyosyaListSQL, m_state.gGyosyaSortItems, m_state.gGyosyaSortOrder);
    // The first opening starts on the name, where Enter's order starts; a later one where the user left off.
    if (!m_opened)
        m_name->setFocus();
    m_opened = true;
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

// Takes the field texts as they stand, without trimming or checking; a box with nothing selected
// or typed gives an empty text.
mAgentSearch::Conditions fAgentSrch::SearchConditions() const
{
    mAgentSearch::Conditions c;
    c.noFrom = m_gyoNo[0]->text();
    c.noTo = m_gyoNo[1]->text();
    c.name = m_name->text();
    c.tel = m_tel->text();
    c.yubin = m_yubin->text();
    c.address = m_address->text();
    c.rankFrom = m_rank[0]->currentText();
    c.rankTo = m_rank[1]->currentText();
    c.memo = m_memo->text();
    // Must list the date ends in the order of m_dates: mail from, mail to, fax from, fax to.
    mAgentSearch::DateParts *ends[4] = {&c.mailFrom, &c.mailTo, &c.faxFrom, &c.faxTo};
    for (size_t i = 0; i < 4; ++i)
        *ends[i] = {m_dates[i][0]->currentText(), m_dates[i][1]->currentText(), m_dates[i][2]->currentText()};
    return c;
}

// True when the dates can be used. Otherwise the message is shown, and pbKensaku_Click stops
// before it touches the statement.
bool fAgentSrch::CheckDateConditions()
{
    const QString message = mAgentSearch::CheckDateConditions(SearchConditions());
    if (message.isEmpty())
        return true;
    Prompt::MsgBox(message, Mb::OKOnly | Mb::Critical, windowTitle());
    return false;
}

// Replaces only the statement; the sort in m_state stays, so a new search comes up in the order
// the user last chose.
void fAgentSrch::BuildSearchSQL()
{
    m_state.gGyosyaListSQL = mAgentSearch::BuildSearchSQL(m_gyosyaKind, SearchConditions());
}

void fAgentSrch::ClearConditions()
{
    // An editable combo box contains a line edit of its own, which this search finds as well. It
    // is passed over here because the loop below clears it with its box.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(e->parentWidget()))
            e->clear();
    for (QComboBox *c : findChildren<QComboBox *>()) {
        if (c->isEditable()) {
            // Both calls are needed: with typed text the index can already be -1, and setting it
            // again would leave the text standing.
            c->setCurrentIndex(-1);
            c->setEditText(QString());
        } else {
            // A box that cannot be edited returns to its first entry, which for the kind box is
            // 元付.
            c->setCurrentIndex(c->count() > 0 ? 0 : -1);
        }
    }
}

void fAgentSrch::pbKensaku_Click()
{
    // Checked before the wait pointer is set, so that the message appears under the normal one.
    if (!CheckDateConditions())
        return;
    cWaitCursor wait;
    BuildSearchSQL();
    RunQuery(m_state.gGyosyaListSQL, m_state.gGyosyaSortItems, m_state.gGyosyaSortOrder);
}

// Empties the conditions, then builds the statement from the empty fields, so the order of these
// two calls matters. The sort returns to 業者No ascending, unlike a search, which keeps it.
void fAgentSrch::pbReset_Click()
{
    cWaitCursor wait;
    ClearConditions();
    BuildSearchSQL();
    m_state.gGyosyaSortItems = QStringLiteral("業者No");
    m_state.gGyosyaSortOrder = QStringLiteral("ASC");
    RunQuery(m_state.gGyosyaListSQL, m_state.gGyosyaSortItems, m_state.gGyosyaSortOrder);
}

// Runs from the button and from Enter in the postal code box. An error thrown by the search is
// shown as a message, and the window stays open.
void fAgentSrch::pbYubinSrch_Click()
{
    Err::Catch([this] { SysLib::PostalCodeSearch(this, m_yubin, m_address, m_yubinSrch, 95, 245, false, 1, false); },
               [this](const TvError &e) {
                   Prompt::MsgBox(
                       QStringLiteral("エラー番号：%1\r\nエラー詳細：%2").arg(e.Number()).arg(e.Description()),
                       Mb::OKOnly | Mb::Exclamation, windowTitle());
               });
}

// Runs a statement with the given sort and keeps the horizontal position of the list. The order is
// taken by value because an empty one is replaced by ASC.
void fAgentSrch::RunQuery(const BoundSql &sql, const QString &items, QString order)
{
    if (order.isEmpty())
        order = QStringLiteral("ASC");
    // Read before loading, which rebuilds the columns, and set again afterwards; it is never set
    // below column 1.
    const int left = m_grid->LeftCol();
    const QStringList keys = mAgentQuery::SortKeys(items, m_syubetsuIndex + 1);
    // The window stays disabled until this function returns, so no second search can start from it
    // while one is running.
    const cDisabledWindow busy(this);
    // The letter case of the order does not matter: "desc" sorts downwards too, and any text other
    // than DESC sorts upwards.
    LoadResultGrid(sql, keys, order.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0);
    m_grid->SetLeftCol(qMax(1, left));
}

// Swaps the grid over to a new query and rebuilds columns, count and layout. The steps depend on
// their order: count the rows, replace the query, define the columns, size them, then apply the
// stored layout.
void fAgentSrch::LoadResultGrid(const BoundSql &sql, const QStringList &keys, bool descending)
{
    Err::Catch(
        [&] {
            auto q = std::make_unique<cPagedQuery>();
            q->SetSource(sql.sql, sql.params);
            QList<cPagedQuery::Term> terms;
            // All sort keys share one direction.
            for (const QString &k : keys)
                terms << cPagedQuery::Term{k, descending};
            q->SetOrder(terms);
            // The key field is set only when the statement returns it.
            if (q->Fields().contains(QStringLiteral("業者No")))
                q->SetKeyField(QStringLiteral("業者No"));
            // A statement the database refuses leaves the list on show as it was.
            const long count = q->TotalCount();
            // The stored layout stays detached while the columns are rebuilt and is bound again as
            // the last step before redrawing.
            m_grid->UnbindLayout();
            m_grid->SetRedraw(false);
            m_grid->SetQuery(std::move(q));
            // Kind 3 is the only one that shows the home columns.
            const bool owners = m_gyosyaKind == 3;
            // Each column keyed as the broker master's list keys it (its header text, with the two renamed
            // keys); the home columns for owners only.
            QList<cGridView::ColumnSpec> columns;
            for (int c = 1; c < m_grid->Cols(); ++c) {
                const QString header = m_grid->TextMatrix(0, c);
                columns << cGridView::ColumnSpec{mAgentSearch::ResultColumnKey(header), header, -1, -1,
                                                 !owners && mAgentSearch::IsHomeColumn(header)};
            }
            m_grid->SetColumns(columns);
            // Sizing comes before the stored layout is loaded, so widths from the layout are not
            // overwritten by the automatic ones.
            for (int c = 1; c < m_grid->Cols(); ++c)
                if (!m_grid->ColHidden(c))
                    m_grid->AutoSizeCol(c);
            m_count->setText(QString::number(count) + QStringLiteral("社"));
            mVSFlex::LoadGridLayout(kLayout, *m_grid, kLayoutCode, true);
            // The home columns follow the kind, whatever the stored layout says.
            for (int c = 1; c < m_grid->Cols(); ++c)
                if (mAgentSearch::IsHomeColumn(m_grid->ColKey(c)))
                    m_grid->SetColHidden(c, !owners);
            m_grid->BindLayout(kLayout, kLayoutCode, false);
            m_grid->SetRedraw(true);
        },
        [this](const TvError &e) {
            // The error may have come while redrawing was off; without this line the grid would
            // stop updating.
            m_grid->SetRedraw(true);
            Prompt::MsgBox(QStringLiteral("エラー番号：%1\r\nエラー詳細：%2").arg(e.Number()).arg(e.Description()),
                           Mb::OKOnly | Mb::Exclamation, windowTitle());
        });
    // Brings the scroll memory in line with the grid after a load, whether it succeeded or not, so
    // the next scroll records the right previous column.
    m_leftNow = m_grid->LeftCol();
}

// Sorts by the clicked header. The new sort goes into m_state before the query runs, so later
// searches and the hand-back use it too.
void fAgentSrch::HeaderSort(int col)
{
    const QString caption = m_grid->TextMatrix(0, col);
    // The memo column cannot be sorted by: the click clears the sort items and leaves the list as
    // shown, and the next search runs without them.
    if (caption == QStringLiteral("業者メモ")) {
        m_state.gGyosyaSortItems.clear();
        return;
    }
    // A second click on the column the list is sorted by turns the order round.
    const bool descending = m_state.gGyosyaSortItems == caption && m_state.gGyosyaSortOrder == QStringLiteral("ASC");
    m_state.gGyosyaSortItems = caption;
    m_state.gGyosyaSortOrder = descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    cWaitCursor wait;
    RunQuery(m_state.gGyosyaListSQL, m_state.gGyosyaSortItems, m_state.gGyosyaSortOrder);
}

void fAgentSrch::ShowColumnMenu(int col)
{
    // Column 0 and anything past the last column get no menu.
    if (col < 1 || col >= m_grid->Cols())
        return;
    m_grid->SetCurrentCell(qMax(0, m_grid->Row()), col);
    // The menu's commands read the column from this property, so it has to be set before the menu
    // opens.
    m_menu->setProperty("Tag", QString::number(col));
    // Just below the left edge of the column's header.
    mAlignMenu::ShowAlignMenu(*m_grid, *m_menu, col, QPoint(-6, 1));
}

// Applies an alignment code to the column the menu was opened on; without a stored column nothing
// happens.
void fAgentSrch::SetColumnAlignment(int code)
{
    const QString tag = m_menu->property("Tag").toString();
    if (tag.isEmpty())
        return;
    const int col = tag.toInt();
    cWaitCursor wait;
    m_grid->ChooseAlignment(col, code, kLayout, kLayoutCode);
}

// Called after freezing or resizing columns, so that the next load, which applies the stored
// layout, brings the change back.
void fAgentSrch::saveLayout()
{
    mVSFlex::SaveGridLayout(kLayout, *m_grid, kLayoutCode);
}

// Hands the result to the caller, shows its window again and removes this one. For fEstPrnt the
// caller's grid is loaded here, for the others the caller runs the statement itself. The position
// is saved first because the branches return separately.
void fAgentSrch::pbClose_Click()
{
    SysLib::SaveFormPosition(this, kPlacement);
    cWaitCursor wait;
    if (m_callerName == QStringLiteral("fEstPrnt") || m_callerName == QStringLiteral("fDBDel")) {
        // Initial_Load reads this shared query at the next opening by either form. Note the
        // argument order: here the sort order comes before the sort items, while RunQuery and
        // DBQuery_Search take the items first.
        gGyosyaSelectQuery =
            mAgentSearch::SelectQueryOf(m_state.gGyosyaListSQL, m_state.gGyosyaSortOrder, m_state.gGyosyaSortItems);
        // The caller is used only while its window is still there; otherwise the steps that need
        // it are skipped.
        IAgentSrchCaller *caller = m_callerWindow ? m_caller : nullptr;
        if (m_callerName == QStringLiteral("fEstPrnt")) {
            // Stays 0 when the caller has no grid to load, and the caption then reads "0社".
            long count = 0;
            if (caller && caller->ListGrid())
                count = mQuery::LoadListGrid(gGyosyaSelectQuery, *caller->ListGrid(), true, 6, 1);
            if (caller) {
                if (caller->ChkGetValue())
                    caller->ChkGet_Click(true);
                else
                    caller->SetChkGetValue(true);
                caller->SetCountCaption(QString::number(count) + QStringLiteral("社"));
            }
            if (m_callerWindow)
                m_callerWindow->show();
            // Only hidden, so the conditions are still filled in at the next opening; the fDBDel
            // branch unloads the window instead and starts afresh.
            hide();
        } else {
            if (caller)
                caller->DBQuery_Search(m_state.gGyosyaListSQL, m_state.gGyosyaSortItems, m_state.gGyosyaSortOrder);
            if (m_callerWindow)
                m_callerWindow->show();
            // Comes last in its branch, after the caller has received the statement from m_state,
            // because it gives up the window that holds it.
            cSingleWindow<fAgentSrch>::Unload();
        }
        return;
    }
    // The broker master: its list from the statement, and the master shown again.
    if (IAgentSrchCaller *caller = m_callerWindow ? m_caller : nullptr)
        caller->DBQuery_Search(m_state.gGyosyaListSQL, m_state.gGyosyaSortItems, m_state.gGyosyaSortOrder);
    if (m_callerWindow)
        m_callerWindow->show();
    hide();
}

void fAgentSrch::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    SysLib::KeepLeastSize(this);
}

void fAgentSrch::closeEvent(QCloseEvent *event)
{
    // The close box hands back like the close button; an unload from code passes.
    if (m_unloading) {
        event->accept();
        return;
    }
    // Refusing the event keeps Qt from closing the window itself; pbClose_Click then decides
    // between hiding and unloading.
    event->ignore();
    pbClose_Click();
}
