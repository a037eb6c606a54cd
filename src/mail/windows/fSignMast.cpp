/*
 * Edits and picks the boilerplate and signature texts of mails that cSignStore keeps. A choice of
 * kind, action or mail type goes through its click handler to RefreshSignList, which fills the
 * grid and in master mode passes the default entry to LoadSign; SaveSign and DeleteSign write back
 * and read the list again. The handlers share the id in hand, a modified flag, a protect flag for
 * default entries and the previous index of each selector, to which they return when the user
 * declines to drop unsaved changes. In selection mode nothing is written: the editor is read-only,
 * and its subject and body are kept for the caller when the window closes.
 */
#include "mail/windows/fSignMast.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Cp932.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/VbCompat.h"
#include "core/cPrivateProfile.h"
#include "data/cRowStamp.h"
#include "data/mLogData.h"
#include "mail/cFixedKey.h"
#include "mail/cSignStore.h"
#include "mail/mFixedKey.h"
#include "mail/mTemplateKeys.h"
#include "mail/windows/cRichTextSet.h"
#include "mail/windows/fFixedKeyMast.h"
#include "ui/ButtonKeys.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"
#include "ui/cTabOrder.h"
#include "ui/mImm32API.h"
#include "ui/mVSFlex.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The constructor restores the window position under this number and closeEvent saves it under the
// same one, so both calls have to keep using it.
constexpr qint16 kPlacement = 9;
const QString kGrey = QStringLiteral("background-color: rgb(224, 224, 224);");

// The name is shown in the action list and also goes into the log entries and the proposed CSV
// file name. The code is what the store is asked for; it is not the row in the list: the second
// entry stands in row 1 but has code 6.
struct Action
{
    const char16_t *name;
    qint16 code;
};
const Action kActions[] = {
    {u"メール送信", 1}, {u"元付メール送信", 6}, {u"客付メール送信", 7}, {u"オーナーメール送信", 13}};

// The number is filled in before the description, so a percent sign with a digit inside the
// description is not taken for a place still to be filled.
QString ErrorText(const TvError &e)
{
    return QStringLiteral("ErrNumber：%1\r\nErrDescription：%2").arg(e.Number()).arg(e.Description());
}

// Sets up file, section and key; the caller adds a default and reads, or writes a string.
// RestorePanes and closeEvent both go through here, so the names they read and write cannot drift
// apart. Both values are kept in twips, not pixels.
cPrivateProfile Panel(const QString &key)
{
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(QStringLiteral("Panel-9"));
    ini.SetKeyName(key);
    return ini;
}
} // namespace

// A mode other than 1 becomes 0, the master mode, and a signMode other than 2 becomes 1, the
// boilerplates, so OpenForSelection can turn m_signMode straight into a button index.
fSignMast::fSignMast(QWidget *parent, qint16 mode, qint16 signMode)
    : QWidget(parent, Qt::Window), m_mode(mode == 1 ? 1 : 0), m_signMode(signMode == 2 ? 2 : 1)
{
    setObjectName(QStringLiteral("fSignMast"));
    setWindowTitle(QStringLiteral("ひな形、署名設定"));
    setMinimumSize(ScreenTwips::ToPixels(12900), ScreenTwips::ToPixels(10500));
    // Has to exist before buildSettings, which attaches its highlighting to the subject and body
    // documents.
    m_keys = std::make_unique<cFixedKey>();
    m_keys->SetTableName(QStringLiteral("B_物件"));
    mFixedKey::SetFixedKeyCompanyInfo(*m_keys);

    auto *outer = new QVBoxLayout(this);
    buildCommandBar(outer);
    auto *split = new QSplitter(Qt::Vertical, this);
    m_main = split;
    split->setObjectName(QStringLiteral("SSSplitter2"));
    outer->addWidget(split, 1);
    buildList(split);
    buildSettings(split);
    wire();

    // Starts as a new, empty entry. It has to follow wire and the build steps because it touches
    // the editor, the ribbons and the preview, and it comes before m_masterMode is set, so it asks
    // nothing about unsaved changes.
    ssRibon_Click(0);
    m_protect = 0;
    SysLib::RestoreFormPosition(this, kPlacement, qint16(ScreenTwips::ToPixels(12900)),
                                qint16(ScreenTwips::ToPixels(10575)));
    m_tabs = new cTabOrder(this);
    m_tabs->SetTargetForm(this);
    m_tabs->SetEnterFilter(false);
    m_tabs->DisableTabs();
    // Title, subject, body and action list in this order, with every other control a user works as a stop of Tab
    // alone where it stands: the editor's previews and buttons after the body, the command bar before the actions,
    // the list with its search and order buttons after them, and the entry's kind, type, number, default tick and
    // the fixed keys before the title. The body keeps Tab as text; Ctrl+Tab and Ctrl+Shift+Tab leave it.
    const auto tabOnly = [this](std::initializer_list<QWidget *> stops) {
        for (QWidget *w : stops)
            m_tabs->AddTabOnly(w);
    };
    m_tabs->AddTab(txtTitle);
    m_tabs->AddTab(rtbSubject);
    m_tabs->AddTab(rtbBody);
    tabOnly({rtbSubjectPreview, rtbPreview, pbPreView, pbCopy, pbPaint, SSRType[0], SSRType[1], ssRibon[0], ssRibon[1],
             pbSave, pbDelete, pbCsvEx, pbSelect, pbClose});
    m_tabs->AddTab(ListAction);
    tabOnly({VsList, txtSearch, pbSignUp, pbSignDown, cmbType, cmbPhMode, txtNo, chkRegulation, pbCallFixedKeyMast});
    // A list clicked into keeps no Tab of its own: it goes on to the next stop.
    VsList->setTabKeyNavigation(false);
    // Enter presses a button that has the focus, as Space does.
    ButtonKeys::FocusOnly(this);
    if (m_mode == 1) {
        // m_masterMode is left alone on this path, which is why the kind buttons do not read the
        // list themselves and no default entry is loaded into the editor.
        OpenForSelection();
    } else {
        // Master mode: the PC boilerplates of "メール送信", whose default is loaded.
        SSRType_Click(0);
        // Set after SSRType_Click so that the kind button does not read the list yet;
        // cmbPhMode_Click below then reads it once, with kind, action and mail type in place, and
        // loads the default entry.
        m_masterMode = true;
        cmbPhMode->setCurrentIndex(0);
        cmbPhMode_Click(0);
    }
    // Remembers the width the user drags the preview to, in twips, for the next time it is opened
    // and for closeEvent to store. While the preview is hidden the pane's width says nothing about
    // the user's wish and is not taken.
    connect(m_editor, &QSplitter::splitterMoved, this, [this] {
        if (m_previewShown)
            m_previewWidth = ScreenTwips::FromPixels(m_editor->sizes().value(1));
    });
    // The pane sizes once the window is laid out.
    QTimer::singleShot(1, this, [this] { RestorePanes(); });
}

