/*
 * Runs a modal window for the price history of one property number and one price attribute: a grid
 * of the stored rows above a form that adds, edits or deletes one. LoadHistoryList reads the rows
 * into the grid, a double click sends one through LoadRow into the form, and the save and delete
 * handlers write to the store, reload the grid and return the form to a new entry through
 * pbAdd_Click. The "Tag" property of pbSave links these steps: it holds the number of the row
 * being edited and is empty for a new one. SetPriceAttribute has to run before ShowDlg, because
 * prepare builds the captions and the unit list from its words. Typing in the comment box opens a
 * floating list of earlier comments, which eventFilter steers by key and focus.
 */
#include "property/windows/dPriceHistoryEx.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/cRowStamp.h"
#include "data/mLogData.h"
#include "property/EstFieldRules.h"
#include "property/EstServices.h"
#include "property/cEstContext.h"
#include "property/mPriceHistory.h"
#include "ui/ByteLimit.h"
#include "ui/cAsciiKeyFilter.h"
#include "ui/cComboDownKey.h"
#include "ui/cGridView.h"
#include "ui/cTabOrder.h"
#include "ui/mShellTvControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace H = mPriceHistory;

namespace {

// Changes only the Button role of the palette, so the caption keeps its colour. Without the
// background fill a style may paint the button without the new colour.
void SetButtonColour(QPushButton *b, const QColor &colour)
{
    QPalette pal = b->palette();
    pal.setColor(QPalette::Button, colour);
    b->setAutoFillBackground(true);
    b->setPalette(pal);
}

// Auto-default is switched off because QDialog would otherwise let Enter in a line edit press one
// of these buttons, and a half-filled form could start a save. The parent owns the button.
QPushButton *Button(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// Handed to Err::Catch as its handler, so a failed data call ends in a message box while the
// calling handler decides whether to go on.
void ReportError(const TvError &e)
{
    Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QString());
}
} // namespace

