/*
 * The dialog edits two separate things: the sheet options, which reach the caller of OpenDlg
 * through its reference arguments only after OK, and the print patterns, whose state lives in the
 * book behind m_book. A pattern command goes through run, where readState copies the controls into
 * the book, the step works on the book and showState copies the book back to the controls.
 * m_showing is set while showState writes, so that the cell signals it causes do not start another
 * round. OpenDlg fills the kind and split boxes before its first showState, because an entry can
 * only be selected once it exists.
 */
#include "drawings/windows/dDrawSetEx.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/MasterTables.h"
#include "drawings/cLBitOrder.h"
#include "ui/ButtonKeys.h"
#include "ui/ScreenCentre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Captions with Japanese text have to be decoded here; fromLatin1 would turn each byte of a
// character into a character of its own.
QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The alignment entries and their codes.
const std::pair<const char *, qint32> kAlign[] = {{"左上", 0}, {"左中", 6}, {"左下", 3}};

// A split box whose opened list counts as a change of the pattern.
class PopupCombo : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> opened;
    void showPopup() override
    {
        // Calling an empty std::function throws, so a box without a handler just opens its list.
        if (opened)
            opened();
        QComboBox::showPopup();
    }
};
} // namespace

// The item cells take only an entry of the kind's catalogue; a caption cell of a row without an item is not
// edited.
class dDrawSetEx::ItemDelegate : public QStyledItemDelegate
{
public:
    // The dialog is the QObject parent and so deletes the delegate; setItemDelegate takes no
    // ownership.
    explicit ItemDelegate(dDrawSetEx *owner) : QStyledItemDelegate(owner), m_owner(owner) {}
    // The entries offered in column 0. setCatalogues replaces them after a kind is chosen; an
    // editor that is already open keeps the list it was made with.
    QStringList catalogue;

    // Column 1 exists only in the small grid and holds captions, typed as free text. Column 0 gets
    // a list that cannot be typed into, so no item outside the catalogue can be entered.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() == 1) {
            // A null editor tells the view to leave the cell closed.
            if (!m_owner->m_book->CanEditCaption(index.row()))
                return nullptr;
            return QStyledItemDelegate::createEditor(parent, option, index);
        }
        auto *combo = new QComboBox(parent);
        combo->setEditable(false);
        combo->addItems(catalogue);
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // indexOf gives -1 for a text the catalogue lacks; max turns that into 0, so the
            // editor opens on the first entry instead of on none.
            combo->setCurrentIndex(std::max(0, int(catalogue.indexOf(index.data().toString()))));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // A changed text makes the table emit cellChanged, which leads through cellEdited to
            // the book.
            model->setData(index, combo->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    dDrawSetEx *m_owner;
};

