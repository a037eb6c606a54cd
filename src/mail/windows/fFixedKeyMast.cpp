/*
 * Lists placeholder keys, the user's stored ones and the built-in ones with their present values,
 * hands a double-clicked key to the calling window, and runs a wizard that makes or changes stored
 * keys. The first show runs Form_Load, which sets up the engine and the query before
 * MakeFixedKeyList fills the grid. The wizard is a stack of named pages: ssStep_Click reads the
 * current page's name to decide what each button does. A key made from a property search leaves
 * the window: StartPropertySearch hides it, and DBQuery_Search brings it back with the result. The
 * hidden number field txtAutoNo ties the steps together: empty means a new key, filled means a
 * stored one is being changed.
 */
#include "mail/windows/fFixedKeyMast.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/WindowIds.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/mShellTv.h"
#include "mail/IFixedKeyOwner.h"
#include "mail/cFixedKey.h"
#include "mail/mFixedKey.h"
#include "mail/mFixedKeyRecords.h"
#include "mail/mFixedKeySearch.h"
#include "mail/windows/cRichTextSet.h"
#include "search/mSrchQuery.h"
#include "search/windows/fEstSrchEx.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"
#include "ui/cSpinBox.h"
#include "ui/cTabOrder.h"
#include "ui/cUpDown.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// The same number goes to RestoreFormPosition and SaveFormPosition; they must agree for the window
// to come back where it was closed.
constexpr qint16 kPlacement = 8;
// The ideographic space put before each term of a formula by pbSet_Click.
const QChar kSpace3000(0x3000);
const QColor kGroupBack(0, 128, 128);
const QColor kKeyBlue(0, 0, 255);
const QColor kChosen(0, 0, 255);
const QColor kOther(0x40, 0x40, 0x40);

// Columns of the property source that AddPropertyColumnKeys leaves out of the list, compared by
// exact name.
const char16_t *const kOwnerColumns[] = {u"オーナー名",  u"オーナーTel",      u"オーナーFax", u"オーナーEmail",
                                         u"オーナーURL", u"オーナー携帯電話", u"オーナーNo"};
// Names listed after the source's own columns. No value is worked out for them here, so their rows
// show " -- ".
const char16_t *const kExtraKeys[] = {
    u"Symbol",       u"Number",           u"Price",  u"種別名称",           u"土地面積(坪)",      u"建物面積(坪)",
    u"私道面積(坪)", u"バルコニ面積(坪)", u"築年数", u"和暦築年月(築年数)", u"西暦築年月(築年数)"};

// The window's id, unique in the process and between its window classes.
qint32 NewHandle()
{
    return WindowIds::Take();
}