dPriceHistoryEx::dPriceHistoryEx(IEstSession *session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("dPriceHistoryEx"));
    setWindowTitle(QStringLiteral("変更履歴"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    build();
}

dPriceHistoryEx::~dPriceHistoryEx() = default;

// Runs once, from the constructor. Whatever depends on the property, the attribute or the show
// mode is left to prepare, which runs at each ShowDlg.
void dPriceHistoryEx::build()
{
    auto *noLabel = new QLabel(QStringLiteral("物件番号"), this);
    txtBukkenNo = new QLineEdit(this);
    txtBukkenNo->setObjectName(QStringLiteral("txtBukkenNo"));
    txtBukkenNo->setReadOnly(true);
    txtBukkenNo->setAccessibleName(QStringLiteral("物件番号"));

    VSFlexGrid1 = new cGridView(this);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    VSFlexGrid1->setAccessibleName(QStringLiteral("変更履歴"));
    VSFlexGrid1->SetPickList();
    // Grid columns 1 ... (column 0 is the row header).
    const QList<cGridView::ColumnSpec> columns = {
        {u"No"_qs, u"No"_qs, -1, -1, true},
        {u"Date"_qs, u"日付"_qs},
        {u"BukkenNo"_qs, u"物件番号"_qs, -1, -1, true},
        {u"Attribute"_qs, u"属性"_qs, -1, -1, true},
        {u"BeforePrice"_qs, u"変更前"_qs},
        {u"AfterPrice"_qs, u"変更後"_qs},
        {u"Unit"_qs, u"単位"_qs},
        {u"HP"_qs, u"HP掲載"_qs, -1, -1, true},
        {u"Comment"_qs, u"コメント"_qs},
    };
    // Nine columns plus the row header make ten. SetColumns has to come before the ColIndex calls
    // below, which look the columns up by the keys given here.
    VSFlexGrid1->SetCols(1 + int(columns.size()));
    VSFlexGrid1->SetRows(1);
    VSFlexGrid1->SetColumns(columns);
    VSFlexGrid1->SetColWidth(0, 300);
    for (const char *right : {"BeforePrice", "AfterPrice"})
        VSFlexGrid1->SetColAlignment(VSFlexGrid1->ColIndex(QLatin1String(right)), 7);
    // The model counts data rows from 0, while LoadRow counts grid rows with the heading as row 0:
    // a double click on the first history row has index 0 and loads row 1.
    connect(VSFlexGrid1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { LoadRow(index.row() + 1); });

    SSFrame1 = new QGroupBox(QStringLiteral("登録情報"), this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto *fraPrice = new QGroupBox(QStringLiteral("金額"), SSFrame1);
    fraPrice->setObjectName(QStringLiteral("fraPrice"));
    txtOldPrice = new QLineEdit(fraPrice);
    txtOldPrice->setObjectName(QStringLiteral("txtOldPrice"));
    txtOldPrice->setAlignment(Qt::AlignRight);
    txtOldPrice->setAccessibleName(QStringLiteral("変更前"));
    txtNewPrice = new QLineEdit(fraPrice);
    txtNewPrice->setObjectName(QStringLiteral("txtNewPrice"));
    txtNewPrice->setAlignment(Qt::AlignRight);
    txtNewPrice->setAccessibleName(QStringLiteral("変更後"));
    auto *arrow = new QLabel(QStringLiteral("→"), fraPrice);
    arrow->setObjectName(QStringLiteral("Label2"));
    cboUnit = new QComboBox(fraPrice);
    cboUnit->setObjectName(QStringLiteral("cboUnit"));
    cboUnit->setAccessibleName(QStringLiteral("単位"));
    auto *priceLay = new QGridLayout(fraPrice);
    priceLay->addWidget(new QLabel(QStringLiteral("変更前"), fraPrice), 0, 0);
    priceLay->addWidget(new QLabel(QStringLiteral("変更後"), fraPrice), 0, 2);
    priceLay->addWidget(new QLabel(QStringLiteral("単位"), fraPrice), 0, 3);
    priceLay->addWidget(txtOldPrice, 1, 0);
    priceLay->addWidget(arrow, 1, 1);
    priceLay->addWidget(txtNewPrice, 1, 2);
    priceLay->addWidget(cboUnit, 1, 3);

    dtpDate = new QDateEdit(SSFrame1);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setAccessibleName(QStringLiteral("日付"));
    dtpDate->setCalendarPopup(true);
    chkHP = new QCheckBox(QStringLiteral("この情報をホームページに掲載する"), SSFrame1);
    chkHP->setObjectName(QStringLiteral("chkHP"));
    txtComment = new QLineEdit(SSFrame1);
    txtComment->setObjectName(QStringLiteral("txtComment"));
    txtComment->setAccessibleName(QStringLiteral("コメント"));
    auto *entry = new QGridLayout(SSFrame1);
    entry->addWidget(fraPrice, 0, 0, 1, 2);
    entry->addWidget(new QLabel(QStringLiteral("日付"), SSFrame1), 1, 0);
    entry->addWidget(dtpDate, 1, 1);
    entry->addWidget(chkHP, 2, 1);
    entry->addWidget(new QLabel(QStringLiteral("コメント"), SSFrame1), 3, 0);
    entry->addWidget(txtComment, 3, 1);

    pbAdd = Button(this, "pbAdd", " 新規");
    pbSave = Button(this, "pbSave", " 登録");
    pbDelete = Button(this, "pbDelete", " 削除");
    pbClose = Button(this, "pbClose", " 閉じる");
    connect(pbAdd, &QPushButton::clicked, this, &dPriceHistoryEx::pbAdd_Click);
    connect(pbSave, &QPushButton::clicked, this, &dPriceHistoryEx::pbSave_Click);
    connect(pbDelete, &QPushButton::clicked, this, &dPriceHistoryEx::pbDelete_Click);
    connect(pbClose, &QPushButton::clicked, this, &dPriceHistoryEx::pbClose_Click);

    auto *top = new QHBoxLayout;
    top->addWidget(noLabel);
    top->addWidget(txtBukkenNo);
    top->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(pbAdd);
    buttons->addWidget(pbSave);
    buttons->addWidget(pbDelete);
    buttons->addStretch();
    buttons->addWidget(pbClose);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(VSFlexGrid1, 1);
    lay->addWidget(SSFrame1);
    lay->addLayout(buttons);
    resize(560, 460);

    // The floating list of earlier comments lies over the other controls of the window.
    lvwComment = new QTreeWidget(this);
    lvwComment->setObjectName(QStringLiteral("lvwComment"));
    lvwComment->setAccessibleName(QStringLiteral("コメント候補"));
    lvwComment->setHeaderHidden(true);
    lvwComment->setColumnCount(1);
    lvwComment->setRootIsDecorated(false);
    // One column as wide as the comment box, not stretched over the list's width.
    lvwComment->header()->setStretchLastSection(false);
    lvwComment->hide();
    // With the filter on the list as well as on the boxes, eventFilter sees the keys and focus
    // changes of both sides and can pass the focus between them.
    lvwComment->installEventFilter(this);
    connect(lvwComment, &QTreeWidget::itemDoubleClicked, this, [this] { takeComment(); });

    // Price boxes: the attribute decides whether a point may be typed.
    for (QLineEdit *box : {txtOldPrice, txtNewPrice}) {
        // The lambda looks at mPriceAttribute when it is called, not when it is installed. It
        // therefore follows SetPriceAttribute, which can only run after this constructor code.
        new cAsciiKeyFilter(box, [this](cAsciiCode &a) {
            a.SetField(mPriceAttribute == 2 ? AsciiField::DecimalNumber : AsciiField::WholeNumber);
        });
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [box] {
            QString none;
            mShellTv::StripForbiddenInControl(box, none, 0);
        });
    }
    cAsciiKeyFilter::InstallFreeText(txtComment);
    txtComment->installEventFilter(this);
    connect(txtComment, &QLineEdit::textChanged, this, [this] { commentChanged(); });
}

// Call before ShowDlg. AttributeWords fills two members: mUnitText, a comma-separated list that
// prepare splits into the entries of cboUnit, and mPriceWord, which goes into the captions and the
// questions to the user.
void dPriceHistoryEx::SetPriceAttribute(qint32 attribute)
{
    mPriceAttribute = attribute;
    H::AttributeWords(attribute, mUnitText, mPriceWord);
}

QString dPriceHistoryEx::caption() const
{
    return mPriceWord + QStringLiteral("変更履歴");
}

// Returns when the window has closed. The comment list is hidden explicitly, since a child left
// shown would appear again with the next ShowDlg of the same object.
void dPriceHistoryEx::ShowDlg()
{
    prepare();
    exec();
    hideComments(false);
}

// Brings a window that may have been shown before back to its starting state. The order counts:
// the unit list has to be filled before pbAdd_Click selects its first entry, and the focus is set
// last.
void dPriceHistoryEx::prepare()
{
    mSaved = false;
    mTabOrder = std::make_unique<cTabOrder>(this);
    mTabOrder->SetTargetForm(this);
    mTabOrder->DisableTabs();
    // The order of this list is the tab order: it starts at the new price, where prepare also puts
    // the focus in mode 0, and ends at the old price.
    for (QWidget *c : std::initializer_list<QWidget *>{txtNewPrice, cboUnit, txtComment, dtpDate, chkHP, txtOldPrice})
        mTabOrder->AddTab(c);
    ByteLimit::Set(txtOldPrice, 16);
    ByteLimit::Set(txtNewPrice, 16);
    ByteLimit::Set(txtComment, 254);
    cComboDownKey::InstallAll(this);

    setWindowTitle(caption());
    SSFrame1->setTitle(mPriceWord);
    txtBukkenNo->setText(QString::number(mBukkenNo));
    cboUnit->clear();
    cboUnit->addItems(mUnitText.split(QLatin1Char(',')));
    dtpDate->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    // Mode 0 is for entry and starts with an empty Tag, so a save adds a row. Mode 1 only
    // displays: the form is disabled and the three editing buttons are hidden, yet a double click
    // still loads a row into the form.
    if (mShowMode == 0) {
        pbAdd_Click();
    } else if (mShowMode == 1) {
        SSFrame1->setEnabled(false);
        pbAdd->hide();
        pbSave->hide();
        pbDelete->hide();
        dtpDate->setDate(Clock::Today());
    }
    LoadHistoryList();
    if (mShowMode == 0)
        txtNewPrice->setFocus(Qt::OtherFocusReason);
}

// Called on opening and after each save or delete. When the read fails, it returns before touching
// anything, so the grid and mLoadedRows both keep the previous rows and still match each other.
void dPriceHistoryEx::LoadHistoryList()
{
    QList<H::Row> rows;
    if (!Err::Catch([&] { rows = H::Rows(mBukkenNo, mPriceAttribute); }, ReportError))
        return;
    // Kept as the state the user was shown. pbSave_Click passes the edited row from here to
    // H::Write, so it must be replaced together with the grid and not at any other time.
    mLoadedRows = rows;
    VSFlexGrid1->SetRedraw(false);
    VSFlexGrid1->SetRows(1 + int(rows.size()));
    auto col = [this](const char *key) { return VSFlexGrid1->ColIndex(QLatin1String(key)); };
    for (int i = 0; i < rows.size(); ++i) {
        const H::Row &r = rows.at(i);
        const int row = i + 1;
        // LoadRow takes this text over as the Tag of pbSave, and a save or delete turns it back
        // into the row's id. It must stay a plain number.
        VSFlexGrid1->SetTextMatrix(row, col("No"), QString::number(r.id));
        VSFlexGrid1->SetTextMatrix(row, col("Date"), r.date);
        VSFlexGrid1->SetTextMatrix(row, col("BukkenNo"), QString::number(r.bukkenNo));
        VSFlexGrid1->SetTextMatrix(row, col("Attribute"), QString::number(r.attribute));
        VSFlexGrid1->SetTextMatrix(row, col("BeforePrice"), H::PriceText(r.before));
        VSFlexGrid1->SetTextMatrix(row, col("AfterPrice"), H::PriceText(r.after));
        VSFlexGrid1->SetTextMatrix(row, col("Unit"), r.unit);
        // LoadRow compares this text with "False" to set the check box, so the wording must be
        // changed in both places or not at all.
        VSFlexGrid1->SetTextMatrix(row, col("HP"), r.hp ? QStringLiteral("True") : QStringLiteral("False"));
        VSFlexGrid1->SetTextMatrix(row, col("Comment"), r.comment);
    }
    VSFlexGrid1->SetRedraw(true);
    // A few pixels over the widest text: the cell's own margins and grid line would otherwise cut a price short
    // ("18,5…").
    for (int c = 1; c < VSFlexGrid1->Cols(); ++c)
        if (!VSFlexGrid1->ColHidden(c))
            VSFlexGrid1->AutoSizeCol(c, 4 * gPixelUnit);
}

// Also called by prepare and after a save or delete, not just by the button. It clears the Tag, so
// the next save adds a row, and offers mOldPrice and mNewPrice as starting prices. Those may come
// from a row loaded earlier, because LoadRow overwrites both members.
void dPriceHistoryEx::pbAdd_Click()
{
    // Clearing the comment box fires textChanged. The flag makes commentChanged stop before it
    // opens the list of earlier comments, and it has to be reset at the end or typing would no
    // longer open the list.
    mLoading = true;
    SetButtonColour(pbAdd, EstColor::CurrentMode());
    pbDelete->hide();
    pbSave->setProperty("Tag", QString());
    txtOldPrice->setText(H::PriceText(mOldPrice));
    txtNewPrice->setText(H::PriceText(mNewPrice));
    cboUnit->setCurrentIndex(cboUnit->count() > 0 ? 0 : -1);
    chkHP->setChecked(false);
    dtpDate->setDate(Clock::Today());
    txtComment->clear();
    // Both calls are needed: an item view keeps its current cell apart from its selection.
    // Afterwards no row looks as if it were being edited.
    VSFlexGrid1->setCurrentIndex(QModelIndex());
    VSFlexGrid1->clearSelection();
    mLoading = false;
}

// Copies a grid row into the form and makes it the target of the next save or delete. The heading
// (row 0) and rows past the end are ignored. The values come from the grid's text, not from a new
// read of the store.
void dPriceHistoryEx::LoadRow(int row)
{
    if (row < 1 || row >= VSFlexGrid1->Rows())
        return;
    mLoading = true;
    if (mShowMode == 0)
        pbDelete->show();
    auto cell = [&](const char *key) {
        return VSFlexGrid1->TextMatrix(row, VSFlexGrid1->ColIndex(QLatin1String(key)));
    };
    // From here on the form edits this row: pbSave_Click updates instead of adding, and
    // pbDelete_Click has a row to delete.
    pbSave->setProperty("Tag", cell("No"));
    txtOldPrice->setText(cell("BeforePrice"));
    txtNewPrice->setText(cell("AfterPrice"));
    cboUnit->setCurrentText(cell("Unit"));
    chkHP->setChecked(cell("HP") != u"False");
    dtpDate->setDate(QDate::fromString(cell("Date"), QStringLiteral("yyyy/MM/dd")));
    txtComment->setText(cell("Comment"));
    // The formatted text is turned back into numbers, so a following click on pbAdd starts the new
    // entry with the prices of this row.
    mOldPrice = H::PriceValue(txtOldPrice->text());
    mNewPrice = H::PriceValue(txtNewPrice->text());
    mLoading = false;
    SetButtonColour(pbAdd, EstColor::ButtonFace());
}

// Both writing handlers call this before anything else. A refusal is logged and shown here, so the
// caller just returns. The action is the trimmed button caption, which becomes part of the message
// and its title.
bool dPriceHistoryEx::checkRights(const QString &action)
{
    if (!m_session || m_session->CheckFormAccessAuthority())
        return true;
    mLogData::WriteLog(gLoggingEnabled, action, caption(), QStringLiteral("権限なし"));
    Prompt::MsgBox(action + QStringLiteral("する権限がありません。"), Mb::OKOnly | Mb::Critical, caption() + action);
    return false;
}

// Checks and questions come first, then the write, then the refresh. Each early return before the
// write leaves the form as typed, so the user can correct it and save again.
void dPriceHistoryEx::pbSave_Click()
{
    const QString action = pbSave->text().trimmed();
    if (!checkRights(action))
        return;
    const double before = H::PriceValue(txtOldPrice->text());
    const double after = H::PriceValue(txtNewPrice->text());
    const QString title = QStringLiteral("登録確認");
    // Equal prices are allowed but have to be confirmed. The second button, No, is the default, so
    // a stray Enter does not save.
    if (before == after && Prompt::MsgBox(QStringLiteral("変更前") + mPriceWord + QStringLiteral("と変更後") +
                                              mPriceWord + QStringLiteral("が同じですがそのまま登録しますか？"),
                                          Mb::YesNo | Mb::Question | Mb::DefaultButton2, title) != Mb::Yes)
        return;
    const QString tag = pbSave->property("Tag").toString();
    // An empty Tag gives 0, so a new entry reaches H::Write with id 0 and a null asRead, while an
    // edit passes the row's own id.
    const qint32 id = tag.toInt();
    H::Row row;
    row.bukkenNo = txtBukkenNo->text().toInt();
    row.attribute = mPriceAttribute;
    row.before = before;
    row.after = after;
    row.unit = cboUnit->currentText();
    row.date = dtpDate->date().toString(QStringLiteral("yyyy/MM/dd"));
    row.hp = chkHP->isChecked();
    row.comment = txtComment->text();
    bool same = false, gone = false;
    // A new entry is checked for a row with the same prices and date, which only leads to a
    // question. An edit is checked for its row still being there, and a missing row ends the save.
    if (!Err::Catch(
            [&] {
                if (tag.isEmpty())
                    same = H::SameExists(mBukkenNo, mPriceAttribute, before, after, row.date);
                else
                    gone = !H::Exists(mBukkenNo, mPriceAttribute, id);
            },
            ReportError))
        return;
    if (same && Prompt::MsgBox(QStringLiteral("同じ") + mPriceWord +
                                   QStringLiteral("で登録済みのデータが存在しますがそのまま登録しますか？"),
                               Mb::YesNo | Mb::Question | Mb::DefaultButton2, title) != Mb::Yes)
        return;
    const QString notFound = QStringLiteral("該当する") + caption() + QStringLiteral("が見つかりませんでした。");
    const QString notFoundTitle = QStringLiteral("該当") + caption() + QStringLiteral("未検出");
    if (gone) {
        Prompt::MsgBox(notFound, Mb::OKOnly | Mb::Critical, notFoundTitle);
        return;
    }
    const QString no = QString::number(mBukkenNo);
    mLogData::WriteLog(gLoggingEnabled, tag.isEmpty() ? QStringLiteral("履歴追加") : QStringLiteral("履歴編集"),
                       QStringLiteral("物件マスタ"), QStringLiteral("変更履歴"), QStringLiteral("物件No-") + no, no);
    bool written = false, changed = false;
    // Points into mLoadedRows, so the list must not be reloaded before H::Write has returned. It
    // stays null for a new entry.
    const H::Row *asRead = nullptr;
    for (const H::Row &r : std::as_const(mLoadedRows))
        if (!tag.isEmpty() && r.id == id)
            asRead = &r;
    if (!Err::Catch([&] { written = H::Write(row, id, asRead, &changed); }, ReportError))
        return;
    // Tested before written, so a row that differs from what was loaded gets its own message,
    // asking to open the history again, and not the one for a row that was not found.
    if (changed) {
        Prompt::MsgBox(cRowStamp::ChangedText(QStringLiteral("この履歴"), QStringLiteral("登録"),
                                              caption() + QStringLiteral("を開き直して")),
                       Mb::OKOnly | Mb::Exclamation, caption());
        return;
    }
    if (!written) {
        Prompt::MsgBox(notFound, Mb::OKOnly | Mb::Critical, notFoundTitle);
        return;
    }
    // The row is already stored at this point. A failure here is reported by StampEditDate itself
    // and does not keep the grid and the form from being refreshed.
    StampEditDate();
    LoadHistoryList();
    if (!tag.isEmpty()) {
        // The reload may have moved the edited row, so it is looked up by its number and scrolled
        // into view. The search starts at row 1, below the heading; a result of 0 or less means
        // there is nothing to show.
        const int found = VSFlexGrid1->FindRow(tag, 1, VSFlexGrid1->ColIndex(QStringLiteral("No")), false, true);
        if (found > 0)
            VSFlexGrid1->ShowCell(found, VSFlexGrid1->ColIndex(QStringLiteral("Date")));
    }
    // Has to precede pbAdd_Click, which fills the price boxes from these members: after saving
    // 1000 to 900, the next new entry starts with the same two prices.
    mOldPrice = before;
    mNewPrice = after;
    pbAdd_Click();
    mSaved = true;
}

// Deletes the row named by the Tag of pbSave, that is the one loaded by double click, and not the
// row merely selected in the grid. With an empty Tag it asks the user to choose a row first.
void dPriceHistoryEx::pbDelete_Click()
{
    const QString action = pbDelete->text().trimmed();
    if (!checkRights(action))
        return;
    const QString tag = pbSave->property("Tag").toString();
    if (tag.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("削除する履歴を選択してください。"), Mb::OKOnly | Mb::Critical,
                       caption() + QStringLiteral("未選択"));
        return;
    }
    if (Prompt::MsgBox(QStringLiteral("選択履歴を削除します。\r\n\r\nよろしいですか？"),
                       Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("削除確認")) != Mb::Yes)
        return;
    const qint32 id = tag.toInt();
    bool there = false;
    if (!Err::Catch([&] { there = H::Exists(mBukkenNo, mPriceAttribute, id); }, ReportError))
        return;
    bool removed = false;
    if (there) {
        const QString no = QString::number(mBukkenNo);
        mLogData::WriteLog(gLoggingEnabled, QStringLiteral("履歴削除"), QStringLiteral("物件マスタ"),
                           QStringLiteral("変更履歴"), QStringLiteral("物件No-") + no, no);
        if (!Err::Catch([&] { removed = H::Remove(mBukkenNo, mPriceAttribute, id); }, ReportError))
            return;
    }
    // Covers two cases with one message: the row was already gone at the Exists check, or it
    // disappeared between that check and H::Remove.
    if (!removed) {
        Prompt::MsgBox(QStringLiteral("該当する") + caption() + QStringLiteral("が見つかりませんでした。"),
                       Mb::OKOnly | Mb::Critical, QStringLiteral("該当") + caption() + QStringLiteral("未検出"));
        return;
    }
    LoadHistoryList();
    // Besides emptying the form, this drops the Tag, so the number of the deleted row cannot be
    // used for another save or delete.
    pbAdd_Click();
    StampEditDate();
}

