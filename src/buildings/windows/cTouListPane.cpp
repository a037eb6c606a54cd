#include "buildings/windows/cTouListPane.h"

#include "buildings/TouTables.h"
#include "buildings/windows/TouColumnMenu.h"
#include "buildings/windows/TouWindowKit.h"
#include "buildings/windows/cTouMastState.h"
#include "buildings/windows/cTouPaneBuilder.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "data/mPagedList.h"
#include "ui/UiCursors.h"
#include "ui/cDisabledWindow.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cSplitter.h"
#include "ui/mAlignMenu.h"
#include "ui/mVSFlex.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace TouCtl;
using TouKit::Hourglass;
using TouKit::ShowError;

TouListQuery gTouListQuery;

cTouListPane::cTouListPane(cTouPaneBuilder &b, cTouMastState &state, ITouMastHost &host, cSplitter *splitter)
    : QObject(&host.Window()), m_w(b.Widgets()), m_s(state), m_host(host)
{
    auto *footer = b.Frame(SSPanel2, nullptr);
    auto *footLay = new QVBoxLayout(footer);
    footLay->setContentsMargins(0, 0, 0, 0);
    buildBar(b, footer);
    QWidget *bar = m_w.W(frButton(1));
    footLay->addWidget(bar);
    m_list = new cGridView(footer);
    m_list->setObjectName(QStringLiteral("VSFlexGrid2"));
    m_list->SetAlignMenu(false);
    m_list->SetHeaderPointer(UiCursors::DownArrow());
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the list for the window's next control instead of moving through its cells.
    m_list->setTabKeyNavigation(false);
    // At the footer's minimum only the bar stays: the list gives up its room first.
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_list->setMinimumSize(m_list->minimumSizeHint().width(), 1);
    footLay->addWidget(m_list, 1);
    splitter->AddPane(QStringLiteral("footer"), footer);
    buildMenu();
    connectList();
}

void cTouListPane::buildBar(cTouPaneBuilder &b, QWidget *footer)
{
    auto *fb1 = b.Frame(frButton(1), footer);
    auto *fb1Lay = new QHBoxLayout(fb1);
    fb1Lay->setContentsMargins(4, 2, 4, 2);
    fb1Lay->addWidget(new QLabel(QStringLiteral("棟物件名検索"), fb1));
    fb1Lay->addWidget(b.Box(txtSearch, fb1));
    QPushButton *find = b.Button(pbSearchName, QStringLiteral("検索"), fb1);
    connect(find, &QPushButton::clicked, this, [this] { pbSearchName_Click(); });
    fb1Lay->addWidget(find);
    fb1Lay->addWidget(b.Label(pnTouCount, QStringLiteral("件"), fb1));
    fb1Lay->addWidget(b.Add(chkButtonImage, new QCheckBox(QStringLiteral("アイコン"), fb1)));
    fb1Lay->addStretch(1);
    QPushButton *init0 = b.Button(pbInitialize(0), QStringLiteral("初期化"), fb1);
    init0->setToolTip(QStringLiteral("一覧表を初期の状態に戻します。"));
    connect(init0, &QPushButton::clicked, this, [this] { m_host.ResetListLayout(0); });
    fb1Lay->addWidget(init0);
    auto *sizes = b.Frame(frmResizeButton, fb1);
    auto *sizesLay = new QHBoxLayout(sizes);
    sizesLay->setContentsMargins(0, 0, 0, 0);
    const QStringList tips{QStringLiteral("パネルを通常に戻します"), QStringLiteral("パネルを最小化します"),
                           QStringLiteral("パネルを最大化します")};
    for (int i = 0; i < 3; ++i) {
        QPushButton *button = b.Button(pbSizeButton(i), QStringList{"□", "_", "■"}.at(i), sizes);
        button->setToolTip(tips.at(i));
        button->setAccessibleName(tips.at(i));
        connect(button, &QPushButton::clicked, this, [this, i] { m_host.SizePanes(i); });
        sizesLay->addWidget(button);
    }
    cRibbon *lock = b.Ribbon(rbnSizeLock, QStringLiteral("固定"), sizes);
    lock->setAccessibleName(QStringLiteral("サイズ固定"));
    sizesLay->addWidget(lock);
    fb1Lay->addWidget(sizes);
}

