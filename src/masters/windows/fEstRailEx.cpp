/*
 * Edits a two-level tree of lines and their stations in two tabs, each with a grid and its
 * buttons. ShowDlg copies the caller's tree into m_work, all changes go to that copy, and it is
 * copied back only after OK. The grids are views: a row is tied to its item by the Key column,
 * through currentLine and currentStation. Changes are recorded in each item's action bits: 1
 * edited, 2 new, 4 deleted, so a value of 4 or more is hidden. m_filling silences the selection
 * and tab handlers while the code itself moves things.
 */
#include "masters/windows/fEstRailEx.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/cPrivateProfile.h"
#include "data/mItemStruct.h"
#include "masters/IRailSession.h"
#include "masters/mEstRail.h"
#include "masters/windows/dRailEdit.h"
#include "ui/ButtonKeys.h"
#include "ui/cGridView.h"
#include "ui/cTabOrder.h"
#include "ui/mVSFlex.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The font is sized in pixels from the square, three quarters of its side: 24 for the 32-pixel
// window icon and 10 for the 14-pixel row mark, after integer division.
QPixmap Mark(const QString &text, const QColor &back, int size)
{
    QPixmap pm(size, size);
    pm.fill(back);
    QPainter p(&pm);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(size * 3 / 4);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, text);
    return pm;
}

} // namespace