// Sets mOldPrice and mNewPrice from the newest stored row before closing, replacing whatever a
// loaded row had left there. With no history they stay as they are. If the read fails, the window
// stays open.
void dPriceHistoryEx::pbClose_Click()
{
    std::optional<H::Row> newest;
    if (!Err::Catch([&] { newest = H::Newest(mBukkenNo, mPriceAttribute); }, ReportError))
        return;
    if (newest) {
        mOldPrice = newest->before;
        mNewPrice = newest->after;
    }
    accept();
}

void dPriceHistoryEx::StampEditDate()
{
    Err::Catch([&] { H::StampEditDate(mBukkenNo); }, ReportError);
}

// ---------------------------------------------------------------------------------------------------------------
// The comment box and its list of earlier comments

void dPriceHistoryEx::commentChanged()
{
    QString none;
    mShellTv::StripForbiddenInControl(txtComment, none, 0);
    if (txtComment->text().contains(QLatin1Char('"'))) {
        // The caret is worked out before setText, which moves it to the end. With ab"c"d and the
        // caret at 5, two quotes lie before it, so it lands at 3 in abcd, still between c and d.
        const int caret = txtComment->cursorPosition();
        const QString before = txtComment->text();
        QString after = before;
        after.remove(QLatin1Char('"'));
        const int removedBefore = int(before.left(caret).count(QLatin1Char('"')));
        txtComment->setText(after);
        txtComment->setCursorPosition(caret - removedBefore);
        return; // the change of text runs this again
    }
    // The clean-up above also applies to text set by code, but the list opens only for typing: not
    // while pbAdd_Click or LoadRow fill the box, and not in display mode.
    if (mLoading || mShowMode == 1)
        return;
    showComments(false);
}