void cTouListPane::SaveLayout()
{
    mVSFlex::SaveGridLayout(m_s.Section(false), *m_list, m_s.Code(false));
}

void cTouListPane::buildMenu()
{
    m_menu = TouKit::BuildColumnMenu(
        &m_host.Window(), *m_list, QStringLiteral("mnu_TouAlign"), {}, [this](int code) { SetTouColumnAlign(code); },
        [this] { SaveLayout(); });
}

void cTouListPane::connectList()
{
    m_list->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const int logical = m_list->horizontalHeader()->logicalIndexAt(pos);
        if (logical < 0)
            return;
        // Just below the header cell where the column is shown: a frozen one stands still while the rest scrolls.
        QWidget *header = m_list->horizontalHeader()->viewport();
        ShowTouAlignMenu(m_list->horizontalHeader()->visualIndex(logical) + 1,
                         header->mapToGlobal(QPoint(m_list->ShownSectionX(logical) + 2, header->height() + 4)));
    });
    m_list->SetSortHandler([this](int col) {
        if (TouTables::IsSortRefused(m_list->ColKey(col)))
            return;
        const int logical = m_list->LogicalOf(col);
        bool descending = false;
        const auto &terms = m_list->GridModel()->SortTerms();
        if (!terms.isEmpty() && terms.first().column == logical)
            descending = !terms.first().descending;
        Err::Catch(
            [&] {
                m_list->GridModel()->Sort({cGridModel::SortTerm{logical, descending}});
            },
            [](const TvError &e) { Prompt::MsgBox(Err::InfoText(e), Mb::Exclamation); });
    });
    connect(m_list, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { m_host.ShowListedTou(i.isValid() ? i.row() + 1 : 0); });
    connect(m_list, &cGridView::AfterUserMoveColumn, this, [this] { SaveLayout(); });
    connect(m_list, &cGridView::AfterUserResize, this, [this](int row) {
        mVSFlex::ApplyRowHeightToAll(row, *m_list);
        SaveLayout();
    });
    connect(m_w.As<QLineEdit>(txtSearch), &QLineEdit::returnPressed, this, [this] { pbSearchName_Click(); });
}

void cTouListPane::DBQuery_SearchTou(const QString &number, const QString &condition, const QString &order)
{
    const cDisabledWindow busy(&m_host.Window());
    const int left = m_list->LeftCol();
    const int kind = m_s.form.mSyubetu;
    Err::Catch(
        [&] {
            gTouListQuery.SQL = TouTables::CompleteTouListSql(gTouListQuery.SQL, number, condition, order);
            m_list->SetRedraw(false);
            mPagedList::Paging paging;
            paging.key = QStringLiteral("棟番号");
            paging.keyWhenShown = false;
            m_list->SetQuery(mPagedList::Paged(gTouListQuery.SQL, paging));
            m_w.As<QLabel>(pnTouCount)->setText(QString::number(m_list->Query()->TotalCount()) + QStringLiteral("件"));
            m_list->SetLeftCol(left);
            mVSFlex::LoadGridLayout(m_s.Section(false), *m_list, m_s.Code(false), true,
                                    !QFile::exists(mVSFlex::LayoutFile(m_s.Code(false), false)));
            // The column set-up.
            m_list->SetColWidth(0, 300);
            auto caption = [this](const QString &key, const QString &text) {
                if (const int c = m_list->ColIndex(key); c > 0)
                    m_list->SetTextMatrix(0, c, text);
            };
            caption(QStringLiteral("沿線"), gTrainName);
            caption(QStringLiteral("駅名"), gStationName);
            caption(QStringLiteral("建物面積"), kind == 1 ? QStringLiteral("専有面積") : QStringLiteral("建物面積"));
            for (int c = 1; c < m_list->Cols(); ++c)
                m_list->SetColHidden(c, false);
            for (const QString &key : TouTables::HiddenListColumns(kind, gWalkMode, gDispMode))
                if (const int c = m_list->ColIndex(key); c > 0)
                    m_list->SetColHidden(c, true);
            m_list->SetAlternateRowColor(mVSFlex::KindRowColor(kind));
            m_list->SetRedraw(true);
        },
        [this](const TvError &e) {
            m_list->SetRedraw(true);
            ShowError(e, QStringLiteral("DBQuery_SearchTou"), QStringLiteral("エラー情報"));
        });
}