fEstRailEx::fEstRailEx(const IRailSession &session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("fEstRailEx"));
    m_dataSetCount = session.DataSetCount();
    m_authority = session.Authority();
    setWindowIcon(QIcon(Mark(QStringLiteral("B"), QColor(0x20, 0x50, 0xa0), 32)));

    auto *top = new QVBoxLayout(this);
    chkNewReins = new QCheckBox(QStringLiteral("新レインズIP型対応"), this);
    chkNewReins->setObjectName(QStringLiteral("chkNewReins"));
    top->addWidget(chkNewReins);
    SSActiveTabs1 = new QTabWidget(this);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    top->addWidget(SSActiveTabs1);

    const auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    const auto grid = [this](const char *name) {
        auto *g = new cGridView(this);
        g->setObjectName(QString::fromLatin1(name));
        // Row order carries meaning here: the line list maps its index to a row by adding 1, and
        // the move buttons work on row positions. Sorting by a heading would break both.
        g->SetHeaderSort(false);
        g->SetAlignMenu(false);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->verticalHeader()->hide();
        g->SetCols(9);
        // The heading is row 0 and counts as a row, so "has data" is tested as Rows() > 1
        // throughout.
        g->SetRows(1);
        // Column 0 has no entry here, so Count is column 1, Name 2, Value 3, Tag 4 and Key 5. The
        // fixed column numbers used below rely on this order.
        g->SetColumns({{u"Count"_qs, u"順番"_qs, 600},
                       {u"Name"_qs, u"Name"_qs, 2600},
                       {u"Value"_qs, u"ﾚｲﾝｽﾞ番号"_qs, 1200},
                       {u"Tag"_qs, u"Tag"_qs, 2600},
                       {u"Key"_qs, u"Key"_qs, -1, -1, true},
                       {u"Index"_qs, u"Index"_qs, -1, -1, true},
                       {u"Number"_qs, u"Number"_qs, -1, -1, true},
                       {u"Order"_qs, u"Order"_qs, -1, -1, true}});
        g->installEventFilter(this);
        return g;
    };
    const auto page = [&](cGridView *g, QList<QPushButton *> buttons, QWidget *head) {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        if (head)
            v->addWidget(head);
        auto *h = new QHBoxLayout;
        h->addWidget(g, 1);
        auto *side = new QVBoxLayout;
        for (QPushButton *b : buttons)
            side->addWidget(b);
        side->addStretch();
        h->addLayout(side);
        v->addLayout(h);
        return w;
    };

    vfTrain = grid("vfTrain");
    pbTrainAdd = button(QStringLiteral(" 追加"), "pbTrainAdd");
    pbTrainEdit = button(QStringLiteral(" 編集"), "pbTrainEdit");
    pbTrainDel = button(QStringLiteral(" 削除"), "pbTrainDel");
    pbTrainUp = button(QStringLiteral("▲"), "pbTrainUp");
    pbTrainDown = button(QStringLiteral("▼"), "pbTrainDown");
    pbTrainUp->setAccessibleName(QStringLiteral("上へ"));
    pbTrainDown->setAccessibleName(QStringLiteral("下へ"));
    // The tab titles stay empty until refreshCounts writes them with their counts.
    SSActiveTabs1->addTab(page(vfTrain, {pbTrainAdd, pbTrainEdit, pbTrainDel, pbTrainUp, pbTrainDown}, nullptr),
                          QString());

    auto *head = new QWidget;
    auto *hl = new QHBoxLayout(head);
    hl->setContentsMargins(0, 0, 0, 0);
    lbTrain = new QLabel(head);
    lbTrain->setObjectName(QStringLiteral("lbTrain"));
    cobTrain = new QComboBox(head);
    cobTrain->setObjectName(QStringLiteral("cobTrain"));
    cobTrain->setMaxVisibleItems(16);
    lbTrain->setBuddy(cobTrain);
    hl->addWidget(lbTrain);
    hl->addWidget(cobTrain, 1);
    vfStation = grid("vfStation");
    pbStationAdd = button(QStringLiteral(" 追加"), "pbStationAdd");
    pbStationEdit = button(QStringLiteral(" 編集"), "pbStationEdit");
    pbStationDel = button(QStringLiteral(" 削除"), "pbStationDel");
    pbStationUp = button(QStringLiteral("▲"), "pbStationUp");
    pbStationDown = button(QStringLiteral("▼"), "pbStationDown");
    pbStationUp->setAccessibleName(QStringLiteral("上へ"));
    pbStationDown->setAccessibleName(QStringLiteral("下へ"));
    SSActiveTabs1->addTab(
        page(vfStation, {pbStationAdd, pbStationEdit, pbStationDel, pbStationUp, pbStationDown}, head), QString());

    auto *buttons = new QHBoxLayout;
    pbOK = button(QStringLiteral("OK"), "pbOK");
    pbCancel = button(QStringLiteral("キャンセル"), "pbCancel");
    buttons->addStretch();
    buttons->addWidget(pbOK);
    buttons->addWidget(pbCancel);
    top->addLayout(buttons);
    resize(640, 480);

    // Tab goes through the grids and the buttons in their order, reaching the station tab's line list before its
    // grid and, after キャンセル, the switch and the tab strip above; it leaves each grid for the next control rather
    // than moving between its cells. Enter presses a focused button; the grids give it no move.
    auto *tabs = new cTabOrder(this);
    tabs->SetTargetForm(this);
    tabs->SetEnterFilter(false);
    tabs->ControlTabs(false);
    for (QWidget *w :
         std::initializer_list<QWidget *>{vfTrain, pbTrainAdd, pbTrainEdit, pbTrainDel, pbTrainUp, pbTrainDown})
        tabs->AddTab(w);
    tabs->AddTabOnly(cobTrain);
    for (QWidget *w : std::initializer_list<QWidget *>{vfStation, pbStationAdd, pbStationEdit, pbStationDel,
                                                       pbStationUp, pbStationDown, pbOK, pbCancel})
        tabs->AddTab(w);
    tabs->AddTabOnly(chkNewReins);
    tabs->AddTabOnly(SSActiveTabs1->tabBar());
    for (cGridView *g : {vfTrain, vfStation})
        g->setTabKeyNavigation(false);
    ButtonKeys::FocusOnly(this);
    // Made after the order: the window's tab stops are not the edit dialog's.
    m_edit = new dRailEdit(this);

    connect(pbTrainAdd, &QPushButton::clicked, this, &fEstRailEx::trainAdd);
    connect(pbTrainEdit, &QPushButton::clicked, this, &fEstRailEx::trainEdit);
    connect(pbTrainDel, &QPushButton::clicked, this, &fEstRailEx::trainDel);
    connect(pbTrainUp, &QPushButton::clicked, this, [this] { trainMove(true); });
    connect(pbTrainDown, &QPushButton::clicked, this, [this] { trainMove(false); });
    connect(pbStationAdd, &QPushButton::clicked, this, &fEstRailEx::stationAdd);
    connect(pbStationEdit, &QPushButton::clicked, this, &fEstRailEx::stationEdit);
    connect(pbStationDel, &QPushButton::clicked, this, &fEstRailEx::stationDel);
    connect(pbStationUp, &QPushButton::clicked, this, [this] { stationMove(true); });
    connect(pbStationDown, &QPushButton::clicked, this, [this] { stationMove(false); });
    // Disabling the buttons does not stop a double click, so the authority is tested again here,
    // as it is for the keys in eventFilter.
    connect(vfTrain, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_authority && vfTrain->Rows() > 1)
            trainEdit();
    });
    connect(vfStation, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_authority && vfStation->Rows() > 1)
            stationEdit();
    });
    // Choosing another line reloads its stations and brings the line list on the station tab into
    // step. During a refill or a move the current row is passing through states that must not be
    // followed, hence the m_filling test.
    connect(vfTrain->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (m_filling || vfTrain->Rows() < 2 || vfTrain->Row() < 1)
            return;
        fillStation();
        fillCombo(vfTrain->Row() - 1);
    });
    // activated is raised by the user's choice and not by setCurrentIndex, so fillCombo does not
    // come back through here. The heading takes row 0: the third entry, index 2, selects row 3.
    connect(cobTrain, &QComboBox::activated, this, [this](int index) {
        if (SSActiveTabs1->currentIndex() != 1 || index < 0)
            return;
        vfTrain->SetCurrentCell(index + 1, 2);
        vfStation->setFocus();
    });
    connect(SSActiveTabs1, &QTabWidget::currentChanged, this, &fEstRailEx::tabChanged);
    // Ticking forces type 2, under which the edit dialog supplies a missing number by itself, and
    // remembers the type it replaced. From type 0, ticking gives 2 and unticking gives 0 again.
    connect(chkNewReins, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            m_keptReinsType = m_reinsType;
            m_reinsType = 2;
        } else {
            m_reinsType = m_keptReinsType;
        }
    });
    connect(pbOK, &QPushButton::clicked, this, [this] {
        cPrivateProfile p;
        p.SetFileName(settingsFile());
        p.SetSectionName(QStringLiteral("Area"));
        p.SetKeyName(QStringLiteral("UseNewReins"));
        p.SetString(chkNewReins->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        // Set before accept(), because closeEvent takes a result of 0 as closed by OK and then
        // asks nothing.
        m_result = 0;
        accept();
    });
    connect(pbCancel, &QPushButton::clicked, this, [this] { pbCancel_Click(); });
}