// Builds the object name of one widget of a row of alike ones: Indexed("opPattern", 1) gives
// "opPattern(1)".
QString Indexed(const char *name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

QLabel *Hint(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// Reading in Form_Load and writing in chkAlwayZorder0_Click both take the file from here, so the
// switch is read from where it was stored.
QString ZOrderSetting()
{
    return SysFile::SysDatFile();
}

// The closing hint of the steps that make a key.
QString FinishHint()
{
    return QStringLiteral("条件で良ければ「完了」ボタンをクリックして固定キーの生成を完了して下さい。");
}
} // namespace

// Makes the widgets only. The engine, the query and the tab order come with Form_Load at the first
// show, so methods that use them must not run before that.
fFixedKeyMast::fFixedKeyMast(QWidget *parent)
    : QWidget(parent, Qt::Window), m_handle(NewHandle()), m_systemFolder(gAppPath + QStringLiteral("B_system/"))
{
    setObjectName(QStringLiteral("fFixedKeyMast"));
    setWindowTitle(QStringLiteral("固定キーマスタ"));
    // Closing does not delete through this attribute; closeEvent calls deleteLater itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
    build();
    // Opens the property search on behalf of this window. The search window receives a pointer to
    // m_query, a member of this object, so it must not go on using it after this window is gone;
    // closeEvent unloads it for that reason.
    StartSearch = [this](int cls, int kind) {
        fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
        w.TabVisible = false;
        w.Call.Syubetu = kind;
        w.SearchFilePath = m_condFile;
        w.BukkenSQL = &m_query;
        // The search's close hands back to the window of this id: to this window, whichever opened the search
        // before.
        w.FindCaller = [self = QPointer<fFixedKeyMast>(this)](qint32 id) -> ISrchCaller * {
            // The search window can keep this function longer than this window lives. The QPointer
            // then turns null and the answer is nullptr instead of a dangling pointer; an id of
            // another window also gets nullptr.
            return self && self->m_handle == id ? self.data() : nullptr;
        };
        w.ShowOwnerSearch(m_handle, cls, 0, 3, false, false);
    };
}

fFixedKeyMast::~fFixedKeyMast()
{
    // Gives back the id taken in the constructor, one release for one take.
    WindowIds::Release(m_handle);
}

// wire comes last because it connects widgets through the member pointers that the builders set.
// The list page is added first, and a QStackedWidget starts on its first page, so the window opens
// on the list.
void fFixedKeyMast::build()
{
    auto *root = new QVBoxLayout(this);
    sstab = new QStackedWidget(this);
    sstab->setObjectName(QStringLiteral("sstab"));
    root->addWidget(sstab, 1);

    buildListPage();
    buildStep1Page();
    buildStep2Page();
    buildFreePage();
    buildSearchPage();
    buildDatePage();
    buildDaysPage();
    buildCommands(root);
    wire();
}

// The list of keys with the description of its marks.
void fFixedKeyMast::buildListPage()
{
    auto *list = new QWidget(sstab);
    list->setObjectName(QStringLiteral("List"));
    auto *listLay = new QVBoxLayout(list);
    VsKey = new cGridView(list);
    VsKey->setObjectName(QStringLiteral("VsKey"));
    VsKey->setAccessibleName(QStringLiteral("固定キー一覧"));
    VsKey->SetPickList();
    // The first string of each entry is the name by which Cell and ColIndex find the column.
    // Change a name here and every lookup by that name has to follow, since Cell answers an
    // unknown column with an empty string.
    const QList<cGridView::ColumnSpec> columns = {
        {u"画像"_qs, QString(), 465},
        {u"固定キー名称"_qs, u"固定キー名称"_qs, 1905},
        {u"固定キー"_qs, u"固定キー"_qs, 1905},
        {u"オートNo"_qs, u"オートNo"_qs, 900, -1, true},
        {u"変換後データ"_qs, u"変換後データ"_qs, 1200},
        {u"固定キー定義"_qs, u"固定キー定義"_qs, 900, -1, true},
        {u"モード"_qs, u"モード"_qs, 900, -1, true},
    };
    // One more than the entries, for column 0, which holds no data: seven entries give eight
    // columns, the data standing in 1 to 7. This is why view indexes are raised by 1 and cell
    // lists use ColIndex minus 1.
    VsKey->SetCols(int(columns.size()) + 1);
    VsKey->verticalHeader()->hide();
    VsKey->SetColumns(columns);
    // Row 0 is the header, so one row means an empty list and data starts at row 1.
    VsKey->SetRows(1);
    listLay->addWidget(VsKey, 1);
    frmDescription = new QFrame(list);
    frmDescription->setObjectName(QStringLiteral("frmDescription"));
    frmDescription->setFrameShape(QFrame::StyledPanel);
    auto *descLay = new QGridLayout(frmDescription);
    auto *icon = new QLabel(frmDescription);
    icon->setPixmap(style()->standardPixmap(QStyle::SP_FileDialogDetailedView));
    icon->setAccessibleName(QStringLiteral("編集可能"));
    descLay->addWidget(icon, 0, 0);
    descLay->addWidget(new QLabel(QStringLiteral("→　編集可能な固定キーです。"), frmDescription), 0, 1);
    descLay->addWidget(
        new QLabel(QStringLiteral("使用する固定キーをダブルクリックすると選択できます。"), frmDescription), 1, 0, 1, 2);
    listLay->addWidget(frmDescription);
    pbClose = new QPushButton(QStringLiteral("閉じる"), list);
    pbClose->setObjectName(QStringLiteral("pbClose"));
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(pbClose);
    listLay->addLayout(closeRow);
    sstab->addWidget(list);
}

// The key's name and the way it is made.
void fFixedKeyMast::buildStep1Page()
{
    auto *step1 = new QWidget(sstab);
    step1->setObjectName(QStringLiteral("Step1"));
    auto *s1 = new QVBoxLayout(step1);
    s1->addWidget(Hint(QStringLiteral("【 手順1 】　生成する固定キーの名称を入力して下さい。"), step1));
    auto *names = new QGridLayout;
    names->addWidget(new QLabel(QStringLiteral("固定キー名称"), step1), 0, 0);
    txtKeyName = new QLineEdit(step1);
    txtKeyName->setObjectName(QStringLiteral("txtKeyName"));
    txtKeyName->setAccessibleName(QStringLiteral("固定キー名称"));
    names->addWidget(txtKeyName, 0, 1, 1, 3);
    names->addWidget(new QLabel(QStringLiteral("固定キー"), step1), 1, 0);
    names->addWidget(new QLabel(QStringLiteral("[[ %"), step1), 1, 1);
    txtFixedKey = new QLineEdit(step1);
    txtFixedKey->setObjectName(QStringLiteral("txtFixedKey"));
    txtFixedKey->setAccessibleName(QStringLiteral("固定キー"));
    names->addWidget(txtFixedKey, 1, 2);
    names->addWidget(new QLabel(QStringLiteral("% ]]"), step1), 1, 3);
    // Holds the stored number of the key being changed and is empty for a new key. The user never
    // sees it, but saving, the self-reference check and the copying of the name all depend on it.
    txtAutoNo = new QLineEdit(step1);
    txtAutoNo->setObjectName(QStringLiteral("txtAutoNo"));
    txtAutoNo->setAccessibleName(QStringLiteral("オートNo"));
    txtAutoNo->setReadOnly(true);
    txtAutoNo->hide();
    names->addWidget(txtAutoNo, 2, 2);
    s1->addLayout(names);
    s1->addWidget(Hint(QStringLiteral("【 手順2 】　固定キーの生成方法を選択して下さい。"), step1));
    auto *method = new QGroupBox(QStringLiteral("作成方法"), step1);
    auto *m = new QVBoxLayout(method);
    const QString methods[] = {QStringLiteral("物件検索から固定キーを生成"),
                               QStringLiteral("生成した固定キーを使って、新たな固定キー生成"),
                               QStringLiteral("自由に固定キーを生成")};
    // The index of each button is also the key's stored mode: 0 for a property search, 1 for a
    // formula, 2 for free text. pbFixedKeyEdit_Click passes the stored mode straight to
    // opPattern_Click, so the order must not change.
    for (int i = 0; i < 3; ++i) {
        opPattern[i] = new QRadioButton(methods[i], method);
        opPattern[i]->setObjectName(Indexed("opPattern", i));
        m->addWidget(opPattern[i]);
        if (i == 0) {
            auto *kindRow = new QHBoxLayout;
            kindRow->addSpacing(20);
            kindRow->addWidget(new QLabel(QStringLiteral("種別"), method));
            cmbSyubetu = new QComboBox(method);
            cmbSyubetu->setObjectName(QStringLiteral("cmbSyubetu"));
            cmbSyubetu->setAccessibleName(QStringLiteral("種別"));
            kindRow->addWidget(cmbSyubetu, 1);
            m->addLayout(kindRow);
        }
    }
    s1->addWidget(method);
    s1->addStretch();
    sstab->addWidget(step1);
}

// A key reckoned from other keys.
void fFixedKeyMast::buildStep2Page()
{
    auto *step2 = new QWidget(sstab);
    step2->setObjectName(QStringLiteral("Step2"));
    auto *s2 = new QVBoxLayout(step2);
    s2->addWidget(Hint(QStringLiteral("【 手順3 】　固定キーを選択し、計算演算子を追加して下さい。"), step2));
    // Two pages shown in turn by pbSet_Click, first a key and then an operator, so that a formula
    // cannot get two keys or two operators in a row.
    ssMake = new QStackedWidget(step2);
    ssMake->setObjectName(QStringLiteral("ssMake"));
    auto *constPage = new QWidget(ssMake);
    constPage->setObjectName(QStringLiteral("ConstKey"));
    auto *cp = new QVBoxLayout(constPage);
    cp->addWidget(new QLabel(QStringLiteral("固定キーを選択して下さい。"), constPage));
    cmbConstKey = new QComboBox(constPage);
    cmbConstKey->setObjectName(QStringLiteral("cmbConstKey"));
    cmbConstKey->setAccessibleName(QStringLiteral("固定キー"));
    cp->addWidget(cmbConstKey);
    ssMake->addWidget(constPage);
    auto *opPage = new QWidget(ssMake);
    opPage->setObjectName(QStringLiteral("Operation"));
    auto *op = new QVBoxLayout(opPage);
    op->addWidget(new QLabel(QStringLiteral("演算子を選択して下さい。"), opPage));
    cmbOperation = new QComboBox(opPage);
    cmbOperation->setObjectName(QStringLiteral("cmbOperation"));
    cmbOperation->setAccessibleName(QStringLiteral("演算子"));
    // The full-width plus and minus signs. The chosen text itself becomes part of the stored
    // formula.
    cmbOperation->addItems({QString(QChar(0xFF0B)), QString(QChar(0xFF0D))});
    op->addWidget(cmbOperation);
    ssMake->addWidget(opPage);
    auto *makeRow = new QHBoxLayout;
    makeRow->addWidget(ssMake, 1);
    pbSet = new QPushButton(QStringLiteral("セット"), step2);
    pbSet->setObjectName(QStringLiteral("pbSet"));
    pbClear = new QPushButton(QStringLiteral("クリア"), step2);
    pbClear->setObjectName(QStringLiteral("pbClear"));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(pbSet);
    buttons->addWidget(pbClear);
    makeRow->addLayout(buttons);
    s2->addLayout(makeRow);
    s2->addWidget(new QLabel(QStringLiteral("設定した計算式"), step2));
    pnlDescript = new QLabel(step2);
    pnlDescript->setObjectName(QStringLiteral("pnlDescript"));
    pnlDescript->setAccessibleName(QStringLiteral("設定した計算式"));
    pnlDescript->setFrameShape(QFrame::Panel);
    pnlDescript->setWordWrap(true);
    s2->addWidget(pnlDescript);
    // The same formula as in pnlDescript, with each key replaced by its present value. The two
    // labels are filled and cleared together.
    pnlResult = new QLabel(step2);
    pnlResult->setObjectName(QStringLiteral("pnlResult"));
    pnlResult->setAccessibleName(QStringLiteral("計算式の値"));
    pnlResult->setFrameShape(QFrame::Panel);
    pnlResult->setWordWrap(true);
    s2->addWidget(pnlResult);
    s2->addWidget(Hint(FinishHint(), step2));
    s2->addStretch();
    sstab->addWidget(step2);
}

// A key of free text.
void fFixedKeyMast::buildFreePage()
{
    auto *free = new QWidget(sstab);
    free->setObjectName(QStringLiteral("Free"));
    auto *fl = new QVBoxLayout(free);
    fl->addWidget(Hint(QStringLiteral("【 手順3 】　自由にテキストを入力して下さい。"), free));
    rtbKey = new QPlainTextEdit(free);
    rtbKey->setObjectName(QStringLiteral("rtbKey"));
    rtbKey->setAccessibleName(QStringLiteral("固定キーの内容"));
    // One field of the wizard's tab order: Tab moves on.
    rtbKey->setTabChangesFocus(true);
    fl->addWidget(rtbKey, 1);
    fl->addWidget(Hint(FinishHint(), free));
    sstab->addWidget(free);
}

// A key of a property search.
void fFixedKeyMast::buildSearchPage()
{
    auto *search = new QWidget(sstab);
    search->setObjectName(QStringLiteral("BukkenSearch"));
    auto *sl = new QVBoxLayout(search);
    sl->addWidget(Hint(QStringLiteral("【 手順3 】　検索した条件の固定キーを生成します。"), search));
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("検索件数"), search));
    // Read-only because DBQuery_Search writes the count here when the search hands back.
    txtSearchCount = new QLineEdit(search);
    txtSearchCount->setObjectName(QStringLiteral("txtSearchCount"));
    txtSearchCount->setAccessibleName(QStringLiteral("検索件数"));
    txtSearchCount->setReadOnly(true);
    countRow->addWidget(txtSearchCount);
    sl->addLayout(countRow);
    sl->addWidget(Hint(FinishHint(), search));
    sl->addStretch();
    sstab->addWidget(search);
}

