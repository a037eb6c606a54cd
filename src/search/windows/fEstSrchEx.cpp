#include "search/windows/fEstSrchEx.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/cPrivateProfile.h"
#include "core/cWaitCursor.h"
#include "data/CodeValues.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/cPagedQuery.h"
#include "property/cEstSettings.h"
#include "property/cEstStore.h"
#include "search/mSrchInputs.h"
#include "search/mSrchProfile.h"
#include "search/mSrchWhere.h"
#include "search/windows/cSrchPanels.h"
#include "search/windows/fFindList.h"
#include "ui/ButtonKeys.h"
#include "ui/SysLibForms.h"
#include "ui/UiCursors.h"
#include "ui/cClassMarkDelegate.h"
#include "ui/cGridView.h"
#include "ui/cVFCheckGrid.h"
#include "ui/dAboutBox.h"
#include "ui/dColumnsSet.h"
#include "ui/dSortChgEx.h"
#include "ui/dVFCheckWin2.h"
#include "ui/mAlignMenu.h"
#include "ui/mShellTvWindows.h"
#include "ui/mVSFlex.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
const QString kLocked =
    QStringLiteral("他のユーザーが編集しているため一覧が更新できません。\r\n再度、検索ボタンをクリックしてください。");

// The coloured status square of 公開オプション and 画像公開 at the left of a cell, the text beside it.
class StatusMarkDelegate : public QStyledItemDelegate
{
public:
    StatusMarkDelegate(QString key, bool touMode, QObject *parent)
        : QStyledItemDelegate(parent), m_key(std::move(key)), m_tou(touMode)
    {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem text(option);
        text.rect.setLeft(option.rect.left() + 18);
        QStyledItemDelegate::paint(painter, text, index);
        if (const auto colour = mSrchResult::StatusColour(m_key, index.data(Qt::DisplayRole), m_tou))
            cClassMarkDelegate::PaintMark(*painter, option.rect, *colour);
    }

private:
    QString m_key;
    bool m_tou;
};
} // namespace