fEstRailEx::~fEstRailEx() = default;

void fEstRailEx::SetTrainName(const QString &word)
{
    m_trainName = mEstRail::MasterWord(word, m_trainName);
}

void fEstRailEx::SetStationName(const QString &word)
{
    m_stationName = mEstRail::MasterWord(word, m_stationName);
}

qint32 fEstRailEx::ReadTable(const cDatabase &db, const cItemStructPtr &items)
{
    return mEstRail::ReadTable(db, items);
}

qint32 fEstRailEx::WriteTable(const cDatabase &db, const cItemStructPtr &items)
{
    return mEstRail::WriteTable(db, items);
}

bool fEstRailEx::DataModify(const cItemStructPtr &items)
{
    return mEstRail::DataModify(items);
}

// With select number 2 the name ends in B_system/B_SysCfg2.ini. No separator is added after
// gAppPath, so it has to end with one.
QString fEstRailEx::settingsFile() const
{
    return gAppPath + QStringLiteral("B_system/B_SysCfg") + m_session.SelectNumber() + QStringLiteral(".ini");
}

// Returns 0 after OK, with the edited tree copied into items, and -1 after any other way out, with
// items left as it was.
int fEstRailEx::ShowDlg(cItemStructPtr &items)
{
    mItemStruct::CopyItemStruct(items, m_work);
    // Cancel is the outcome unless the OK handler says otherwise.
    m_result = -1;
    setWindowTitle(m_trainName + QStringLiteral("・") + m_stationName + QStringLiteral("設定"));
    for (int c : {2, 4}) {
        vfTrain->SetTextMatrix(0, c, (c == 4 ? QStringLiteral("ﾚｲﾝｽﾞ") : QString()) + m_trainName);
        vfStation->SetTextMatrix(0, c, (c == 4 ? QStringLiteral("ﾚｲﾝｽﾞ") : QString()) + m_stationName);
    }
    lbTrain->setText(m_trainName);
    for (QPushButton *b : {pbTrainAdd, pbTrainEdit, pbTrainDel, pbTrainUp, pbTrainDown, pbStationAdd, pbStationEdit,
                           pbStationDel, pbStationUp, pbStationDown, pbOK})
        b->setEnabled(m_authority);
    // Going back to the first tab is not the user's doing, so tabChanged must not react to it.
    m_filling = true;
    SSActiveTabs1->setCurrentIndex(0);
    m_filling = false;
    fillTrain();
    // fillTrain fills the stations only when there is a line; with none, the rows of the previous
    // showing would remain.
    if (vfTrain->Rows() < 2)
        fillStation();
    cPrivateProfile p;
    p.SetFileName(settingsFile());
    p.SetSectionName(QStringLiteral("Area"));
    p.SetKeyName(QStringLiteral("UseNewReins"));
    p.SetDefault(0);
    const bool on = p.GetInteger() == 1;
    // Read as if the user ticked it, from an unticked box.
    chkNewReins->blockSignals(true);
    chkNewReins->setChecked(false);
    chkNewReins->blockSignals(false);
    // toggled fires only on a change. With the box silently unticked first, a stored 1 always
    // reaches the handler, which saves the caller's type and sets 2; a box still ticked from the
    // last showing would raise nothing.
    chkNewReins->setChecked(on);
    vfTrain->setFocus();
    exec();
    // A tick of this showing does not outlive it: the caller sets its own type before the next.
    if (chkNewReins->isChecked())
        m_reinsType = m_keptReinsType;
    const int result = m_result;
    // The return value of exec() is not used; m_result alone decides whether the copy goes back.
    if (result == 0)
        mItemStruct::CopyItemStruct(m_work, items);
    // From here until the next ShowDlg there is no tree, which currentLine tests for.
    m_work.reset();
    return result;
}