// The date format.
void fFixedKeyMast::buildDatePage()
{
    auto *date = new QWidget(sstab);
    date->setObjectName(QStringLiteral("Date"));
    auto *dl = new QVBoxLayout(date);
    dl->addWidget(Hint(QStringLiteral("日付の表示形式を選択して下さい。"), date));
    auto *styles = new QGroupBox(QStringLiteral("日付形式"), date);
    auto *stl = new QVBoxLayout(styles);
    for (int i = 0; i < 7; ++i) {
        // The caption is a stand-by text; ShowDayStyles replaces it with a sample of each style
        // before the page is used. The index is the style number given to the engine.
        optPattern[i] = new QRadioButton(QStringLiteral("日付"), styles);
        optPattern[i]->setObjectName(Indexed("optPattern", i));
        stl->addWidget(optPattern[i]);
    }
    dl->addWidget(styles);
    dl->addWidget(
        Hint(QStringLiteral("選択形式良ければ「完了」ボタンをクリックして日付形式の保存を完了して下さい。"), date));
    dl->addStretch();
    sstab->addWidget(date);
}

// The days a new property counts as new.
void fFixedKeyMast::buildDaysPage()
{
    auto *days = new QWidget(sstab);
    days->setObjectName(QStringLiteral("NewUpDate"));
    auto *nl = new QVBoxLayout(days);
    nl->addWidget(Hint(QStringLiteral("新着物件に含める日数を入力して下さい"), days));
    auto *dayRow = new QHBoxLayout;
    dayRow->addWidget(new QLabel(QStringLiteral("表示日数"), days));
    txtNewUpDate = new QLineEdit(days);
    txtNewUpDate->setObjectName(QStringLiteral("txtNewUpDate"));
    txtNewUpDate->setAccessibleName(QStringLiteral("表示日数"));
    dayRow->addWidget(txtNewUpDate);
    UpDownNewUpDate = new cUpDown(days);
    UpDownNewUpDate->setObjectName(QStringLiteral("UpDownNewUpDate"));
    UpDownNewUpDate->setAccessibleName(QStringLiteral("日数の増減"));
    dayRow->addWidget(UpDownNewUpDate);
    dayRow->addWidget(new QLabel(QStringLiteral("日"), days));
    dayRow->addStretch();
    nl->addLayout(dayRow);
    nl->addWidget(Hint(QStringLiteral("設定が良ければ「完了」ボタンをクリックして保存を完了して下さい。"), days));
    nl->addStretch();
    sstab->addWidget(days);
    // Both timers are handed to the cSpinBox in Form_Load, which joins them with the field and the
    // up-down control.
    tmrNewUpDate1 = new QTimer(this);
    tmrNewUpDate2 = new QTimer(this);
}

// The commands of the list and of the steps, and the always-on-top switch.
void fFixedKeyMast::buildCommands(QVBoxLayout *root)
{
    atbCommand = new QStackedWidget(this);
    atbCommand->setObjectName(QStringLiteral("atbCommand"));
    auto *command = new QWidget(atbCommand);
    command->setObjectName(QStringLiteral("Command"));
    auto *cl = new QHBoxLayout(command);
    pbMakeConstKey = new QPushButton(QStringLiteral("固定キー作成"), command);
    pbMakeConstKey->setObjectName(QStringLiteral("pbMakeConstKey"));
    pbFixedKeyEdit = new QPushButton(QStringLiteral("固定キー編集"), command);
    pbFixedKeyEdit->setObjectName(QStringLiteral("pbFixedKeyEdit"));
    pbFixedKeyDelete = new QPushButton(QStringLiteral("固定キー削除"), command);
    pbFixedKeyDelete->setObjectName(QStringLiteral("pbFixedKeyDelete"));
    cl->addWidget(pbMakeConstKey);
    cl->addWidget(pbFixedKeyEdit);
    cl->addWidget(pbFixedKeyDelete);
    atbCommand->addWidget(command);
    auto *step = new QWidget(atbCommand);
    step->setObjectName(QStringLiteral("Step"));
    auto *stepLay = new QHBoxLayout(step);
    const QString captions[] = {QStringLiteral("戻る"), QStringLiteral("次へ"), QStringLiteral("完了"),
                                QStringLiteral("キャンセル")};
    // Back, next, finish and cancel, in the order of the cases 0 to 3 in ssStep_Click.
    for (int i = 0; i < 4; ++i) {
        ssStep[i] = new QPushButton(captions[i], step);
        ssStep[i]->setObjectName(Indexed("ssStep", i));
        stepLay->addWidget(ssStep[i]);
        // The index is captured by value, so each button keeps its own number after the loop has
        // ended.
        connect(ssStep[i], &QPushButton::clicked, this, [this, i] { ssStep_Click(i); });
    }
    atbCommand->addWidget(step);
    root->addWidget(atbCommand);
    chkAlwayZorder0 = new QCheckBox(QStringLiteral("常に最前面に表示"), this);
    chkAlwayZorder0->setObjectName(QStringLiteral("chkAlwayZorder0"));
    root->addWidget(chkAlwayZorder0);
}

// The handlers hang on signals that code does not set off: clicked and activated come from the
// user, not from setChecked or setCurrentIndex. Code that changes such a control must call the
// handler itself, as Form_Load does for the kind and the always-on-top box.
void fFixedKeyMast::wire()
{
    connect(pbClose, &QPushButton::clicked, this, &QWidget::close);
    connect(pbMakeConstKey, &QPushButton::clicked, this, &fFixedKeyMast::pbMakeConstKey_Click);
    connect(pbFixedKeyEdit, &QPushButton::clicked, this, &fFixedKeyMast::pbFixedKeyEdit_Click);
    connect(pbFixedKeyDelete, &QPushButton::clicked, this, &fFixedKeyMast::pbFixedKeyDelete_Click);
    connect(pbSet, &QPushButton::clicked, this, &fFixedKeyMast::pbSet_Click);
    connect(pbClear, &QPushButton::clicked, this, &fFixedKeyMast::pbClear_Click);
    connect(chkAlwayZorder0, &QCheckBox::clicked, this, &fFixedKeyMast::chkAlwayZorder0_Click);
    connect(cmbSyubetu, &QComboBox::activated, this, &fFixedKeyMast::cmbSyubetu_Click);
    for (int i = 0; i < 3; ++i)
        connect(opPattern[i], &QRadioButton::clicked, this, [this, i] { opPattern_Click(i); });
    connect(VsKey, &QAbstractItemView::pressed, this, [this](const QModelIndex &index) {
        // The view counts its data rows and columns from 0, the grid methods from 1, as row and
        // column 0 are the fixed ones. The visual index gives the column by its place on screen,
        // so a moved column is counted where it now stands.
        VsKey_MouseDown(index.row() + 1, VsKey->horizontalHeader()->visualIndex(index.column()) + 1);
    });
    connect(VsKey, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        VsKey_DblClick(index.row() + 1, VsKey->horizontalHeader()->visualIndex(index.column()) + 1);
    });
    // The key name never holds a character a key cannot, however it arrives.
    connect(txtFixedKey, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString clean = mFixedKeyRecords::StripForbidden(text);
        if (clean != text) {
            // Reckoned before setText, which moves the cursor to the end. If six characters are
            // pasted into an empty field and two are dropped, the caret goes from 6 to 4; the
            // lower bound of 0 covers a caret that stood before the dropped characters. setText
            // raises textChanged again, and that round ends at once because the text is already
            // clean.
            const int caret = txtFixedKey->cursorPosition() - int(text.size() - clean.size());
            txtFixedKey->setText(clean);
            txtFixedKey->setCursorPosition(std::max(0, caret));
        }
    });
    txtKeyName->installEventFilter(this);
}