fEstSrchEx::fEstSrchEx()
{
    setObjectName(QStringLiteral("fEstSrchEx"));
    setWindowTitle(QStringLiteral("物件検索"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Kept above the other windows under X11; Wayland leaves the stacking to the compositor.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *column = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto *search = new QPushButton(QStringLiteral("検索"), this);
    search->setObjectName(QStringLiteral("pbSearch"));
    auto *close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("pbClose"));
    m_count_label = new QLabel(this);
    m_count_label->setObjectName(QStringLiteral("pnCount"));
    bar->addWidget(search);
    for (const auto &[name, caption] : {std::pair{"pbQuickSave", "条件保存"}, {"pbQuickOpen", "条件呼出"}}) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        bar->addWidget(b);
        const bool save = QLatin1String(name) == QLatin1String("pbQuickSave");
        connect(b, &QPushButton::clicked, this, [this, save] { save ? pbQuickSave_Click() : pbQuickOpen_Click(); });
    }
    auto *reset = new QPushButton(QStringLiteral("条件クリア"), this);
    reset->setObjectName(QStringLiteral("pbReset"));
    bar->addWidget(reset);
    connect(reset, &QPushButton::clicked, this, [this] { pbReset_Click(); });
    m_sort = new QPushButton(QStringLiteral("並べ替え"), this);
    m_sort->setObjectName(QStringLiteral("pbSort"));
    m_sort->hide();
    bar->addWidget(m_sort);
    m_allSel = new QPushButton(QStringLiteral("全選択"), this);
    m_allSel->setObjectName(QStringLiteral("RbnAllSel"));
    m_allSel->setCheckable(true);
    m_allSel->hide();
    bar->addWidget(m_allSel);
    bar->addWidget(close);
    bar->addStretch();
    bar->addWidget(m_count_label);
    column->addLayout(bar);
    auto *split = new QSplitter(Qt::Vertical, this);
    auto *scroll = new QScrollArea(split);
    scroll->setWidgetResizable(true);
    m_panels = new cSrchPanels(Form, scroll);
    scroll->setWidget(m_panels);
    m_panels->MoveKind = [this](int kind) { pbMove_Click(kind); };
    m_panels->CheckButton = [this](int which, int index) { CheckButton_Click(which, index); };
    for (int i = 0; i < 2; ++i) {
        cVFCheckGrid *list = m_panels->CheckList(i);
        connect(list, &cVFCheckGrid::ItemChecked, this, [list](QString &, bool &) {
            if (cSingleWindow<dVFCheckWin2>::IsLoaded() && cSingleWindow<dVFCheckWin2>::Get().SourceCheckGrid() == list)
                cSingleWindow<dVFCheckWin2>::Get().RefreshChecked();
        });
    }
    m_panels->TabChanged = [this](int tab) {
        CloseCheckWindow();
        // Quick save keeps the quick list only while none is stored yet; a quick tab has no conditions to save.
        if (QWidget *save = findChild<QWidget *>(QStringLiteral("pbQuickSave")))
            save->setEnabled((tab == 1 || tab == 2 || tab == 5) && !QFile::exists(GridFilePath));
        // Saved conditions are opened from the condition tabs, as every other command of the conditions.
        if (QWidget *open = findChild<QWidget *>(QStringLiteral("pbQuickOpen")))
            open->setEnabled(tab == 1 || tab == 2 || tab == 5);
    };
    m_grid = new cGridView(split);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid1"));
    // A click into the list leaves the keyboard its way out: Tab goes on to the window's controls.
    m_grid->setTabKeyNavigation(false);
    split->addWidget(scroll);
    split->addWidget(m_grid);
    m_sqlLog = new QPlainTextEdit(split);
    m_sqlLog->setObjectName(QStringLiteral("RichTextBox1"));
    m_sqlLog->hide();
    split->addWidget(m_sqlLog);
    m_count_label->installEventFilter(this);
    column->addWidget(split, 1);
    // The handlers take the grid's columns (1 for the first shown), not the model's: the 選択 column is the model's
    // last, moved to the front.
    const auto gridCol = [this](const QModelIndex &at) {
        return m_grid->horizontalHeader()->visualIndex(at.column()) + 1;
    };
    connect(m_grid, &QAbstractItemView::clicked, this, [this, gridCol](const QModelIndex &at) {
        VSFlexGrid1_Click(at.row() + 1, gridCol(at), QGuiApplication::keyboardModifiers());
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            [this, gridCol](const QModelIndex &at) { VSFlexGrid1_DblClick(at.row() + 1, gridCol(at)); });
    m_grid->SetAlignMenu(false);
    m_grid->SetSortHandler([this](int col) {
        const QString key = m_grid->ColKey(col);
        // A second click on the column the list is sorted by alone turns the direction round.
        const bool again = BukkenSQL && BukkenSQL->Items() == key && BukkenSQL->Order() == QStringLiteral("ASC");
        SortByColumn(col, again ? 2 : 1);
    });
    QHeaderView *header = m_grid->horizontalHeader();
    m_grid->SetHeaderPointer(UiCursors::DownArrow());
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint &pos) {
        const int logical = header->logicalIndexAt(pos);
        const int col = logical < 0 ? -1 : header->visualIndex(logical) + 1;
        if (col >= 0 && col == m_grid->ColIndex(QStringLiteral("選択"))) {
            if (m_grid->selectionModel()->hasSelection())
                m_checkMenu->popup(QCursor::pos());
            return;
        }
        if (col >= 1)
            ShowAlignMenu(col);
    });
    // A right press never moves the list's selection: the tick menu works on the rows selected before it.
    m_grid->viewport()->installEventFilter(this);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // Only the 選択 column of building mode has a menu on the data rows.
        const QModelIndex at = m_grid->indexAt(pos);
        const int sel = m_grid->ColIndex(QStringLiteral("選択"));
        if (at.isValid() && sel >= 0 && m_grid->LogicalOf(sel) == at.column() &&
            m_grid->selectionModel()->hasSelection())
            m_checkMenu->popup(QCursor::pos());
    });
    m_alignMenu = new QMenu(this);
    m_alignMenu->setObjectName(QStringLiteral("popAlign"));
    for (const auto &[name, caption, code] : {std::tuple{"popAlign_Left", "左寄せ", 1},
                                              {"popAlign_Center", "中央寄せ", 4},
                                              {"popAlign_Right", "右寄せ", 7},
                                              {"popAlign_General", "自動", 9}}) {
        QAction *a = m_alignMenu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        a->setData(code);
        connect(a, &QAction::triggered, this, [this, c = code] { ApplyColumnAlign(c); });
    }
    m_alignMenu->addSeparator();
    QAction *frozen = m_alignMenu->addAction(QStringLiteral("固定列にする"));
    frozen->setObjectName(QStringLiteral("popAlign_Frozen"));
    connect(frozen, &QAction::triggered, this, [this] { FreezeColumn(); });
    QAction *fit = m_alignMenu->addAction(QStringLiteral("列幅を最適化"));
    fit->setObjectName(QStringLiteral("popAlign_AutoSize"));
    connect(fit, &QAction::triggered, this, [this] { AutoSizeColumn(false); });
    QAction *fitAll = m_alignMenu->addAction(QStringLiteral("全ての列幅を最適化"));
    fitAll->setObjectName(QStringLiteral("popAlign_AllAutoSize"));
    connect(fitAll, &QAction::triggered, this, [this] { AutoSizeColumn(true); });
    m_checkMenu = new QMenu(this);
    m_checkMenu->setObjectName(QStringLiteral("mnuPopup"));
    for (const auto &[name, caption, selected, on] :
         {std::tuple{"mnuPopup_SelChecking", "選択した行をチェックする", true, true},
          {"mnuPopup_SelUnchecking", "選択した行のチェックを外す", true, false},
          {"mnuPopup_AllChecking", "全ての行をチェックする", false, true},
          {"mnuPopup_AllUnchecking", "全ての行のチェックを外す", false, false}}) {
        if (!selected && on)
            m_checkMenu->addSeparator()->setObjectName(QStringLiteral("mnuPopup_Space"));
        QAction *a = m_checkMenu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, s = selected, o = on] { SetChecks(s, o); });
    }
    connect(m_allSel, &QPushButton::clicked, this, [this] { RbnAllSel_Click(); });
    connect(m_sort, &QPushButton::clicked, this, [this] { pbSort_Click(); });
    connect(header, &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        if (m_listing)
            return;
        const int target = mSrchResult::ColumnMoveTarget(Call.TouMode, from + 1, to + 1);
        if (target != to + 1) {
            m_listing = true;
            m_grid->MoveColumn(to + 1, target);
            m_listing = false;
            storeLayout();
        }
        const int left = m_gridTag.toInt();
        m_grid->SetLeftCol(left > 0 ? left : 1);
    });
    connect(m_grid->horizontalScrollBar(), &QAbstractSlider::valueChanged, this, [this] {
        m_gridTag = QString::number(m_leftNow);
        m_leftNow = m_grid->LeftCol();
    });
    connect(m_grid->verticalScrollBar(), &QAbstractSlider::sliderMoved, this, [this](int value) {
        QToolTip::showText(QCursor::pos(), ScrollTipText(value + 1), m_grid->verticalScrollBar());
    });
    readSettings();
    connect(search, &QPushButton::clicked, this, [this] { pbSearch_Click(); });
    connect(close, &QPushButton::clicked, this, [this] { pbClose_Click(); });
    m_ownQuery.SetDefaultItem(QStringLiteral("物件番号"));
    Call.UnloadViewer = [] {
        if (IEstSideWindows *side = EstNeighbours().sideWindows)
            side->UnloadDrawView();
    };
    // A caller that keeps no conditions file of its own (the building master) searches in the computer's one.
    SearchFilePath = gAppPath + QStringLiteral("B_system/") + gComputerName + QStringLiteral("EstSrchItems.ini");
    GridFilePath = gAppPath + QStringLiteral("B_system/") + gComputerName + QStringLiteral("EstSrchGrid");
    // 閉じる leads the window's order; the window's other controls are Tab stops where they stand.
    m_panels->SetupTabOrder(this, close);
    // Enter presses a button reached by Tab, as a click does.
    ButtonKeys::FocusOnly(this);
    // Enter on a row opens it as a double click does.
    m_grid->installEventFilter(this);
}

QString fEstSrchEx::CountCaption() const
{
    return mSrchQuery::CountCaption(m_count);
}

void fEstSrchEx::layoutPanels(bool clearHidden)
{
    if (!m_listsFilled) {
        m_listsFilled = true;
        // Lines, stations, kinds, 特選 and 特色 as the office has them now, another computer's changes included,
        // before the check lists and the railway grid are filled from them.
        Err::Catch([] { mShellTv::LoadMasterTables(); },
                   [this](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::Exclamation, windowTitle()); });
        m_panels->FillMasterLists();
    }
    m_panels->Kind = Call.Syubetu;
    m_panels->CallType = Call.CallType;
    m_panels->AgentType = Call.AgentType;
    m_panels->TabVisible = TabVisible;
    m_panels->ApplyKindLayout(clearHidden);
    // Conditions laid out anew are saved once searched (or a tab change finds no quick list stored).
    if (QWidget *save = findChild<QWidget *>(QStringLiteral("pbQuickSave")))
        save->setEnabled(false);
    SetCheckGridColumns();
}

