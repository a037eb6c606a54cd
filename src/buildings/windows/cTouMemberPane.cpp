#include "buildings/windows/cTouMemberPane.h"

#include "buildings/TouTables.h"
#include "buildings/windows/TouColumnMenu.h"
#include "buildings/windows/TouWindowKit.h"
#include "buildings/windows/cTouMastState.h"
#include "buildings/windows/cTouPaneBuilder.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/MasterTables.h"
#include "data/RecordFields.h"
#include "data/cDatabase.h"
#include "data/mShellTv.h"
#include "property/cEstStore.h"
#include "search/cSrchCall.h"
#include "ui/UiCursors.h"
#include "ui/cClassMarkDelegate.h"
#include "ui/cDisabledWindow.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/mAlignMenu.h"
#include "ui/mVSFlex.h"

#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace TouCtl;
using TouKit::Hourglass;
using TouKit::ShowError;

namespace {
const QString kClassMarks = QStringLiteral("classMarks");

qint64 NumberIn(const QString &text)
{
    return qint64(Vb::NumberOf(text));
}
} // namespace

cTouMemberPane::cTouMemberPane(cTouPaneBuilder &b, cTouMastState &state, ITouMastHost &host, QWidget *main,
                               QVBoxLayout *mainLay)
    : QObject(&host.Window()), m_w(b.Widgets()), m_s(state), m_host(host)
{
    buildBar(b, main, mainLay);
    m_grid = new cGridView(main);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_grid->SetAlignMenu(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the window's next control instead of moving through its cells.
    m_grid->setTabKeyNavigation(false);
    mainLay->addWidget(m_grid, 1);
    buildMenu();
}

void cTouMemberPane::buildBar(cTouPaneBuilder &b, QWidget *main, QVBoxLayout *mainLay)
{
    auto *fb0 = b.Frame(frButton(0), main);
    auto *fb0Lay = new QHBoxLayout(fb0);
    fb0Lay->setContentsMargins(4, 2, 4, 2);
    fb0Lay->addWidget(new QLabel(QStringLiteral("物件番号"), fb0));
    fb0Lay->addWidget(b.Box(txtBukkenNo, fb0));
    auto *add = b.Frame(frmBukkenAdd, fb0);
    auto *addLay = new QHBoxLayout(add);
    addLay->setContentsMargins(0, 0, 0, 0);
    addLay->addWidget(b.Button(pbBukkenAdd, QStringLiteral("追加"), add));
    addLay->addWidget(b.Button(pbSearch, QStringLiteral("物件検索"), add));
    addLay->addWidget(b.Button(pbBukkenOut, QStringLiteral("除外"), add));
    fb0Lay->addWidget(add);
    const QStringList classes{QStringLiteral("通常"), QStringLiteral("通常以外"), QStringLiteral("全て")};
    for (int i = 0; i < 3; ++i) {
        cRibbon *rb = b.Ribbon(rbnChange(i), classes.at(i), fb0);
        fb0Lay->addWidget(rb);
        connect(rb, &cRibbon::Click, this, [this, i](bool &value) {
            value = true;
            m_host.FilterMembers(i);
        });
    }
    fb0Lay->addWidget(b.Label(pnCount, QStringLiteral("件"), fb0));
    fb0Lay->addStretch(1);
    auto *clear = b.Frame(frmBuuknlistClear, fb0);
    auto *clearLay = new QHBoxLayout(clear);
    clearLay->setContentsMargins(0, 0, 0, 0);
    cRibbon *all = b.Ribbon(RbnAllSend, QStringLiteral("全選択"), clear);
    connect(all, &cRibbon::Click, this, [this](bool &value) { RbnAllSend_Click(value); });
    clearLay->addWidget(all);
    QPushButton *init1 = b.Button(pbInitialize(1), QStringLiteral("初期化"), clear);
    init1->setToolTip(QStringLiteral("一覧表を初期の状態に戻します。"));
    connect(init1, &QPushButton::clicked, this, [this] { m_host.ResetListLayout(1); });
    clearLay->addWidget(init1);
    fb0Lay->addWidget(clear);
    fb0->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    mainLay->addWidget(fb0);
}

// ---------------------------------------------------------------------------------------------------------------
// The column menu and the grid's reactions

void cTouMemberPane::buildMenu()
{
    m_menu = TouKit::BuildColumnMenu(
        &m_host.Window(), *m_grid, QStringLiteral("mnu_TouBukkenAlign"), QStringLiteral("mnu_TouBukkenAligspace"),
        [this](int code) {
            const QString tag = m_menu->property("Tag").toString();
            if (tag.isEmpty())
                return;
            Hourglass wait;
            m_grid->ChooseAlignment(tag.toInt(), code, m_s.Section(true), m_s.Code(true));
        },
        [this] { SaveMemberLayout(-1); });
    m_popMenu = new QMenu(&m_host.Window());
    m_popMenu->setObjectName(QStringLiteral("popMenuBukken"));
    QAction *reflect = m_popMenu->addAction(QStringLiteral("棟データに反映する"));
    reflect->setObjectName(QStringLiteral("popMenu_ReflectTou"));
    connect(reflect, &QAction::triggered, &m_host.Window(), [this] { m_host.TakeMemberAsTou(); });
    connectGrid();
}

void cTouMemberPane::connectGrid()
{
    m_grid->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const int logical = m_grid->horizontalHeader()->logicalIndexAt(pos);
        if (logical < 0)
            return;
        const int col = m_grid->horizontalHeader()->visualIndex(logical) + 1;
        if (m_grid->ColKey(col) == u"選択")
            return;
        // Just below the header cell where the column is shown: a frozen one stands still while the rest scrolls.
        QWidget *header = m_grid->horizontalHeader()->viewport();
        ShowBukkenAlignMenu(col, header->mapToGlobal(QPoint(m_grid->ShownSectionX(logical) + 2, header->height() + 4)));
    });
    // A right press on a member row opens its menu under the current row's cell of that column; the select
    // column keeps its right press for itself.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex at = m_grid->indexAt(pos);
        if (!at.isValid() || m_grid->ColKey(m_grid->horizontalHeader()->visualIndex(at.column()) + 1) == u"選択")
            return;
        const QRect cell = m_grid->visualRect(m_grid->model()->index(std::max(0, m_grid->Row() - 1), at.column()));
        ShowBukkenPopupMenu(m_grid->viewport()->mapToGlobal(QPoint(cell.left() + 2, cell.bottom() + 1 + 4)));
    });
    m_grid->SetSortHandler([this](int col) {
        const QString key = m_grid->ColKey(col);
        if (key == u"Webコメント" || key == u"メモ" || key == u"携帯Webコメント" || key == u"選択")
            return;
        const int logical = m_grid->LogicalOf(col);
        bool descending = false;
        const auto &terms = m_grid->GridModel()->SortTerms();
        if (!terms.isEmpty() && terms.first().column == logical)
            descending = !terms.first().descending;
        m_grid->GridModel()->Sort({cGridModel::SortTerm{logical, descending}});
        cSQLStringX &sql = m_s.sql;
        sql.SetItems(key);
        sql.SetOrder(descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
        MastSortSetting &stored = gTouSortSettings.at(std::size_t(m_s.form.mSyubetu));
        stored.Items = sql.Items();
        stored.Order = sql.Order();
    });
    connect(m_grid, &cGridView::AfterUserMoveColumn, this, [this] {
        // The select column stays first; a column dropped in its place lands after it.
        const int sel = m_grid->ColIndex(QStringLiteral("選択"));
        if (sel > 1)
            m_grid->MoveColumn(sel, 1);
        // The drag scrolled the list; it goes back to where it was before.
        const int left = m_grid->property("Tag").toInt();
        m_grid->SetLeftCol(left > 0 ? left : 1);
        SaveMemberLayout(-1);
    });
    // The grid's Tag keeps the left-most column from before the latest scroll.
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        m_grid->setProperty("Tag", QString::number(m_left));
        m_left = m_grid->LeftCol();
    });
    m_grid->viewport()->setMouseTracking(true);
    m_grid->viewport()->installEventFilter(this);
    m_grid->horizontalHeader()->setMouseTracking(true);
    m_grid->SetHeaderPointer(UiCursors::DownArrow());
    connect(m_grid, &cGridView::AfterUserResize, this, [this](int row) { SaveMemberLayout(row); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            m_host.OpenMember(i.row() + 1, m_grid->horizontalHeader()->visualIndex(i.column()) + 1);
    });
    connect(m_grid, &cGridView::SelectToggled, this, [this](int row, bool on) {
        Err::Catch(
            [&] {
                const int c = m_grid->ColIndex(QStringLiteral("物件番号"));
                m_s.members->Select(Store::Key(Vb::NumberOf(m_grid->CellValue(row, c))), on);
            },
            [](const TvError &e) { ShowError(e, QStringLiteral("VSFlexGrid1_Click")); });
    });
    connect(m_w.As<QPushButton>(pbSearch), &QPushButton::clicked, &m_host.Window(), [this] { m_host.PickMembers(); });
    connect(m_w.As<QPushButton>(pbBukkenAdd), &QPushButton::clicked, this, [this] { pbBukkenAdd_Click(); });
    // Enter in the number box adds as the button does.
    connect(m_w.As<QLineEdit>(txtBukkenNo), &QLineEdit::returnPressed, this, [this] { pbBukkenAdd_Click(); });
    connect(m_w.As<QPushButton>(pbBukkenOut), &QPushButton::clicked, this, [this] { m_host.ExcludeTickedMembers(); });
}