// The first value, the position, is left empty for renumber to write, so a call to that has to
// follow. Items with action bit 2, those added but not yet stored, get a mark beside the name.
void fEstRailEx::addRow(cGridView *grid, const QString &key, qint32 index, qint32 number, const QString &name,
                        const QString &value, const QString &tag, qint32 order, qint32 action)
{
    grid->AddRow({QVariant(), name, value, tag, key, index, number, order});
    if (action & 2)
        grid->SetCellPicture(grid->Rows() - 1, 2, Mark(QStringLiteral("新"), QColor(0xd0, 0x30, 0x30), 14));
}

// Shows positions, not the items' Order values: lines with orders 0, 4 and 7 read 1, 2 and 3.
void fEstRailEx::renumber(cGridView *grid)
{
    for (int r = 1; r < grid->Rows(); ++r)
        grid->SetTextMatrix(r, 1, QString::number(r));
}

// The station count belongs to the current line and is 0 without one. m_work must exist, so this
// can run only while the dialog is being shown.
void fEstRailEx::refreshCounts()
{
    SSActiveTabs1->setTabText(
        0, QStringLiteral("%1設定 (%2)").arg(m_trainName).arg(m_work->GroupItems()->ValidActionCount()));
    const cGroupItemPtr line = currentLine();
    SSActiveTabs1->setTabText(
        1, QStringLiteral("%1設定 (%2)").arg(m_stationName).arg(line ? line->SubItems()->ValidActionCount() : 0));
}