void fEstSrchEx::SetCheckGridColumns()
{
    const int kind = Call.Syubetu;
    const QString suffix = kind >= 0 && kind <= 2   ? QStringLiteral("0")
                           : kind == 3 || kind == 4 ? QStringLiteral("1")
                                                    : QStringLiteral("-1");
    cPrivateProfile ini;
    ini.SetFileName(cEstSettingsPaths::Current().SysDat);
    ini.SetSectionName(QStringLiteral("CheckCols-0"));
    ini.SetDefault(0);
    ini.SetKeyName(QStringLiteral("Syubetu") + suffix);
    m_panels->CheckList(0)->SetColumnCount(ini.GetInteger());
    ini.SetKeyName(QStringLiteral("Tokusyoku") + QString::number(kind));
    m_panels->CheckList(1)->SetColumnCount(ini.GetInteger());
    for (int i = 0; i < 2; ++i)
        m_panels->CheckList(i)->Refresh();
}

void fEstSrchEx::CheckButton_Click(int which, int index)
{
    const int kind = Call.Syubetu;
    // The 特選 list serves the kind groups 0-2 and 3-4 only.
    if (which == 0 && (kind < 0 || kind > 4))
        return;
    cVFCheckGrid *list = m_panels->CheckList(which);
    const QString key = which == 0 ? QStringLiteral("Syubetu") + QString::number(kind <= 2 ? 0 : 1)
                                   : QStringLiteral("Tokusyoku") + QString::number(kind);
    const QString stem = which == 0 ? QStringLiteral("pbSyubetu") : QStringLiteral("pbTokusyoku");
    if (index == 0) {
        SetCheckColumns(list, key);
        list->SetFocus();
    } else if (index == 1) {
        QWidget *button = m_panels->W(QStringLiteral("%1(1)").arg(stem));
        button->setEnabled(false);
        ShowCheckWindow(list, which == 0 ? QStringLiteral("特選") : QStringLiteral("特色"), key,
                        m_panels->W(which == 0 ? QStringLiteral("frSyubetu") : QStringLiteral("frTokusyoku")));
        button->setEnabled(true);
    } else if (index == 2) {
        QString code = list->ShortCheckCode();
        if (code.contains(u'1'))
            code.replace(u'1', u'0');
        else
            code.replace(u'0', u'1');
        list->SetCheckCode(code);
        m_panels->ChecksToForm();
        if (cSingleWindow<dVFCheckWin2>::IsLoaded() && cSingleWindow<dVFCheckWin2>::Get().SourceCheckGrid() == list)
            cSingleWindow<dVFCheckWin2>::Get().RefreshChecked();
    }
}

void fEstSrchEx::SetCheckColumns(cVFCheckGrid *list, const QString &key)
{
    if (!list)
        return;
    qint32 n = list->ColumnCount();
    short result = -1;
    if (AskColumns) {
        result = AskColumns(n);
    } else {
        dColumnsSet dialog(this);
        result = dialog.OpenDlg(n);
    }
    if (result != 0)
        return;
    cWaitCursor busy;
    list->SetColumnCount(n);
    list->Refresh();
    cPrivateProfile ini;
    ini.SetFileName(cEstSettingsPaths::Current().SysDat);
    ini.SetSectionName(QStringLiteral("CheckCols-0"));
    ini.SetKeyName(key);
    ini.SetString(QString::number(n));
}

void fEstSrchEx::ShowCheckWindow(cVFCheckGrid *list, const QString &title, const QString &key, QWidget *frame)
{
    setEnabled(false);
    dVFCheckWin2 &win = cSingleWindow<dVFCheckWin2>::Get();
    win.SetSourceCheckGrid(list);
    win.SetSyncTextBox(nullptr);
    // The one window may still hold the property master's back button: the search has none of its own.
    win.SetSyncpbBack(nullptr);
    win.SetBasehWnd(frame);
    win.SetBackgroundColor(frame ? frame->palette().color(QPalette::Window) : QColor());
    win.SetTitle(title);
    win.SetSystemDataFile(cEstSettingsPaths::Current().SysDat);
    win.SetSectionName(QStringLiteral("CheckCols-0"));
    win.SetBaseKeyName(key);
    win.ShowDlg(this);
    setEnabled(true);
}

void fEstSrchEx::CloseCheckWindow()
{
    if (cSingleWindow<dVFCheckWin2>::IsLoaded())
        cSingleWindow<dVFCheckWin2>::Get().close();
}