// For a new key, copies the name into the key field whenever the name field loses the focus; the
// textChanged handler then drops the forbidden characters. A stored key has a number and keeps its
// own key text when its name is changed. The event is passed on, so the field handles it as usual.
bool fFixedKeyMast::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtKeyName && event->type() == QEvent::FocusOut && txtAutoNo->text().isEmpty())
        txtFixedKey->setText(txtKeyName->text());
    return QWidget::eventFilter(watched, event);
}

// The caller may be null; each use of m_caller tests for it, and closeEvent clears it. Loading
// happens through the show event, not here.
void fFixedKeyMast::SubLoad(IFixedKeyOwner *caller)
{
    m_caller = caller;
    show();
}

void fFixedKeyMast::showEvent(QShowEvent *event)
{
    // The window is shown many times in its life, after a search and after a change of the
    // top-most flag, but must be loaded once. The flag is set before Form_Load because loading can
    // reach show() again through SetTopMost.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QWidget::showEvent(event);
}

// The order matters: MakeFixedKeyList returns without doing anything while there is no engine, and
// it also reads the query's source, so both are set up before it runs.
void fFixedKeyMast::Form_Load()
{
    // The computer name and the window id are part of the file name, so two windows do not write
    // over each other's conditions. On a computer PC with id 5 the name is PC5EstSrchItems.ini.
    m_condFile = m_systemFolder + gComputerName + QString::number(m_handle) + QStringLiteral("EstSrchItems.ini");
    m_query.SetSourceIndex(0);
    m_query.SetDefaultItem(QStringLiteral("物件番号"));
    m_tabOrder = new cTabOrder(this);
    m_richText = new cRichTextSet(this);
    m_engine = std::make_unique<cFixedKey>();
    m_engine->SetTableName(QStringLiteral("B_物件"));
    mFixedKey::SetFixedKeyCompanyInfo(*m_engine);
    SysLib::RestoreFormPosition(this, kPlacement, 460, 504);
    m_richText->SetRichTextBox(rtbKey);
    SetKeyTabOrder();
    pnlDescript->clear();
    pnlResult->clear();
    cmbSyubetu->clear();
    // The last entry is shown as 全て whatever its own name is: with five kinds, items 0 to 3 bear
    // their names and item 4 stands for all. An empty table still gets this one item, so that
    // index 0 can be selected below.
    for (int i = 0; i < gKindTable.size(); ++i)
        cmbSyubetu->addItem(i == gKindTable.size() - 1 ? QStringLiteral("全て") : gKindTable[i].種別);
    if (gKindTable.isEmpty())
        cmbSyubetu->addItem(QStringLiteral("全て"));
    cmbSyubetu->setCurrentIndex(0);
    // Setting the index in code does not raise activated, so the handler is called to give m_kind
    // and the query their first values.
    cmbSyubetu_Click(0);
    ShowCommandPage(QStringLiteral("Command"));
    m_query.SetItems(QStringLiteral("物件番号"));
    m_query.SetOrder(QStringLiteral("ASC"));
    m_query.SetSourceIndex(0);
    m_query.SetQuery(m_query.SourceQuery(QStringLiteral("lst0")));
    MakeFixedKeyList();
    QDir().mkpath(m_systemFolder + QStringLiteral("fixedkey"));
    cPrivateProfile ini;
    ini.SetFileName(ZOrderSetting());
    ini.SetSectionName(QStringLiteral("CustomFixedProperty"));
    ini.SetKeyName(QStringLiteral("WindowPosZOrder"));
    ini.SetDefault(0);
    // setChecked does not raise clicked, so the handler is called to put the window on top. It
    // also writes the same setting back.
    if (ini.GetIntValue() == 1) {
        chkAlwayZorder0->setChecked(true);
        chkAlwayZorder0_Click();
    }
    // Must exist before the days page is opened, as pbFixedKeyEdit_Click sets its value. The days
    // run from 1 to 30 in steps of 1.
    m_days = new cSpinBox(this);
    m_days->SetSourceTextBox(txtNewUpDate);
    m_days->SetSourceUpDown(UpDownNewUpDate);
    m_days->SetSourceTimer1(tmrNewUpDate1);
    m_days->SetSourceTimer2(tmrNewUpDate2);
    m_days->SetInterval1(200);
    m_days->SetInterval2(20);
    m_days->SetIncrement(1);
    m_days->SetFormatNumeric(QStringLiteral("0"));
    m_days->SetMin(1);
    m_days->SetMax(30);
}

void fFixedKeyMast::closeEvent(QCloseEvent *event)
{
    // A search opened by this window works with m_query and the condition file, so it is unloaded
    // before the file is removed and this object goes. The caller's id is compared so that a
    // search belonging to another window stays open.
    if (cSingleWindow<fEstSrchEx>::IsLoaded() && cSingleWindow<fEstSrchEx>::Get().IsLoaded() &&
        cSingleWindow<fEstSrchEx>::Get().Call.CallerHwnd == m_handle && cSingleWindow<fEstSrchEx>::Get().isVisible())
        cSingleWindow<fEstSrchEx>::Get().Unload();
    // From here on MakeFixedKeyList does nothing, as it tests for the engine.
    m_engine.reset();
    m_caller = nullptr;
    // The name is empty when the window was never loaded; the file exists only once a search or a
    // profile copy has written it.
    if (!m_condFile.isEmpty() && QFileInfo::exists(m_condFile))
        QFile::remove(m_condFile);
    SysLib::SaveFormPosition(this, kPlacement);
    m_closed = true;
    event->accept();
    // Deletion waits for the event loop, so the object is still alive while this event is
    // finished.
    deleteLater();
}

// The object names given in the builders serve as the wizard's state; ssStep_Click and
// SaveFixedKey branch on them, so renaming a page changes the flow.
QString fFixedKeyMast::CurrentPage() const
{
    return sstab->currentWidget()->objectName();
}

QString fFixedKeyMast::CurrentCommandPage() const
{
    return atbCommand->currentWidget()->objectName();
}

// Finds the page by object name among the direct children, so a widget deeper in a page with the
// same name is not taken. An unknown name leaves the current page as it is.
void fFixedKeyMast::ShowPage(const QString &key)
{
    if (auto *w = sstab->findChild<QWidget *>(key, Qt::FindDirectChildrenOnly))
        sstab->setCurrentWidget(w);
}

void fFixedKeyMast::ShowCommandPage(const QString &key)
{
    if (auto *w = atbCommand->findChild<QWidget *>(key, Qt::FindDirectChildrenOnly))
        atbCommand->setCurrentWidget(w);
}

// Switches the key and operator choice inside the formula page; the outer wizard page is not
// touched.
void fFixedKeyMast::ShowMakePage(const QString &key)
{
    if (auto *w = ssMake->findChild<QWidget *>(key, Qt::FindDirectChildrenOnly))
        ssMake->setCurrentWidget(w);
}

void fFixedKeyMast::SetTopMost(bool on)
{
    // X11 keeps the hint; Wayland compositors ignore it.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    // Has to be read before the flag is changed, because Qt hides a window whose flags change. It
    // is then shown again if it was visible; turning the flag off shows it in any case, while
    // turning it on leaves a hidden window hidden.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown || !on)
        show();
}