// Rebuilds the grid from the tree, then selects currentRow or, if the grid has become shorter, its
// last row. Station grid, line list and counts follow from that selection.
void fEstRailEx::fillTrain(int currentRow)
{
    m_filling = true;
    vfTrain->SetRedraw(false);
    vfTrain->SetRows(1);
    QList<cGroupItemPtr> lines;
    for (const cGroupItemPtr &l : m_work->GroupItems()->NewEnum())
        if (l->Action() < 4)
            lines << l;
    // Equal orders keep the sequence they have in the tree, so a refill does not shuffle them.
    std::stable_sort(lines.begin(), lines.end(), [](const auto &a, const auto &b) { return a->Order() < b->Order(); });
    for (const cGroupItemPtr &l : lines)
        addRow(vfTrain, l->Key(), l->Index(), l->Number(), l->Name(), l->Value().toString(), l->Tag(), l->Order(),
               l->Action());
    renumber(vfTrain);
    vfTrain->SetRedraw(true);
    m_filling = false;
    if (vfTrain->Rows() > 1) {
        // After deleting row 5 of five lines, four lines and the heading remain, Rows() is 5, and
        // row 4 is selected. m_filling is already clear; fillStation is still called directly, so
        // the stations do not depend on a change signal.
        vfTrain->SetCurrentCell(std::min(currentRow, vfTrain->Rows() - 1), 2);
        fillStation();
    }
    fillCombo(vfTrain->Rows() > 1 ? vfTrain->Row() - 1 : 0);
    refreshCounts();
}

// With no current line the grid is left with its heading alone. A refill selects row 1, so a
// caller that wants another station selects it afterwards.
void fEstRailEx::fillStation()
{
    vfStation->SetRedraw(false);
    vfStation->SetRows(1);
    const cGroupItemPtr line = currentLine();
    if (line) {
        QList<cSubItemPtr> stations;
        for (const cSubItemPtr &s : line->SubItems()->NewEnum())
            if (s->Action() < 4)
                stations << s;
        std::stable_sort(stations.begin(), stations.end(),
                         [](const auto &a, const auto &b) { return a->Order() < b->Order(); });
        for (const cSubItemPtr &s : stations)
            addRow(vfStation, s->Key(), s->Index(), s->Number(), s->Name(), s->Value().toString(), s->Tag(), s->Order(),
                   s->Action());
    }
    renumber(vfStation);
    vfStation->SetRedraw(true);
    if (vfStation->Rows() > 1)
        vfStation->SetCurrentCell(1, 2);
    refreshCounts();
}

// The names are read from the line grid rather than the tree, so the grid must be up to date
// first.
void fEstRailEx::fillCombo(int index)
{
    cobTrain->clear();
    for (int r = 1; r < vfTrain->Rows(); ++r)
        cobTrain->addItem(vfTrain->TextMatrix(r, 2));
    // The clamp needs at least one entry, as its upper bound would otherwise be -1, below the
    // lower one.
    if (cobTrain->count() > 0)
        cobTrain->setCurrentIndex(std::clamp(index, 0, cobTrain->count() - 1));
}

// Finds the item by key, since the row number says nothing about its place in the tree: deleted
// lines remain there unseen and the grid is sorted by order. The result is null on the heading
// row, in an empty grid or outside a showing.
cGroupItemPtr fEstRailEx::currentLine() const
{
    if (!m_work || vfTrain->Rows() < 2 || vfTrain->Row() < 1)
        return {};
    const QString key = vfTrain->TextMatrix(vfTrain->Row(), vfTrain->ColIndex(QStringLiteral("Key")));
    return key.isEmpty() ? nullptr : m_work->GroupItems()->FindItem(0, key, 0);
}

