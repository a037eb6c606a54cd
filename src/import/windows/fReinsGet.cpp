#include "import/windows/fReinsGet.h"

#include "core/AppContext.h"
#include "core/BgrColor.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/cPrivateProfile.h"
#include "core/cWaitCursor.h"
#include "data/MasterTables.h"
#include "data/mShellTv.h"
#include "import/IReinsOwner.h"
#include "import/windows/fRepeatConfirm.h"
#include "import/windows/mImportRunView.h"
#include "ui/ButtonKeys.h"
#include "ui/SysLibForms.h"
#include "ui/UiCursors.h"
#include "ui/cGridView.h"
#include "ui/dMsgBoxEx.h"
#include "ui/mAlignMenu.h"
#include "ui/mVSFlex.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {

constexpr qint16 kPlacement = 31;
const QString kChecked = QStringLiteral("  ■");
const QString kUnchecked = QStringLiteral("  □");
constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kPaleCyan = 0xF3EF9C; // RGB 156, 239, 243 as 0x00BBGGRR

QString SharedFile(const char *name)
{
    return gAppPath + QStringLiteral("B_system/") + QString::fromLatin1(name);
}

QString ReadSetting(const char *file, const char *section, const char *key, const QString &def)
{
    cPrivateProfile ini;
    ini.SetFileName(SharedFile(file));
    ini.SetSectionName(QString::fromLatin1(section));
    ini.SetKeyName(QString::fromLatin1(key));
    ini.SetDefault(def);
    return ini.GetString();
}

void WriteSetting(const char *file, const char *section, const char *key, const QString &value)
{
    cPrivateProfile ini;
    ini.SetFileName(SharedFile(file));
    ini.SetSectionName(QString::fromLatin1(section));
    ini.SetKeyName(QString::fromLatin1(key));
    ini.SetString(value);
}

} // namespace

fReinsGet *fReinsGet::Open(IReinsOwner *owner, qint32 bukkenNo, const cSQLStringX &querySet)
{
    auto *w = new fReinsGet(owner, bukkenNo, querySet);
    cSingleWindow<fReinsGet>::Adopt(w);
    w->opening();
    return w;
}

fReinsGet::fReinsGet(IReinsOwner *owner, qint32 bukkenNo, const cSQLStringX &querySet)
    : QWidget(nullptr, Qt::Window), m_owner(owner), m_bukkenNo(bukkenNo)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("fReinsGet"));
    setMinimumSize(1000, 700);
    m_sql.SetSyubetu(querySet.Syubetu());
    m_sql.SetSourceIndex(querySet.SourceIndex());
    m_sql.SetDefaultItem(querySet.DefaultItem());
    m_sql.SetQuery(querySet.Query());
    m_sql.SetItems(querySet.Items());
    m_sql.SetOrder(querySet.Order());
    m_sql.SetTag(querySet.Tag());
    build();
    // Enter presses the focused button, as Space does.
    ButtonKeys::FocusOnly(this);
    auto *confirm = new fRepeatConfirm(this);
    confirm->SetReinsKeys([this] {
        QStringList keys;
        for (int c = 1; c < List().Cols(); ++c)
            keys << List().ColKey(c);
        return keys;
    });
    SetRepeatConfirm(confirm);
}

fReinsGet::~fReinsGet()
{
    if (!m_closing)
        closing();
}

void fReinsGet::SetRepeatConfirm(IRepeatConfirm *confirm)
{
    m_confirm = confirm;
    m_readers.SetRepeatConfirm(confirm);
    m_box.Confirm = confirm;
}