// Applies the box to the window and stores it as 1 or 0, which Form_Load compares with 1 at the
// next start.
void fFixedKeyMast::chkAlwayZorder0_Click()
{
    SetTopMost(chkAlwayZorder0->isChecked());
    cPrivateProfile ini;
    ini.SetFileName(ZOrderSetting());
    ini.SetSectionName(QStringLiteral("CustomFixedProperty"));
    ini.SetKeyName(QStringLiteral("WindowPosZOrder"));
    ini.SetStrValue(chkAlwayZorder0->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Returns an empty string for an unknown column, the header row or a row outside the list, so
// callers can ask without testing first. An empty オートNo tells a built-in row or a heading from a
// stored key.
QString fFixedKeyMast::Cell(int row, const QString &key) const
{
    const int col = VsKey->ColIndex(key);
    return col > 0 && row > 0 && row < VsKey->Rows() ? VsKey->TextMatrix(row, col) : QString();
}

// Adds a heading row, which bears a caption but no key. Its row number goes into m_groupRows so
// that clicks on it are ignored; the numbers hold because rows are only appended until the list is
// cleared as a whole.
void fFixedKeyMast::AddKeyGroupRow(const QString &caption)
{
    // One value for each column but column 0, so the value of column n stands at n - 1.
    QList<QVariant> cells(VsKey->Cols() - 1);
    cells[VsKey->ColIndex(QStringLiteral("固定キー名称")) - 1] = caption;
    VsKey->AddRow(cells);
    const int row = VsKey->Rows() - 1;
    for (int c = 1; c < VsKey->Cols(); ++c) {
        VsKey->SetCellBackColor(row, c, kGroupBack);
        VsKey->SetCellForeColor(row, c, Qt::white);
        VsKey->SetCellFontBold(row, c, true);
    }
    VsKey->SetRowHeight(row, 300);
    m_groupRows.insert(row);
}

// Returns the number of the new row, so that the caller can add the picture and the stored fields
// to it.
int fFixedKeyMast::AddKeyRow(const QString &name, const QString &key, const QString &value)
{
    QList<QVariant> cells(VsKey->Cols() - 1);
    cells[VsKey->ColIndex(QStringLiteral("固定キー名称")) - 1] = name;
    cells[VsKey->ColIndex(QStringLiteral("固定キー")) - 1] = key;
    cells[VsKey->ColIndex(QStringLiteral("変換後データ")) - 1] = value;
    VsKey->AddRow(cells);
    return VsKey->Rows() - 1;
}

// Builds the whole list anew, with the stored keys first, then the built-in ones, then the
// property columns, and fills the formula page's key choice on the way. It runs after each save or
// delete because values and counts may have changed with it.
void fFixedKeyMast::MakeFixedKeyList()
{
    if (!m_engine)
        return;
    // The scroll position and the current row are read before SetRows(1) empties the list and are
    // put back at the end.
    const int top = VsKey->TopRow();
    const int current = VsKey->Row();
    const QPixmap edit = style()->standardPixmap(QStyle::SP_FileDialogDetailedView);
    // A mode outside 0 to 4 counts as 0, which shows every group.
    const int mode = m_showMode >= 0 && m_showMode <= 4 ? m_showMode : 0;
    try {
        VsKey->SetRows(1);
        // The row numbers belong to the old rows; left in place, they would mark ordinary keys as
        // headings.
        m_groupRows.clear();
        AddKeyGroupRow(QStringLiteral("生成した固定キー"));
        cmbConstKey->clear();
        // The empty first item means that no key is chosen; pbSet_Click refuses it with a message.
        cmbConstKey->addItem(QString());
        {
            cDatabase db;
            mShellTv::OpenMainDatabase(db);
            cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 固定キーマスタ ORDER BY オートNo ASC"));
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString key = rs.Text(QStringLiteral("固定キー"));
                const QString definition = rs.Text(QStringLiteral("固定キー定義"));
                const QString autoNo = rs.Text(QStringLiteral("オートNo"));
                const int keyMode = int(Vb::Val(rs.Text(QStringLiteral("モード"))));
                QString value;
                // The value shown depends on how the key is made: a search key shows the number of
                // properties found now, a formula its reckoned result, a free text the text
                // itself. When the count fails, the cell stays empty and the row is still listed.
                if (keyMode == 0) {
                    long count = 0;
                    if (mFixedKeySearch::CountKey(long(autoNo.toLongLong()), definition, count))
                        value = QString::number(count);
                } else if (keyMode == 1) {
                    value = m_engine->ReplaceKey(key, 20, false);
                } else if (keyMode == 2) {
                    value = definition;
                }
                const int row = AddKeyRow(rs.Text(QStringLiteral("固定キー名称")), key, value);
                // Search keys and formulas can be terms of another formula; free texts cannot. The
                // number goes along as item data so that pbSet_Click can recognise the key being
                // changed.
                if (keyMode <= 1)
                    cmbConstKey->addItem(key, autoNo);
                VsKey->SetCellPicture(row, VsKey->ColIndex(QStringLiteral("画像")), edit);
                VsKey->SetTextMatrix(row, VsKey->ColIndex(QStringLiteral("オートNo")), autoNo);
                VsKey->SetTextMatrix(row, VsKey->ColIndex(QStringLiteral("モード")), rs.Text(QStringLiteral("モード")));
                VsKey->SetTextMatrix(row, VsKey->ColIndex(QStringLiteral("固定キー定義")), definition);
            }
        }
        // Adds one built-in key by its engine number. Such rows get no オートNo, and that is how the
        // rest of the window knows them. The picture goes by number here, while VsKey_MouseDown
        // and pbFixedKeyEdit_Click go by name, so a new editable key needs all three places
        // changed.
        const auto builtIn = [&](int number) {
            const QString key = m_engine->GetFixedKey(number);
            const int row = AddKeyRow(cFixedKey::KeyName(key), key, m_engine->ReplaceKey(key, number, false));
            if (number == 11 || number == 18)
                VsKey->SetCellPicture(row, VsKey->ColIndex(QStringLiteral("画像")), edit);
        };
        // m_showMode narrows the list: 2 drops the company keys, 3 and 4 drop numbers 6 to 10 of
        // them, 1 and 4 drop the property columns. In mode 4, for example, the built-in keys left
        // are 0 to 5, 11 and 12 to 18.
        if (mode != 2) {
            AddKeyGroupRow(QStringLiteral("会社情報関連"));
            for (int n = 0; n <= 11; ++n)
                if (!((mode == 3 || mode == 4) && n >= 6 && n <= 10))
                    builtIn(n);
        }
        AddKeyGroupRow(QStringLiteral("物件情報固定キー"));
        for (int n = 12; n <= 18; ++n)
            builtIn(n);
        if (mode != 1 && mode != 4)
            AddPropertyColumnKeys();
        const int keyCol = VsKey->ColIndex(QStringLiteral("固定キー"));
        // Runs after all rows are added, as it goes over every row below the header; the key cells
        // of heading rows take the blue too.
        for (int r = 1; r < VsKey->Rows(); ++r) {
            VsKey->SetCellForeColor(r, keyCol, kKeyBlue);
            VsKey->SetCellFontBold(r, keyCol, true);
        }
        const int last = VsKey->Rows() - 1;
        // The new list may be shorter, for example after a delete, so both positions are held to
        // the last row: a current row of 40 becomes 34 when 34 is the last.
        if (top > 0)
            VsKey->SetTopRow(std::min(top, last));
        if (current > 0)
            VsKey->SetCurrentCell(std::min(current, last), std::max(1, VsKey->Col()));
        // Setting the current cell in code does not raise pressed, so the buttons stay off until
        // the user presses a row and VsKey_MouseDown decides.
        pbFixedKeyEdit->setEnabled(false);
        pbFixedKeyDelete->setEnabled(false);
    } catch (const std::exception &) {
        // The rows made so far stay; the window goes on without a message.
    }
}

void fFixedKeyMast::AddPropertyColumnKeys()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    const QString base =
        m_query.SourceQuery(m_query.SourceClass() == 0 ? QStringLiteral("lst0") : QStringLiteral("lst1"));
    // The query serves for its column names; no row of the result is read.
    const cRecordset rs = db.OpenRecordset(base + QStringLiteral(" WHERE 物件番号=0"));
    AddKeyGroupRow(QStringLiteral("物件情報関連"));
    // The engine must know the property before ReplaceKey is asked for the column values in the
    // loop below.
    m_engine->SetSelectBukkenNo(m_bukkenNo);
    for (int i = 0; i < rs.FieldCount(); ++i) {
        const QString name = rs.FieldName(i);
        if (std::any_of(std::begin(kOwnerColumns), std::end(kOwnerColumns),
                        [&](const char16_t *o) { return name == QString::fromUtf16(o); }))
            continue;
        const QString key = mFixedKeyRecords::KeyText(name);
        // Without a chosen property there is nothing to take a value from, so a dash is shown
        // instead.
        AddKeyRow(name, key, m_bukkenNo.isEmpty() ? QStringLiteral(" -- ") : m_engine->ReplaceKey(key, 22, false));
    }
    for (const char16_t *extra : kExtraKeys) {
        const QString name = QString::fromUtf16(extra);
        AddKeyRow(name, mFixedKeyRecords::KeyText(name), QStringLiteral(" -- "));
    }
}