// Builds the controls without data. The kinds, patterns and cell texts come with OpenDlg, so the
// dialog has to be opened through it and not by a bare exec.
dDrawSetEx::dDrawSetEx(IDrawViewSession *session, QWidget *parent)
    : QDialog(parent), m_book(std::make_unique<cDrawPatternBook>(session))
{
    setObjectName(QStringLiteral("dDrawSetEx"));
    setWindowTitle(U("図面表示設定"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // Both pages start without a parent; addTab hands them to the tab widget, which then deletes
    // them.
    auto *options = new QWidget;
    auto *items = new QWidget;
    buildOptionsTab(options);
    buildItemsTab(items);
    m_tabs->addTab(options, U("表示設定"));
    m_tabs->addTab(items, U("項目設定"));
    layout->addWidget(m_tabs);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in a text box
    // would then click it. The buttons on the two tabs are switched off in the same way.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &dDrawSetEx::okClicked);
    connect(cancel, &QPushButton::clicked, this, &dDrawSetEx::cancelClicked);
    // Enter presses the button that has the focus; the dialog names no default.
    ButtonKeys::FocusOnly(this);
}

dDrawSetEx::~dDrawSetEx() = default;

// Array index i of chkExtend is bit i of the option value in OpenDlg, while the object names count
// from 1: chkExtend[2] is named chkExtend3 and stands for bit 2, value 4. Reordering the captions
// would change the meaning of stored values.
void dDrawSetEx::buildOptionsTab(QWidget *tab)
{
    auto *layout = new QVBoxLayout(tab);
    const char *captions[] = {"３沿線表示形式にする（※簡易図面には反映されません）", "手数料を表示する",
                              "広告有効期限を表示する", "特色を「、」で改行する", "先頭に記号を追記する"};
    for (int i = 0; i < 5; ++i) {
        chkExtend[size_t(i)] = new QCheckBox(U(captions[i]), tab);
        chkExtend[size_t(i)]->setObjectName(QStringLiteral("chkExtend%1").arg(i + 1));
    }
    for (int i = 0; i < 4; ++i)
        layout->addWidget(chkExtend[size_t(i)]);
    auto *signRow = new QHBoxLayout;
    signRow->addWidget(chkExtend[4]);
    txtSign = new QLineEdit(tab);
    txtSign->setObjectName(QStringLiteral("txtSign"));
    txtSign->setFixedWidth(60);
    signRow->addWidget(txtSign);
    signRow->addStretch();
    layout->addLayout(signRow);
    // toggled also fires when code changes the switch, so the sign box follows the reset button as
    // well as the user.
    connect(chkExtend[4], &QCheckBox::toggled, this, &dDrawSetEx::updateSignBox);
    auto *alignRow = new QHBoxLayout;
    alignRow->addWidget(new QLabel(U("特色描画位置"), tab));
    cobTokuAlign = new QComboBox(tab);
    cobTokuAlign->setObjectName(QStringLiteral("cobTokuAlign"));
    // The code travels as item data because it differs from the position: the second entry has
    // index 1 but code 6.
    for (const auto &[text, code] : kAlign)
        cobTokuAlign->addItem(U(text), code);
    alignRow->addWidget(cobTokuAlign);
    alignRow->addStretch();
    layout->addLayout(alignRow);
    auto *reset = new QPushButton(U("デフォルトに戻す"), tab);
    reset->setObjectName(QStringLiteral("cmdDefault"));
    reset->setAutoDefault(false);
    layout->addWidget(reset, 0, Qt::AlignLeft);
    layout->addStretch();
    // Resets only the controls of this tab; the caller's values change only if OK follows.
    connect(reset, &QPushButton::clicked, this, [this] {
        if (Prompt::MsgBox(U("設定を全てデフォルトに戻します。よろしいですか？"), Mb::Question | Mb::OKCancel,
                           U("図面表示設定")) != Mb::OK)
            return;
        // Only the third switch ends up on, which is the option value 4.
        for (int i = 0; i < 5; ++i)
            chkExtend[size_t(i)]->setChecked(i == 2);
        txtSign->setText(U("■"));
        cobTokuAlign->setCurrentIndex(1);
    });
}

// Buttons and boxes are connected through clicked and activated, which the user's action raises
// and setCurrentIndex or setChecked do not. cellChanged has no such distinction and depends on the
// m_showing test in run.
void dDrawSetEx::buildItemsTab(QWidget *tab)
{
    auto *layout = new QGridLayout(tab);
    const auto label = [tab](const char *text) { return new QLabel(U(text), tab); };
    CombSyubetu = new QComboBox(tab);
    CombSyubetu->setObjectName(QStringLiteral("CombSyubetu"));
    CombPattern = new QComboBox(tab);
    CombPattern->setObjectName(QStringLiteral("CombPattern"));
    txPatternName = new QLineEdit(tab);
    txPatternName->setObjectName(QStringLiteral("txPatternName"));
    chkDefault = new QCheckBox(U("既定"), tab);
    chkDefault->setObjectName(QStringLiteral("chkDefault"));
    layout->addWidget(label("種別"), 0, 0);
    layout->addWidget(CombSyubetu, 0, 1);
    layout->addWidget(label("印刷パターン"), 1, 0);
    layout->addWidget(CombPattern, 1, 1);
    layout->addWidget(label("印刷パターン名称"), 2, 0);
    layout->addWidget(txPatternName, 2, 1);
    layout->addWidget(chkDefault, 2, 2);
    auto *commands = new QHBoxLayout;
    const char *names[] = {"追加", "編集", "削除"};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(U(names[i]), tab);
        b->setObjectName(QStringLiteral("pbCommand_%1").arg(i));
        b->setAutoDefault(false);
        commands->addWidget(b);
        // The button's position is the command number the book receives: 0 追加, 1 編集, 2 削除. i is
        // captured by value, as the loop variable is gone when the click comes.
        connect(b, &QPushButton::clicked, this, [this, i] { run([this, i] { m_book->Command(i); }); });
    }
    auto *clear = new QPushButton(U("初期設定に戻す"), tab);
    clear->setObjectName(QStringLiteral("pbClear"));
    auto *save = new QPushButton(U("印刷設定保存"), tab);
    save->setObjectName(QStringLiteral("pbSave"));
    for (QPushButton *b : {clear, save}) {
        b->setAutoDefault(false);
        commands->addWidget(b);
    }
    connect(clear, &QPushButton::clicked, this, [this] { run([this] { m_book->Clear(); }); });
    connect(save, &QPushButton::clicked, this, [this] { run([this] { m_book->Save(); }); });
    layout->addLayout(commands, 3, 0, 1, 3);

    vfgBigContents = new QTableWidget(cDrawPatternBook::kBigRows, 1, tab);
    vfgBigContents->setObjectName(QStringLiteral("vfgBigContents"));
    vfgBigContents->setHorizontalHeaderLabels({U("印刷項目")});
    vfgSmallContents = new QTableWidget(cDrawPatternBook::kSmallRows, 2, tab);
    vfgSmallContents->setObjectName(QStringLiteral("vfgSmallContents"));
    vfgSmallContents->setHorizontalHeaderLabels({U("印刷項目"), U("項目表示名")});
    // One delegate for each grid, since the large and the small items have different catalogues.
    m_bigDelegate = new ItemDelegate(this);
    m_smallDelegate = new ItemDelegate(this);
    vfgBigContents->setItemDelegate(m_bigDelegate);
    vfgSmallContents->setItemDelegate(m_smallDelegate);
    for (QTableWidget *g : {vfgBigContents, vfgSmallContents}) {
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::AllEditTriggers);
        // Each cell needs an item from the start: showState and readState use the result of
        // item(r, c) without testing it for null.
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c)
                g->setItem(r, c, new QTableWidgetItem);
        connect(g, &QTableWidget::cellChanged, this, [this, g](int row, int column) { cellEdited(g, row, column); });
    }
    vfgBigContents->setFixedHeight(vfgBigContents->horizontalHeader()->sizeHint().height() +
                                   2 * vfgBigContents->verticalHeader()->defaultSectionSize() + 4);
    layout->addWidget(label("大項目"), 4, 0);
    layout->addWidget(vfgBigContents, 4, 1, 1, 2);
    layout->addWidget(label("小項目"), 5, 0, Qt::AlignTop);
    layout->addWidget(vfgSmallContents, 5, 1, 1, 2);
    auto *moves = new QVBoxLayout;
    auto *up = new QPushButton(U("↑"), tab);
    up->setObjectName(QStringLiteral("pbUp"));
    up->setAccessibleName(U("上へ移動"));
    auto *down = new QPushButton(U("↓"), tab);
    down->setObjectName(QStringLiteral("pbDown"));
    down->setAccessibleName(U("下へ移動"));
    for (QPushButton *b : {up, down}) {
        b->setAutoDefault(false);
        moves->addWidget(b);
    }
    moves->addStretch();
    layout->addLayout(moves, 5, 3);
    connect(up, &QPushButton::clicked, this, [this] { moveItem(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveItem(1); });

    auto *side = new QGroupBox(tab);
    auto *sideRow = new QHBoxLayout(side);
    const char *sides[] = {"右側に表示", "左側に表示"};
    for (int i = 0; i < 2; ++i) {
        ssDisp[size_t(i)] = new QRadioButton(U(sides[i]), side);
        ssDisp[size_t(i)]->setObjectName(QStringLiteral("ssDisp_%1").arg(i));
        sideRow->addWidget(ssDisp[size_t(i)]);
        // Only marks the change; the chosen side itself reaches the book with the readState of the
        // next run.
        connect(ssDisp[size_t(i)], &QRadioButton::clicked, this, [this] { m_book->S.changed = true; });
    }
    layout->addWidget(side, 6, 1);
    auto *splitRow = new QHBoxLayout;
    splitRow->addWidget(label("小項目の最終領域を分割する"));
    auto *split = new PopupCombo(tab);
    split->opened = [this] { m_book->S.changed = true; };
    comShareItem = split;
    comShareItem->setObjectName(QStringLiteral("comShareItem"));
    splitRow->addWidget(comShareItem);
    splitRow->addWidget(label("分割"));
    splitRow->addStretch();
    layout->addLayout(splitRow, 7, 1, 1, 2);

    connect(CombSyubetu, &QComboBox::activated, this, [this](int index) {
        // The catalogues are taken from the book's kind after ChooseKind, not from index, so they
        // match the kind the book ended with. If ChooseKind throws a TvError, the lists stay as
        // they were.
        run([this, index] {
            m_book->ChooseKind(index);
            setCatalogues();
        });
    });
    connect(CombPattern, &QComboBox::activated, this,
            [this](int index) { run([this, index] { m_book->ChoosePattern(index); }); });
}