bool cTouMemberPane::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseMove || watched != m_grid->viewport())
        return false;
    // A hand where a double-click opens the property.
    const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
    const int logical = m_grid->columnAt(pos.x());
    bool opener = false;
    for (const char *key : {"物件コード", "物件番号"}) {
        const int c = m_grid->ColIndex(QString::fromUtf8(key));
        opener = opener || (c > 0 && m_grid->LogicalOf(c) == logical);
    }
    if (!opener)
        m_grid->viewport()->unsetCursor();
    else if (m_grid->rowAt(pos.y()) >= 0)
        m_grid->viewport()->setCursor(Qt::PointingHandCursor);
    return false;
}

void cTouMemberPane::ShowBukkenAlignMenu(int col, const QPoint &at)
{
    if (col < 1)
        return;
    m_menu->setProperty("Tag", QString::number(col));
    mAlignMenu::TickAlignment(*m_menu, m_grid->ColAlignment(col));
    m_menu->popup(at);
}

void cTouMemberPane::ShowBukkenPopupMenu(const QPoint &at)
{
    m_popMenu->popup(at.isNull() ? QCursor::pos() : at);
}

void cTouMemberPane::SaveMemberLayout(int resizedRow)
{
    Hourglass wait;
    if (resizedRow >= 0)
        mVSFlex::ApplyRowHeightToAll(resizedRow, *m_grid);
    RemoveFlagColumns();
    mVSFlex::SaveGridLayout(m_s.Section(true), *m_grid, m_s.Code(true));
}