// The kind, the commands, the selection and the close.
void fSignMast::buildCommandBar(QVBoxLayout *outer)
{
    auto *top = new QHBoxLayout;
    auto *kindFrame = new QGroupBox(QStringLiteral("メール文章形式"), this);
    frmKind = kindFrame;
    auto *kindLay = new QHBoxLayout(kindFrame);
    const QString kinds[] = {QStringLiteral(" ひな形"), QStringLiteral(" 署名")};
    // The index of a kind button is the store's kind less one: button 0 stands for kind 1, the
    // boilerplates, and button 1 for kind 2, the signatures. cmbType lists them in the same order.
    for (int i = 0; i < 2; ++i) {
        SSRType[i] = new QPushButton(kinds[i], kindFrame);
        SSRType[i]->setObjectName(QStringLiteral("SSRType(%1)").arg(i));
        SSRType[i]->setCheckable(true);
        kindLay->addWidget(SSRType[i]);
    }
    top->addWidget(kindFrame);
    auto *commands = new QGroupBox(this);
    frmCommands = commands;
    auto *cmdLay = new QHBoxLayout(commands);
    const QString ribbons[] = {QStringLiteral(" 新規"), QStringLiteral(" 編集")};
    const QString tips[] = {QStringLiteral("新規のひな形/署名を作成します。"),
                            QStringLiteral("ひな形/署名を編集します。")};
    // Index 0 is new and index 1 is edit; SaveSign, ssRibon_Click and SetRibbon rely on these
    // places.
    for (int i = 0; i < 2; ++i) {
        ssRibon[i] = new QPushButton(ribbons[i], commands);
        ssRibon[i]->setObjectName(QStringLiteral("ssRibon(%1)").arg(i));
        ssRibon[i]->setCheckable(true);
        ssRibon[i]->setToolTip(tips[i]);
        cmdLay->addWidget(ssRibon[i]);
    }
    pbSave = new QPushButton(QStringLiteral("　登録"), commands);
    pbSave->setObjectName(QStringLiteral("pbSave"));
    pbSave->setToolTip(QStringLiteral("ひな形/署名を登録します。"));
    pbDelete = new QPushButton(QStringLiteral("　削除"), commands);
    pbDelete->setObjectName(QStringLiteral("pbDelete"));
    pbCsvEx = new QPushButton(QStringLiteral("CSV出力"), commands);
    pbCsvEx->setObjectName(QStringLiteral("pbCsvEx"));
    cmdLay->addWidget(pbSave);
    cmdLay->addWidget(pbDelete);
    cmdLay->addWidget(pbCsvEx);
    top->addWidget(commands);
    top->addStretch();
    pbSelect = new QPushButton(QStringLiteral("　選択"), this);
    pbSelect->setObjectName(QStringLiteral("pbSelect"));
    pbSelect->setToolTip(QStringLiteral("選択のひな形/署名を呼び出します。"));
    // Stays hidden in master mode; OpenForSelection shows it.
    pbSelect->hide();
    top->addWidget(pbSelect);
    pbClose = new QPushButton(QStringLiteral(" 閉じる"), this);
    pbClose->setObjectName(QStringLiteral("pbClose"));
    pbClose->setToolTip(QStringLiteral("この画面を終了します。"));
    top->addWidget(pbClose);
    outer->addLayout(top);
}

// The mail actions beside the list of boilerplates and signatures, with its search and order buttons.
void fSignMast::buildList(QSplitter *split)
{
    auto *listArea = new QSplitter(Qt::Horizontal, split);
    listArea->setObjectName(QStringLiteral("SSSplitter3"));
    auto *actionFrame = new QGroupBox(QStringLiteral("メール動作"), listArea);
    frmAction = actionFrame;
    auto *aLay = new QVBoxLayout(actionFrame);
    ListAction = new QListWidget(actionFrame);
    ListAction->setObjectName(QStringLiteral("ListAction"));
    ListAction->setAccessibleName(QStringLiteral("メール動作"));
    aLay->addWidget(ListAction);
    auto *gridPane = new QWidget(listArea);
    auto *gLay = new QVBoxLayout(gridPane);
    gLay->setContentsMargins(0, 0, 0, 0);
    VsList = new cGridView(gridPane);
    VsList->setObjectName(QStringLiteral("VsList"));
    VsList->setAccessibleName(QStringLiteral("ひな形、署名一覧"));
    VsList->SetPickList();
    VsList->verticalHeader()->hide();
    const QList<cGridView::ColumnSpec> cols = {
        {u"番号"_qs, QString(), 660, 9},        {u"ID"_qs, u"ID"_qs, 900, 9, true},
        {u"順番"_qs, u"順番"_qs, 795, 4, true}, {u"タイトル"_qs, u"タイトル"_qs, 2070, 1},
        {u"件名"_qs, u"件名"_qs, 2505, 1},      {u"内容"_qs, u"内容"_qs, 6000, 1},
        {u"既定"_qs, u"既定"_qs, 750, 4},       {u"動作"_qs, u"動作"_qs, 1875, 9, true}};
    // The grid counts a column 0 of its own before the eight described here, so ColIndex gives 1
    // for the first of them. Code that fills a row from a list has to take 1 off again, as
    // RefreshSignList does.
    VsList->SetCols(int(cols.size()) + 1);
    VsList->SetColumns(cols);
    // The cells hold the words True and False as text, put there by RefreshSignList.
    VsList->SetColBoolean(VsList->ColIndex(QStringLiteral("既定")), true);
    VsList->SetRows(1);
    VsList->SetAlignMenu(true);
    VsList->SetColumnMenuCommands(true);
    VsList->SetFirstColumnPinned(true);
    // A right click anywhere on the list opens the column menu under that column's header and leaves the
    // current row where it is.
    VsList->viewport()->installEventFilter(this);
    // RefreshSignList loads the grid layout under these same two names, so they have to be changed
    // together.
    VsList->BindLayout(QStringLiteral("Sign"), QStringLiteral("SI"), false);
    gLay->addWidget(VsList, 1);
    auto *order = new QHBoxLayout;
    order->addWidget(new QLabel(QStringLiteral("文字列検索"), gridPane));
    txtSearch = new QLineEdit(gridPane);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setAccessibleName(QStringLiteral("文字列検索"));
    // Enter is caught in eventFilter, where the modifier keys can be read: they decide the
    // direction of the search.
    txtSearch->installEventFilter(this);
    order->addWidget(txtSearch);
    order->addStretch();
    pbSignUp = new QPushButton(QStringLiteral("▲"), gridPane);
    pbSignUp->setObjectName(QStringLiteral("pbSignUp"));
    pbSignUp->setAccessibleName(QStringLiteral("上へ"));
    pbSignDown = new QPushButton(QStringLiteral("▼"), gridPane);
    pbSignDown->setObjectName(QStringLiteral("pbSignDown"));
    pbSignDown->setAccessibleName(QStringLiteral("下へ"));
    order->addWidget(pbSignUp);
    order->addWidget(pbSignDown);
    gLay->addLayout(order);
}