void fReinsGet::build()
{
    const auto button = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    const auto label = [this](const char *name, const char *caption) {
        auto *l = new QLabel(QString::fromUtf8(caption), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    m_labReinsFile = label("LabReinsFile", "レインズファイル");
    m_labReinsFile->installEventFilter(this);
    m_txFileNm = new QLineEdit(this);
    m_txFileNm->setObjectName(QStringLiteral("TxFileNm"));
    m_pbFileSel = button("pbFileSel", " 参照");
    m_chkNewReins = new QCheckBox(QStringLiteral("新レインズIP型対応"), this);
    m_chkNewReins->setObjectName(QStringLiteral("chkNewReins"));
    m_frmNewReins = new QGroupBox(this);
    m_frmNewReins->setObjectName(QStringLiteral("frmNewReins"));
    m_opAddress[0] = new QRadioButton(QStringLiteral("都道府県無"), m_frmNewReins);
    m_opAddress[0]->setObjectName(QStringLiteral("opAddress(0)"));
    m_opAddress[1] = new QRadioButton(QStringLiteral("都道府県付"), m_frmNewReins);
    m_opAddress[1]->setObjectName(QStringLiteral("opAddress(1)"));
    m_frStationMatch = new QGroupBox(QStringLiteral("駅チェック"), this);
    m_frStationMatch->setObjectName(QStringLiteral("frStationMatch"));
    m_chkStationMatch = new QCheckBox(QStringLiteral("未登録駅でも取込む"), m_frStationMatch);
    m_chkStationMatch->setObjectName(QStringLiteral("chkStationMatch"));
    m_labReinsRepeat = label("LabReinsRepeat", "レインズ重複処理");
    m_cobReins = new QComboBox(this);
    m_cobReins->setObjectName(QStringLiteral("CobReinsJyufuku"));
    m_cobReins->addItems(
        {QStringLiteral("全て読み飛ばし"), QStringLiteral("全て上書"), QStringLiteral("上書確認をする")});
    m_label1 = label("Label1", "類似物件重複処理");
    m_cobRuiji = new QComboBox(this);
    m_cobRuiji->setObjectName(QStringLiteral("CobRuijiJyufuku"));
    m_cobRuiji->addItems({QStringLiteral("全て読み飛ばし"), QStringLiteral("全て新規登録"),
                          QStringLiteral("上書き、新規登録確認をする")});
    m_pbSet = button("pbSet", " 重複処理設定");
    m_txReinsCnt = label("TxReinsCnt", "");
    m_chkGet = button("ChkGet", "全件取込");
    m_chkGet->setCheckable(true);
    m_chkGet->setIcon(QIcon(QStringLiteral(":/import/ALL_ON.png")));
    m_vsReins = new cGridView(this);
    m_vsReins->setObjectName(QStringLiteral("VsReins"));
    m_vsReins->SetHeaderSort(false);
    m_vsReins->SetAlignMenu(false);
    m_vsReins->SetHeaderPointer(UiCursors::DownArrow());
    m_vsReins->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_vsReins->setAcceptDrops(true);
    m_vsReins->viewport()->setAcceptDrops(true);
    m_vsReins->viewport()->installEventFilter(this);
    m_vsReins->viewport()->setMouseTracking(true);
    m_vsReins->horizontalHeader()->viewport()->installEventFilter(this);
    m_vsReins->verticalHeader()->hide();
    // Tab leaves the list for the next control; its cells are walked by the arrows.
    m_vsReins->setTabKeyNavigation(false);
    m_cmbSyubetu = new QComboBox(this);
    m_cmbSyubetu->setObjectName(QStringLiteral("cmbSyubetu"));
    m_cmbSyubetu->hide();
    m_cmbSyubetu->installEventFilter(this);
    m_lvwKekka = new QListWidget(this);
    m_lvwKekka->setObjectName(QStringLiteral("LvwKekka"));
    m_pbDataGet = button("pbDataGet", "取込開始");
    m_pbLog = button("pbLog", "ログ保存");
    m_pbBack = button("pbBack", "閉じる");
    m_popAlign = new QMenu(this);
    m_popAlign->setObjectName(QStringLiteral("popAlign"));
    const struct
    {
        const char *name, *caption;
        int code;
    } items[] = {{"popAlign_Left", "左寄せ", 1},
                 {"popAlign_Center", "中央寄せ", 4},
                 {"popAlign_Right", "右寄せ", 7},
                 {"popAlign_General", "自動", 9}};
    for (const auto &i : items) {
        QAction *a = m_popAlign->addAction(QString::fromUtf8(i.caption));
        a->setObjectName(QString::fromLatin1(i.name));
        a->setCheckable(true);
        a->setData(i.code);
        connect(a, &QAction::triggered, this, [this, code = i.code] { SetColumnAlign(code); });
    }
    m_popAlign->addSeparator()->setObjectName(QStringLiteral("popAlign_Space1"));
    QAction *frozen = m_popAlign->addAction(QStringLiteral("固定列にする"));
    frozen->setObjectName(QStringLiteral("popAlign_Frozen"));
    connect(frozen, &QAction::triggered, this, [this] {
        if (m_menuCol < 0)
            return;
        m_vsReins->SetFrozenCols(m_vsReins->horizontalHeader()->visualIndex(m_menuCol) + 1);
        SaveReinsListLayout();
    });
    QAction *fit = m_popAlign->addAction(QStringLiteral("列幅を最適化"));
    fit->setObjectName(QStringLiteral("popAlign_AutoSize"));
    connect(fit, &QAction::triggered, this, [this] {
        if (m_menuCol < 0)
            return;
        m_vsReins->AutoSizeCol(m_vsReins->horizontalHeader()->visualIndex(m_menuCol) + 1);
        SaveReinsListLayout();
    });
    QAction *fitAll = m_popAlign->addAction(QStringLiteral("全ての列幅を最適化"));
    fitAll->setObjectName(QStringLiteral("popAlign_AllAutoSize"));
    connect(fitAll, &QAction::triggered, this, [this] {
        if (m_menuCol < 0)
            return;
        FitColumns();
        SaveReinsListLayout();
    });

    // Fixed places from the top left; the list, the result list and the two buttons on the right follow the size.
    const int m = 8;
    m_labReinsFile->setGeometry(m, m + 4, 100, 20);
    m_txFileNm->setGeometry(m + 104, m, 300, 24);
    m_pbFileSel->setGeometry(m + 408, m, 70, 24);
    m_chkNewReins->setGeometry(m + 490, m, 170, 24);
    m_frmNewReins->setGeometry(m + 660, m - 6, 200, 34);
    m_opAddress[0]->setGeometry(6, 8, 90, 22);
    m_opAddress[1]->setGeometry(100, 8, 95, 22);
    m_frStationMatch->setGeometry(m, m + 32, 170, 48);
    m_chkStationMatch->setGeometry(8, 20, 155, 22);
    m_labReinsRepeat->setGeometry(m + 180, m + 36, 110, 20);
    m_cobReins->setGeometry(m + 180, m + 56, 150, 24);
    m_label1->setGeometry(m + 340, m + 36, 130, 20);
    m_cobRuiji->setGeometry(m + 340, m + 56, 200, 24);
    m_pbSet->setGeometry(m + 550, m + 56, 110, 24);
    m_chkGet->setGeometry(m, m + 88, 110, 26);
    m_txReinsCnt->setGeometry(m + 120, m + 92, 100, 20);
    m_vsReins->move(m, m + 120);
    m_lvwKekka->setGeometry(0, m + 120, 320, 100);
    m_pbDataGet->setGeometry(0, m + 88, 100, 26);
    m_pbLog->resize(100, 26);
    m_pbBack->resize(100, 26);

    connect(m_pbFileSel, &QPushButton::clicked, this, [this] { m_readers.pbFileSel_Click(SysLib::IsCtrlKeyDown()); });
    connect(m_pbLog, &QPushButton::clicked, this, [this] { m_readers.pbLog_Click(); });
    connect(m_pbSet, &QPushButton::clicked, this, [this] { m_readers.pbSet_Click(); });
    connect(m_chkNewReins, &QCheckBox::clicked, this, [this] { chkNewReins_Click(); });
    connect(m_chkStationMatch, &QCheckBox::clicked, this,
            [this] { gEkiCheck = m_chkStationMatch->isChecked() ? 1 : 0; });
    connect(m_chkGet, &QPushButton::clicked, this, [this] { ChkGet_Click(); });
    connect(m_pbDataGet, &QPushButton::clicked, this, [this] { pbDataGet_Click(); });
    connect(m_pbBack, &QPushButton::clicked, this, [this] { pbBack_Click(); });
    connect(m_lvwKekka, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { LvwKekka_Click(m_lvwKekka->row(item)); });
    connect(m_opAddress[0], &QRadioButton::toggled, this, [this] { List().SetOpAddress(m_opAddress[1]->isChecked()); });
    connect(m_vsReins, &cGridView::AfterUserResize, this, [this](int row) {
        if (row < 0)
            SaveReinsListLayout();
    });
    connect(m_vsReins, &cGridView::AfterUserMoveColumn, this, [this] {
        const int left = m_vsReins->LeftCol();
        SaveReinsListLayout();
        m_vsReins->SetLeftCol(left > 0 ? left : 1);
    });
}

QString fReinsGet::areaCaption() const
{
    static const char *const kCaptions[] = {"東日本レインズ取込", "中部レインズ取込", "近畿レインズ取込",
                                            "ふれんず取込", "西日本レインズ取込"};
    if (gReinsArea == 5)
        return QStringLiteral("新レインズ取込");
    return gReinsArea >= 0 && gReinsArea <= 4 ? QString::fromUtf8(kCaptions[gReinsArea])
                                              : QStringLiteral("レインズ取込");
}

void fReinsGet::applyArea(bool afterSwitch)
{
    const bool friends = gReinsArea == 3;
    setWindowTitle(areaCaption());
    m_readers.SetCaption(areaCaption());
    m_labReinsFile->setText((friends ? QStringLiteral("ふれんず") : QStringLiteral("レインズ")) +
                            QStringLiteral("ファイル"));
    m_labReinsRepeat->setText((friends ? QStringLiteral("ふれんず") : QStringLiteral("レインズ")) +
                              (afterSwitch ? QStringLiteral("重複") : QStringLiteral("重複処理")));
}

void fReinsGet::layOutList()
{
    List().SetupReinsListColumns();
    ShowList(List());
}

void fReinsGet::opening()
{
    SysLib::RestoreFormPosition(this, kPlacement, 1000, 700);
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    m_readers.SetDatabase(db);
    m_readers.SetView(this);
    for (int k = 0; k < 5 && k < gKindTable.size(); ++k)
        m_cmbSyubetu->addItem(gKindTable.at(k).種別);
    m_cmbSyubetu->setCurrentIndex(0);
    m_regionalArea = gReinsArea == 5 ? 0 : gReinsArea;
    applyArea(false);
    m_box.Box = [](const MsgBoxRequest &r) { return dMsgBoxEx::ShowBox(r); };

    const int address = ReadSetting("B_SysDat.ini", "Unit", "ReadAddress", QStringLiteral("0")).toInt();
    m_opAddress[address == 1 ? 1 : 0]->setChecked(true);
    List().SetOpAddress(address == 1 ? 1 : 0);
    m_readers.SetReinsFolder(ReadSetting("B_SysDat.ini", "ReinsFolder", "ReFld", QString()));
    m_frmNewReins->setVisible(false);
    if (ReadSetting("B_SysCfg.ini", "Area", "UseNewReins", QStringLiteral("0")).toInt() == 1) {
        m_chkNewReins->setChecked(true);
        chkNewReins_Click();
    }
    const int eki = ReadSetting("B_SysCfg.ini", "Area", "EkiCheck", QStringLiteral("0")).toInt();
    m_chkStationMatch->setChecked(eki == 1);
    gEkiCheck = eki == 1 ? 1 : 0;
    layOutList();
    m_cobReins->setCurrentIndex(0);
    m_cobRuiji->setCurrentIndex(0);
    show();
}

void fReinsGet::chkNewReins_Click()
{
    if (m_chkNewReins->isChecked()) {
        m_frmNewReins->setVisible(true);
        gReinsArea = 5;
        setWindowTitle(areaCaption());
        m_readers.SetCaption(areaCaption());
        m_labReinsFile->setText(QStringLiteral("レインズファイル"));
        m_labReinsRepeat->setText(QStringLiteral("レインズ重複"));
    } else {
        m_frmNewReins->setVisible(false);
        gReinsArea = short(m_regionalArea);
        applyArea(true);
    }
    layOutList();
}

void fReinsGet::LabReinsFile_Click(bool ctrl)
{
    if (!ctrl)
        return;
    if (m_chkNewReins->isChecked()) {
        m_chkNewReins->setChecked(false);
        chkNewReins_Click();
    }
    gReinsArea = short(gReinsArea + 1 >= 5 ? 0 : gReinsArea + 1);
    m_regionalArea = gReinsArea;
    applyArea(true);
    layOutList();
}

void fReinsGet::ChkGet_Click()
{
    cReinsList &list = List();
    if (list.Rows() <= 1) {
        m_chkGet->setChecked(false);
        m_chkGet->setText(QStringLiteral("全件取込"));
        m_chkGet->setIcon(QIcon(QStringLiteral(":/import/ALL_ON.png")));
        return;
    }
    const bool on = m_chkGet->isChecked();
    m_chkGet->setText(on ? QStringLiteral("全件解除") : QStringLiteral("全件取込"));
    m_chkGet->setIcon(QIcon(on ? QStringLiteral(":/import/ALL_OFF.png") : QStringLiteral(":/import/ALL_ON.png")));
    list.SetChkGet(on);
    m_vsReins->SetRedraw(false);
    for (int r = 1; r < list.Rows(); ++r) {
        const bool unknown = list.RowData(r) == 1 && list.GetReinsCell(r, QStringLiteral("種別")) == u"不明";
        setMark(r, on && !unknown ? kChecked : kUnchecked);
    }
    m_vsReins->SetRedraw(true);
}

void fReinsGet::setMark(int row, const QString &mark)
{
    const int col = List().ColIndex(QStringLiteral("取込"));
    if (col < 0)
        return;
    List().SetTextMatrix(row, col, mark);
    m_vsReins->GridModel()->SetCell(row - 1, col, mark);
}

void fReinsGet::paintRow(int row, quint32 colour)
{
    for (int c = 1; c < List().Cols(); ++c) {
        List().SetCellBackColor(row, c, colour);
        m_vsReins->GridModel()->SetBackColor(row - 1, c, BgrColor(colour));
    }
}

void fReinsGet::VsReins_MouseDown(int row, int col, bool right)
{
    const cReinsList &list = List();
    if (col <= 0 || list.Rows() <= 1)
        return;
    if (right) {
        if (row != 0)
            return;
        const QHeaderView *h = m_vsReins->horizontalHeader();
        // Where the column is shown: a frozen one stands still while the rest scrolls.
        const int x = m_vsReins->ShownSectionX(col) + 2;
        const QPoint at = m_vsReins->mapTo(this, QPoint(m_vsReins->frameWidth() + x, h->height() + 4));
        showColumnMenu(m_vsReins->ColAlignment(h->visualIndex(col) + 1), col, at);
        return;
    }
    if (row < 1)
        return;
    const QString key = list.ColKey(col);
    if (key == u"取込") {
        m_listTag = QString::number(row);
        m_cmbSyubetu->hide();
        return;
    }
    m_listTag.clear();
    if (key == u"種別" && list.RowData(row) == 1) {
        const QRect cell = m_vsReins->visualRect(m_vsReins->GridModel()->index(row - 1, col));
        const QPoint at = m_vsReins->viewport()->mapTo(this, cell.topLeft());
        m_cmbSyubetu->setGeometry(at.x() + 1, at.y() + 1, cell.width(), m_cmbSyubetu->sizeHint().height());
        m_cmbSyubetu->show();
        m_cmbSyubetu->raise();
        m_cmbSyubetu->setFocus();
        m_comboTag = QString::number(row);
    } else {
        m_cmbSyubetu->hide();
    }
}

void fReinsGet::VsReins_MouseUp(int row, int col)
{
    cReinsList &list = List();
    if (m_readers.FileChoiceBusy() || row <= 0 || col <= 0 || list.ColKey(col) != u"取込" || m_listTag.isEmpty())
        return;
    const int from = m_listTag.toInt();
    const int lo = qMin(from, row), hi = qMax(from, row);
    for (int r = lo; r <= hi && r < list.Rows(); ++r) {
        if (list.RowData(r) == 1 && list.GetReinsCell(r, QStringLiteral("種別")) == u"不明") {
            setMark(r, kUnchecked);
            continue;
        }
        setMark(r, list.TextMatrix(r, col) == kUnchecked ? kChecked : kUnchecked);
    }
}

void fReinsGet::cmbSyubetu_LostFocus()
{
    if (m_comboTag.isEmpty())
        return;
    const int row = m_comboTag.toInt();
    const int col = List().ColIndex(QStringLiteral("種別"));
    if (col >= 0 && row < List().Rows()) {
        List().SetTextMatrix(row, col, m_cmbSyubetu->currentText());
        m_vsReins->GridModel()->SetCell(row - 1, col, m_cmbSyubetu->currentText());
        paintRow(row, row % 2 == 1 ? kWhite : kPaleCyan);
    }
    m_comboTag.clear();
}

void fReinsGet::showColumnMenu(int code, int col, const QPoint &at)
{
    m_menuCol = col;
    mAlignMenu::TickAlignment(*m_popAlign, code);
    m_popAlign->popup(at.x() < 0 || at.y() < 0 ? QCursor::pos() : mapToGlobal(at));
}

void fReinsGet::SetColumnAlign(int code)
{
    if (m_menuCol < 0)
        return;
    const cWaitCursor wait;
    const int col = m_vsReins->horizontalHeader()->visualIndex(m_menuCol) + 1;
    m_vsReins->ChooseAlignment(col, code);
    SaveReinsListLayout();
}

void fReinsGet::SaveReinsListLayout()
{
    const cWaitCursor wait;
    const QString section = QStringLiteral("Reins") + QString::number(gReinsArea);
    mVSFlex::SaveGridLayout(section, *m_vsReins, QStringLiteral("RE"));
    mVSFlex::SaveColumnAlign(section, *m_vsReins, QStringLiteral("RE"));
}

void fReinsGet::pbDataGet_Click()
{
    m_cmbSyubetu->hide();
    cReinsRun run(m_readers.Database(), List(), m_rail, *this);
    run.FileName = m_txFileNm->text();
    run.Std0 = m_sql.SourceQuery(QStringLiteral("std0"));
    run.Lst0 = m_sql.SourceQuery(QStringLiteral("lst0"));
    run.ReinsSetting = m_cobReins->currentIndex();
    run.SimilarSetting = m_cobRuiji->currentIndex();
    run.ShumokuOverwrite = ReadSetting("B_SysCfg.ini", "Area", "ShumokuOverwrite", QStringLiteral("0")).toInt();
    run.Box = &m_box;
    run.pbDataGet_Click();
}

void fReinsGet::LvwKekka_Click(int index)
{
    if (m_lvwKekka->count() == 0 || index < 0)
        return;
    const QString tag = m_lvwKekka->item(index)->data(Qt::UserRole).toString();
    const int col = List().ColIndex(QStringLiteral("物件番号"));
    for (int r = 1; r < List().Rows(); ++r) {
        if (List().TextMatrix(r, col) == tag) {
            m_vsReins->SetCurrentCell(r, 1);
            m_vsReins->ShowCell(r, 1);
            return;
        }
    }
}

void fReinsGet::pbBack_Click()
{
    close();
}

void fReinsGet::closeEvent(QCloseEvent *event)
{
    cWaitCursor wait;
    Err::Catch(
        [&] {
            if (m_owner) {
                m_owner->DBQuery_Search(m_sql.MakeQuery());
                // The master reads its property from its store itself, with no statement of this window open.
                if (m_bukkenNo != 0)
                    m_owner->ShowStoredProperty(m_bukkenNo);
            }
        },
        [](const TvError &e) {
            Prompt::MsgBox(QStringLiteral("ErrNumber：") + QString::number(e.Number()) +
                               QStringLiteral("\r\nErrDescription：") + e.Description(),
                           Mb::Critical, QStringLiteral("エラー情報"));
        });
    // The master hid itself for this window: it comes back also when its refresh failed.
    if (m_owner)
        m_owner->ShowOwner();
    wait.Release();
    closing();
    event->accept();
}

void fReinsGet::closing()
{
    m_closing = true;
    SysLib::SaveFormPosition(this, kPlacement);
    WriteSetting("B_SysDat.ini", "Unit", "ReadAddress",
                 m_opAddress[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    WriteSetting("B_SysDat.ini", "ReinsFolder", "ReFld", m_readers.ReinsFolder());
    WriteSetting("B_SysCfg.ini", "Area", "EkiCheck",
                 m_chkStationMatch->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    gEkiCheck = m_chkStationMatch->isChecked() ? 1 : 0;
    WriteSetting("B_SysCfg.ini", "Area", "UseNewReins",
                 m_chkNewReins->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    WriteSetting("B_SysCfg.ini", "Area", "ReinsArea", QString::number(m_regionalArea));
    gReinsArea = short(m_regionalArea);
    m_readers.Database().Close();
}

void fReinsGet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int m = 24; // 24 x gPixelUnit twips
    const int w = width(), h = height();
    m_vsReins->resize(qMax(50, w - (m_vsReins->x() + m_lvwKekka->width() + m)), qMax(50, h - (m_vsReins->y() + m)));
    m_lvwKekka->setGeometry(w - (m_lvwKekka->width() + m), m_lvwKekka->y(), m_lvwKekka->width(),
                            qMax(50, h - (m_lvwKekka->y() + m)));
    m_pbBack->move(w - (m_pbBack->width() + m), 8);
    m_pbLog->move(m_pbBack->x() + m_pbBack->width() - m_pbLog->width(), 40);
    m_pbDataGet->move(m_lvwKekka->x(), m_pbDataGet->y());
}

bool fReinsGet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_labReinsFile && event->type() == QEvent::MouseButtonPress) {
        LabReinsFile_Click(static_cast<QMouseEvent *>(event)->modifiers().testFlag(Qt::ControlModifier));
        return true;
    }
    if (watched == m_cmbSyubetu && event->type() == QEvent::FocusOut) {
        // A focus move into the combo's own pop-up is no loss of focus.
        if (!m_cmbSyubetu->view()->isVisible())
            cmbSyubetu_LostFocus();
        return false;
    }
    if (watched == m_vsReins->horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::RightButton) {
                VsReins_MouseDown(0, m_vsReins->horizontalHeader()->logicalIndexAt(me->position().toPoint()), true);
                return true;
            }
        }
        return false;
    }
    if (watched == m_vsReins->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto *de = static_cast<QDropEvent *>(event);
            int effect = 0;
            m_readers.CheckDroppedFile(*de->mimeData(), effect, true);
            if (effect == 1)
                de->acceptProposedAction();
            else
                de->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto *de = static_cast<QDropEvent *>(event);
            int effect = 0;
            m_readers.CheckDroppedFile(*de->mimeData(), effect, false);
            de->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(event);
            const QModelIndex i = m_vsReins->indexAt(me->position().toPoint());
            const int row = i.isValid() ? i.row() + 1 : -1;
            const int col = i.isValid() ? i.column() : -1;
            if (event->type() == QEvent::MouseButtonPress) {
                // A right press off the header row does nothing, and the list neither selects nor moves there.
                if (me->button() == Qt::RightButton)
                    return true;
                if (i.isValid())
                    m_vsReins->setCurrentIndex(i);
                VsReins_MouseDown(row, col, false);
            } else {
                VsReins_MouseUp(row, col);
            }
            return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- IReinsView ----

void fReinsGet::SetBusy(bool on)
{
    if (on) {
        if (!m_busyWait)
            m_busyWait.emplace();
        m_vsReins->setEnabled(false);
        m_vsReins->SetRedraw(false);
    } else {
        m_vsReins->SetRedraw(true);
        m_vsReins->setEnabled(true);
        m_busyWait.reset();
    }
}

void fReinsGet::ShowList(const cReinsList &list)
{
    cGridModel *model = m_vsReins->GridModel();
    m_vsReins->SetFrozenCols(0);
    model->Clear();
    m_vsReins->SetCols(list.Cols() + 1);
    QList<cGridView::ColumnSpec> columns;
    for (int c = 0; c < list.Cols(); ++c)
        columns << cGridView::ColumnSpec{list.ColKey(c), list.TextMatrix(0, c), list.ColWidth(c), -1,
                                         list.ColHidden(c)};
    m_vsReins->SetColumns(columns);
    QList<QList<QVariant>> rows;
    rows.reserve(list.Rows());
    for (int r = 1; r < list.Rows(); ++r) {
        QList<QVariant> cells;
        cells.reserve(list.Cols());
        for (const QString &t : list.RowTexts(r))
            cells << t;
        rows << cells;
    }
    m_vsReins->AddRows(rows);
    for (int r = 1; r < list.Rows(); ++r)
        for (int c = 0; c < list.Cols(); ++c)
            if (const qint64 colour = list.CellBackColor(r, c); colour >= 0)
                model->SetBackColor(r - 1, c, BgrColor(quint32(colour)));
    m_txReinsCnt->setText(list.CountText());
    m_chkGet->setChecked(false);
    m_chkGet->setText(QStringLiteral("全件取込"));
    m_chkGet->setIcon(QIcon(QStringLiteral(":/import/ALL_ON.png")));
}

void fReinsGet::LoadGridLayout(const QString &section, const QString &code)
{
    mVSFlex::LoadGridLayout(section, *m_vsReins, code, true);
}

void fReinsGet::FitColumns()
{
    for (int c = 1; c < m_vsReins->Cols(); ++c)
        m_vsReins->AutoSizeCol(c);
}

void fReinsGet::ShowFileName(const QString &name)
{
    m_txFileNm->setText(name);
}

void fReinsGet::ClearResults()
{
    m_lvwKekka->clear();
}

void fReinsGet::AddResult(const QString &text)
{
    AddRunResult(text, QString());
}

void fReinsGet::ScrollToLastResult()
{
    m_lvwKekka->scrollToBottom();
}

QStringList fReinsGet::Results() const
{
    QStringList out;
    for (int i = 0; i < m_lvwKekka->count(); ++i)
        out << m_lvwKekka->item(i)->text();
    return out;
}

// ---- IReinsRunView ----

void fReinsGet::SetRunning(bool on)
{
    if (on && !m_runWait)
        m_runWait.emplace();
    else if (!on)
        m_runWait.reset();
    m_vsReins->setEnabled(!on);
}

void fReinsGet::AddRunResult(const QString &text, const QString &tag)
{
    mImportRunView::AddResult(*m_lvwKekka, text, tag);
}

void fReinsGet::SetRunResult(int index, const QString &text)
{
    mImportRunView::SetResult(*m_lvwKekka, index, text);
}

void fReinsGet::OpenProgress(const QString &message, int maximum, const QString &caption)
{
    mImportRunView::OpenProgress(this, message, maximum, caption);
}

void fReinsGet::ShowProgress(int value)
{
    mImportRunView::ShowProgress(value);
}

bool fReinsGet::ProgressAborted() const
{
    return mImportRunView::ProgressAborted();
}

void fReinsGet::CloseProgress()
{
    mImportRunView::CloseProgress();
}