// Runs each time before the list is shown. The list is a child of the window while the comment box
// sits inside the frame, so the box's position is converted through global coordinates.
void dPriceHistoryEx::PlaceCommentList()
{
    // Sized as it is placed: before the window is laid out the comment box does not have its width yet.
    const int boxWidth = txtComment->width();
    lvwComment->resize(boxWidth + 20, 120);
    lvwComment->setColumnWidth(0, boxWidth);
    const QPoint at = mapFromGlobal(txtComment->mapToGlobal(QPoint(0, 0)));
    int y = at.y() + txtComment->height();
    // Whole inside the window: above the box where there is no room below it.
    if (y + lvwComment->height() > height())
        y = at.y() >= lvwComment->height() ? at.y() - lvwComment->height() : qMax(0, height() - lvwComment->height());
    // The list is 20 wider than the box, so it is moved left where it would cross the right edge
    // of the window, though not past 0.
    lvwComment->move(qMax(0, qMin(at.x(), width() - lvwComment->width())), y);
}

// Returns the flag that H::Comments sets, which showComments uses to decide whether a list is
// worth opening. It starts as true, so a read that fails before setting it counts as nothing
// found.
bool dPriceHistoryEx::FillCommentList(const QString &text)
{
    bool none = true;
    QStringList comments;
    Err::Catch([&] { comments = H::Comments(text, none); }, ReportError);
    lvwComment->clear();
    // The first row is always blank: choosing it empties the comment box, and the list has a row
    // to stand on even without any comments. The items belong to the list, and clear() deletes
    // them.
    new QTreeWidgetItem(lvwComment, QStringList{QString()});
    for (const QString &c : std::as_const(comments))
        new QTreeWidgetItem(lvwComment, QStringList{c});
    return none;
}