// The settings of the boilerplate or signature in hand: its kind and number, title, subject and body, and the
// fixed-key preview beside them.
void fSignMast::buildSettings(QSplitter *split)
{
    auto *settings = new QGroupBox(QStringLiteral("設定"), split);
    auto *form = new QFormLayout(settings);
    auto *head = new QHBoxLayout;
    cmbType = new QComboBox(settings);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    cmbType->addItems({QStringLiteral("ひな形"), QStringLiteral("署名")});
    cmbPhMode = new QComboBox(settings);
    cmbPhMode->setObjectName(QStringLiteral("cmbPhMode"));
    cmbPhMode->addItems({QStringLiteral("PC用"), QStringLiteral("携帯用")});
    txtNo = new QLineEdit(settings);
    txtNo->setObjectName(QStringLiteral("txtNo"));
    txtNo->setAccessibleName(QStringLiteral("番号"));
    // Lets through digits or nothing. A number too large for an int still passes, and toInt in
    // txtNo_Enter then yields 0.
    txtNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtNo));
    txtMaxNo = new QLineEdit(settings);
    txtMaxNo->setObjectName(QStringLiteral("txtMaxNo"));
    txtMaxNo->hide();
    chkRegulation = new QCheckBox(QStringLiteral("既定で使用"), settings);
    chkRegulation->setObjectName(QStringLiteral("chkRegulation"));
    head->addWidget(cmbType);
    head->addWidget(cmbPhMode);
    head->addWidget(new QLabel(QStringLiteral("番号"), settings));
    head->addWidget(txtNo);
    head->addWidget(chkRegulation);
    pbCallFixedKeyMast = new QPushButton(QStringLiteral("固定キー"), settings);
    pbCallFixedKeyMast->setObjectName(QStringLiteral("pbCallFixedKeyMast"));
    head->addWidget(pbCallFixedKeyMast);
    head->addStretch();
    form->addRow(head);
    txtTitle = new QLineEdit(settings);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    form->addRow(QStringLiteral("タイトル"), txtTitle);
    auto *editorButtons = new QHBoxLayout;
    pbPreView = new QPushButton(QStringLiteral(" 固定キープレビュー"), settings);
    pbPreView->setObjectName(QStringLiteral("pbPreView"));
    pbPreView->setToolTip(QStringLiteral("固定キーがどのように表示されるかをプレビューで表示します。"));
    pbCopy = new QPushButton(QStringLiteral(" ひな形・署名コピー"), settings);
    pbCopy->setObjectName(QStringLiteral("pbCopy"));
    pbCopy->setToolTip(QStringLiteral("現在の件名、本文の状態をコピーします。"));
    pbPaint = new QPushButton(QStringLiteral(" ひな形・署名貼付け"), settings);
    pbPaint->setObjectName(QStringLiteral("pbPaint"));
    pbPaint->setToolTip(QStringLiteral("コピーした状態の件名、本文を貼り付けします。"));
    // There is nothing to paste until pbCopy_Click has run; after that SetEditState switches the
    // button together with the editor.
    pbPaint->setEnabled(false);
    editorButtons->addWidget(pbPreView);
    editorButtons->addWidget(pbCopy);
    editorButtons->addWidget(pbPaint);
    editorButtons->addStretch();
    form->addRow(editorButtons);
    m_editor = new QSplitter(Qt::Horizontal, settings);
    m_editor->setObjectName(QStringLiteral("SSSplitter1"));
    auto *textPane = new QWidget(m_editor);
    auto *textLay = new QFormLayout(textPane);
    textLay->setContentsMargins(0, 0, 0, 0);
    rtbSubject = new QPlainTextEdit(textPane);
    rtbSubject->setObjectName(QStringLiteral("rtbSubject"));
    rtbSubject->setAccessibleName(QStringLiteral("件名"));
    rtbSubject->setFixedHeight(ScreenTwips::ToPixels(600));
    // A subject is one line: Tab moves on to the body.
    rtbSubject->setTabChangesFocus(true);
    m_subjectLabel = new QLabel(QStringLiteral("件名"), textPane);
    textLay->addRow(m_subjectLabel, rtbSubject);
    rtbBody = new QPlainTextEdit(textPane);
    rtbBody->setObjectName(QStringLiteral("rtbBody"));
    rtbBody->setAccessibleName(QStringLiteral("内容"));
    // Tab is text in a mail body.
    rtbBody->setTabChangesFocus(false);
    textLay->addRow(QStringLiteral("内容"), rtbBody);
    // Has to be created after the text pane: the order of creation makes it pane 1 of the
    // splitter, and CollapsePreview, pbPreView_Click and the stored width address it by that
    // index.
    auto *prevPane = new QWidget(m_editor);
    auto *prevLay = new QVBoxLayout(prevPane);
    prevLay->setContentsMargins(0, 0, 0, 0);
    rtbSubjectPreview = new QPlainTextEdit(prevPane);
    rtbSubjectPreview->setObjectName(QStringLiteral("rtbSubjectPreview"));
    rtbSubjectPreview->setReadOnly(true);
    // The same height as the subject box, so that the two subject lines and the texts below them
    // stand side by side.
    rtbSubjectPreview->setFixedHeight(ScreenTwips::ToPixels(600));
    rtbPreview = new QPlainTextEdit(prevPane);
    rtbPreview->setObjectName(QStringLiteral("rtbPreview"));
    rtbPreview->setReadOnly(true);
    prevLay->addWidget(rtbSubjectPreview);
    prevLay->addWidget(rtbPreview, 1);
    form->addRow(m_editor);
    // The window opens without a preview. TextChanged brings up the preview button once the
    // subject or the body holds a fixed key.
    CollapsePreview();
    rtbSubjectPreview->hide();
    rtbPreview->hide();
    pbPreView->hide();
    for (QPlainTextEdit *box : {rtbSubject, rtbBody}) {
        box->setFont(QFont(QStringLiteral("ＭＳ ゴシック")));
        // The filter notes which of the two boxes had the focus last, sets the input mode and, for
        // the body, handles the Tab combinations.
        box->installEventFilter(this);
    }
    m_richText = std::make_unique<cRichTextSet>();
    m_richText->SetRichTextBox(rtbSubject);
    m_richText->SetRichTextBox(rtbBody);
    m_keys->HighlightFixedKey(rtbSubject->document());
    m_keys->HighlightFixedKey(rtbBody->document());
}

// Buttons and boxes are tied to signals that come from the user alone: clicked and activated are
// not sent when code calls setChecked or setCurrentIndex, so handlers can put a control back
// without calling themselves. ListAction is the exception, as currentRowChanged is also sent for
// changes made by code; m_filling shields those.
void fSignMast::wire()
{
    // Programmatic filling runs with m_loading set and does not count as an edit by the user.
    const auto changed = [this] {
        if (!m_loading)
            m_modified = true;
    };
    connect(txtTitle, &QLineEdit::textChanged, this, changed);
    connect(rtbSubject, &QPlainTextEdit::textChanged, this, [this] { TextChanged(true); });
    connect(rtbBody, &QPlainTextEdit::textChanged, this, [this] { TextChanged(false); });
    connect(pbPreView, &QPushButton::clicked, this, [this] { pbPreView_Click(); });
    connect(pbCopy, &QPushButton::clicked, this, [this] { pbCopy_Click(); });
    connect(pbPaint, &QPushButton::clicked, this, [this] { pbPaint_Click(); });
    // A click on the ribbon already pressed releases it, and a release does nothing: it stays pressed and the
    // editor keeps what it holds.
    for (int i = 0; i < 2; ++i) {
        connect(ssRibon[i], &QPushButton::clicked, this, [this, i](bool pressed) {
            if (!pressed) {
                ssRibon[i]->setChecked(true);
                return;
            }
            ssRibon_Click(i);
        });
        connect(SSRType[i], &QPushButton::clicked, this, [this, i](bool pressed) {
            if (!pressed) {
                SSRType[i]->setChecked(true);
                return;
            }
            SSRType_Click(i);
        });
    }
    connect(ListAction, &QListWidget::currentRowChanged, this, [this](int row) { ListAction_Click(row); });
    connect(cmbType, &QComboBox::activated, this, [this](int index) { cmbType_Click(index); });
    connect(cmbPhMode, &QComboBox::activated, this, [this](int index) { cmbPhMode_Click(index); });
    connect(chkRegulation, &QCheckBox::clicked, this, [this] { chkRegulation_Click(); });
    connect(txtNo, &QLineEdit::returnPressed, this, [this] { txtNo_Enter(); });
    connect(pbSave, &QPushButton::clicked, this, [this] { SaveSign(); });
    connect(pbDelete, &QPushButton::clicked, this, [this] { DeleteSign(); });
    connect(pbCsvEx, &QPushButton::clicked, this, [this] { pbCsvEx_Click(); });
    connect(pbSignUp, &QPushButton::clicked, this, [this] { pbSignUp_Click(); });
    connect(pbSignDown, &QPushButton::clicked, this, [this] { pbSignDown_Click(); });
    connect(pbCallFixedKeyMast, &QPushButton::clicked, this, [this] { pbCallFixedKeyMast_Click(); });
    connect(pbClose, &QPushButton::clicked, this, [this] {
        m_protect = 0;
        close();
    });
    // The 番号 column, always first, loads nothing and asks nothing.
    connect(VsList, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // The place on screen is tested, not the logical index. The model counts rows from 0 and
        // the grid counts its header as row 0, so model row 0 is handed on as row 1.
        if (VsList->horizontalHeader()->visualIndex(index.column()) > 0)
            VsList_DblClick(index.row() + 1);
    });

    connect(pbSelect, &QPushButton::clicked, this, [this] { pbSelect_Click(); });
}

// Gives the lower pane its stored height and the list above it the rest. With panes of 300 and 400
// pixels and a stored height worth 500, the new sizes are 200 and 500; if the stored height
// exceeds the 700 there are, the upper pane still gets 1. The preview width is just remembered
// here and used when the preview is opened.
void fSignMast::RestorePanes()
{
    cPrivateProfile width = Panel(QStringLiteral("Width"));
    width.SetDefault(0);
    m_previewWidth = width.GetInteger();
    cPrivateProfile height = Panel(QStringLiteral("Height"));
    height.SetDefault(5000);
    const int lower = ScreenTwips::ToPixels(height.GetInteger());
    const QList<int> sizes = m_main->sizes();
    if (sizes.size() == 2)
        m_main->setSizes({qMax(sizes[0] + sizes[1] - lower, 1), lower});
}

fSignMast::~fSignMast()
{
    // The fixed-key window is created without this window being passed as its parent, so it has to
    // be deleted here. If it has gone already or was not opened, the pointer is null and the
    // delete does nothing.
    delete m_master.data();
}