void cTouMemberPane::RemoveFlagColumns()
{
    // The flags are the list's last columns as the member table's are.
    for (;;) {
        cGridModel *model = m_grid->GridModel();
        const int last = model->ColumnCount() - 1;
        if (last < 0)
            return;
        const QString key = model->ColumnAt(last).key;
        if (key != u"選択フラグ" && key != u"削除フラグ")
            return;
        m_grid->SetCols(m_grid->Cols() - 1);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The list

long cTouMemberPane::DBQuery_Search(const QString &query, const QString &items, const QString &order)
{
    const int left = m_grid->LeftCol();
    const cDisabledWindow busy(&m_host.Window());
    Err::Catch(
        [&] {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            cRecordset rs = db.OpenRecordset(cTouMembers::WithOrder(db, query, items, order));
            const long count = rs.Eof() ? 0 : rs.RecordCount();
            m_w.As<QLabel>(pnCount)->setText(QString::number(count) + QStringLiteral("件"));
            m_grid->SetRedraw(false);
            m_grid->SetRows(1);
            m_grid->SetCols(1);
            // 選択 leads the model's columns, so the member table's flags stay its last ones.
            m_grid->SetCols(rs.FieldCount() + 2);
            QStringList names;
            QList<cGridView::ColumnSpec> columns{{QStringLiteral("選択"), QString()}};
            for (int i = 0; i < rs.FieldCount(); ++i) {
                names << rs.FieldName(i);
                columns << cGridView::ColumnSpec{names.last(), names.last()};
            }
            m_grid->SetColumns(columns);
            m_grid->GridModel()->ColumnRef(0).select = true;
            QList<QList<QVariant>> rows;
            while (!rs.Eof()) {
                QList<QVariant> cells;
                cells.reserve(names.size() + 1);
                cells << false;
                for (const QString &n : names)
                    cells << rs.Field(n);
                rows << cells;
                rs.MoveNext();
            }
            rs.Close();
            m_grid->AddRows(rows);
            m_grid->SetLeftCol(left);
            mVSFlex::LoadGridLayout(m_s.Section(true), *m_grid, m_s.Code(true), true, false);
            mVSFlex::SetPropertyGridColumns(*m_grid, false, m_s.form.mSyubetu, false, true);
            if (const int c = m_grid->ColIndex(QStringLiteral("選択フラグ")); c > 0) {
                m_grid->SetColHidden(c, true);
                if (const int d = m_grid->ColIndex(QStringLiteral("削除フラグ")); d > 0)
                    m_grid->SetColHidden(d, true);
            }
            for (int r = 1; r < m_grid->Rows(); ++r)
                for (const char *key : {"物件番号", "物件コード"})
                    if (const int c = m_grid->ColIndex(QString::fromUtf8(key)); c > 0)
                        m_grid->SetCellBackColor(r, c, BgrColor(0x8080FF));
            m_grid->SetAlternateRowColor(BgrColor(0xC0C0FF));
            AddSelectColumn();
            ShowSelectionMarks();
        },
        [this](const TvError &e) {
            m_grid->SetRedraw(true);
            ShowError(e, QStringLiteral("DBQuery_Search"), QStringLiteral("エラー情報"));
        });
    return 0;
}

void cTouMemberPane::AddSelectColumn()
{
    m_grid->MoveColumn(m_grid->ColIndex(QStringLiteral("選択")), 1);
    m_grid->SetTextMatrix(0, 1, QStringLiteral("選択"));
    m_grid->SetColWidth(1, 600);
    m_grid->SetColAlignment(1, 4);
    m_grid->SetColBoolean(1, true);
    if (const int k = m_grid->ColIndex(QStringLiteral("物件分類")); k > 0) {
        for (int r = 1; r < m_grid->Rows(); ++r)
            m_grid->SetCellValue(r, k, TouTables::BukkenBunruiName(m_grid->CellValue(r, k)));
        // Found by name: the class has no meta-object of its own, so a search by type would take any item delegate
        // of the grid (its own plain one), and the column would show no marks.
        auto *marks = m_grid->findChild<QStyledItemDelegate *>(kClassMarks, Qt::FindDirectChildrenOnly);
        if (!marks) {
            // The class names with a coloured mark in front; anything else gets a black one.
            marks = new cClassMarkDelegate(cClassMarkDelegate::Reads::Name, cClassMarkDelegate::Others::Black, m_grid);
            marks->setObjectName(kClassMarks);
        }
        m_grid->setItemDelegateForColumn(m_grid->LogicalOf(k), marks);
    }
    m_grid->SetRedraw(true);
}

void cTouMemberPane::ShowSelectionMarks()
{
    const QSet<Store::Key> ticked = m_s.members->SelectionMarks();
    const int key = m_grid->ColIndex(QStringLiteral("物件番号"));
    const int sel = m_grid->ColIndex(QStringLiteral("選択"));
    for (int r = 1; r < m_grid->Rows(); ++r)
        m_grid->SetCellValue(r, sel, ticked.contains(Store::Key(Vb::NumberOf(m_grid->CellValue(r, key)))));
}

void cTouMemberPane::DBQuery_Change(int index)
{
    for (int i = 0; i < 3; ++i) {
        auto *r = m_w.As<cRibbon>(rbnChange(i));
        r->SetBackColor(BgrColor(i == index ? 0x9CFAFC : 0xE0E0E0));
        r->SetValueQuiet(i == index);
    }
}

void cTouMemberPane::ResetSelectAll()
{
    auto *all = m_w.As<cRibbon>(RbnAllSend);
    all->SetValueQuiet(false);
    all->setText(QStringLiteral("全選択"));
}

void cTouMemberPane::RbnAllSend_Click(bool down)
{
    auto *all = m_w.As<cRibbon>(RbnAllSend);
    if (m_grid->Rows() <= 1) {
        all->SetValueQuiet(false);
        return;
    }
    all->setText(down ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    Err::Catch(
        [&] {
            Hourglass wait;
            const int key = m_grid->ColIndex(QStringLiteral("物件番号"));
            const int sel = m_grid->ColIndex(QStringLiteral("選択"));
            QList<Store::Key> shown;
            for (int r = 1; r < m_grid->Rows(); ++r) {
                m_grid->SetCellValue(r, sel, down);
                shown << Store::Key(Vb::NumberOf(m_grid->CellValue(r, key)));
            }
            m_s.members->SelectAll(shown, down);
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("RbnAllSend_Click")); });
}

// ---------------------------------------------------------------------------------------------------------------
// Membership

void cTouMemberPane::ApplyFilterFromRibbons()
{
    for (int i = 0; i < 3; ++i)
        if (m_w.As<cRibbon>(rbnChange(i))->Value()) {
            m_s.sql.SetSourceIndex(cTouMembers::FilterIndexOfRibbon(i));
            return;
        }
}

void cTouMemberPane::ReloadMembers()
{
    ApplyFilterFromRibbons();
    cSQLStringX &sql = m_s.sql;
    DBQuery_Search(m_s.members->Query(sql, true), sql.Items(), sql.Order());
}

bool cTouMemberPane::AddBukkenToTou()
{
    const QString text = m_w.As<QLineEdit>(txtBukkenNo)->text();
    if (text.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("物件番号を入力してください！！"), Mb::Exclamation,
                       QStringLiteral("物件情報読込み"));
        return false;
    }
    const QString title = QStringLiteral("物件追加");
    const qint64 n = NumberIn(text);
    bool added = false;
    Err::Catch(
        [&] {
            // A typed number past a key's range names no property.
            const QVariant kind = n == Store::Key(n) ? m_s.members->ListedKind(Store::Key(n)) : QVariant();
            if (kind.isNull()) {
                Prompt::MsgBox(QStringLiteral("物件番号が違います！！"), Mb::Exclamation, title);
                return;
            }
            if (int(Vb::NumberOf(kind)) != m_s.form.mSyubetu) {
                Prompt::MsgBox(QStringLiteral("物件の種別が違うため追加出来ません。"), Mb::Exclamation, title);
                return;
            }
            qint32 tou = 0;
            const qint32 shown = qint32(NumberIn(m_w.As<QLineEdit>(txtTouNo)->text()));
            if (cEstStore::BuildingOf(qint32(n), tou) > 0 && tou != shown) {
                Prompt::MsgBox(QStringLiteral("この物件は既に【棟番号=") + QString::number(tou) +
                                   QStringLiteral("】に含まれているため、追加出来ません。"),
                               Mb::Exclamation, title);
                return;
            }
            m_s.members->Add(Store::Key(n));
            ReloadMembers();
            added = true;
        },
        // A failure is told and logged rather than passed over in silence.
        [](const TvError &e) { ShowError(e, QStringLiteral("AddBukkenToTou")); });
    return added;
}

void cTouMemberPane::SelectMember(qint64 bukkenNo)
{
    const int c = m_grid->ColIndex(QStringLiteral("物件番号"));
    const int row = c > 0 ? m_grid->FindRow(QString::number(bukkenNo), 1, c, false, true) : -1;
    if (row > 0) {
        m_grid->SelectRow(row);
        m_grid->SetTopRow(row);
    }
}

void cTouMemberPane::pbBukkenAdd_Click()
{
    auto *box = m_w.As<QLineEdit>(txtBukkenNo);
    if (AddBukkenToTou()) {
        SelectMember(NumberIn(box->text()));
        box->clear();
    }
    box->setFocus();
}

void cTouMemberPane::DelBukken()
{
    const QString title = QStringLiteral("物件除外");
    Err::Catch(
        [&] {
            if (m_s.members->Selected().isEmpty()) {
                Prompt::MsgBox(QStringLiteral("一覧から除外する物件を選択してください。"), Mb::Information, title);
                return;
            }
            if (Prompt::MsgBox(QStringLiteral("選択チェックの付いている物件を一覧から除外します。\nよろしいですか?"),
                               Mb::YesNo | Mb::Question | Mb::DefaultButton2, title) != Mb::Yes)
                return;
            Hourglass wait;
            m_s.members->ExcludeSelected();
            ReloadMembers();
        },
        [](const TvError &e) { ShowError(e, QStringLiteral("DelBukken")); });
}