void cTouListPane::ShowTouAlignMenu(int col, const QPoint &at)
{
    if (col < 1)
        return;
    m_menu->setProperty("Tag", QString::number(col));
    mAlignMenu::TickAlignment(*m_menu, m_list->ColAlignment(col));
    m_menu->popup(at);
}

void cTouListPane::SetTouColumnAlign(int code)
{
    const QString tag = m_menu->property("Tag").toString();
    if (tag.isEmpty())
        return;
    Hourglass wait;
    const int col = tag.toInt();
    m_list->ChooseAlignment(col, code, m_s.Section(false), m_s.Code(false));
}

void cTouListPane::pbSearchName_Click()
{
    const QString text = m_w.As<QLineEdit>(txtSearch)->text().trimmed();
    if (text.isEmpty())
        return;
    const int c = m_list->ColIndex(QStringLiteral("棟物件名"));
    const int last = m_list->Rows() - 1;
    if (c <= 0 || last < 1)
        return;
    int start = m_searchRow + 1;
    if (start > last)
        start = 1;
    for (int row = start; row <= last; ++row) {
        if (m_list->TextMatrix(row, c).contains(text, Qt::CaseInsensitive)) {
            m_searchRow = row;
            m_list->ShowCell(row, 0);
            m_list->SetCurrentCell(row, std::max(1, m_list->LeftCol()));
            return;
        }
    }
    m_searchRow = 0;
}

long cTouListPane::SelectTouRow(qint32 touNo, bool toTop)
{
    const int c = m_list->ColIndex(QStringLiteral("棟番号"));
    if (c <= 0)
        return -1;
    const long row = m_list->FindRow(QString::number(touNo), 1, c, false, true);
    if (row <= 0)
        return -1;
    const int left = std::max(1, m_list->LeftCol());
    m_list->ShowCell(int(row), left);
    m_list->SetCurrentCell(int(row), left);
    if (toTop)
        m_list->SetTopRow(int(row));
    return row;
}

void cTouListPane::KeepRow()
{
    m_keptRow = m_list->Row();
}

void cTouListPane::LocateTouInList()
{
    if (m_keptRow > 0 && m_keptRow < m_list->Rows())
        m_list->SetTopRow(int(m_keptRow));
    const int c = m_list->ColIndex(QStringLiteral("棟番号"));
    if (c <= 0)
        return;
    const long row = m_list->FindRow(m_w.As<QLineEdit>(txtTouNo)->text(), 1, c, false, true);
    if (row > 0) {
        const int left = std::max(1, m_list->LeftCol());
        m_list->SetCurrentCell(int(row), left);
        m_list->ShowCell(int(row), left);
    }
}

void cTouListPane::StoreCursorPosition(int mode)
{
    mVSFlex::StoreGridPosition(*m_list, EstGridPosition(), QStringLiteral("棟番号"),
                               m_w.As<QLineEdit>(txtTouNo)->text(), mode);
}

void cTouListPane::RestoreCursorPosition(int mode)
{
    mVSFlex::RestoreGridPosition(*m_list, EstGridPosition(), QStringLiteral("棟番号"), mode);
}