// While typing (intoList false) the focus stays in the box and the list closes when nothing is
// found. With the Down key (intoList true) it opens in any case and takes the focus.
void dPriceHistoryEx::showComments(bool intoList)
{
    PlaceCommentList();
    const bool none = FillCommentList(txtComment->text());
    if (none && !intoList) {
        lvwComment->hide();
        return;
    }
    lvwComment->setProperty("Tag", txtComment->objectName());
    // Shown before it gets the focus, because a hidden widget cannot take it at once. The raise
    // keeps the list above the form.
    lvwComment->show();
    lvwComment->raise();
    if (intoList) {
        lvwComment->setFocus(Qt::OtherFocusReason);
        lvwComment->setCurrentItem(lvwComment->topLevelItem(0));
    }
}

void dPriceHistoryEx::takeComment()
{
    QTreeWidgetItem *item = lvwComment->currentItem();
    if (!item)
        return;
    // This can run commentChanged, which refills the list and deletes the item, so item must not
    // be used after this line. The same path may show the list again; moving the focus to the box
    // below then closes it through the list's FocusOut.
    txtComment->setText(item->text(0));
    txtComment->setCursorPosition(int(txtComment->text().size()));
    txtComment->setFocus(Qt::OtherFocusReason);
}

void dPriceHistoryEx::hideComments(bool backToBox)
{
    lvwComment->hide();
    if (backToBox)
        txtComment->setFocus(Qt::OtherFocusReason);
}