// Decides what can be done with the pressed row. Headings allow nothing; built-in keys, known by
// their empty number, can be edited if they are 本日 or 新着全物件数 and cannot be deleted; stored keys
// can be edited, and deleted unless they are named 本日.
void fFixedKeyMast::VsKey_MouseDown(int row, int col)
{
    if (row <= 0 || row >= VsKey->Rows() || col < 0)
        return;
    VsKey->SetCurrentCell(row, std::max(1, col));
    bool edit = false, del = false;
    if (!IsGroupRow(row)) {
        const QString name = Cell(row, QStringLiteral("固定キー名称"));
        const bool builtInEditable = name == u"本日" || name == u"新着全物件数";
        if (Cell(row, QStringLiteral("オートNo")).isEmpty()) {
            edit = builtInEditable;
        } else {
            edit = true;
            del = name != u"本日";
        }
    }
    pbFixedKeyEdit->setEnabled(edit);
    pbFixedKeyDelete->setEnabled(del);
}

// Hands the key's text to the caller. Column 1, the picture, does not count as a choice, nor do
// headings; without a caller a double click does nothing.
void fFixedKeyMast::VsKey_DblClick(int row, int col)
{
    if (VsKey->Rows() <= 1 || row <= 0 || row >= VsKey->Rows() || col <= 1 || col >= VsKey->Cols())
        return;
    if (IsGroupRow(VsKey->Row()) || IsGroupRow(row))
        return;
    if (m_caller)
        m_caller->FixedKeySelect(Cell(row, QStringLiteral("固定キー")));
}

void fFixedKeyMast::opPattern_Click(int index)
{
    for (int i = 0; i < 3; ++i) {
        const bool chosen = i == index;
        // Radio buttons of one group ignore the unchecking of the one that is checked. The change
        // therefore happens when the chosen button is checked, which releases the others; the
        // colours and fonts are set for all three by hand.
        opPattern[i]->setChecked(chosen);
        QPalette p = opPattern[i]->palette();
        p.setColor(QPalette::WindowText, chosen ? kChosen : kOther);
        p.setColor(QPalette::ButtonText, chosen ? kChosen : kOther);
        opPattern[i]->setPalette(p);
        QFont f = opPattern[i]->font();
        f.setBold(chosen);
        opPattern[i]->setFont(f);
    }
    // The kind matters to the property search alone, so the other two methods switch it off.
    cmbSyubetu->setEnabled(index == 0);
}

// Keeps the index in two forms: m_kind holds it as it is for the search, while the query takes 0
// to 4 and gets -1 for anything else. Index 5 gives "5" and -1.
void fFixedKeyMast::cmbSyubetu_Click(int index)
{
    m_kind = QString::number(index);
    m_query.SetSyubetu(index >= 0 && index <= 4 ? index : -1);
}

// Returns the index of the checked method, which is also the key's mode, or -1 when none is
// checked.
int fFixedKeyMast::SelectedPattern() const
{
    for (int i = 0; i < 3; ++i)
        if (opPattern[i]->isChecked())
            return i;
    return -1;
}

// Starts the wizard for a new key. Emptying txtAutoNo and m_read is what makes it new; values left
// from an earlier edit would make the save look like a change of that key.
void fFixedKeyMast::pbMakeConstKey_Click()
{
    ShowPage(QStringLiteral("Step1"));
    ShowCommandPage(QStringLiteral("Step"));
    opPattern_Click(0);
    frmDescription->hide();
    pnlDescript->clear();
    pnlResult->clear();
    txtAutoNo->clear();
    m_read.clear();
    rtbKey->clear();
    txtKeyName->clear();
    txtFixedKey->clear();
    ssStep[0]->show();
    ssStep[1]->show();
    ssStep[0]->setEnabled(false);
    ssStep[1]->setEnabled(true);
    // Finish stays off until a later step has something to save.
    ssStep[2]->setEnabled(false);
    // The switch is put away and the window taken off the top while the wizard runs; finish and
    // cancel in ssStep_Click bring both back.
    chkAlwayZorder0->hide();
    SetTopMost(false);
    // Conditions left by an earlier search in this window must not carry over into the new key.
    if (QFileInfo::exists(m_condFile))
        QFile::remove(m_condFile);
    txtKeyName->setFocus();
}

// Takes one of three ways by row: the date styles for the built-in 本日, the days for the built-in
// 新着全物件数, and the wizard filled from the row for a stored key.
void fFixedKeyMast::pbFixedKeyEdit_Click()
{
    const int row = VsKey->Row();
    if (VsKey->Rows() <= 1 || row <= 0 || IsGroupRow(row))
        return;
    chkAlwayZorder0->hide();
    const QString name = Cell(row, QStringLiteral("固定キー名称"));
    const QString autoNo = Cell(row, QStringLiteral("オートNo"));
    // The built-in rows have no number; a user key may bear the same display name.
    if (name == u"本日" && autoNo.isEmpty()) {
        ShowPage(QStringLiteral("Date"));
        ShowCommandPage(QStringLiteral("Step"));
        // The date and days pages are one step each, so there is nothing to go back or on to. Both
        // ways into the wizard show these buttons again.
        ssStep[0]->hide();
        ssStep[1]->hide();
        ShowDayStyles();
        ssStep[2]->setEnabled(true);
        return;
    }
    if (name == u"新着全物件数" && autoNo.isEmpty()) {
        ShowPage(QStringLiteral("NewUpDate"));
        ShowCommandPage(QStringLiteral("Step"));
        ssStep[0]->hide();
        ssStep[1]->hide();
        ssStep[2]->show();
        ssStep[2]->setEnabled(true);
        ssStep[3]->show();
        m_days->SetValue(gNewUpDate);
        txtNewUpDate->setText(QString::number(gNewUpDate));
        txtNewUpDate->setFocus();
        return;
    }
    if (autoNo.isEmpty())
        return;
    rtbKey->clear();
    m_read.clear();
    // Keeps the row as it was when editing began. SaveFixedKey passes it on with the draft, and
    // StartPropertySearch reads the old mode and definition from it even if the user has picked
    // another method since.
    for (const char *column : {"固定キー名称", "固定キー", "モード", "固定キー定義"})
        m_read.insert(QString::fromUtf8(column), Cell(row, QString::fromUtf8(column)));
    // From here the wizard counts as changing a stored key: the key field no longer follows the
    // name, and the save carries this number.
    txtAutoNo->setText(autoNo);
    txtKeyName->setText(name);
    // The labels beside the field already show the marks round a key, so the field gets the bare
    // name.
    txtFixedKey->setText(cFixedKey::KeyName(Cell(row, QStringLiteral("固定キー"))));
    const int mode = int(Vb::Val(Cell(row, QStringLiteral("モード"))));
    ShowPage(QStringLiteral("Step1"));
    if (mode >= 0 && mode <= 2)
        opPattern_Click(mode);
    frmDescription->hide();
    pnlDescript->clear();
    pnlResult->clear();
    ssStep[0]->show();
    ssStep[0]->setEnabled(false);
    ssStep[1]->show();
    ssStep[1]->setEnabled(true);
    // Unlike for a new key, finish is on from the first step, so that a name can be changed
    // without walking through the rest. This works because the definition is loaded below into the
    // place SaveFixedKey reads it from for each mode.
    ssStep[2]->setEnabled(true);
    SetTopMost(false);
    const QString definition = Cell(row, QStringLiteral("固定キー定義"));
    if (mode == 0) {
        m_searchSQL = definition;
        const int kind = mFixedKeySearch::KindFromSearchSql(definition);
        // Held to the last item, since the kind read from the stored search may lie beyond the
        // list: kind 7 with five items selects index 4.
        cmbSyubetu->setCurrentIndex(std::min(kind, cmbSyubetu->count() - 1));
        cmbSyubetu_Click(cmbSyubetu->currentIndex());
    } else if (mode == 1) {
        pnlDescript->setText(definition);
        pnlResult->setText(m_engine->ReplaceKey(definition, -1, false));
    } else if (mode == 2) {
        rtbKey->setPlainText(definition);
    }
    ShowCommandPage(QStringLiteral("Step"));
}