cSubItemPtr fEstRailEx::currentStation() const
{
    const cGroupItemPtr line = currentLine();
    if (!line || vfStation->Rows() < 2 || vfStation->Row() < 1)
        return {};
    const QString key = vfStation->TextMatrix(vfStation->Row(), vfStation->ColIndex(QStringLiteral("Key")));
    return key.isEmpty() ? nullptr : line->SubItems()->FindItem(0, key, 0);
}

void fEstRailEx::trainAdd()
{
    // A loose item takes the dialog's texts and joins the tree only after OK, so Cancel leaves no
    // trace. Its siblings are still passed for the check against duplicate names.
    auto item = std::make_shared<cGroupItem>();
    m_edit->SetTitle(m_trainName + QStringLiteral("追加"));
    m_edit->SetLabelName(m_trainName);
    m_edit->SetReinsType(m_reinsType);
    const cGroupItemsPtr &lines = m_work->GroupItems();
    if (m_edit->ShowDlg(item, *lines, QStringLiteral("9999")) != 0) {
        vfTrain->setFocus();
        return;
    }
    // Number and order are worked out before Add, so the new line does not count towards its own
    // maximum. The first line gets order 0; after orders 0, 1 and 2 the next gets 3, which places
    // it last.
    const qint32 number = lines->MaxProperty(0) + 1;
    const qint32 order = lines->Count() == 0 ? 0 : lines->MaxProperty(1) + 1;
    const cGroupItemPtr line = lines->Add(QString::number(lines->MaxProperty(2) + 1), item->Name());
    line->SetValue(item->Value());
    line->SetTag(item->Tag());
    line->SetNumber(number);
    line->SetOrder(order);
    line->SetAction(line->Action() | 2);
    addRow(vfTrain, line->Key(), line->Index(), number, line->Name(), line->Value().toString(), line->Tag(), order,
           line->Action());
    renumber(vfTrain);
    vfTrain->SetCurrentCell(vfTrain->Rows() - 1, 2);
    vfTrain->ShowCell(vfTrain->Rows() - 1, 2);
    fillStation();
    fillCombo(vfTrain->Row() - 1);
    vfTrain->setFocus();
    refreshCounts();
}

void fEstRailEx::trainEdit()
{
    const cGroupItemPtr line = currentLine();
    if (!line)
        return;
    m_edit->SetTitle(m_trainName + QStringLiteral("変更"));
    m_edit->SetLabelName(m_trainName);
    m_edit->SetReinsType(m_reinsType);
    if (m_edit->ShowDlg(line, *m_work->GroupItems(), QStringLiteral("9999")) == 0) {
        // OK marks the line as edited even if the texts are the same. A new line goes from 2 to 3
        // and so still counts as new. The row is rewritten in place, which keeps the selection and
        // the stations.
        line->SetAction(line->Action() | 1);
        const int r = vfTrain->Row();
        vfTrain->SetTextMatrix(r, 2, line->Name());
        vfTrain->SetTextMatrix(r, 3, line->Value().toString());
        vfTrain->SetTextMatrix(r, 4, line->Tag());
        fillCombo(r - 1);
    }
    vfTrain->setFocus();
}

void fEstRailEx::trainDel()
{
    const cGroupItemPtr line = currentLine();
    if (!line)
        return;
    if (Prompt::MsgBox(
            m_trainName + QStringLiteral(" [ ") + line->Name() + QStringLiteral(" ] を削除します。よろしいですか？"),
            Mb::YesNo | Mb::Question | Mb::DefaultButton2, m_trainName + QStringLiteral("削除")) != Mb::Yes) {
        vfTrain->setFocus();
        return;
    }
    // Read before the refill, which resets the rows; fillTrain then selects the line that moved up
    // into this place.
    const int row = vfTrain->Row();
    line->SetAction(line->Action() | 4);
    // A line with action 0 or 1 is now 4 or 5 and stays in the tree as a hidden deletion. One
    // added in this dialog, 2 or 3, is now 6 or 7 and is dropped from the tree altogether.
    if (line->Action() > 5)
        m_work->GroupItems()->Remove(line->Key());
    // The grid is refilled from the tree, which now hides the line.
    fillTrain(row);
    // After the last line is gone fillTrain no longer touches the station grid, so its rows are
    // removed here.
    if (vfTrain->Rows() < 2) {
        vfStation->SetRows(1);
        cobTrain->clear();
    } else {
        vfTrain->ShowCell(vfTrain->Row(), 2);
    }
    vfTrain->setFocus();
    refreshCounts();
}

