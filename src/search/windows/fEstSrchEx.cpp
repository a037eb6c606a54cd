#include "search/windows/fEstSrchEx.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/cPagedQuery.h"
#include "property/cEstSettings.h"
#include "search/mSrchInputs.h"
#include "search/mSrchProfile.h"
#include "search/windows/cSrchPanels.h"
#include "search/windows/fFindList.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"
#include "ui/cVFCheckGrid.h"
#include "ui/mShellTvWindows.h"
#include "ui/mVSFlex.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
QPointer<fEstSrchEx> gWindow;
const QString kLocked =
    QStringLiteral("他のユーザーが編集しているため一覧が更新できません。\r\n再度、検索ボタンをクリックしてください。");
} // namespace

fEstSrchEx &fEstSrchEx::Instance()
{
    if (!gWindow)
        gWindow = new fEstSrchEx;
    return *gWindow;
}

bool fEstSrchEx::Exists()
{
    return !gWindow.isNull();
}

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
    m_grid = new cGridView(split);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid1"));
    split->addWidget(scroll);
    split->addWidget(m_grid);
    column->addWidget(split, 1);
    connect(m_grid, &QAbstractItemView::clicked, this, [this](const QModelIndex &at) {
        VSFlexGrid1_Click(at.row() + 1, at.column(), QGuiApplication::keyboardModifiers());
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &at) { VSFlexGrid1_DblClick(at.row() + 1, at.column()); });
    readSettings();
    connect(search, &QPushButton::clicked, this, [this] { pbSearch_Click(); });
    connect(close, &QPushButton::clicked, this, [this] { pbClose_Click(); });
    m_ownQuery.SetDefaultItem(QStringLiteral("物件番号"));
    GridFilePath = gAppPath + QStringLiteral("B_system/") + gComputerName + QStringLiteral("EstSrchGrid");
}

QString fEstSrchEx::CountCaption() const
{
    return mSrchQuery::CountCaption(m_count);
}