// Rows without a number, the built-in ones and the headings, are left alone. The list is rebuilt
// only when the delete reports success.
void fFixedKeyMast::pbFixedKeyDelete_Click()
{
    if (VsKey->Rows() <= 1)
        return;
    const QString autoNo = Cell(VsKey->Row(), QStringLiteral("オートNo"));
    if (autoNo.isEmpty())
        return;
    if (mFixedKeyRecords::DeleteFixedKey(autoNo)) {
        MakeFixedKeyList();
        BackToList();
    }
}

void fFixedKeyMast::BackToList()
{
    ShowPage(QStringLiteral("List"));
    ShowCommandPage(QStringLiteral("Command"));
    frmDescription->show();
}

// Adds one term to the formula and turns to the other page, so keys and operators alternate.
// Finish is on after a key and off after an operator: A turns it on, ＋ turns it off, B turns it on
// again, and the formula reads A ＋ B with an ideographic space before each term.
void fFixedKeyMast::pbSet_Click()
{
    QString item, value;
    if (ssMake->currentWidget()->objectName() == u"ConstKey") {
        if (cmbConstKey->currentText().isEmpty()) {
            Prompt::MsgBox(QStringLiteral("固定キーを指定してください。"), Mb::Critical,
                           QStringLiteral("固定キー未指定"));
            return;
        }
        // A formula must not contain itself. The number of the chosen key is compared with that of
        // the row being changed; a new key has no number yet and is not in the choice either.
        if (!txtAutoNo->text().isEmpty() &&
            cmbConstKey->currentData().toString() == Cell(VsKey->Row(), QStringLiteral("オートNo"))) {
            Prompt::MsgBox(QStringLiteral("選択した固定キーは使用することができません。"), Mb::Critical,
                           QStringLiteral("使用不可"));
            return;
        }
        ShowMakePage(QStringLiteral("Operation"));
        ssStep[2]->setEnabled(true);
        item = cmbConstKey->currentText();
        value = m_engine->ReplaceKey(item, -1, false);
    } else {
        if (cmbOperation->currentText().isEmpty()) {
            Prompt::MsgBox(QStringLiteral("演算子を指定してください。"), Mb::Critical, QStringLiteral("演算子未指定"));
            return;
        }
        ShowMakePage(QStringLiteral("ConstKey"));
        ssStep[2]->setEnabled(false);
        // An operator stands for itself, so the formula and the line of values get the same sign.
        item = value = cmbOperation->currentText();
    }
    pnlDescript->setText(pnlDescript->text() + kSpace3000 + item);
    pnlResult->setText(pnlResult->text() + kSpace3000 + value);
}

void fFixedKeyMast::pbClear_Click()
{
    pnlDescript->clear();
    pnlResult->clear();
    // An empty formula has to begin with a key again.
    ShowMakePage(QStringLiteral("ConstKey"));
}

// Runs the wizard's four buttons. What a button does depends on the page shown, so the page name
// is read once, before any step can change it.
void fFixedKeyMast::ssStep_Click(int index)
{
    const QString page = CurrentPage();
    switch (index) {
    case 0:
        if (page == u"BukkenSearch" || page == u"Free" || page == u"Step2") {
            ShowPage(QStringLiteral("Step1"));
            ssStep[0]->setEnabled(false);
            ssStep[1]->setEnabled(true);
        }
        return;
    case 1: {
        if (page != u"Step1") {
            ssStep[1]->setEnabled(false);
            return;
        }
        if (txtKeyName->text().isEmpty()) {
            Prompt::MsgBox(QStringLiteral("固定キー名称を入力してください。"), Mb::Exclamation,
                           QStringLiteral("固定キー名称未入力"));
            return;
        }
        const int pattern = SelectedPattern();
        if (pattern == 0) {
            // Gives no result of its own: the page it leaves behind tells whether the search
            // opened. After a failure the first step is still shown, with its buttons unchanged.
            StartPropertySearch();
            if (CurrentPage() != u"BukkenSearch")
                return; // the search did not open
        } else if (pattern == 1) {
            ShowPage(QStringLiteral("Step2"));
        } else if (pattern == 2) {
            ShowPage(QStringLiteral("Free"));
        }
        ssStep[0]->setEnabled(true);
        ssStep[1]->setEnabled(false);
        if (pattern == 0 || pattern == 2) {
            ssStep[2]->setEnabled(true);
        } else if (pattern == 1) {
            ssStep[2]->setEnabled(false);
            // A stored formula ends with a key, so changing it goes on with an operator; a new or
            // emptied one begins with a key.
            ShowMakePage(!pnlDescript->text().isEmpty() && !txtAutoNo->text().isEmpty() ? QStringLiteral("Operation")
                                                                                        : QStringLiteral("ConstKey"));
        }
        return;
    }
    case 2: {
        // Zero leads back to the list, anything else leaves the wizard open with its input. The
        // date and days pages do not touch it, so they lead back to the list.
        int result = 0;
        // Finish on the first step saves with the checked method as the mode; the later pages each
        // stand for one mode.
        if (page == u"Step1") {
            const int pattern = SelectedPattern();
            if (pattern >= 0)
                result = SaveFixedKey(pattern);
        } else if (page == u"Step2") {
            result = SaveFixedKey(1);
        } else if (page == u"Free") {
            result = SaveFixedKey(2);
        } else if (page == u"BukkenSearch") {
            result = SaveFixedKey(0);
        } else if (page == u"Date") {
            StoreDayStyle();
        } else if (page == u"NewUpDate") {
            gNewUpDate = short(Vb::CInt(Vb::Val(txtNewUpDate->text())));
        }
        if (result == 0) {
            MakeFixedKeyList();
            BackToList();
        }
        chkAlwayZorder0->show();
        SetTopMost(chkAlwayZorder0->isChecked());
        return;
    }
    case 3:
        // Nothing was stored, so the list is not rebuilt. The fields keep their contents until the
        // next new key or edit fills them afresh.
        BackToList();
        SetTopMost(chkAlwayZorder0->isChecked());
        chkAlwayZorder0->show();
        return;
    default:
        return;
    }
}

// Gathers the draft from the fields and stores it. The mode picks the source of the definition:
// the search text, the formula or the free text. Returns what the record layer answers, or -1 when
// the row was stored but its conditions could not be copied.
int fFixedKeyMast::SaveFixedKey(int mode)
{
    cFixedKeyDraft draft;
    draft.AutoNo = txtAutoNo->text();
    draft.KeyName = txtKeyName->text();
    draft.FixedKey = txtFixedKey->text();
    draft.Mode = mode;
    draft.Definition = mode == 0 ? m_searchSQL : mode == 1 ? Vb::Trim(pnlDescript->text()) : rtbKey->toPlainText();
    if (!draft.AutoNo.isEmpty())
        draft.Read = m_read;
    bool stored = false;
    const int result = mFixedKeyRecords::SaveFixedKey(draft, &stored);
    if (!stored)
        return result;
    m_read = draft.Read;
    // Taken back at once, so that another finish after a failed copy carries the number of the
    // stored row and is not taken for a new key.
    txtAutoNo->setText(draft.AutoNo);
    // The search key keeps the conditions it was counted with, once its row is stored.
    if (mode == 0 && CurrentPage() == u"BukkenSearch" && QFileInfo::exists(m_condFile) &&
        !CopyProfile(m_condFile, mFixedKeySearch::ProfileFile(long(draft.AutoNo.toLongLong()))))
        return -1;
    return result;
}