// Watches the two price boxes, the comment box and the list. Returning true swallows the event;
// the focus events return false, because the widgets still have to handle them themselves.
bool dPriceHistoryEx::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == txtOldPrice || watched == txtNewPrice) {
        auto *box = static_cast<QLineEdit *>(watched);
        // A price is shown plain while it is edited and formatted once the focus leaves. Both
        // directions go through PriceValue, and an empty box stays empty instead of turning into a
        // zero.
        if (type == QEvent::FocusIn && !box->text().isEmpty())
            box->setText(EstFieldRules::PlainText(H::PriceValue(box->text())));
        else if (type == QEvent::FocusOut && !box->text().isEmpty())
            box->setText(H::PriceText(H::PriceValue(box->text())));
        return false;
    }
    if (watched == txtComment) {
        if (type == QEvent::FocusOut) {
            // Qt has already set the new focus widget when FocusOut arrives. Without this test,
            // moving from the box into the list with the Down key would hide the list at once.
            if (QApplication::focusWidget() != lvwComment)
                lvwComment->hide();
        } else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Down && mShowMode == 0) {
                showComments(true);
                return true;
            }
            // Swallowed even when no list is open, because QDialog would otherwise take Escape as
            // a request to close the window.
            if (key == Qt::Key_Escape) {
                lvwComment->hide();
                return true;
            }
        }
        return false;
    }
    if (watched == lvwComment) {
        if (type == QEvent::FocusOut) {
            lvwComment->hide();
            return false;
        }
        if (type != QEvent::KeyPress || lvwComment->property("Tag").toString().isEmpty())
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Up on the first row leads back to the box. The index is -1 when no row is current, so
        // the comparison with 0 covers that case too.
        if ((key == Qt::Key_Up && lvwComment->indexOfTopLevelItem(lvwComment->currentItem()) <= 0) ||
            key == Qt::Key_Escape) {
            hideComments(true);
            return true;
        }
        // Swallowed after the choice, so that Enter takes the comment and goes no further to the
        // tree or the dialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            takeComment();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