void dDrawSetEx::setCatalogues()
{
    m_bigDelegate->catalogue = cDrawPatternBook::BigCatalogue(m_book->S.kind);
    m_smallDelegate->catalogue = cDrawPatternBook::SmallCatalogue(m_book->S.kind);
}

// The controls show the book's state.
void dDrawSetEx::showState()
{
    const cDrawPatternBook::State &s = m_book->S;
    // Without this mark the first cell text set below would call run, and its readState would copy
    // half-filled controls over the state being shown.
    m_showing = true;
    CombSyubetu->setCurrentIndex(s.kind);
    CombSyubetu->setProperty("tag", QString::number(s.loadedKind));
    // Refilled at each call, since the step before may have added, renamed or deleted patterns.
    CombPattern->clear();
    for (const cDrawPatternBook::Entry &e : s.patterns)
        CombPattern->addItem(e.name, e.number);
    // Has to follow the refill; an index of -1 leaves the box without a choice.
    CombPattern->setCurrentIndex(s.selected);
    CombPattern->setProperty("tag", QString::number(s.loadedNumber));
    txPatternName->setText(s.typedName);
    chkDefault->setChecked(s.isDefault);
    ssDisp[s.side == 0 ? 0 : 1]->setChecked(true);
    // findText gives -1 for a text that is not in the list. The box is then blank, and the next
    // readState takes an empty text.
    comShareItem->setCurrentIndex(comShareItem->findText(s.split));
    for (int r = 0; r < cDrawPatternBook::kBigRows; ++r)
        vfgBigContents->item(r, 0)->setText(s.big.value(r));
    for (int r = 0; r < cDrawPatternBook::kSmallRows; ++r) {
        vfgSmallContents->item(r, 0)->setText(s.small.value(r));
        vfgSmallContents->item(r, 1)->setText(s.captions.value(r));
    }
    m_showing = false;
}