// Returns false after showing a message when the folder, the old target or the copy fails; callers
// stop on that.
bool fFixedKeyMast::CopyProfile(const QString &from, const QString &to)
{
    return Err::Catch(
        [&] {
            QDir().mkpath(QFileInfo(to).absolutePath());
            // QFile::copy does not overwrite, so an existing target has to be removed first.
            if (QFileInfo::exists(to) && !QFile::remove(to))
                Err::Raise(75, QStringLiteral("パス名が無効です。 ") + to, QStringLiteral("fFixedKeyMast"));
            if (!QFile::copy(from, to))
                Err::Raise(75, QStringLiteral("パス名が無効です。 ") + to, QStringLiteral("fFixedKeyMast"));
        },
        [](const TvError &e) {
            Prompt::MsgBox(QStringLiteral("ErrNumber：%1\nErrDescription：%2").arg(e.Number()).arg(e.Description()),
                           Mb::Critical, QStringLiteral("固定キーマスタ"));
        });
}

// Opens the property search for the key and, if that works, hides this window and its caller until
// DBQuery_Search is called. On any failure it returns with the first step still shown.
void fFixedKeyMast::StartPropertySearch()
{
    const QString profile = mFixedKeySearch::ProfileFile(long(txtAutoNo->text().toLongLong()));
    int cls = 0;
    // The number is tested as well as the file, since an empty field turns into the number 0 and
    // would still give a file name.
    if (!txtAutoNo->text().isEmpty() && QFileInfo::exists(profile)) {
        cls = mFixedKeySearch::ReadProfileClass(profile);
        // The search works on a copy of the key's conditions, so cancelling the wizard leaves the
        // stored profile as it was. SaveFixedKey copies the file the other way.
        if (QFileInfo::exists(m_condFile))
            QFile::remove(m_condFile);
        if (!CopyProfile(profile, m_condFile))
            return;
    }
    m_query.SetItems(QStringLiteral("物件番号"));
    m_query.SetOrder(QStringLiteral("ASC"));
    m_query.SetSourceIndex(cls);
    // Remembered for DBQuery_Search, which needs it when the search closes without having written
    // a condition file.
    m_searchClass = cls;
    const bool opened = Err::Catch(
        [&] {
            // A search key being changed opens on its own search, rebuilt from its conditions with the values
            // bound (never from the stored text), so that the search keeps, shows and counts those conditions;
            // the whole list would differ from them and the search would clear them.
            cSrchQuery stored;
            if (!txtAutoNo->text().isEmpty() && m_read.value(QStringLiteral("モード")) == u"0" &&
                mFixedKeySearch::Rebuild(
                    profile, mFixedKeySearch::KindFromSearchSql(m_read.value(QStringLiteral("固定キー定義"))), stored))
                m_query.SetQuery(mSrchQuery::Portable(stored.Select, stored.Params));
            else
                m_query.SetQuery(
                    m_query.SourceQuery(m_query.SourceClass() == 0 ? QStringLiteral("lst0") : QStringLiteral("lst1")));
            StartSearch(cls, int(m_kind.toInt()));
        },
        [](const TvError &e) {
            Prompt::MsgBox(QStringLiteral("ErrNumber：%1\nErrDescription：%2").arg(e.Number()).arg(e.Description()),
                           Mb::Critical, QStringLiteral("固定キーマスタ"));
        });
    if (!opened)
        return;
    ssStep[1]->setEnabled(false);
    // Read before hide, while the window still has its place. A maximised or minimised window
    // yields an empty rectangle, which ShowCaller takes as nothing to restore.
    m_placeBeforeSearch = windowState() == Qt::WindowNoState ? SysLib::WindowPlace(this) : QRect();
    hide();
    if (m_caller)
        m_caller->HideOwner();
    // Set while the window is hidden; ssStep_Click takes this page as the sign that the search
    // opened.
    ShowPage(QStringLiteral("BukkenSearch"));
}

// Receives the end of the search: rebuilds it from the condition file, keeps its text for
// SaveFixedKey, shows the count and brings the windows back. Neither argument is used.
void fFixedKeyMast::DBQuery_Search(const QString &, bool)
{
    // What is kept and counted is the search rebuilt from the conditions the search wrote: its text form is
    // stored, its bound form counted. The handed-back text only serves the list windows.
    cSrchQuery search;
    const int kind = int(m_kind.toInt());
    if (!QFileInfo::exists(m_condFile)) {
        // Closed before a search of its own: the conditions are the ones it opened with, the class alone.
        cPrivateProfile ini;
        ini.SetFileName(m_condFile);
        ini.SetSectionName(QStringLiteral("Items"));
        ini.SetKeyName(QStringLiteral("cobClass"));
        ini.SetStrValue(QString::number(m_searchClass));
    }
    if (mFixedKeySearch::Rebuild(m_condFile, kind, search)) {
        m_searchSQL = search.StoredSql;
        long count = 0;
        // A failed count shows 0 without a message; the search text is kept and can still be
        // saved.
        Err::Catch([&] { count = mFixedKeySearch::Count(search); }, [](const TvError &) {});
        m_searchCount = qint32(count);
    } else {
        // Emptied so that the text of an earlier search is not saved under this key.
        m_searchSQL.clear();
        m_searchCount = 0;
    }
    ShowPage(QStringLiteral("BukkenSearch"));
    txtSearchCount->setText(QString::number(m_searchCount) + QStringLiteral("件"));
    ShowCaller();
}

void fFixedKeyMast::ShowCaller()
{
    // The caller first, then this window where it stood and active, so that the wizard goes on by the keys.
    if (m_caller)
        m_caller->ShowOwner();
    const QRect place = windowState() == Qt::WindowNoState ? m_placeBeforeSearch : QRect();
    // The place serves one return; the next search records its own.
    m_placeBeforeSearch = QRect();
    if (place.isValid())
        SysLib::PlaceWindow(this, place);
    show();
    raise();
    activateWindow();
    // A window manager may place a window shown again as it places a new one, away from where it stood: the
    // place is asked for once more of the shown window.
    if (place.isValid())
        if (QWindow *w = windowHandle())
            w->setFramePosition(place.topLeft());
}

// Labels each button with a sample by switching the engine through styles 0 to 6. The old style
// has to be put back, as the list takes its values from the same engine. A style outside that
// range leaves the buttons as they were.
void fFixedKeyMast::ShowDayStyles()
{
    const qint32 old = m_engine->TodayStyle();
    for (int i = 0; i < 7; ++i) {
        m_engine->SetTodayStyle(i);
        optPattern[i]->setText(m_engine->GetTodayStyle());
    }
    m_engine->SetTodayStyle(old);
    if (old >= 0 && old < 7)
        optPattern[old]->setChecked(true);
}

// Style 0 is taken when no button is checked. This goes through SetDayStyle, not through the
// SetTodayStyle that ShowDayStyles uses for its samples.
void fFixedKeyMast::StoreDayStyle()
{
    int chosen = 0;
    for (int i = 0; i < 7; ++i)
        if (optPattern[i]->isChecked()) {
            chosen = i;
            break;
        }
    m_engine->SetDayStyle(chosen);
}

void fFixedKeyMast::SetKeyTabOrder()
{
    m_tabOrder->SetTargetForm(this);
    // Comes before the SetTab calls, which then give the listed widgets their places in the order
    // of the list. An input added to a page needs an entry here as well.
    m_tabOrder->DisableTabs();
    // The wizard's fields and step buttons, with every other input of the pages at its place beside them, so
    // that each page can be worked by the keys alone: the kind under the search method; the operator, セット and
    // クリア beside the key choice; the date styles and the days on their pages; the list, its close button, its
    // commands and the always-on-top switch where the wizard's pages and step buttons stand while it is shown.
    QList<QWidget *> order{txtKeyName,  txtFixedKey,  opPattern[0], cmbSyubetu, opPattern[1], opPattern[2],
                           cmbConstKey, cmbOperation, pbSet,        pbClear,    rtbKey};
    for (QRadioButton *style : optPattern)
        order << style;
    order << txtNewUpDate << VsKey << pbClose << pbMakeConstKey << pbFixedKeyEdit << pbFixedKeyDelete << chkAlwayZorder0
          << ssStep[0] << ssStep[1] << ssStep[2] << ssStep[3];
    for (QWidget *w : order)
        m_tabOrder->SetTab(w);
    // Enter in the list is the list's own.
    m_tabOrder->KeepOwnEnter(VsKey);
}