// The owner stays disabled from here until closeEvent accepts a close, in the modeless case as
// well. A modal call returns once the window is hidden or destroyed.
void fSignMast::SubLoad(QWidget *owner, bool modal)
{
    m_owner = owner;
    if (m_owner)
        m_owner->setEnabled(false);
    if (!modal) {
        show();
        return;
    }
    setWindowModality(Qt::ApplicationModal);
    show();
    // Modal: the caller reads Subject and Body after this returns.
    QEventLoop loop;
    // An event handled in the loop may destroy this window. The guarded pointer is tested first,
    // so that isVisible is not called on an object that no longer exists.
    const QPointer<fSignMast> self(this);
    while (self && isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

// Turns the window into a read-only picker. The list has to be read explicitly, because
// SSRType_Click does so in master mode only. The list asked for is that of mail type 1, matching
// the box set to its first entry.
void fSignMast::OpenForSelection()
{
    const int index = m_signMode - 1;
    SSRType_Click(index);
    cmbPhMode->setCurrentIndex(0);
    m_prevPh = 0;
    RefreshSignList(Kind(), ActionCode(), 1, false);
    pbSelect->show();
    for (QWidget *w :
         {frmCommands, frmKind, static_cast<QWidget *>(pbSignUp), static_cast<QWidget *>(pbSignDown),
          static_cast<QWidget *>(pbCallFixedKeyMast), static_cast<QWidget *>(pbCopy), static_cast<QWidget *>(pbPaint)})
        w->hide();
    // Enabled but read-only: the texts can be scrolled and marked but not changed. SetEditState
    // itself keeps the title and the default tick disabled in this mode, and later calls to it do
    // not touch the read-only state.
    SetEditState(true);
    txtNo->setEnabled(false);
    rtbSubject->setReadOnly(true);
    rtbBody->setReadOnly(true);
}

// The texts come from the editor, and the row is tested just for being a data row, since row 0 is
// the header. Both have to be stored before close, because hiding the window ends the wait in
// SubLoad. A close made by code is not spontaneous, so closeEvent leaves the body as set here.
void fSignMast::pbSelect_Click()
{
    if (VsList->Row() <= 0 || VsList->Rows() <= 1)
        return;
    m_body = rtbBody->toPlainText();
    m_subject = rtbSubject->toPlainText();
    close();
}

void fSignMast::ColumnMenuAt(const QPoint &viewportPos)
{
    // The result is negative to the right of the last column, where there is no header to open a
    // menu under.
    const int logical = VsList->columnAt(viewportPos.x());
    if (logical < 0)
        return;
    QHeaderView *header = VsList->horizontalHeader();
    // The grid counts columns by their place on screen, from 1, while columnAt gives the logical
    // index, which no longer matches once columns have been moved.
    const int col = header->visualIndex(logical) + 1;
    // Below the column's header cell, 2 pixels in.
    const QPoint corner(header->sectionViewportPosition(logical) + 2, header->height() + 2);
    VsList->ShowColumnMenu(col, header->mapToGlobal(corner));
}

// Read from the box, not from the kind buttons; SSRType_Click keeps the two in step. The first
// entry gives 1 and the second 2.
qint16 fSignMast::Kind() const
{
    return qint16(cmbType->currentIndex() + 1);
}

// Gives -1 for signatures, whose single list row carries that value, and also when no row is
// current.
qint16 fSignMast::ActionCode() const
{
    const QListWidgetItem *item = ListAction->currentItem();
    return item ? qint16(item->data(Qt::UserRole).toInt()) : qint16(-1);
}

// The first entry, for PCs, gives 1 and the second, for mobile phones, gives 2.
qint16 fSignMast::PhMode() const
{
    return qint16(cmbPhMode->currentIndex() + 1);
}

void fSignMast::FillActionList(qint16 kind)
{
    // Clearing the list and setting its row both send currentRowChanged. Without the flag
    // ListAction_Click would ask about changes or read the list in the middle of the filling.
    m_filling = true;
    ListAction->clear();
    if (kind == 1) {
        for (const Action &a : kActions) {
            auto *item = new QListWidgetItem(QString::fromUtf16(a.name), ListAction);
            item->setData(Qt::UserRole, a.code);
        }
    } else {
        auto *item = new QListWidgetItem(QStringLiteral("署名"), ListAction);
        item->setData(Qt::UserRole, -1);
    }
    ListAction->setCurrentRow(0);
    m_filling = false;
}

void fSignMast::RefreshCurrent(bool keepPosition)
{
    RefreshSignList(Kind(), ActionCode(), PhMode(), keepPosition);
}

// Reads the entries of one kind, action and mail type into the grid. In master mode without
// keepPosition it also loads the default entry into the editor; with keepPosition the editor is
// left as it is and the old row number is selected again. An empty list switches to a new entry.
void fSignMast::RefreshSignList(qint16 kind, qint16 action, qint16 phMode, bool keepPosition)
{
    m_protect = 0;
    const int keepRow = VsList->Row();
    Err::Catch(
        [&] {
            // Read before the old rows are dropped, so a failure here leaves the grid showing what
            // it showed.
            const QList<SignRow> rows = cSignStore::List(kind, action, phMode);
            VsList->SetRows(1);
            int defaultRow = -1;
            for (const SignRow &r : rows) {
                // One cell for each described column. The set helper finds the cell by the
                // column's key and takes off 1 for the grid's own column 0, so a changed column
                // order does not put values in the wrong place.
                QList<QVariant> cells(VsList->Cols() - 1);
                const auto set = [&](const char16_t *key, const QVariant &v) {
                    cells[VsList->ColIndex(QString::fromUtf16(key)) - 1] = v;
                };
                set(u"ID", QString::number(r.id));
                set(u"番号", QString::number(r.number));
                set(u"タイトル", r.title);
                set(u"件名", r.subject);
                set(u"内容", r.body);
                set(u"既定", r.isDefault ? QStringLiteral("True") : QStringLiteral("False"));
                set(u"順番", QString::number(r.order));
                VsList->AddRow(cells);
                if (!keepPosition && m_masterMode && r.isDefault) {
                    // Has to be set before LoadSign, which is called with the number -1 and so
                    // finds the entry by this id.
                    m_currentId = r.id;
                    defaultRow = VsList->Rows() - 1;
                    LoadSign(kind, -1, action, phMode);
                    m_modified = false;
                }
            }
            if (rows.isEmpty())
                ssRibon_Click(0);
            else
                mVSFlex::LoadGridLayout(QStringLiteral("Sign"), *VsList, QStringLiteral("SI"), true);
            // Reached after ssRibon_Click as well: export is offered for boilerplates, and only if
            // there is a row to write.
            pbCsvEx->setEnabled(!rows.isEmpty() && SSRType[0]->isChecked());
            txtMaxNo->setText(QString::number(cSignStore::NextNumber()));
            // The default entry wins over the old row. The old row is limited to the last one
            // left: row 5 in a list now holding rows 1 to 3 becomes 3. With the header alone the
            // result is at most 0 and nothing is selected.
            const int row = defaultRow > 0 ? defaultRow : qMin(keepRow, VsList->Rows() - 1);
            if (row > 0)
                VsList->SelectRow(row);
            m_modified = false;
            // Overrides what LoadSign or ssRibon_Click set above. Callers that keep working on a
            // particular entry, such as SaveSign, have to set the flag again afterwards.
            m_protect = 1;
        },
        [](const TvError &e) {
            Prompt::MsgBox(ErrorText(e), Mb::OKOnly | Mb::Critical, QStringLiteral("データリストリフレッシュエラー"));
        });
}

// Stores the editor as a new entry or over the one in hand, depending on the pressed ribbon. The
// work inside the catch ends in one of three ways: done, gone because the entry no longer exists,
// or neither after a refusal or an error, in which case the editor and its modified flag stay as
// they are.
void fSignMast::SaveSign()
{
    const bool isNew = ssRibon[0]->isChecked();
    if (!isNew && !ssRibon[1]->isChecked())
        return;
    SignRow row;
    // -1 marks an entry that has no id yet; the store returns the real one.
    row.id = isNew ? -1 : m_currentId;
    row.kind = Kind();
    row.action = ActionCode();
    row.phMode = PhMode();
    row.title = txtTitle->text();
    row.subject = rtbSubject->toPlainText();
    row.body = rtbBody->toPlainText();
    row.isDefault = chkRegulation->isChecked();
    bool done = false;
    bool gone = false;
    // Looked up once, outside the catch, as it serves both the check before the write and the
    // selection of the row after it.
    const int idCol = VsList->ColIndex(QStringLiteral("ID"));
    Err::Catch(
        [&] {
            // An entry being edited is looked up by id alone, with 0 for action and mail type, so
            // it is found whatever the two selectors show now.
            if (!isNew) {
                // Another computer may have deleted the entry since it was loaded.
                if (!cSignStore::Load(row.kind, -1, row.id, 0, 0)) {
                    gone = true;
                    return;
                }
                // After another action or mail type was chosen the entry is no longer in the list shown.
                bool listed = false;
                for (int r = 1; r < VsList->Rows() && !listed; ++r)
                    listed = VsList->TextMatrix(r, idCol) == QString::number(row.id);
                // The source named here is this window and not cSignStore, so the handler below
                // shows it as an error and does not take it for a deleted entry.
                if (!listed)
                    Err::Raise(3021, Err::StandardDescription(3021), QStringLiteral("fSignMast"));
            }
            // Keeps a default for the combination of kind, action and mail type. If the entry is
            // not ticked and no other one is the default, the user may make this one the default;
            // Cancel gives up the whole save, not just the tick.
            if (!row.isDefault && !cSignStore::HasDefault(row.kind, row.action, row.phMode, row.id)) {
                const QString text =
                    QStringLiteral(
                        "『 %1%2 』の既定の設定がされていません。\r\n\r\n現在の%3設定を%2の既定%3に設定しますか？")
                        .arg(cmbPhMode->currentText(), ListAction->currentItem()->text(), cmbType->currentText());
                if (Prompt::MsgBox(text, Mb::OKCancel | Mb::Information, QStringLiteral("既定設定確認")) != Mb::OK)
                    return;
                chkRegulation->setChecked(true);
                row.isDefault = true;
            }
            bool changed = false;
            // The state read at loading goes along so that the store can report that the entry has
            // changed since. It is passed just when it belongs to the entry being saved; a new
            // entry has none.
            const SignRow *asRead = !isNew && m_loaded && m_loaded->id == row.id ? &*m_loaded : nullptr;
            const SignRow stored = cSignStore::Save(row, asRead, &changed);
            if (changed) {
                Prompt::MsgBox(cRowStamp::ChangedText(QStringLiteral("この") + cmbType->currentText(),
                                                      QStringLiteral("登録"), QStringLiteral("一覧から開き直して")),
                               Mb::OKOnly | Mb::Exclamation, QStringLiteral("データ登録"));
                return;
            }
            // The next save compares with what has just been written. Keeping the older state
            // would make the user's own save look like a change made elsewhere.
            m_loaded = stored;
            if (isNew) {
                txtNo->setText(QString::number(stored.number));
                // Turns the new entry into the entry in hand, so that together with SetRibbon
                // below a second save updates it and does not add another.
                m_currentId = stored.id;
            }
            mLogData::WriteLog(gLoggingEnabled, isNew ? QStringLiteral("登録") : QStringLiteral("修正"),
                               QStringLiteral("ひな形/署名設定"), cmbType->currentText(),
                               ListAction->currentItem()->text(), cmbPhMode->currentText(), txtNo->text(),
                               txtTitle->text());
            done = true;
        },
        [&](const TvError &e) {
            // The entry deleted between the check above and the write reads as gone too.
            if (!isNew && e.Number() == 3021 && e.Source() == QStringLiteral("cSignStore")) {
                gone = true;
                return;
            }
            Prompt::MsgBox(ErrorText(e), Mb::OKOnly | Mb::Critical, QStringLiteral("データ登録エラー"));
        });
    // Handled after the catch because two paths lead here: the lookup before the write and the
    // error raised during it.
    if (gone) {
        Prompt::MsgBox(QStringLiteral("指定の%1が見つかりませんでした。").arg(cmbType->itemText(row.kind - 1)),
                       Mb::OKOnly | Mb::Critical, QStringLiteral("番号無し"));
        RefreshCurrent(true);
        SetRibbon(1);
        return;
    }
    if (!done)
        return;
    m_modified = false;
    RefreshCurrent(true);
    // The refresh restores a row number, but the saved entry may now stand in another row or be
    // new to the list, so it is found again by id.
    for (int r = 1; r < VsList->Rows(); ++r)
        if (VsList->TextMatrix(r, idCol) == QString::number(m_currentId))
            VsList->SelectRow(r);
    SetRibbon(1);
    // RefreshSignList left the flag at 1; it is set to match the saved entry, so that one that is
    // not the default can be deleted.
    m_protect = chkRegulation->isChecked() ? 1 : 0;
}

// Finds an entry in one of two ways: by m_currentId when number is -1, or by number when the
// caller has set m_currentId to -1. If nothing is found the lambda returns early with the editor's
// texts unchanged, but the lines after the catch still run and leave the window in edit mode.
void fSignMast::LoadSign(qint16 kind, qint32 number, qint16 action, qint16 phMode)
{
    // Holds TextChanged and the title's handler back from marking the entry as modified while its
    // texts are put in.
    m_loading = true;
    HidePreview();
    Err::Catch(
        [&] {
            const std::optional<SignRow> row = cSignStore::Load(kind, number, m_currentId, action, phMode);
            if (!row) {
                const QString text = QStringLiteral("指定の番号は 『%1%2 (%3) 』の中では見つかりませんでした。")
                                         .arg(ListAction->currentItem() ? ListAction->currentItem()->text() : QString(),
                                              cmbType->currentText(), cmbPhMode->currentText());
                Prompt::MsgBox(text, Mb::OKOnly | Mb::Exclamation, QStringLiteral("番号未検出"));
                return;
            }
            m_currentId = row->id;
            // Kept as read, for SaveSign to compare with.
            m_loaded = row;
            txtNo->setText(QString::number(row->number));
            txtTitle->setText(row->title);
            rtbSubject->setPlainText(row->subject);
            rtbBody->setPlainText(row->body);
            // The action list and the mail-type box follow the entry, so that the list, the box and the editor
            // speak of the same entry.
            m_filling = true;
            for (int i = 0; i < ListAction->count(); ++i)
                if (ListAction->item(i)->data(Qt::UserRole).toInt() == row->action) {
                    ListAction->setCurrentRow(i);
                    // The remembered index moves with the row. Otherwise a later click would be
                    // compared with the wrong row, and declining to drop changes would jump back
                    // to a row that does not fit the entry.
                    m_prevAction = i;
                    break;
                }
            m_filling = false;
            // A mail type outside the box's entries leaves the box as it is. Type 2 selects index
            // 1.
            if (row->phMode >= 1 && row->phMode <= cmbPhMode->count()) {
                cmbPhMode->setCurrentIndex(row->phMode - 1);
                m_prevPh = row->phMode - 1;
            }
            m_protect = 0;
            chkRegulation->setChecked(row->isDefault);
            // The number identifies a loaded entry and cannot be typed over. txtNo_Enter also
            // takes a still enabled box as the sign that nothing was loaded.
            txtNo->setEnabled(false);
            txtNo->setStyleSheet(kGrey);
            SetEditState(true);
        },
        [](const TvError &e) {
            Prompt::MsgBox(ErrorText(e), Mb::OKOnly | Mb::Critical, QStringLiteral("データ呼出エラー"));
        });
    m_modified = false;
    m_loading = false;
    SetRibbon(1);
    // Set from the tick after both success and failure: 1 makes DeleteSign refuse and
    // chkRegulation_Click put the tick back.
    m_protect = chkRegulation->isChecked() ? 1 : 0;
}

// Refuses a default entry, so that its group does not lose its default, and returns true if the
// store deleted something. Existence is checked before the question is asked, and the result of
// the delete is looked at again after it.
bool fSignMast::DeleteSign()
{
    if (m_protect == 1) {
        Prompt::MsgBox(
            QStringLiteral("「既定で使用」にチェックが付いている\r\nひな形、署名を削除しようとしています。\r\n\r\n"
                           "他のひな形、署名を「既定で使用」選択してから削除してください。"),
            Mb::OKOnly | Mb::Critical, QStringLiteral("既定設定されているひな形、署名は削除できません。"));
        return false;
    }
    // A new entry that has not been saved has no id and nothing to delete.
    if (m_currentId < 0)
        return false;
    bool deleted = false;
    Err::Catch(
        [&] {
            if (!cSignStore::Load(Kind(), -1, m_currentId, 0, 0)) {
                Prompt::MsgBox(QStringLiteral("選択データが見つかりません"), Mb::OKOnly | Mb::Critical,
                               QStringLiteral("削除エラー"));
                m_modified = false;
                RefreshCurrent(false);
                return;
            }
            const QString text = QStringLiteral("指定の%1 『 %2 』を削除します。\r\nよろしいですか？")
                                     .arg(cmbType->currentText(), txtTitle->text());
            if (Prompt::MsgBox(text, Mb::OKCancel | Mb::Exclamation | Mb::DefaultButton2, QStringLiteral("削除確認")) !=
                Mb::OK)
                return;
            const QString number = txtNo->text(), title = txtTitle->text();
            deleted = cSignStore::Delete(m_currentId);
            // Deleted elsewhere while the question was up: nothing was deleted here, and the log says nothing.
            if (deleted)
                mLogData::WriteLog(gLoggingEnabled, QStringLiteral("削除"), QStringLiteral("ひな形/署名設定"),
                                   cmbType->currentText(), ListAction->currentItem()->text(), cmbPhMode->currentText(),
                                   number, title);
            else
                Prompt::MsgBox(QStringLiteral("選択データが見つかりません"), Mb::OKOnly | Mb::Critical,
                               QStringLiteral("削除エラー"));
            // Has to be cleared before the refresh: if the last entry of the list was deleted,
            // RefreshSignList calls ssRibon_Click, which would otherwise ask about unsaved changes
            // to an entry that is gone.
            m_modified = false;
            ClearEditor();
            RefreshCurrent(false);
        },
        [](const TvError &e) {
            Prompt::MsgBox(ErrorText(e), Mb::OKOnly | Mb::Critical, QStringLiteral("データ削除エラー"));
        });
    return deleted;
}

// True means stop: the user wants to keep the changes, and the caller has to put its control back
// and return. False means go on, either because there was nothing to lose or because the user gave
// the changes up, in which case the editor is already empty. In selection mode the answer is false
// without a question.
bool fSignMast::ConfirmDiscardChanges()
{
    if (!m_modified || m_mode == 1)
        return false;
    const int answer = Prompt::MsgBox(
        QStringLiteral("設定が変更されています。\r\nこのまま操作を続行すると変更した設定は失われます。\r\n\r\n"
                       "操作を中止する場合は「いいえ」をクリックしてください。"),
        Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, QStringLiteral("変更内容未登録"));
    if (answer != Mb::Yes)
        return true;
    m_protect = 0;
    ClearEditor();
    m_modified = false;
    return false;
}

// Empties the fields without marking them as modified. The id in hand is left alone, so a caller
// that starts a new entry has to set m_currentId to -1 itself.
void fSignMast::ClearEditor()
{
    m_loading = true;
    txtTitle->clear();
    txtNo->clear();
    rtbSubject->clear();
    rtbBody->clear();
    chkRegulation->setChecked(false);
    pbPreView->hide();
    HidePreview();
    m_loading = false;
}

void fSignMast::SetEditState(bool on)
{
    for (QWidget *w :
         {static_cast<QWidget *>(txtTitle), static_cast<QWidget *>(rtbSubject), static_cast<QWidget *>(rtbBody),
          static_cast<QWidget *>(chkRegulation), static_cast<QWidget *>(pbSave), static_cast<QWidget *>(pbDelete),
          static_cast<QWidget *>(pbCallFixedKeyMast), static_cast<QWidget *>(pbCopy)}) {
        w->setEnabled(on);
    }
    // Pasting also needs a copy made before; enabling the editor alone is not enough.
    pbPaint->setEnabled(on && m_copied);
    // Picking an entry shows it; its title and tick stay as stored.
    if (m_mode == 1) {
        txtTitle->setEnabled(false);
        chkRegulation->setEnabled(false);
    }
}

// Changes the look and the remembered ribbon, nothing else. The editor, the id and the flags are
// the business of ssRibon_Click, so code that already holds an entry can switch the ribbon without
// side effects.
void fSignMast::SetRibbon(int index)
{
    ssRibon[index]->setChecked(true);
    ssRibon[1 - index]->setChecked(false);
    ssRibon[index]->setStyleSheet(QStringLiteral("background-color: rgb(128, 255, 255);"));
    ssRibon[1 - index]->setStyleSheet(QStringLiteral("background-color: rgb(252, 250, 156);"));
    m_editRibbon = index;
}

// Index 0 starts an empty new entry, index 1 goes to editing. Going to edit with a number in the
// box keeps the entry; without one the editor is locked and the number box waits for input, which
// txtNo_Enter then loads.
void fSignMast::ssRibon_Click(int index)
{
    const int before = m_editRibbon;
    m_protect = 0;
    // The question comes when the ribbon really changes. If the user stays, the click has already
    // moved the pressed state, so SetRibbon puts both buttons back.
    if (m_masterMode && index != before && ConfirmDiscardChanges()) {
        SetRibbon(before);
        return;
    }
    SetRibbon(index);
    if (index == 0) {
        m_currentId = -1;
        ClearEditor();
        SetEditState(true);
        txtNo->setEnabled(false);
        txtNo->setStyleSheet(kGrey);
        m_modified = false;
        // Has to come after SetEditState, which enables this button along with the editor.
        pbDelete->setEnabled(false);
        txtTitle->setFocus();
        return;
    }
    if (txtNo->text().isEmpty()) {
        ClearEditor();
        SetEditState(false);
        txtNo->setEnabled(true);
        txtNo->setStyleSheet(QString());
        txtNo->setFocus();
    } else {
        txtNo->setEnabled(false);
        txtNo->setStyleSheet(kGrey);
    }
    m_modified = false;
    m_protect = 1;
}

// Switches buttons, type box, action list, subject fields and grid column to one kind. The box and
// the action list have to be set before the refresh, because RefreshCurrent reads kind and action
// from them.
void fSignMast::SSRType_Click(int index)
{
    if (m_masterMode && index != m_prevKind && ConfirmDiscardChanges()) {
        // The click has already pressed the new button, so both states are put back. m_prevKind
        // stays unchanged, and cmbType_Click takes that as the sign that the switch was refused.
        SSRType[m_prevKind]->setChecked(true);
        SSRType[index]->setChecked(false);
        return;
    }
    SSRType[index]->setChecked(true);
    SSRType[1 - index]->setChecked(false);
    SSRType[index]->setStyleSheet(QStringLiteral("background-color: rgb(207, 254, 251);"));
    SSRType[1 - index]->setStyleSheet(QStringLiteral("background-color: rgb(255, 192, 255);"));
    m_prevKind = index;
    // The action list is 2174 twips wide for boilerplates and gone for signatures.
    frmAction->setFixedWidth(ScreenTwips::ToPixels(2174));
    frmAction->setVisible(index == 0);
    cmbType->setCurrentIndex(index);
    pbCsvEx->setEnabled(index == 0);
    FillActionList(qint16(index + 1));
    // FillActionList selects row 0 without running ListAction_Click, so the remembered row is set
    // by hand.
    m_prevAction = 0;
    rtbSubject->setVisible(index == 0);
    m_subjectLabel->setVisible(index == 0);
    // The subject preview needs both: a kind that has a subject and an open preview.
    rtbSubjectPreview->setVisible(index == 0 && m_previewShown);
    VsList->SetColHidden(VsList->ColIndex(QStringLiteral("件名")), index != 0);
    if (m_masterMode)
        RefreshCurrent(false);
    txtTitle->setFocus();
}

void fSignMast::cmbType_Click(int index)
{
    if (index < 0 || index == m_prevKind)
        return;
    // The box and the kind ribbons name one kind: a choice in the box switches the window as that kind's ribbon
    // does, so that what is listed, shown and stored is of the kind the box shows.
    SSRType_Click(index);
    if (m_prevKind != index) {
        // The user kept editing: the box names the kind shown again.
        cmbType->setCurrentIndex(m_prevKind);
        return;
    }
    // In selection mode SSRType_Click changes the kind without reading the list, so it is done
    // here.
    if (m_mode == 1)
        RefreshSignList(Kind(), ActionCode(), 1, false);
}

// Shows the entries of another action, unless the user keeps unsaved changes. Calls that come from
// filling the list or from clearing it, which gives a negative row, are dropped.
void fSignMast::ListAction_Click(int index)
{
    if (m_filling || index < 0)
        return;
    if (index != m_prevAction && ConfirmDiscardChanges()) {
        // Setting the row back would run this method again; the flag ends that second call at
        // once.
        m_filling = true;
        ListAction->setCurrentRow(m_prevAction);
        m_filling = false;
        return;
    }
    m_prevAction = index;
    // The list is the PC list of the action, whatever the mail-type box shows.
    RefreshSignList(Kind(), ActionCode(), 1, false);
    // A fixed-key window that is open rebuilds its key list after the change of action.
    if (m_master && m_master->isVisible()) {
        m_master->SetShowMode(4);
        m_master->MakeFixedKeyList();
    }
    txtTitle->setFocus();
}

void fSignMast::cmbPhMode_Click(int index)
{
    if (index != m_prevPh && ConfirmDiscardChanges()) {
        // The box already shows the new entry when the handler runs, so it has to be set back.
        // This sends no activated signal and does not call the handler again.
        cmbPhMode->setCurrentIndex(m_prevPh);
        return;
    }
    m_prevPh = index;
    RefreshCurrent(false);
    txtTitle->setFocus();
}

// Unticking the default of a stored entry is refused. The signal comes after the box has changed,
// so the tick is put back here. In a new entry, or in one that is not the default, the tick can be
// set and removed freely.
void fSignMast::chkRegulation_Click()
{
    if (!chkRegulation->isChecked() && ssRibon[1]->isChecked() && m_protect == 1) {
        Prompt::MsgBox(
            QStringLiteral("「既定で設定」のチェックを直接外す事は出来ません\r\n\r\n既定で設定したい署名、ひな形の\r\n"
                           "「既定で使用」のチェックを入れれば自動的に前に設定されていたチェックは外れます。"),
            Mb::OKOnly | Mb::Critical, QStringLiteral("既定で設定されたひな形、署名のチェックは外せません。"));
        chkRegulation->setChecked(true);
    }
}

void fSignMast::txtNo_Enter()
{
    if (txtNo->text().isEmpty())
        return;
    // Without this LoadSign would pass on the id of the entry loaded before, besides the number
    // typed.
    m_currentId = -1;
    LoadSign(Kind(), txtNo->text().toInt(), ActionCode(), PhMode());
    // A successful load disables the box; if it is still enabled, the number was not found and the
    // user can type another.
    if (txtNo->isEnabled())
        txtNo->setFocus();
}

// Opens the entry of a data row in the editor. The id is taken after the question, so an answer to
// keep editing leaves the entry in hand as it is.
void fSignMast::VsList_DblClick(int row)
{
    if (row < 1 || row >= VsList->Rows() || ConfirmDiscardChanges())
        return;
    m_currentId = VsList->TextMatrix(row, VsList->ColIndex(QStringLiteral("ID"))).toInt();
    LoadSign(Kind(), -1, ActionCode(), PhMode());
}

void fSignMast::pbSignUp_Click()
{
    const int r = VsList->Row();
    // Row 0 is the header, so row 1 is the first entry and cannot go higher.
    if (VsList->Rows() < 2 || r <= 1)
        return;
    SwapWithRow(r, r - 1);
}

void fSignMast::pbSignDown_Click()
{
    const int r = VsList->Row();
    // Rows counts the header too: with 4 rows the entries are 1 to 3, and row 3 cannot go lower.
    if (VsList->Rows() < 2 || r < 1 || r >= VsList->Rows() - 1)
        return;
    SwapWithRow(r, r + 1);
}

void fSignMast::SwapWithRow(int row, int other)
{
    const int id = VsList->ColIndex(QStringLiteral("ID"));
    // Both ids are read before anything is stored, because the refresh below refills the grid and
    // the row numbers then point to other entries.
    const qint32 moved = VsList->TextMatrix(row, id).toInt();
    const qint32 displaced = VsList->TextMatrix(other, id).toInt();
    bool gone = false;
    Err::Catch(
        [&] {
            cSignStore::SwapOrder(moved, displaced);
            // One row for each of the two entries stored.
            const QString action = ListAction->currentItem() ? ListAction->currentItem()->text() : QString();
            for (int i = 0; i < 2; ++i)
                mLogData::WriteLog(gLoggingEnabled, QStringLiteral("修正"), QStringLiteral("ひな形/署名設定"),
                                   QString(), action, QString(), txtNo->text(), txtTitle->text());
        },
        [&](const TvError &e) {
            // Deleted on another computer since the list was read: the swap wrote nothing.
            if (e.Number() == 3021 && e.Source() == QStringLiteral("cSignStore")) {
                gone = true;
                return;
            }
            Prompt::MsgBox(ErrorText(e), Mb::OKOnly | Mb::Critical, QStringLiteral("データ登録エラー"));
        });
    if (gone)
        Prompt::MsgBox(QStringLiteral("指定の") + SSRType[SSRType[0]->isChecked() ? 0 : 1]->text() +
                           QStringLiteral("が見つかりませんでした。"),
                       Mb::OKOnly | Mb::Critical, QStringLiteral("番号無し"));
    // Runs after success and failure alike, so the list shows the stored order and a deleted entry
    // disappears from it.
    RefreshCurrent(true);
    // The moved entry stays selected, at its new place or, when the swap did not stand, at its old one.
    for (int r = 1; r < VsList->Rows(); ++r)
        if (VsList->TextMatrix(r, id).toInt() == moved)
            VsList->SelectRow(r);
}

void fSignMast::pbCsvEx_Click()
{
    if (CheckFormAccessAuthority && !CheckFormAccessAuthority()) {
        Prompt::MsgBox(QStringLiteral("権限がありません。"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("ＣＳＶファイル出力"));
        return;
    }
    const QString action = ListAction->currentItem() ? ListAction->currentItem()->text() : QString();
    // The name is built from the date, the action and a mark for the PC list; the user can change
    // it in the dialog.
    const QString name = Clock::Today().toString(QStringLiteral("yyMMdd")) + u'-' + action + QStringLiteral("(ＰＣ)");
    const QString path = Prompt::Get()->ChooseSaveFile(
        QStringLiteral("ＣＳＶファイルを保存"), gAppPath + QStringLiteral("B_Output/") + name,
        QStringLiteral("ＣＳＶファイル (*.csv);;テキストファイル（*.txt） (*.txt)"));
    if (path.isEmpty())
        return;
    Err::Catch(
        [&] {
            QByteArray bytes;
            const int last = VsList->Cols() - 1;
            // Starts at row 0, so the column titles form the first line of the file.
            for (int i = 0; i < VsList->Rows(); ++i) {
                QString line, quote;
                QString separator = QStringLiteral(",");
                for (int c = 1; c <= last; ++c) {
                    const QString key = VsList->ColKey(c);
                    // The body ends the line; columns to its right are not written. With the
                    // columns in their initial order a row with title A, subject B and body C
                    // gives "A","B","C".
                    if (key == u"内容") {
                        line += quote + VsList->TextMatrix(i, c) + quote;
                        break;
                    }
                    if (key != u"タイトル" && key != u"件名")
                        continue;
                    if (c == last)
                        separator.clear();
                    // Titles are written without quotes, data rows with them.
                    if (i > 0)
                        quote = QStringLiteral("\"");
                    line += quote + VsList->TextMatrix(i, c) + quote + separator;
                }
                if (!line.isEmpty())
                    bytes += Cp932::Encode(line + QStringLiteral("\r\n"));
            }
            // QSaveFile writes to a temporary file and puts it in place at commit, so an existing
            // file of that name is kept if writing fails.
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
                Err::Raise(75, Err::StandardDescription(75) + u'\n' + path, QStringLiteral("fSignMast"));
            mLogData::WriteLog(gLoggingEnabled, QStringLiteral("ＣＳＶ出力"), QStringLiteral("データ分析"),
                               QFileInfo(path).fileName());
        },
        [](const TvError &e) {
            Prompt::MsgBox(QStringLiteral("ErrNo：%1\r\nErrDescription：%2").arg(e.Number()).arg(e.Description()),
                           Mb::OKOnly | Mb::Critical, QStringLiteral("エラー情報"));
        });
}

void fSignMast::pbCallFixedKeyMast_Click()
{
    // A master closed by its own 閉じる is on its way out: the next opening starts from creation again.
    if (m_master && m_master->Closed())
        m_master = nullptr;
    // An open window is used again, so repeated clicks do not pile up windows.
    if (!m_master)
        m_master = new fFixedKeyMast();
    m_master->SetShowMode(4);
    m_master->SubLoad(this);
}

// Puts a key at the cursor of the box that had the focus last, replacing marked text. A selection
// from 3 to 7 is passed on as start 3 and length 4.
void fSignMast::FixedKeySelect(const QString &key)
{
    // A signature has no subject: its keys go to the body, wherever the focus was last.
    QPlainTextEdit *box = m_subjectLast && !rtbSubject->isHidden() ? rtbSubject : rtbBody;
    if (!box->isEnabled() || !box->isVisible())
        return;
    QTextCursor c = box->textCursor();
    const int start = c.selectionStart();
    const auto r = mTemplateKeys::InsertKey(box->toPlainText(), start, c.selectionEnd() - start, key);
    box->setPlainText(r.text);
    // setPlainText resets the cursor, so it is fetched again and set to the position that
    // InsertKey returned.
    c = box->textCursor();
    c.setPosition(r.caret);
    box->setTextCursor(c);
}

// Selects the next row that holds the text, upper and lower case being distinct. An empty text is
// found in every row, so Enter then simply moves on by one.
void fSignMast::txtSearch_Enter(bool backwards)
{
    const int last = VsList->Rows() - 1;
    if (last < 1)
        return;
    const int current = VsList->Row();
    const QString text = txtSearch->text();
    const auto holds = [&](int r) {
        // Every column but 番号, the first.
        for (int c = 2; c < VsList->Cols(); ++c)
            if (VsList->TextMatrix(r, c).contains(text, Qt::CaseSensitive))
                return true;
        return false;
    };
    if (!backwards) {
        // From row 3 of 5 this tests 4 and 5 and stops; it starts over at row 1 when the last row,
        // or no data row, is current.
        for (int r = (current >= 1 && current < last) ? current + 1 : 1; r <= last; ++r)
            if (holds(r)) {
                VsList->SelectRow(r);
                return;
            }
    } else {
        // From row 3 this tests 2 and 1; from row 1 it goes to the last row.
        for (int r = current >= 2 ? current - 1 : last; r >= 1; --r)
            if (holds(r)) {
                VsList->SelectRow(r);
                return;
            }
    }
}

// Runs on each change of either box, by the user or by code. The preview button is visible while
// at least one of the two boxes holds a fixed key, so the other box is looked at before it is
// hidden.
void fSignMast::TextChanged(bool subject)
{
    QPlainTextEdit *box = subject ? rtbSubject : rtbBody;
    QPlainTextEdit *preview = subject ? rtbSubjectPreview : rtbPreview;
    QPlainTextEdit *other = subject ? rtbBody : rtbSubject;
    if (cFixedKey::HoldsKey(box->toPlainText())) {
        pbPreView->show();
        if (m_previewShown)
            preview->setPlainText(m_keys->ReplaceKey(box->toPlainText(), -1, false));
    } else {
        if (m_previewShown)
            preview->setPlainText(box->toPlainText());
        if (!cFixedKey::HoldsKey(other->toPlainText())) {
            pbPreView->hide();
            CollapsePreview();
        }
    }
    if (!m_loading)
        m_modified = true;
}

// Gives the whole width to the text pane. The minimum width set by pbPreView_Click is lifted as
// well, so that it does not hold the empty pane open. m_previewShown is not touched here;
// HidePreview does that.
void fSignMast::CollapsePreview()
{
    m_editor->setHandleWidth(0);
    QWidget *prev = m_editor->widget(1);
    prev->setMinimumWidth(0);
    const int total = m_editor->width();
    m_editor->setSizes({total, 0});
}

void fSignMast::HidePreview()
{
    // Loading and clearing an entry call this every time, so nothing is done when no preview is
    // open.
    if (!m_previewShown)
        return;
    CollapsePreview();
    m_previewShown = false;
    rtbSubjectPreview->hide();
    rtbPreview->hide();
}

void fSignMast::pbPreView_Click()
{
    if (m_previewShown) {
        HidePreview();
        return;
    }
    m_editor->setHandleWidth(3);
    m_editor->widget(1)->setMinimumWidth(ScreenTwips::ToPixels(2000));
    // Counts with at least 4000 twips, so that half of it is not less than the smallest preview
    // width of 2000.
    const int total = qMax(m_editor->width(), ScreenTwips::ToPixels(4000));
    // The remembered width is used if there is one, otherwise half: with 800 pixels and nothing
    // remembered, both panes get 400. A remembered width below 2000 twips is raised to that.
    const int prev =
        qMax(ScreenTwips::ToPixels(2000), m_previewWidth > 0 ? ScreenTwips::ToPixels(m_previewWidth) : total / 2);
    m_editor->setSizes({total - prev, prev});
    m_previewShown = true;
    rtbPreview->show();
    rtbPreview->setPlainText(m_keys->ReplaceKey(rtbBody->toPlainText(), -1, false));
    rtbSubjectPreview->setVisible(cmbType->currentIndex() == 0);
    if (cmbType->currentIndex() == 0)
        rtbSubjectPreview->setPlainText(m_keys->ReplaceKey(rtbSubject->toPlainText(), -1, false));
}

// The copy is held in this window, not in the system clipboard, and outlasts a change to another
// entry. A flag of its own marks it, so an empty text counts as copied too.
void fSignMast::pbCopy_Click()
{
    m_copySubject = rtbSubject->toPlainText();
    m_copyBody = rtbBody->toPlainText();
    m_copied = true;
    pbPaint->setEnabled(true);
}

// Goes through TextChanged without m_loading, so the pasted text counts as an unsaved change.
void fSignMast::pbPaint_Click()
{
    rtbSubject->setPlainText(m_copySubject);
    rtbBody->setPlainText(m_copyBody);
}

bool fSignMast::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == VsList->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            if (event->type() == QEvent::MouseButtonPress)
                ColumnMenuAt(mouse->position().toPoint());
            // Swallows both the press and the double click of the right button, so neither reaches
            // the list, where it could move the current row or load an entry.
            return true;
        }
    }
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter alone searches downwards; with Shift, Ctrl or Alt held it searches upwards.
            txtSearch_Enter(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
            return true;
        }
    }
    // The body is the only tab stop while it has the focus: Shift+Tab does not leave it either; Ctrl+Tab and
    // Ctrl+Shift+Tab do, on along the window's order and back.
    if (watched == rtbBody && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift+Tab usually arrives as Backtab; both forms are accepted.
        const bool back =
            key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            if (key->modifiers() & Qt::ControlModifier) {
                m_tabs->TabFocus(rtbBody, !back);
                return true;
            }
            // A plain Tab passes on to the editor, which inserts it as text.
            if (back)
                return true;
        }
    }
    if (event->type() == QEvent::FocusIn && (watched == rtbSubject || watched == rtbBody)) {
        // Remembered because the focus is in the fixed-key window by the time a key is chosen
        // there; FixedKeySelect then picks its target by this flag.
        m_subjectLast = watched == rtbSubject;
        // Hiragana input in both boxes.
        mImm32API::SetImeMode(static_cast<QWidget *>(watched), 25);
    }
    return QWidget::eventFilter(watched, event);
}

// Clears a spontaneous close's result, asks about unsaved changes, then stores the layout and
// gives the owner back. If the user stays, nothing has been stored and the owner remains disabled,
// as the window is still open.
void fSignMast::closeEvent(QCloseEvent *event)
{
    // Left by the close box: nothing was chosen.
    if (event->spontaneous())
        m_body.clear();
    if (ConfirmDiscardChanges()) {
        event->ignore();
        return;
    }
    SysLib::SaveFormPosition(this, kPlacement);
    // Both sizes are stored in twips, as RestorePanes expects them.
    Panel(QStringLiteral("Width")).SetString(QString::number(m_previewWidth));
    Panel(QStringLiteral("Height")).SetString(QString::number(ScreenTwips::FromPixels(m_main->sizes().value(1))));
    if (m_master && !m_master->Closed())
        m_master->close();
    // Undoes the disabling done in SubLoad; without it the owner would no longer react to input.
    if (m_owner)
        m_owner->setEnabled(true);
    event->accept();
}