// The book takes what the user typed and chose.
void dDrawSetEx::readState()
{
    // The kind is left out on purpose of order: when CombSyubetu changes, the book still holds the
    // kind being left until ChooseKind receives the new index.
    cDrawPatternBook::State &s = m_book->S;
    s.selected = CombPattern->currentIndex();
    s.typedName = txPatternName->text();
    s.isDefault = chkDefault->isChecked();
    s.side = ssDisp[0]->isChecked() ? 0 : 1;
    s.split = comShareItem->currentText();
    for (int r = 0; r < cDrawPatternBook::kBigRows; ++r)
        s.big[r] = vfgBigContents->item(r, 0)->text();
    for (int r = 0; r < cDrawPatternBook::kSmallRows; ++r) {
        s.small[r] = vfgSmallContents->item(r, 0)->text();
        s.captions[r] = vfgSmallContents->item(r, 1)->text();
    }
}

// Puts one step between readState and showState. A TvError becomes a message and the state is
// shown all the same, so the controls match whatever the book holds after the failure; other
// exceptions pass through.
void dDrawSetEx::run(const std::function<void()> &step)
{
    if (m_showing)
        return;
    readState();
    try {
        step();
    } catch (const TvError &e) {
        Prompt::MsgBox(U("ErrNo：%1\r\nErrDescription：%2").arg(e.Number()).arg(e.Description()), Mb::Critical,
                       U("エラー情報"));
    }
    showState();
}

// readState has already put the new text into the book when the step runs, so the book is told
// only which row changed.
void dDrawSetEx::cellEdited(QTableWidget *grid, int row, int column)
{
    run([this, grid, row, column] {
        if (grid == vfgBigContents)
            m_book->BigItemEdited(row);
        else if (column == 0)
            m_book->SmallItemEdited(row);
        else
            m_book->CaptionEdited(row);
    });
}