void fEstSrchEx::open(qint32 callerHwnd, int classCode, int style)
{
    Call.CallerHwnd = callerHwnd;
    Call.ViewStyle = style;
    layoutPanels(false);
    // The deadline box is a setting of the window, not a condition of the profile.
    const bool deadline = Form.Checked(QStringLiteral("chkDeadline"));
    mSrchProfile::ReadSrchItems(SearchFilePath, Form);
    Form.SetChecked(QStringLiteral("chkDeadline"), deadline);
    applyAgentRestriction();
    // The broker master's own-company box wins over the one of the restored conditions.
    if (Call.AgentType == 2) {
        Form.SetChecked(QStringLiteral("chkZisya"), Call.OwnCompany != 0);
        Form.mOwnCompany = Call.OwnCompany != 0 ? 1 : 0;
    }
    mSrchProfile::ReadQuickList(GridFilePath, Form);
    const int at = int(Form.C(QStringLiteral("cobClass")).ItemData.indexOf(classCode));
    if (at >= 0)
        Form.SetListIndex(QStringLiteral("cobClass"), at);
    if (ForcePublish)
        Form.SetListIndex(QStringLiteral("cobHpUp"), 1);
    // A picker without a stored quick list starts its property-number list empty.
    const bool noQuickList = Call.CallType == 1 && !QFile::exists(GridFilePath);
    if (noQuickList) {
        Form.BukkenCodeList.clear();
        Form.SetText(QStringLiteral("txtBukkenQuick"), QString());
    }
    m_panels->Refresh();
    if (noQuickList)
        m_panels->ApplyTabRules();
    // Conditions stored for another kind or class than the caller's list now has are of no use: the active tab
    // starts again, while the caller's list below still shows as it stands.
    if (BukkenSQL) {
        const QString kept = BukkenSQL->Query();
        BukkenSQL->SetSourceIndex(mSrchWhere::BuildSearchWhere(Form).ClassCode);
        BukkenSQL->QueryClassOn(kept);
        if (BukkenSQL->Query().compare(kept, Qt::CaseInsensitive) != 0)
            pbReset_Click();
    }
    // The sort button serves the pickers; the all-select ribbon the building master's picker.
    m_sort->setVisible(Call.CallType != 0);
    showQuickButtons();
    m_allSel->setVisible(Call.TouMode);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(Call.TouMode ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // The data maintenance window's search sorts in its own memory.
    FromDBDel = false;
    if (Call.CallType == 2) {
        const ISrchCaller *caller = findCaller();
        if (caller && caller->FormName() == QStringLiteral("fDBDel")) {
            FromDBDel = true;
            DBDelSortSettings = mSrchResult::LoadDBDelSortSettings(cEstSettingsPaths::Current().SysCfg);
        }
    }
    if (BukkenSQL)
        runList(BukkenSQL->MakeQuery());
    // A picker opens where it was last left; the owner search over the property master, which stores its own
    // place in record 1 just before.
    // The least size holds whoever resizes, not only when the place is read back.
    setMinimumSize(1000, 700);
    SysLib::RestoreFormPosition(this, Call.CallType == 2 ? 1 : 0, 1000, 700);
    show();
    if (QWidget *syumoku = m_panels->W(QStringLiteral("txtSyumoku")); syumoku->isVisible() && syumoku->isEnabled())
        syumoku->setFocus();
}

void fEstSrchEx::ShowUserSearch(qint32 callerHwnd, int style)
{
    Call.CallType = 0;
    Call.ResetClass = 0;
    m_ownQuery.SetSourceIndex(0);
    m_ownQuery.SetSyubetu(Call.Syubetu);
    BukkenSQL = &m_ownQuery;
    Call.CallerHwnd = callerHwnd;
    Call.ViewStyle = style;
    // No title bar and no window commands: the search covers the screen, and 閉じる with the operator password is
    // the only way out.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    showQuickButtons();
    // A user search always starts from empty conditions.
    pbMove_Click(Call.Syubetu);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    show();
    if (QWidget *syumoku = m_panels->W(QStringLiteral("txtSyumoku")); syumoku->isVisible() && syumoku->isEnabled())
        syumoku->setFocus();
}

void fEstSrchEx::showQuickButtons()
{
    // Saved conditions belong to one kind of a caller's list: the menu's search and the all-kinds one have none.
    const bool quick = Call.CallType != 0 && Call.Syubetu >= 0 && Call.Syubetu <= 4;
    for (const char *name : {"pbQuickSave", "pbQuickOpen"})
        if (QWidget *b = findChild<QWidget *>(QString::fromLatin1(name)))
            b->setVisible(quick);
}

void fEstSrchEx::resetForm()
{
    // The deadline box is a setting of the window, not a condition; the own-company value is the last search's.
    const bool deadline = Form.Checked(QStringLiteral("chkDeadline"));
    const int ownCompany = Form.mOwnCompany;
    Form = cSrchFormState();
    Form.SetChecked(QStringLiteral("chkDeadline"), deadline);
    Form.mOwnCompany = ownCompany;
    applyAgentRestriction();
}

void fEstSrchEx::applyAgentRestriction()
{
    // The broker the caller fixed is the window's, not a condition: no reset or restored profile drops it.
    Form.mAgentType = Call.AgentType;
    if ((Call.AgentType == 1 || Call.AgentType == 3) && Call.AgentNumber > 0) {
        Form.SetText(QStringLiteral("txtGyousya"), Call.AgentName);
        Form.C(QStringLiteral("txtGyousya")).Tag = QString::number(Call.AgentNumber);
    }
}

void fEstSrchEx::pbReset_Click()
{
    CloseCheckWindow();
    const int tab = Form.ActiveTab;
    if (tab == 3) {
        Form.BukkenCodeList.clear();
        Form.SetText(QStringLiteral("txtBukkenQuick"), QString());
    } else if (tab == 4) {
        Form.ReinsList.clear();
        Form.SetText(QStringLiteral("txtReinsQuick"), QString());
    } else {
        // The quick lists belong to their own tabs and stay.
        const QStringList codes = Form.BukkenCodeList, reins = Form.ReinsList;
        resetForm();
        Form.BukkenCodeList = codes;
        Form.ReinsList = reins;
        Form.ActiveTab = tab;
        Form.grdEnsenEki.Fill(gRailLines);
        layoutPanels(false);
    }
    ConditionTitle.clear();
    m_panels->Refresh();
}

void fEstSrchEx::pbMove_Click(int kind)
{
    Call.Syubetu = kind;
    cWaitCursor wait;
    // The notice stays while the panels and the list are rebuilt for the kind.
    struct Notice
    {
        Notice(const QString &message, const QString &caption) { dAboutBox::ShowWindow(message, caption, 0); }
        ~Notice() { dAboutBox::CloseWindow(); }
        Notice(const Notice &) = delete;
        Notice &operator=(const Notice &) = delete;
    };
    const QString name = kind >= 0 && kind < gKindTable.size() ? gKindTable.at(kind).種別 : QString();
    Notice notice(name + QStringLiteral("情報に切替中．．．"), windowTitle());
    if (Call.CallType == 0)
        resetForm();
    if (!Call.KindChangeMode)
        layoutPanels(false);
    m_panels->Refresh();
    if (!BukkenSQL)
        return;
    BukkenSQL->SetSyubetu(kind);
    mSrchQuery::RunSearch(Form, *BukkenSQL, Call.QueryPrefix, false, {}, *this, true);
}

void fEstSrchEx::cmbSyubetsu_Click(int kind)
{
    if (!isVisible())
        return;
    // The special selections are one list for kinds 0-2 and one for 3-4: within a list the ticks carry over.
    const bool sameList = (Call.Syubetu < 3) == (kind < 3);
    m_panels->ChecksToForm();
    const QString keep = Form.SyubetuCode;
    if (kind != Call.Syubetu) {
        if (ControlChanged && !SyubetuChanged &&
            Prompt::MsgBox(MessagePrompt, Mb::YesNo | Mb::Information, QStringLiteral("変更チェック")) != Mb::Yes) {
            m_panels->As<QComboBox>(QStringLiteral("cmbSyubetsu"))->setCurrentIndex(Call.Syubetu);
            return;
        }
        SyubetuChanged = true;
    }
    Call.Syubetu = kind;
    m_panels->Kind = kind;
    m_panels->ApplyKindLayout(true);
    if (sameList)
        Form.SyubetuCode = keep;
    pbMove_Click(kind);
}

void fEstSrchEx::ShowSearch(qint32 callerHwnd, int classCode, int style, bool changeFlag, bool touMode)
{
    // A hidden picker that served the broker master serves this caller without its broker.
    Call.AgentType = 0;
    Call.AgentNumber = 0;
    Call.AgentName.clear();
    Call.OwnCompany = 0;
    showPicker(callerHwnd, classCode, style, changeFlag, touMode);
}

void fEstSrchEx::showPicker(qint32 callerHwnd, int classCode, int style, bool, bool touMode)
{
    Call.CallType = 1;
    Call.TouMode = touMode;
    open(callerHwnd, classCode, style);
}

void fEstSrchEx::ShowAgentSearch(qint32 callerHwnd, int agentType, qint32 agentNumber, const QString &agentName,
                                 int classCode, int style, bool changeFlag, int ownCompany)
{
    Call.AgentType = agentType;
    Call.AgentNumber = agentNumber;
    Call.AgentName = agentName;
    Call.OwnCompany = ownCompany;
    showPicker(callerHwnd, classCode, style, changeFlag, false);
}

void fEstSrchEx::ShowOwnerSearch(qint32 callerHwnd, int classCode, int resetClass, int style, bool, bool)
{
    Call.CallType = 2;
    Call.ResetClass = resetClass;
    open(callerHwnd, classCode, style);
}

bool fEstSrchEx::IsCategoryChange(int oldKind, int newKind)
{
    return (newKind < 3 && oldKind > 2) || (newKind >= 3 && oldKind < 3);
}

void fEstSrchEx::ShowShubetuChSearch(const Request &request)
{
    Call.KindChangeMode = true;
    ControlChanged = request.controlChanged;
    CategoryCheck = request.categoryCheck;
    MessagePrompt = request.messagePrompt;
    MessageTitle = request.messageTitle;
    auto *kinds = m_panels->As<QComboBox>(QStringLiteral("cmbSyubetsu"));
    kinds->blockSignals(true);
    kinds->clear();
    for (const KindEntry &k : gKindTable)
        if (k.種別 != QStringLiteral("物件") && kinds->count() < 5)
            kinds->addItem(k.種別);
    kinds->setCurrentIndex(request.syubetu < kinds->count() ? request.syubetu : -1);
    kinds->blockSignals(false);
    kinds->show();
    m_panels->W(QStringLiteral("labSyubetsu"))->show();
    connect(kinds, &QComboBox::activated, this, &fEstSrchEx::cmbSyubetsu_Click, Qt::UniqueConnection);
    Call.Syubetu = request.syubetu;
    BukkenSQL = request.query;
    SearchFilePath = request.searchFilePath;
    ShowOwnerSearch(request.callerHandle, request.sourceIndex, 0, 3, false, false);
}

bool fEstSrchEx::TakeSyubetuChange(int &kind)
{
    if (!SyubetuChanged)
        return false;
    SyubetuChanged = false;
    kind = Call.Syubetu;
    return true;
}

void fEstSrchEx::DeleteSearchItemsFile()
{
    for (const QString &path : {SearchFilePath, GridFilePath})
        if (!path.isEmpty() && QFile::exists(path))
            QFile::remove(path);
}

void fEstSrchEx::Unload()
{
    m_closing = true;
    close();
}

bool fEstSrchEx::pbSearch_Click()
{
    if (!m_panels->CommitDropDown())
        return false;
    m_panels->ChecksToForm();
    if (!BukkenSQL || !mSrchInputs::CheckDateTriples(Form))
        return false;
    const bool picker = Call.CallType != 0;
    if (!mSrchQuery::RunSearch(Form, *BukkenSQL, Call.QueryPrefix, false, picker ? SearchFilePath : QString(), *this,
                               false))
        return false;
    if (picker)
        mSrchProfile::WriteQuickList(GridFilePath, Form);
    // Once a search has written its conditions they can be saved.
    if (Form.ActiveTab == 1 || Form.ActiveTab == 2 || Form.ActiveTab == 5)
        if (QWidget *save = findChild<QWidget *>(QStringLiteral("pbQuickSave")))
            save->setEnabled(QFile::exists(SearchFilePath));
    return true;
}

namespace {
// The list is this window's child: the search stays on top, and a list behind it would leave it greyed out.
void showModal(QWidget *owner)
{
    fFindList w(owner);
    w.SetupWindow();
    w.exec();
}

// The kind a stored search text names ("種別=n"); -1 when none.
int kindOfStoredSql(const QString &sql)
{
    static const QRegularExpression kind(QStringLiteral("種別\\s*=\\s*(\\d+)"));
    const QRegularExpressionMatch m = kind.match(sql);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
} // namespace

void fEstSrchEx::pbQuickSave_Click()
{
    if (!BukkenSQL)
        return;
    // The saved condition is a copy of the last search's profile: without a search there is nothing to copy.
    if (!QFile::exists(SearchFilePath)) {
        Prompt::MsgBox(QStringLiteral("物件検索が行われていません。\r\n\r\n"
                                      "検索条件を設定の上、検索ボタンをクリック後もう一度操作を行ってください。"),
                       Mb::Exclamation, QStringLiteral("物件検索未実行"));
        return;
    }
    m_panels->ChecksToForm();
    cSrchQuery q;
    if (!mSrchQuery::Compose(Form, *BukkenSQL, Call.QueryPrefix, false, q))
        return;
    mSrchProfile::WriteSrchItems(SearchFilePath, Form);
    cFindList &list = fFindList::List();
    list.CallMode = -1;
    list.BukkenMode = true;
    list.SysPath = gAppPath + QStringLiteral("B_system/");
    list.FileName = SearchFilePath;
    list.Syubetu = Call.Syubetu;
    // 分類 keeps the list's own code: 1 通常, 2 商談中, 4 every other class, 0 none chosen.
    const int classAt = Form.ListIndex(QStringLiteral("cobClass"));
    list.Class = classAt < 2 ? classAt + 1 : 4;
    list.FindCount = m_count;
    list.Title = ConditionTitle;
    // The stored form of the search; it is never run, saved searches are rebuilt from their profiles.
    list.sql = q.StoredSql;
    if (ShowFindList)
        ShowFindList(list);
    else
        showModal(this);
    ConditionTitle = list.Title;
}

void fEstSrchEx::pbQuickOpen_Click()
{
    if (!BukkenSQL)
        return;
    cFindList &list = fFindList::List();
    list.CallMode = 0;
    list.BukkenMode = true;
    list.SysPath = gAppPath + QStringLiteral("B_system/");
    list.FileName = SearchFilePath;
    list.sql.clear();
    if (ShowFindList)
        ShowFindList(list);
    else
        showModal(this);
    if (list.sql.isEmpty())
        return;
    ConditionTitle = list.Title;
    const int kind = kindOfStoredSql(list.sql);
    const bool otherKind = kind >= 0 && kind != Call.Syubetu;
    if (otherKind) {
        // Conditions of another kind discard the caller's unsaved input.
        if (ControlChanged && (!CategoryCheck || IsCategoryChange(Call.Syubetu, kind)) &&
            Prompt::MsgBox(MessagePrompt, Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, MessageTitle) != Mb::Yes)
            return;
        SyubetuChanged = true;
        Call.Syubetu = kind;
        BukkenSQL->SetSyubetu(kind);
        // The kind box shows the kind the panels now serve, as after a change by the box itself.
        if (auto *kinds = m_panels->As<QComboBox>(QStringLiteral("cmbSyubetsu")); kinds && Call.KindChangeMode) {
            const QSignalBlocker quiet(kinds);
            kinds->setCurrentIndex(kind < kinds->count() ? kind : -1);
        }
        if (kind < int(gMastSortSettings.size())) {
            const MastSortSetting &sort =
                FromDBDel ? DBDelSortSettings.at(std::size_t(kind)) : gMastSortSettings.at(std::size_t(kind));
            BukkenSQL->SetItems(sort.Items);
            BukkenSQL->SetOrder(sort.Order);
        }
    }
    // Conditions of the kind shown keep the quick save as it was; another kind's lay the panels out anew.
    QWidget *save = findChild<QWidget *>(QStringLiteral("pbQuickSave"));
    const bool saveOn = save && save->isEnabled();
    resetForm();
    layoutPanels(false);
    if (save && !otherKind)
        save->setEnabled(saveOn);
    Form.grdEnsenEki.Fill(gRailLines);
    const bool deadline = Form.Checked(QStringLiteral("chkDeadline"));
    mSrchProfile::ReadSrchItems(SearchFilePath, Form);
    Form.SetChecked(QStringLiteral("chkDeadline"), deadline);
    applyAgentRestriction();
    m_panels->Refresh();
    mSrchQuery::RunSearch(Form, *BukkenSQL, Call.QueryPrefix, false, {}, *this, true);
}

long fEstSrchEx::DBQuery_Search(const cSrchQuery &query, bool fullLayout)
{
    long count = 0;
    if (m_sqlLog->isVisibleTo(this)) {
        m_sqlLog->appendPlainText(Clock::NowStamp() + u'\n' + query.Sql);
        m_sqlLog->moveCursor(QTextCursor::End);
    }
    try {
        count = mSrchQuery::Count(query);
        auto paged = std::make_unique<cPagedQuery>();
        paged->SetConnection(MainDb::Acquire());
        paged->SetSource(query.Select.isEmpty() ? query.Sql : query.Select, query.Params);
        // The paged list orders itself: the query set's sort columns that the result has, then the key.
        if (BukkenSQL) {
            const QStringList fields = paged->Fields();
            const bool descending = BukkenSQL->Order().trimmed().compare(u"DESC", Qt::CaseInsensitive) == 0;
            const QString items = BukkenSQL->Items().isEmpty() ? BukkenSQL->DefaultItem() : BukkenSQL->Items();
            QList<cPagedQuery::Term> terms;
            for (const QString &item : items.split(u',', Qt::SkipEmptyParts))
                if (fields.contains(item.trimmed()))
                    terms << cPagedQuery::Term{item.trimmed(), descending};
            paged->SetOrder(terms);
        }
        // The own columns (選択, the class names) follow each row by its property number.
        paged->SetKeyField(QStringLiteral("物件番号"));
        m_listing = true;
        m_grid->SetQuery(std::move(paged));
        SetResultGridColumns();
        if (Call.TouMode)
            addSelectionColumn();
        // Building mode always takes its stored layout in full; the others only when the caller asks, else
        // the row height alone so that the user's arrangement stays.
        const mSrchResult::LayoutPlace place = mSrchResult::LayoutFor(Call.CallType, Call.TouMode, Call.Syubetu);
        mVSFlex::LoadGridLayout(place.section, *m_grid, place.code, fullLayout || Call.TouMode);
        if (Call.TouMode) {
            const int sel = m_grid->ColIndex(QStringLiteral("選択"));
            if (sel > 1)
                m_grid->MoveColumn(sel, 1);
            m_grid->SetFrozenCols(1);
            m_allSel->setChecked(false);
            m_allSel->setText(QStringLiteral("全選択"));
        }
        m_grid->BindLayout(place.section, place.code, false);
        markColumns();
        m_listing = false;
    } catch (const TvError &e) {
        m_listing = false;
        // The list and its count stay as they were; the user searches again.
        Prompt::MsgBox(e.Number() == 3011
                           ? kLocked
                           : QStringLiteral("エラー番号：%1\r\nエラー詳細：%2").arg(e.Number()).arg(e.Description()),
                       Mb::Exclamation);
        return m_count;
    }
    m_count = count;
    m_count_label->setText(CountCaption());
    return count;
}

namespace {
// The office-internal columns the main menu's search never shows.
const char *const kHiddenInUserSearch[] = {"物件分類",      "物件名",       "物件名フリガナ",
                                           "号室",          "住所2",        "間取番号",
                                           "登録日",        "レインズ番号", "確認日",
                                           "手数料",        "手数料単位",   "担当者",
                                           "取引態様",      "業者取引態様", "メモ",
                                           "元付業者名",    "元付業者Tel",  "元付業者Fax",
                                           "元付業者Email", "元付業者URL",  "元付業者携帯電話",
                                           "客付業者名",    "客付業者Tel",  "客付業者Fax",
                                           "客付業者Email", "客付業者URL",  "客付業者携帯電話",
                                           "広告可",        "物件情報更新", "公開オプション",
                                           "オーナー名",    "オーナーTel",  "オーナーFax",
                                           "オーナーEmail", "オーナーURL",  "オーナー携帯電話",
                                           "区分",          "編集日",       "評価点",
                                           "ポータル公開"};
} // namespace

void fEstSrchEx::SetResultGridColumns()
{
    const bool user = Call.CallType == 0;
    const short mode = gDispMode;
    if (user)
        gDispMode = 0;
    mVSFlex::SetPropertyGridColumns(*m_grid, false, Call.Syubetu, false, false);
    if (!user)
        return;
    gDispMode = mode;
    for (const char *key : kHiddenInUserSearch) {
        const int col = m_grid->ColIndex(QString::fromUtf8(key));
        if (col >= 0)
            m_grid->SetColHidden(col, true);
    }
}

void fEstSrchEx::readSettings()
{
    const cEstSettingsPaths paths = cEstSettingsPaths::Current();
    cPrivateProfile ini;
    const auto number = [&ini](const QString &file, const QString &section, const QString &key, int def) {
        ini.SetFileName(file);
        ini.SetSectionName(section);
        ini.SetKeyName(key);
        ini.SetDefault(def);
        return ini.GetInteger();
    };
    const QString env = QStringLiteral("AutoComplete");
    m_panels->AutoComplete[0] = number(paths.SysEnv, env, QStringLiteral("Address"), 1) != 0;
    m_panels->AutoComplete[1] = number(paths.SysEnv, env, QStringLiteral("Bukken"), 1) != 0;
    m_panels->AutoComplete[2] = number(paths.SysEnv, env, QStringLiteral("Gyousya"), 1) != 0;
    const QString srch = QStringLiteral("SrchSetting-0");
    auto *drawView = m_panels->As<QPushButton>(QStringLiteral("rbnDrawView"));
    drawView->setChecked(number(paths.SysDat, srch, QStringLiteral("DrawingType"), 0) != 0);
    drawView->setText(drawView->isChecked() ? QStringLiteral("簡易") : QStringLiteral("通常"));
    connect(drawView, &QPushButton::toggled, drawView,
            [drawView](bool on) { drawView->setText(on ? QStringLiteral("簡易") : QStringLiteral("通常")); });
    Form.SetChecked(QStringLiteral("chkDeadline"),
                    number(paths.SysDat, srch, QStringLiteral("ForceNotDeadline"), 1) != 0);
}

void fEstSrchEx::VSFlexGrid1_Click(int row, int col, Qt::KeyboardModifiers mods)
{
    // With Shift, Ctrl or Alt the click belongs to the grid's own row selection.
    const int sel = m_grid->ColIndex(QStringLiteral("選択"));
    if (sel < 0 || col != sel || row < 1 || row >= m_grid->Rows() ||
        (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return;
    m_grid->SetCellValue(row, sel, !m_grid->CellValue(row, sel).toBool());
}

void fEstSrchEx::VSFlexGrid1_DblClick(int row, int col)
{
    if (row < 1 || row >= m_grid->Rows())
        return;
    const int kindCol = m_grid->ColIndex(QStringLiteral("種別"));
    const QString kindText = kindCol >= 0 ? m_grid->TextMatrix(row, kindCol).trimmed() : QString();
    bool numeric = true;
    const int kind = kindText.isEmpty() ? 0 : kindText.toInt(&numeric);
    // Stricter than the store's read of a kind: a cell that is not a number is none of the kinds either.
    if (!numeric || kind < 0 || kind > 4) {
        cEstStore::TellBadKind(QStringLiteral("物件データチェック"));
        return;
    }
    if (col == m_grid->ColIndex(QStringLiteral("選択")))
        return;
    IEstDrawView *view = EstNeighbours().drawView;
    if (!view)
        return;
    // The viewer reads the deadline tick from the file: it gets the one the list shows now.
    SaveDeadlineSetting();
    const cEstSettingsPaths paths = cEstSettingsPaths::Current();
    const auto cell = [this, row](const char *key) {
        const int c = m_grid->ColIndex(QString::fromUtf8(key));
        return c >= 0 ? m_grid->TextMatrix(row, c) : QString();
    };
    cEstDrawMembers m;
    m.DispCode = gBCodeMode == 0 ? QString() : cell("物件コード");
    m.symbol = kind;
    m.Number = cell("物件番号").toInt();
    m.Class = cell("物件分類").toInt();
    m.DeadlineDate = Clock::Now().date().addDays(gDeadLine).toString(QStringLiteral("yyyy/MM/dd"));
    m.SystemFile = paths.SysCfg;
    m.ColorFile = paths.SysInf;
    m.SearchSettingFile = paths.SysDat;
    m.PhotoSave = false;
    try {
        view->SetMembers(m);
        const bool brief = m_panels->As<QPushButton>(QStringLiteral("rbnDrawView"))->isChecked();
        view->ViewDlg(Call.ViewStyle == 3 ? 3 : 4, brief ? 1 : 0, qint32(winId()));
    } catch (const TvError &e) {
        Prompt::MsgBox(QStringLiteral("エラー番号：%1\r\nエラー詳細：%2").arg(e.Number()).arg(e.Description()),
                       Mb::Exclamation);
    }
}

QString fEstSrchEx::GetBukkenBunruiName(int code)
{
    return Code::BunruiName(code);
}

void fEstSrchEx::addSelectionColumn()
{
    if (m_grid->Query())
        m_grid->Query()->LoadAll();
    const int added = m_grid->AddColumn(QStringLiteral("選択"), QStringLiteral("選択"));
    m_grid->MoveColumn(added, 1);
    m_grid->SetColWidth(1, 600);
    m_grid->SetColAlignment(1, 4);
    m_grid->SetColBoolean(1, true);
    m_grid->SetFrozenCols(1);
    const int cls = m_grid->ColIndex(QStringLiteral("物件分類"));
    if (cls < 0)
        return;
    // The list's own fields are read-only: the names stand in a column of the grid's own in the code's place.
    const int names = m_grid->AddColumn(QStringLiteral("物件分類名"), QStringLiteral("物件分類"));
    for (int r = 1; r < m_grid->Rows(); ++r)
        m_grid->SetCellValue(r, names, GetBukkenBunruiName(m_grid->TextMatrix(r, cls).toInt()));
    m_grid->MoveColumn(names, cls + 1);
    m_grid->SetColHidden(cls, true);
    m_grid->SetColHidden(cls + 1, false);
}

QList<qint32> fEstSrchEx::TickedNumbers() const
{
    QList<qint32> numbers;
    const int sel = m_grid->ColIndex(QStringLiteral("選択"));
    const int no = m_grid->ColIndex(QStringLiteral("物件番号"));
    if (sel < 0 || no < 0)
        return numbers;
    for (int r = 1; r < m_grid->Rows(); ++r)
        if (m_grid->CellValue(r, sel).toBool())
            numbers << m_grid->TextMatrix(r, no).toInt();
    return numbers;
}

void fEstSrchEx::runList(const QString &sql, bool layout)
{
    cSrchQuery q;
    q.Sql = sql;
    // The list runs the statement without its ORDER BY and sorts by the query set's columns itself.
    q.Select = BukkenSQL ? BukkenSQL->Query() : sql;
    DBQuery_Search(q, layout);
}

void fEstSrchEx::markColumns()
{
    for (int c = 1; c < m_grid->Cols(); ++c)
        m_grid->setItemDelegateForColumn(m_grid->LogicalOf(c), nullptr);
    qDeleteAll(m_marks);
    m_marks.clear();
    for (const char *key : {"公開オプション", "画像公開", "物件分類", "物件分類名"}) {
        const QString k = QString::fromUtf8(key);
        const int c = m_grid->ColIndex(k);
        if (c < 1 || !mSrchResult::StatusColour(k, QVariant(), Call.TouMode))
            continue;
        if (k.startsWith(u"物件分類"))
            m_marks << new cClassMarkDelegate(Call.TouMode ? cClassMarkDelegate::Reads::Name
                                                           : cClassMarkDelegate::Reads::Code,
                                              cClassMarkDelegate::Others::Black, m_grid);
        else
            m_marks << new StatusMarkDelegate(k, Call.TouMode, m_grid);
        m_grid->setItemDelegateForColumn(m_grid->LogicalOf(c), m_marks.last());
    }
}

void fEstSrchEx::storeLayout()
{
    cWaitCursor wait;
    const mSrchResult::LayoutPlace place = mSrchResult::LayoutFor(Call.CallType, Call.TouMode, Call.Syubetu);
    mVSFlex::SaveGridLayout(place.section, *m_grid, place.code);
}

void fEstSrchEx::SortByColumn(int col, int direction)
{
    if (!BukkenSQL || !mSrchResult::HeadingSort(*BukkenSQL, m_grid->ColKey(col), direction))
        return;
    runList(BukkenSQL->MakeQuery(), false);
    mSrchResult::RememberSort(mSrchResult::MemoryFor(Call.TouMode, FromDBDel, DBDelSortSettings), Call.Syubetu,
                              *BukkenSQL);
}

void fEstSrchEx::pbSort_Click()
{
    if (!BukkenSQL)
        return;
    QString items = BukkenSQL->Items();
    QString order = BukkenSQL->Order();
    {
        dSortChgEx dialog(this);
        dialog.ShowDlg(m_grid, items, order, BukkenSQL->DefaultItem(), Call.Syubetu);
    }
    BukkenSQL->SetItems(items);
    BukkenSQL->SetOrder(order);
    repaint();
    runList(BukkenSQL->MakeQuery(), false);
    mSrchResult::RememberSort(mSrchResult::MemoryFor(Call.TouMode, FromDBDel, DBDelSortSettings), Call.Syubetu,
                              *BukkenSQL);
}

void fEstSrchEx::ShowAlignMenu(int col)
{
    m_alignColumn = col;
    mAlignMenu::ShowAlignMenu(*m_grid, *m_alignMenu, col, QPoint(1, 1));
}

void fEstSrchEx::ApplyColumnAlign(int code)
{
    if (m_alignColumn < 1 || m_alignColumn >= m_grid->Cols())
        return;
    cWaitCursor wait;
    // The main menu's search keeps an alignment only until the next full layout load.
    if (Call.CallType == 0) {
        m_grid->ChooseAlignment(m_alignColumn, code);
        return;
    }
    const mSrchResult::LayoutPlace place = mSrchResult::LayoutFor(Call.CallType, Call.TouMode, Call.Syubetu);
    m_grid->ChooseAlignment(m_alignColumn, code, place.section, place.code);
}

void fEstSrchEx::FreezeColumn()
{
    if (m_alignColumn < 1 || m_alignColumn >= m_grid->Cols())
        return;
    m_grid->SetFrozenCols(m_alignColumn);
    storeLayout();
}

void fEstSrchEx::AutoSizeColumn(bool all)
{
    if (m_alignColumn < 1 || m_alignColumn >= m_grid->Cols())
        return;
    if (all) {
        for (int c = 1; c < m_grid->Cols(); ++c)
            m_grid->AutoSizeCol(c);
    } else {
        m_grid->AutoSizeCol(m_alignColumn);
    }
    storeLayout();
}

void fEstSrchEx::SetChecks(bool selectedOnly, bool on)
{
    const int sel = m_grid->ColIndex(QStringLiteral("選択"));
    if (sel < 0)
        return;
    for (int r = 1; r < m_grid->Rows(); ++r)
        if (!selectedOnly || m_grid->selectionModel()->isRowSelected(r - 1, {}))
            m_grid->SetCellValue(r, sel, on);
    if (selectedOnly)
        return;
    m_allSel->setChecked(on);
    m_allSel->setText(on ? QStringLiteral("全解除") : QStringLiteral("全選択"));
}

void fEstSrchEx::RbnAllSel_Click()
{
    if (m_grid->Rows() <= 1) {
        m_allSel->setChecked(false);
        return;
    }
    SetChecks(false, m_allSel->isChecked());
}

void fEstSrchEx::pnCount_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (button != Qt::RightButton || (mods & all) != all)
        return;
    m_sqlLog->setVisible(!m_sqlLog->isVisibleTo(this));
    m_panels->LayoutEnsen(m_sqlLog->isVisibleTo(this));
}

bool fEstSrchEx::eventFilter(QObject *watched, QEvent *event)
{
    // The list's viewport, the one watched child of the list.
    if (watched->parent() == m_grid &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
         event->type() == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        return true;
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QModelIndex at = m_grid->currentIndex();
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier) && at.isValid()) {
            VSFlexGrid1_DblClick(at.row() + 1, m_grid->horizontalHeader()->visualIndex(at.column()) + 1);
            return true;
        }
    }
    if (watched == m_count_label && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        pnCount_MouseDown(press->button(), press->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}

QString fEstSrchEx::ScrollTipText(int row) const
{
    const int key = m_grid->ColIndex(gBCodeMode == 0 ? QStringLiteral("物件番号") : QStringLiteral("物件コード"));
    const int name = m_grid->ColIndex(QStringLiteral("物件名"));
    return mSrchResult::ScrollTip(row, key >= 0 ? m_grid->TextMatrix(row, key) : QString(),
                                  name >= 0 ? m_grid->TextMatrix(row, name) : QString());
}

ISrchCaller *fEstSrchEx::findCaller() const
{
    ISrchCaller *caller = dynamic_cast<ISrchCaller *>(mShellTv::GetFormByHwnd(quintptr(Call.CallerHwnd)));
    if (!caller && FindCaller)
        caller = FindCaller(Call.CallerHwnd);
    return caller;
}

void fEstSrchEx::pbClose_Click()
{
    ISrchCaller *caller = findCaller();
    cSQLStringX none;
    // The buyer-side brokers take the own-company value of the last search.
    if (Call.AgentType == 2)
        Call.OwnCompany = Form.mOwnCompany;
    const cSrchCall::Outcome outcome =
        Call.Close(caller, BukkenSQL ? *BukkenSQL : none, TickedNumbers(), AskOperatorPassword);
    if (outcome == cSrchCall::StayOpen)
        return;
    if (outcome == cSrchCall::Hide) {
        SysLib::SaveFormPosition(this, 0);
        hide();
        return;
    }
    m_closing = true;
    // A close the window system asked for is accepted by that close itself.
    if (!m_inCloseEvent)
        close();
}

void fEstSrchEx::closeEvent(QCloseEvent *event)
{
    // A close from outside runs the close button's hand-back; a picker that only hides keeps the window. The
    // menu's search has no window commands: it leaves only through 閉じる and the operator password.
    if (!m_closing && Call.CallType == 0) {
        event->ignore();
        return;
    }
    if (!m_closing) {
        m_inCloseEvent = true;
        pbClose_Click();
        m_inCloseEvent = false;
        if (!m_closing) {
            event->ignore();
            return;
        }
    }
    // A picker's conditions live as long as its window: the next one starts empty.
    if (Call.CallType == 1)
        DeleteSearchItemsFile();
    writeSettings();
    event->accept();
}

void fEstSrchEx::writeSettings()
{
    cPrivateProfile ini;
    ini.SetFileName(cEstSettingsPaths::Current().SysDat);
    ini.SetSectionName(QStringLiteral("SrchSetting-0"));
    ini.SetKeyName(QStringLiteral("DrawingType"));
    ini.SetString(m_panels->As<QPushButton>(QStringLiteral("rbnDrawView"))->isChecked() ? QStringLiteral("1")
                                                                                        : QStringLiteral("0"));
    SaveDeadlineSetting();
}

void fEstSrchEx::SaveDeadlineSetting()
{
    cPrivateProfile ini;
    ini.SetFileName(cEstSettingsPaths::Current().SysDat);
    ini.SetSectionName(QStringLiteral("SrchSetting-0"));
    ini.SetKeyName(QStringLiteral("ForceNotDeadline"));
    ini.SetString(Form.Checked(QStringLiteral("chkDeadline")) ? QStringLiteral("1") : QStringLiteral("0"));
}