void fEstRailEx::trainMove(bool up)
{
    if (!currentLine())
        return;
    const long row = vfTrain->Row();
    cGroupItems &lines = *m_work->GroupItems();
    // Moving the row also moves the current cell. The handler stays off so that the stations and
    // the line list are not rebuilt halfway; the list is rebuilt once afterwards in the new order.
    m_filling = true;
    if (up)
        mVSFlex::MoveItemRowUp(lines, *vfTrain, row, row);
    else
        mVSFlex::MoveItemRowDown(lines, *vfTrain, row, row);
    m_filling = false;
    if (vfTrain->Row() > 0)
        vfTrain->ShowCell(vfTrain->Row(), 2);
    renumber(vfTrain);
    fillCombo(vfTrain->Row() - 1);
}

void fEstRailEx::stationAdd()
{
    const cGroupItemPtr line = currentLine();
    if (!line)
        return;
    auto item = std::make_shared<cSubItem>();
    m_edit->SetTitle(m_stationName + QStringLiteral("追加"));
    m_edit->SetLabelName(m_stationName);
    m_edit->SetReinsType(m_reinsType);
    const cSubItemsPtr &stations = line->SubItems();
    if (m_edit->ShowDlg(item, *stations, QStringLiteral("999")) != 0) {
        vfStation->setFocus();
        return;
    }
    // The maxima are taken within this line alone, so numbers, orders and keys of stations run
    // separately for each line.
    const qint32 number = stations->MaxProperty(0) + 1;
    const qint32 order = stations->Count() == 0 ? 0 : stations->MaxProperty(1) + 1;
    const cSubItemPtr st = stations->Add(QString::number(stations->MaxProperty(2) + 1), item->Name());
    st->SetValue(item->Value());
    st->SetTag(item->Tag());
    st->SetNumber(number);
    st->SetOrder(order);
    st->SetAction(st->Action() | 2);
    addRow(vfStation, st->Key(), st->Index(), number, st->Name(), st->Value().toString(), st->Tag(), order,
           st->Action());
    renumber(vfStation);
    vfStation->SetCurrentCell(vfStation->Rows() - 1, 2);
    vfStation->ShowCell(vfStation->Rows() - 1, 2);
    vfStation->setFocus();
    refreshCounts();
}

void fEstRailEx::stationEdit()
{
    const cSubItemPtr st = currentStation();
    if (!st)
        return;
    m_edit->SetTitle(m_stationName + QStringLiteral("変更"));
    m_edit->SetLabelName(m_stationName);
    m_edit->SetReinsType(m_reinsType);
    // currentLine cannot be null here, because currentStation found the station through it.
    if (m_edit->ShowDlg(st, *currentLine()->SubItems(), QStringLiteral("999")) == 0) {
        st->SetAction(st->Action() | 1);
        const int r = vfStation->Row();
        vfStation->SetTextMatrix(r, 2, st->Name());
        vfStation->SetTextMatrix(r, 3, st->Value().toString());
        vfStation->SetTextMatrix(r, 4, st->Tag());
    }
    vfStation->setFocus();
}

void fEstRailEx::stationDel()
{
    const cSubItemPtr st = currentStation();
    if (!st)
        return;
    if (Prompt::MsgBox(
            m_stationName + QStringLiteral(" [ ") + st->Name() + QStringLiteral(" ] を削除します。よろしいですか？"),
            Mb::YesNo | Mb::Question | Mb::DefaultButton2, m_stationName + QStringLiteral("削除")) != Mb::Yes) {
        vfStation->setFocus();
        return;
    }
    // Kept because fillStation goes back to row 1; the selection is then restored to the same
    // place, or to the new last row.
    const int row = vfStation->Row();
    st->SetAction(st->Action() | 4);
    if (st->Action() > 5)
        currentLine()->SubItems()->Remove(st->Key());
    fillStation();
    if (vfStation->Rows() > 1) {
        vfStation->SetCurrentCell(std::min(row, vfStation->Rows() - 1), 2);
        vfStation->ShowCell(vfStation->Row(), 2);
    }
    vfStation->setFocus();
    refreshCounts();
}