void dDrawSetEx::moveItem(int step)
{
    // Stays -1 when the book reports no move or throws, and the current cell is then left alone.
    // row may be -1 too, when no cell is current; the book gets it as it is.
    int to = -1;
    const int row = vfgSmallContents->currentRow();
    run([&] { to = m_book->MoveSmallItem(row, step); });
    if (to < 0)
        return;
    vfgSmallContents->setCurrentCell(to, std::max(0, vfgSmallContents->currentColumn()));
    vfgSmallContents->scrollToItem(vfgSmallContents->item(to, 0));
}

// Switching the sign off only disables and greys the box. Its text stays, and okClicked still
// returns it.
void dDrawSetEx::updateSignBox()
{
    const bool on = chkExtend[4]->isChecked();
    txtSign->setEnabled(on);
    QPalette p = txtSign->palette();
    p.setColor(QPalette::Base, on ? palette().color(QPalette::Window) : QColor(224, 224, 224));
    txtSign->setPalette(p);
}

// Bits 0-4 of nValue are the switches. With 36, which is 32 + 4, only chkExtend[2] is checked;
// switching chkExtend[0] on and pressing OK gives 37, with the 32 kept in bits.
short dDrawSetEx::OpenDlg(qint32 &nValue, bool &bRefresh, QString &sSign, qint32 &lAlign, qint32 symbol)
{
    cLBitOrder bits;
    bits.SetValue(nValue);
    // Cancelled until okClicked says otherwise, so closing by Esc or the title bar also gives -1.
    m_cancelled = true;
    m_sign = sSign;
    m_align = lAlign;
    for (int i = 0; i < 5; ++i)
        chkExtend[size_t(i)]->setChecked(bits.Bit(i) != 0);
    // Called directly as well, because toggled is not emitted when the switch already had the
    // wanted state.
    updateSignBox();
    txtSign->setText(m_sign);
    // The first entry stands when m_align matches none of the codes.
    cobTokuAlign->setCurrentIndex(0);
    for (int i = 0; i < cobTokuAlign->count(); ++i)
        if (cobTokuAlign->itemData(i).toInt() == m_align) {
            cobTokuAlign->setCurrentIndex(i);
            break;
        }
    CombSyubetu->clear();
    // A kind table with fewer than five rows gives blank entries, which keeps the entry's index
    // equal to the kind number.
    for (int k = 0; k <= 4; ++k)
        CombSyubetu->addItem(k < gKindTable.size() ? gKindTable[k].種別 : QString());
    comShareItem->clear();
    comShareItem->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // A symbol outside 0-4, such as -1, opens on kind 0.
    m_book->S.kind = symbol >= 0 && symbol <= 4 ? symbol : 0;
    // Must come before run, whose readState would otherwise copy the still unfilled controls over
    // the book's state.
    showState();
    run([this] {
        m_book->ChooseKind(m_book->S.kind);
        setCatalogues();
    });
    ScreenCentre::Centre(this, screen());
    exec();
    if (!m_cancelled) {
        for (int i = 0; i < 5; ++i)
            bits.SetBit(i, chkExtend[size_t(i)]->isChecked() ? 1 : 0);
        nValue = bits.Value();
        sSign = m_sign;
        lAlign = m_align;
        m_book->S.refresh = true;
    }
    // Set on both ways out, because a pattern already saved is not undone by Cancel.
    bRefresh = m_book->S.refresh;
    return m_cancelled ? -1 : 0;
}

// Only stores the answers in members; OpenDlg copies them to the caller's variables once exec has
// returned.
void dDrawSetEx::okClicked()
{
    m_sign = txtSign->text();
    m_cancelled = false;
    m_align = cobTokuAlign->currentData().toInt();
    // Unsaved pattern edits are dropped.
    accept();
}

void dDrawSetEx::cancelClicked()
{
    m_cancelled = true;
    bool go = true;
    // The dialog stays open when the book answers false. go starts as true, so if the question
    // itself fails with a TvError the message appears and the dialog still closes.
    run([this, &go] { go = m_book->ConfirmUnsavedChanges(); });
    if (go)
        reject();
}