void fEstSrchEx::layoutPanels(bool clearHidden)
{
    if (!m_listsFilled) {
        m_listsFilled = true;
        m_panels->FillMasterLists();
    }
    m_panels->Kind = Call.Syubetu;
    m_panels->CallType = Call.CallType;
    m_panels->AgentType = Call.AgentType;
    m_panels->ApplyKindLayout(clearHidden);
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

void fEstSrchEx::open(qint32 callerHwnd, int classCode, int style)
{
    Call.CallerHwnd = callerHwnd;
    Call.ViewStyle = style;
    layoutPanels(false);
    // The deadline box is a setting of the window, not a condition of the profile.
    const bool deadline = Form.Checked(QStringLiteral("chkDeadline"));
    mSrchProfile::ReadSrchItems(SearchFilePath, Form);
    Form.SetChecked(QStringLiteral("chkDeadline"), deadline);
    mSrchProfile::ReadQuickList(GridFilePath, Form);
    const int at = int(Form.C(QStringLiteral("cobClass")).ItemData.indexOf(classCode));
    if (at >= 0)
        Form.SetListIndex(QStringLiteral("cobClass"), at);
    if (ForcePublish)
        Form.SetListIndex(QStringLiteral("cobHpUp"), 1);
    m_panels->Refresh();
    if (BukkenSQL)
        runList(BukkenSQL->MakeQuery());
    // A picker opens where it was last left; the owner search over the property master, which stores its own
    // place in record 1 just before.
    SysLib::RestoreFormPosition(this, Call.CallType == 2 ? 1 : 0, 1000, 700);
    show();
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
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    // A user search always starts from empty conditions.
    pbMove_Click(Call.Syubetu);
    showMaximized();
}

void fEstSrchEx::resetForm()
{
    // The deadline box is a setting of the window, not a condition.
    const bool deadline = Form.Checked(QStringLiteral("chkDeadline"));
    Form = cSrchFormState();
    Form.SetChecked(QStringLiteral("chkDeadline"), deadline);
}

void fEstSrchEx::pbMove_Click(int kind)
{
    Call.Syubetu = kind;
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
        if (m_controlChanged && !SyubetuChanged &&
            Prompt::MsgBox(m_messagePrompt, Mb::YesNo | Mb::Information, QStringLiteral("変更チェック")) != Mb::Yes) {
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

void fEstSrchEx::ShowSearch(qint32 callerHwnd, int classCode, int style, bool, bool touMode)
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
    Form.mAgentType = agentType;
    if (agentType == 2)
        Form.SetChecked(QStringLiteral("chkZisya"), ownCompany != 0);
    ShowSearch(callerHwnd, classCode, style, changeFlag, false);
    if ((agentType == 1 || agentType == 3) && agentNumber > 0) {
        Form.SetText(QStringLiteral("txtGyousya"), agentName);
        Form.C(QStringLiteral("txtGyousya")).Tag = QString::number(agentNumber);
    }
}

void fEstSrchEx::ShowOwnerSearch(qint32 callerHwnd, int classCode, int resetClass, int style, bool, bool)
{
    Call.CallType = 2;
    Call.ResetClass = resetClass;
    open(callerHwnd, classCode, style);
}

void fEstSrchEx::ShowShubetuChSearch(const Request &request)
{
    Call.KindChangeMode = true;
    m_controlChanged = request.controlChanged;
    m_messagePrompt = request.messagePrompt;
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
    return true;
}

namespace {
void showModal(cFindList &)
{
    fFindList w;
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
    list.Class = q.SourceIndex;
    list.FindCount = m_count;
    list.Title = ConditionTitle;
    // The stored form of the search; it is never run, saved searches are rebuilt from their profiles.
    list.sql = q.StoredSql;
    (ShowFindList ? ShowFindList : showModal)(list);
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
    (ShowFindList ? ShowFindList : showModal)(list);
    if (list.sql.isEmpty())
        return;
    ConditionTitle = list.Title;
    const int kind = kindOfStoredSql(list.sql);
    resetForm();
    if (kind >= 0 && kind != Call.Syubetu) {
        SyubetuChanged = true;
        Call.Syubetu = kind;
        BukkenSQL->SetSyubetu(kind);
    }
    layoutPanels(false);
    Form.grdEnsenEki.Fill(gRailLines);
    const bool deadline = Form.Checked(QStringLiteral("chkDeadline"));
    mSrchProfile::ReadSrchItems(SearchFilePath, Form);
    Form.SetChecked(QStringLiteral("chkDeadline"), deadline);
    m_panels->Refresh();
    mSrchQuery::RunSearch(Form, *BukkenSQL, Call.QueryPrefix, false, {}, *this, true);
}

long fEstSrchEx::DBQuery_Search(const cSrchQuery &query, bool)
{
    long count = 0;
    try {
        count = mSrchQuery::Count(query);
        auto paged = std::make_unique<cPagedQuery>();
        paged->SetConnection(MainDb::Acquire());
        paged->SetSource(query.Sql, query.Params);
        // The own columns (選択, the class names) follow each row by its property number.
        paged->SetKeyField(QStringLiteral("物件番号"));
        m_grid->SetQuery(std::move(paged));
        SetResultGridColumns();
        if (Call.TouMode)
            addSelectionColumn();
    } catch (const TvError &e) {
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
    if (!numeric || kind < 0 || kind > 4) {
        Prompt::MsgBox(QStringLiteral("「種別」データが異常です！！"), Mb::Critical,
                       QStringLiteral("物件データチェック"));
        return;
    }
    if (col == m_grid->ColIndex(QStringLiteral("選択")))
        return;
    IEstDrawView *view = EstNeighbours().drawView;
    if (!view) {
        Prompt::MsgBox(QStringLiteral("未実装"), Mb::OKOnly | Mb::Information, windowTitle());
        return;
    }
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
    switch (code) {
    case 0:
        return QStringLiteral("通常");
    case 1:
        return QStringLiteral("商談中");
    case 2:
        return QStringLiteral("成約");
    case 3:
        return QStringLiteral("売止め");
    default:
        return QStringLiteral("その他");
    }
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

void fEstSrchEx::runList(const QString &sql)
{
    cSrchQuery q;
    q.Sql = q.Select = sql;
    DBQuery_Search(q, true);
}

void fEstSrchEx::pbClose_Click()
{
    ISrchCaller *caller = dynamic_cast<ISrchCaller *>(mShellTv::GetFormByHwnd(quintptr(Call.CallerHwnd)));
    if (!caller && FindCaller)
        caller = FindCaller(Call.CallerHwnd);
    cSQLStringX none;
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
    close();
}

void fEstSrchEx::closeEvent(QCloseEvent *event)
{
    // The close box: the main menu's search leaves only through its close button and the password.
    if (!m_closing) {
        event->ignore();
        if (Call.CallType != 0)
            pbClose_Click();
        return;
    }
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
    ini.SetKeyName(QStringLiteral("ForceNotDeadline"));
    ini.SetString(Form.Checked(QStringLiteral("chkDeadline")) ? QStringLiteral("1") : QStringLiteral("0"));
}