void fEstRailEx::stationMove(bool up)
{
    const cGroupItemPtr line = currentLine();
    if (!line || vfStation->Row() < 1)
        return;
    const long row = vfStation->Row();
    const cSubItemsPtr stations = line->SubItems();
    // The mover hands over a key and its new order. Each station given one is also marked edited,
    // so a pure change of sequence is recorded like a change of text.
    const auto setOrder = [&](const QString &key, qint32 order) {
        const cSubItemPtr st = stations->Item(key);
        st->SetOrder(order);
        st->SetAction(st->Action() | 1);
    };
    if (up)
        mVSFlex::MoveItemRowUp(setOrder, *vfStation, row, row);
    else
        mVSFlex::MoveItemRowDown(setOrder, *vfStation, row, row);
    if (vfStation->Row() > 0)
        vfStation->ShowCell(vfStation->Row(), 2);
    renumber(vfStation);
}

void fEstRailEx::tabChanged(int index)
{
    if (m_filling)
        return;
    // Stations hang on a line, so the second tab cannot be entered while there is none. The tab is
    // switched back before the message, with the handler silenced for that switch.
    if (index == 1 && vfTrain->Rows() < 2) {
        m_filling = true;
        SSActiveTabs1->setCurrentIndex(0);
        m_filling = false;
        Prompt::MsgBox(QStringLiteral("まず") + m_trainName + QStringLiteral("設定を行ってください"), Mb::Exclamation,
                       m_trainName + QStringLiteral("設定"));
        vfTrain->setFocus();
        return;
    }
    (index == 0 ? vfTrain : vfStation)->setFocus();
}

// Returns whether the window was closed. The question appears only if the working copy has
// changes, with "No" as its default button, and any answer but "Yes" keeps the window open.
bool fEstRailEx::pbCancel_Click()
{
    m_cancelRefused = false;
    if (mEstRail::DataModify(m_work) &&
        Prompt::MsgBox(QStringLiteral("変更したデータがあります。キャンセルしてもよろしいですか？"),
                       Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2,
                       m_trainName + QStringLiteral("・") + m_stationName + QStringLiteral("設定")) != Mb::Yes) {
        m_cancelRefused = true;
        return false;
    }
    m_result = -1;
    // Called on the base class by name: this class's own reject() leads back here and would
    // recurse without end.
    QDialog::reject();
    return true;
}

void fEstRailEx::reject()
{
    // Escape runs Cancel with its question.
    pbCancel_Click();
}

void fEstRailEx::closeEvent(QCloseEvent *event)
{
    // A window already hidden or closed by OK must not raise the question again.
    if (!isVisible() || m_result == 0) {
        QDialog::closeEvent(event);
        return;
    }
    if (pbCancel_Click())
        event->accept();
    else
        event->ignore();
}

// Insert, F2 and Delete on a grid stand for its add, edit and delete buttons. The keys are
// consumed even when nothing is done, for lack of authority or of rows; in an empty grid the first
// item is added with the button.
bool fEstRailEx::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == vfTrain || watched == vfStation)) {
        auto *grid = static_cast<cGridView *>(watched);
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Insert && key != Qt::Key_F2 && key != Qt::Key_Delete)
            return false;
        if (m_authority && grid->Rows() > 1 && grid->Col() > 0) {
            const bool train = grid == vfTrain;
            if (key == Qt::Key_Insert)
                train ? trainAdd() : stationAdd();
            else if (key == Qt::Key_F2)
                train ? trainEdit() : stationEdit();
            else
                train ? trainDel() : stationDel();
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
