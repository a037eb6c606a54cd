/*
 * Edits the stored print patterns of the list reports: the printed columns with their order,
 * caption, width and alignment. Format, kind and paper select a group of patterns; changing one
 * reloads the pattern list, and selecting a pattern loads its rows into the grid. A combo box
 * already shows the new choice when its signal arrives, so the m_tag fields keep the key of the
 * rows still in the grid, and confirmSaveChanges stores edits under it. m_comboLoading,
 * m_patternLoading and m_filling mark changes made by code. SubLoad disables the caller until the
 * window closes.
 */
#include "lists/windows/report/fEstPrintSetEx.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/mLogData.h"
#include "lists/cListPatterns.h"
#include "lists/mListQueries.h"
#include "lists/report/mPrintFields.h"
#include "ui/cComboDownKey.h"
#include "ui/cTabOrder.h"
#include "ui/mWin32ApiWidgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The order must match the header labels set in the constructor. MoveItemRow also relies on
// ColItem to ColAlign being one unbroken run after ColNo.
enum Col { ColNo, ColItem, ColCaption, ColWidth, ColAlign };
// These texts are themselves the cell values, and the alignment box finds its entry by text, so
// AddItem's default has to be spelled exactly as it is here.
const QStringList kAligns = {QStringLiteral("左寄せ"), QStringLiteral("中央寄せ"), QStringLiteral("右寄せ")};
// Checked by AddItem alone; loadPattern appends the rows of a stored pattern without counting
// them.
constexpr int kMaxItems = 16;

// Builds the default caption by shortening one word wherever it occurs: セットバック面積 becomes SB面積, and
// a name without that word comes back unchanged.
QString captionOf(const QString &item)
{
    QString c = item;
    return c.replace(QStringLiteral("セットバック"), QStringLiteral("SB"));
}

void showError(const TvError &e, const QString &title)
{
    Prompt::MsgBox(QStringLiteral("ErrNumber：%1\r\nErrDescription：%2").arg(e.Number()).arg(e.Description()),
                   Mb::Critical, title);
}

// The choice lists of the item and alignment columns.
class ChoiceDelegate : public QStyledItemDelegate
{
public:
    // Keeps a pointer to the window's field list instead of a copy, so an editor opened after
    // fillFieldList offers the refilled items. The list must outlive the delegate.
    ChoiceDelegate(const QStringList *items, QObject *parent) : QStyledItemDelegate(parent), m_items(items) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The caption and width columns keep the default text editor, which is why the two methods
        // below test the editor's type before treating it as a combo box.
        if (index.column() != ColItem && index.column() != ColAlign)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *box = new QComboBox(parent);
        box->setObjectName(index.column() == ColItem ? QStringLiteral("cboItem") : QStringLiteral("cboAlign"));
        box->addItems(index.column() == ColItem ? *m_items : kAligns);
        // The popup waits for the next pass of the event loop, when the view has placed and shown
        // the editor. With the box as context object, the call is dropped if the editor is
        // destroyed first.
        QTimer::singleShot(0, box, [box] {
            if (box->isVisible())
                box->showPopup();
        });
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            // A text that is not in the list gives -1, which leaves the box without a selection.
            box->setCurrentIndex(box->findText(index.data().toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            // Without a selection the cell keeps its text, so opening and leaving the editor on an
            // item that is no longer offered does not blank it.
            if (box->currentIndex() >= 0)
                model->setData(index, box->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    const QStringList *m_items;
};
} // namespace

fEstPrintSetEx::fEstPrintSetEx(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fEstPrintSetEx"));
    setWindowTitle(QStringLiteral("一覧表印刷設定"));
    auto *root = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    // Every combo box drops its list down with the down-arrow key.
    auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        cComboDownKey::Install(c);
        return c;
    };
    auto label = [this](const QString &text, const char *name = nullptr) {
        auto *l = new QLabel(text, this);
        if (name)
            l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto button = [this](const QString &text, const QString &name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        return b;
    };
    m_format = combo("CombPrintFormat");
    m_kind = combo("CombSyubetu");
    m_kindLabel = label(QStringLiteral("種別"), "lblSyubetu");
    m_paper = combo("CombPaperSize");
    m_pattern = combo("CombPattern");
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txPatternName"));
    m_fields = combo("CombFields");
    // The offered items are picked, not typed: a typed or committed character would jump to an item of it.
    cComboDownKey::Install(m_fields, cComboDownKey::Typing::Dropped);
    m_maxWidth = new QLineEdit(QStringLiteral("277mm"), this);
    m_maxWidth->setObjectName(QStringLiteral("TxMaxWidth"));
    m_maxWidth->setReadOnly(true);
    top->addWidget(label(QStringLiteral("印刷フォーマット")), 0, 0);
    top->addWidget(m_format, 0, 1);
    top->addWidget(m_kindLabel, 0, 2);
    top->addWidget(m_kind, 0, 3);
    top->addWidget(label(QStringLiteral("用紙サイズ")), 0, 4);
    top->addWidget(m_paper, 0, 5);
    top->addWidget(label(QStringLiteral("印刷パターン")), 1, 0);
    top->addWidget(m_pattern, 1, 1);
    top->addWidget(label(QStringLiteral("印刷パターン名称")), 1, 2);
    top->addWidget(m_name, 1, 3);
    auto *commands = new QHBoxLayout;
    const char *words[] = {" 追加", " 編集", " 削除"};
    for (int i = 0; i < 3; ++i) {
        // The loop index becomes the command code that pbCommand_Click receives: 0 adds, 1 renames
        // and 2 deletes.
        m_command[i] = button(QString::fromUtf8(words[i]), QStringLiteral("pbCommand(%1)").arg(i));
        commands->addWidget(m_command[i]);
        connect(m_command[i], &QPushButton::clicked, this, [this, i] { pbCommand_Click(i); });
    }
    top->addLayout(commands, 1, 4, 1, 2);
    top->addWidget(label(QStringLiteral("印刷表示項目"), "lblFileds"), 2, 0);
    top->addWidget(m_fields, 2, 1);
    m_add = button(QStringLiteral(" 追加"), QStringLiteral("ssAdd"));
    m_delete = button(QStringLiteral("削除"), QStringLiteral("ssDeleteEx"));
    top->addWidget(m_add, 2, 2);
    top->addWidget(m_delete, 2, 3);
    top->addWidget(label(QStringLiteral("余幅")), 2, 4);
    top->addWidget(m_maxWidth, 2, 5);
    root->addLayout(top);

    auto *body = new QHBoxLayout;
    m_grid = new QTableWidget(0, 5, this);
    m_grid->setObjectName(QStringLiteral("VSPrintSet"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("印刷項目"), QStringLiteral("項目表示名"),
                                       QStringLiteral("項目幅"), QStringLiteral("項目位置")});
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view does not take ownership of a delegate; the parent m_grid is what deletes it.
    m_grid->setItemDelegate(new ChoiceDelegate(&m_fieldList, m_grid));
    // Editing by key or double click stays off until SubLoad has loaded a pattern and sets the
    // real triggers.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets eventFilter check captions and widths when the grid loses the focus.
    m_grid->installEventFilter(this);
    body->addWidget(m_grid, 1);
    auto *moves = new QVBoxLayout;
    m_up = button(QStringLiteral("表示順位を上げる"), QStringLiteral("pbUp"));
    m_down = button(QStringLiteral("表示順位を下げる"), QStringLiteral("pbDown"));
    moves->addWidget(m_up);
    moves->addWidget(m_down);
    moves->addStretch();
    body->addLayout(moves);
    root->addLayout(body, 1);

    auto *bottom = new QHBoxLayout;
    m_clear = button(QStringLiteral("　初期設定に戻す"), QStringLiteral("pbClear"));
    m_save = button(QStringLiteral("　印刷設定保存"), QStringLiteral("pbSave"));
    m_close = button(QStringLiteral("閉じる"), QStringLiteral("pbClose"));
    bottom->addWidget(m_clear);
    bottom->addStretch();
    bottom->addWidget(m_save);
    bottom->addWidget(m_close);
    root->addLayout(bottom);

    // The index is the paper code used throughout: 0 for A4 and 1 for B4.
    m_paper->addItems({QStringLiteral("Ａ４"), QStringLiteral("Ｂ４")});
    // addItems selects the first entry by itself. Going back to -1 makes the first selection in
    // SubLoad a real change, so paperChanged runs and sets m_maxPrintWidth even for A4.
    m_paper->setCurrentIndex(-1);

    connect(m_format, &QComboBox::currentIndexChanged, this, &fEstPrintSetEx::formatChanged);
    connect(m_kind, &QComboBox::currentIndexChanged, this, &fEstPrintSetEx::kindChanged);
    connect(m_paper, &QComboBox::currentIndexChanged, this, &fEstPrintSetEx::paperChanged);
    connect(m_pattern, &QComboBox::currentIndexChanged, this, &fEstPrintSetEx::patternChanged);
    connect(m_grid, &QTableWidget::itemChanged, this, &fEstPrintSetEx::cellChanged);
    // One click opens the choice lists of these two columns; the text columns need a double click
    // or a key.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (col == ColItem || col == ColAlign)
            m_grid->editItem(m_grid->item(row, col));
    });
    // Brings the user back to a width that cellChanged refused. The flag is cleared first, so the
    // return move does not start another one, and the move is deferred because the grid is still
    // in the middle of changing its current cell. The row is tested again since it may have been
    // deleted by then.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_returnPending)
            return;
        m_returnPending = false;
        QTimer::singleShot(0, this, [this, r = m_returnRow, c = m_returnCol] {
            if (r < m_grid->rowCount())
                m_grid->setCurrentCell(r, c);
        });
    });
    connect(m_add, &QPushButton::clicked, this, &fEstPrintSetEx::AddItem);
    connect(m_delete, &QPushButton::clicked, this, &fEstPrintSetEx::DeleteItem);
    // 1 moves the row towards the top and -1 towards the bottom, since MoveItemRow subtracts the
    // direction from the row index.
    connect(m_up, &QPushButton::clicked, this, [this] { MoveItemRow(1); });
    connect(m_down, &QPushButton::clicked, this, [this] { MoveItemRow(-1); });
    connect(m_clear, &QPushButton::clicked, this, &fEstPrintSetEx::pbClear_Click);
    connect(m_save, &QPushButton::clicked, this, &fEstPrintSetEx::pbSave_Click);
    connect(m_close, &QPushButton::clicked, this, &fEstPrintSetEx::pbClose_Click);

    fillPrintFormatCombo();
    m_tabOrder = new cTabOrder(this);
    setupTabOrder();
    resize(820, 520);
}

fEstPrintSetEx::~fEstPrintSetEx() = default;

// ---------------------------------------------------------------------------------------------------------------
// Opening and the selection lists

void fEstPrintSetEx::fillPrintFormatCombo()
{
    const QSignalBlocker block(m_format);
    m_format->clear();
    // The codes have a gap, so each is stored as item data and read back by formatCode: the fourth
    // entry has index 3 but code 6.
    const std::pair<const char *, int> formats[] = {
        {"物件一覧", 0}, {"抜取表", 1}, {"業者別一覧", 2}, {"元付業者一覧", 6}, {"客付業者一覧", 7}};
    for (const auto &[name, code] : formats)
        m_format->addItem(QString::fromUtf8(name), code);
    m_format->setCurrentIndex(-1);
}

void fEstPrintSetEx::fillKindCombo()
{
    for (QComboBox *c : findChildren<QComboBox *>())
        mWin32Api::SetComboDropDownHeight(c, 16, this);
    const QSignalBlocker block(m_kind);
    m_kind->clear();
    const QStringList parts = m_request.Syubetu.split(u',');
    // The sixth part is shown as 全て whatever its text in the request; the position in the list is
    // the kind index used in the pattern key.
    for (int i = 0; i < parts.size(); ++i)
        m_kind->addItem(i == 5 ? QStringLiteral("全て") : parts[i]);
    m_kind->setCurrentIndex(-1);
}

void fEstPrintSetEx::setupTabOrder()
{
    m_tabOrder->SetTargetForm(this);
    m_tabOrder->DisableTabs();
    for (QWidget *w : std::initializer_list<QWidget *>{m_format, m_paper, m_close, m_kind, m_pattern, m_name,
                                                       m_command[0], m_command[1], m_command[2], m_fields, m_add,
                                                       m_delete, m_up, m_down, m_clear, m_save})
        m_tabOrder->SetTab(w);
}

// Opens the window on the caller's selection. The order matters: kind is set while no format is
// selected, then paper, format, offered items, pattern list and finally the rows, since each step
// reads what the earlier ones set.
void fEstPrintSetEx::SubLoad(IEstPrintSetCaller *caller, const IEstPrintSetEx::Request &request)
{
    m_caller = caller;
    m_request = request;
    // Blocks the caller while the window is open; closeEvent lifts the block, however the window
    // is closed.
    if (m_caller)
        m_caller->SetCallerEnabled(false);
    // Leaves the format at -1. kindChanged does not test m_comboLoading, so this is what limits it
    // to recording m_tagKind when the kind is selected below.
    fillPrintFormatCombo();
    m_comboLoading = true;
    fillKindCombo();
    const int format = request.PrintFormat;
    // These three formats are kept per kind. For the others the kind box is hidden, and a negative
    // request index is replaced by 0 there so that the key still has a kind.
    const bool property = format == 0 || format == 1 || format == 2;
    if (property && request.SyubetuIndex >= 0) {
        m_kind->setCurrentIndex(request.SyubetuIndex);
    } else {
        if (request.SyubetuIndex < 0)
            m_kind->setCurrentIndex(0);
        m_kind->hide();
        m_kindLabel->hide();
    }
    m_patternLoading = true;
    m_paper->setCurrentIndex(gListReportContext.PaperMode ? 1 : 0);
    m_tagPaper = m_paper->currentIndex();
    m_format->setCurrentIndex(m_format->findData(format));
    // formatChanged returns at once while m_comboLoading is set, so its tag and the field list are
    // handled here by hand.
    m_tagFormat = format;
    fillFieldList(format);
    // The request carries a position in the pattern list, not a pattern number; pbClose_Click
    // hands back the same kind of value.
    loadPatternList(request.PrintPattern);
    m_tagPattern = patternNumber();
    m_tagPatternName = m_pattern->currentText();
    // Selecting the pattern above has already loaded it, but silently. With the flag down, the
    // load below can ask the user what to do when no stored setting is found.
    m_comboLoading = false;
    loadPattern(false, false);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    show();
    raise();
}

int fEstPrintSetEx::formatCode() const
{
    return m_format->currentIndex() < 0 ? -1 : m_format->currentData().toInt();
}

int fEstPrintSetEx::patternNumber() const
{
    // Without a selection the number is 0; otherwise it is the stored number from the item data,
    // which need not equal the position in the list.
    return m_pattern->currentIndex() < 0 ? 0 : m_pattern->currentData().toInt();
}

cPrintPatternRecords::Group fEstPrintSetEx::currentGroup() const
{
    // The members are given as format, kind, paper. The tags cannot be used here, because they may
    // still describe the previous selection.
    return {formatCode(), m_kind->currentIndex(), m_paper->currentIndex()};
}

void fEstPrintSetEx::formatChanged()
{
    if (m_comboLoading)
        return;
    // Must come before the field list and the pattern list are reloaded: the grid still holds the
    // old format's rows and m_tagFormat still names it.
    confirmSaveChanges();
    const int f = formatCode();
    const bool brokers = f == 6 || f == 7;
    if (brokers) {
        m_kind->hide();
        m_kindLabel->hide();
    } else if (!m_request.Syubetu.isEmpty()) {
        m_kind->show();
        m_kindLabel->show();
    }
    fillFieldList(f);
    // Returns to the first pattern, since a position in the old format's list means nothing in the
    // new one.
    const bool stored = loadPatternList(0);
    // The two broker formats need no kind. For the others, an unselected kind leaves no complete
    // key, so the grid is emptied instead.
    if (m_kind->currentIndex() >= 0 || brokers) {
        if (stored)
            loadPattern(false, false);
    } else {
        clearItemGrid();
    }
    // Updated last, so that a save prompted by the steps above goes to the format being left.
    m_tagFormat = f;
}

void fEstPrintSetEx::kindChanged()
{
    // m_tagKind still holds the kind being left, so accepted edits are stored there before the
    // rows are replaced.
    confirmSaveChanges();
    if (m_format->currentIndex() >= 0 && m_kind->currentIndex() >= 0) {
        fillFieldList(formatCode());
        // Passes the current position, so the same place in the list stays selected if the new
        // kind has that many patterns.
        if (loadPatternList(m_pattern->currentIndex()))
            loadPattern(false, false);
    }
    m_tagKind = m_kind->currentIndex();
}

void fEstPrintSetEx::paperChanged()
{
    // Set before the early return, because SubLoad selects the paper with m_comboLoading on and
    // still needs the width: 277 mm for A4, 345 mm for B4.
    m_maxPrintWidth = m_paper->currentIndex() == 0 ? 277 : 345;
    if (m_comboLoading)
        return;
    const bool stored = loadPatternList(m_pattern->currentIndex());
    // The paper is being set by code, so the width display is refreshed and nothing is asked or
    // loaded in this branch.
    if (m_patternLoading) {
        showRemainingWidth();
    } else {
        // If the list came back with entries, selecting one has already asked through
        // patternChanged. This call covers a list that came back empty or could not be read, where
        // no such signal was raised.
        confirmSaveChanges();
        if (stored)
            loadPattern(false, false);
    }
    m_tagPaper = m_paper->currentIndex();
}

void fEstPrintSetEx::patternChanged()
{
    // An emptied list has nothing to load, and the name field keeps its text.
    if (m_pattern->currentIndex() < 0)
        return;
    m_name->setText(m_pattern->currentText());
    // The grid still holds the pattern being left, with its number and name in the tags. Asking
    // after loadPattern would come too late, because that replaces the rows and clears m_modified.
    if (!m_comboLoading)
        confirmSaveChanges();
    loadPattern(false, false);
    m_tagPattern = patternNumber();
    m_tagPatternName = m_pattern->currentText();
}

// Gives the caller back its input on every way of closing. Closing by the title bar comes straight
// here: no question is asked, unsaved edits are dropped and the caller receives no new selection,
// unlike in pbClose_Click.
void fEstPrintSetEx::closeEvent(QCloseEvent *event)
{
    if (m_caller)
        m_caller->SetCallerEnabled(true);
    m_caller = nullptr;
    m_modified = false;
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------------------------------------------------------
// Offered items and stored patterns

void fEstPrintSetEx::fillFieldList(int format)
{
    // Both lists are emptied first, so after a failure nothing is offered. Run this before
    // loadPattern, which leaves out rows whose item is not in m_fieldList.
    m_fields->clear();
    m_fieldList.clear();
    try {
        m_fieldList = mPrintFields::FillFieldList(format, m_kind->currentIndex(), gListReportContext);
    } catch (const TvError &e) {
        Prompt::MsgBox(QStringLiteral("印刷表示項目を作成できませんでした。\r\nErrNumber：%1\r\nErrDescription：%2")
                           .arg(e.Number())
                           .arg(e.Description()),
                       Mb::Critical, QStringLiteral("印刷設定読み込みエラー"));
        return;
    }
    m_fields->addItems(m_fieldList);
}

// Refills the pattern box and selects the entry at index, or the first one if index is out of
// range. With three entries, 2 selects the third, while 3 or -1 selects the first. The result
// tells whether the group has a highest stored pattern number, not whether the box has entries; a
// read error gives false and leaves the box as it was.
bool fEstPrintSetEx::loadPatternList(int index)
{
    QList<cListPatterns::Entry> entries;
    try {
        // Paper comes before kind in this call, the reverse of the order in currentGroup. Both are
        // ints, so a swap would compile without complaint.
        entries = cListPatterns::LoadPatternList(formatCode(), m_paper->currentIndex(), m_kind->currentIndex());
        m_highest = cPrintPatternRecords::HighestPattern(currentGroup());
    } catch (const TvError &e) {
        showError(e, QStringLiteral("印刷設定読み込みエラー"));
        return false;
    }
    {
        // Clearing the box and adding the first entry would raise selection changes for half-built
        // lists. Ending on -1 inside the block makes the selection below a real change, so
        // patternChanged loads the rows even if the position is the same as before.
        const QSignalBlocker block(m_pattern);
        m_pattern->clear();
        for (const cListPatterns::Entry &e : entries)
            m_pattern->addItem(e.name, e.pattern);
        m_pattern->setCurrentIndex(-1);
    }
    const int n = int(entries.size());
    // On an empty list the index stays -1 and no signal follows, so callers cannot count on
    // patternChanged having run.
    m_pattern->setCurrentIndex(index >= 0 && index < n && n >= 2 ? index : 0);
    return m_highest.has_value();
}

// Empties the grid without the handlers taking it for an edit. It leaves m_patternLoading off, so
// a caller that is still loading has to set it again.
void fEstPrintSetEx::clearItemGrid()
{
    m_patternLoading = true;
    m_filling = true;
    m_grid->setRowCount(0);
    m_filling = false;
    m_modified = false;
    m_patternLoading = false;
}

// Replaces the grid with the selected pattern, or with its initial settings when factory is set,
// and returns true if a row was found. If none is found, the user may keep the present rows.
// Outside of errors m_modified ends up false, so a caller that wants the result saved must set it
// afterwards.
bool fEstPrintSetEx::loadPattern(bool factory, bool replaceCaptions)
{
    bool loaded = false;
    try {
        // Also fills m_read, which savePattern passes back when the pattern is stored.
        const auto row = cPrintPatternRecords::ReadPattern(currentGroup(), patternNumber(), factory, m_read);
        if (row) {
            clearItemGrid();
            // clearItemGrid has just switched this off; it has to be on again before the paper is
            // set, or paperChanged would treat that as the user's choice.
            m_patternLoading = true;
            m_paper->setCurrentIndex(row->paper);
            const int kind = m_kind->currentIndex();
            // Works on a copy of each item, because the stored name is replaced by the shown one.
            // Items that are not offered for this format and kind get no row.
            for (ListPrintItem item : row->items) {
                const QString shown = cPrintPatternRecords::ShownName(item.FieldName, kind, gListReportContext);
                if (replaceCaptions && cPrintPatternRecords::IsCaptionedItem(item.FieldName))
                    item.Caption = shown;
                item.FieldName = shown;
                if (m_fieldList.contains(shown))
                    appendRow(item);
            }
            showRemainingWidth();
            loaded = true;
        } else {
            // While SubLoad is filling the boxes the grid is cleared without a question.
            const int answer =
                m_comboLoading
                    ? Mb::OK
                    : Prompt::MsgBox(QStringLiteral("印刷設定が見つかりません。\r\n現在の印刷設定をクリアしますか？"),
                                     Mb::OKCancel | Mb::Exclamation, QStringLiteral("印刷設定クリア確認"));
            m_patternLoading = true;
            if (answer == Mb::OK) {
                clearItemGrid();
                m_maxWidth->setText(QString::number(m_maxPrintWidth) + QStringLiteral("mm"));
                QPalette p = m_maxWidth->palette();
                p.setColor(QPalette::Text, Qt::black);
                m_maxWidth->setPalette(p);
            } else {
                showRemainingWidth();
            }
        }
    } catch (const TvError &e) {
        showError(e, QStringLiteral("印刷設定読み込みエラー"));
        m_patternLoading = false;
        return false;
    }
    m_patternLoading = false;
    m_modified = false;
    return loaded;
}

QList<ListPrintItem> fEstPrintSetEx::GridItems() const
{
    // Row order is print order; the No column is left out because it follows from the position.
    // Item names are the shown ones, so they go through StoredName before being stored.
    QList<ListPrintItem> items;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        items << ListPrintItem{cell(r, ColItem), cell(r, ColCaption), cell(r, ColWidth), cell(r, ColAlign)};
    return items;
}

// The ending has to close the bracket opened before the pattern name, so callers pass a text that
// starts with 】.
QString fEstPrintSetEx::confirmationText(const QString &ending) const
{
    QStringList lines{QStringLiteral("印刷フォーマット  【 ") + m_format->currentText() + QStringLiteral(" 】")};
    // Matches the formats for which SubLoad shows the kind, codes 0 to 2; codes 6 and 7 get no
    // kind line.
    if (formatCode() < 3)
        lines << QStringLiteral("種別　　　 　　　 【 ") + m_kind->currentText() + QStringLiteral(" 】");
    lines << QStringLiteral("用紙サイズ 　　　【 ") + m_paper->currentText() + QStringLiteral(" 】");
    lines << QStringLiteral("印刷パターン 　　【 ") + m_pattern->currentText() + ending;
    lines << QString() << QStringLiteral("よろしいですか？");
    return lines.join(QStringLiteral("\r\n"));
}

// Takes the whole key as arguments because the boxes may already show another selection:
// pbSave_Click passes the current one, confirmSaveChanges the tags. The rows come from the grid in
// both cases.
void fEstPrintSetEx::savePattern(int kind, int format, int paper, int pattern, const QString &name,
                                 bool skipConfirmation)
{
    if (!skipConfirmation && Prompt::MsgBox(confirmationText(QStringLiteral(" 】 の設定を保存します。")),
                                            Mb::OKCancel | Mb::Information, QStringLiteral("印刷設定保存")) != Mb::OK)
        return;
    QList<ListPrintItem> items = GridItems();
    for (ListPrintItem &i : items)
        i.FieldName = cPrintPatternRecords::StoredName(i.FieldName, gListReportContext);
    try {
        // m_read is the state taken when the pattern was read. A false result leads to the message
        // that the setting has changed and should be selected again; nothing is logged and
        // m_modified is left as it was.
        if (!cPrintPatternRecords::SavePattern(cPrintPatternRecords::Group{format, kind, paper}, pattern, name, items,
                                               &m_read)) {
            Prompt::MsgBox(cRowStamp::ChangedText(QStringLiteral("この印刷設定"), QStringLiteral("保存"),
                                                  QStringLiteral("印刷パターンを選択し直して")),
                           Mb::OKOnly | Mb::Exclamation, QStringLiteral("印刷設定保存"));
            return;
        }
    } catch (const TvError &e) {
        showError(e, QStringLiteral("印刷設定保存"));
        return;
    }
    m_modified = false;
    mLogData::WriteLog(gLoggingEnabled, QStringLiteral("印刷設定保存"), QStringLiteral("一覧表印刷"),
                       m_format->currentText(), m_paper->currentText(), m_pattern->currentText());
}

void fEstPrintSetEx::pbSave_Click()
{
    savePattern(m_kind->currentIndex(), formatCode(), m_paper->currentIndex(), patternNumber(), m_name->text(), false);
}

void fEstPrintSetEx::confirmSaveChanges()
{
    if (!m_modified)
        return;
    // Cancel discards the edits, it does not stop the switch: the caller goes on to load the new
    // selection. The user has answered here, so savePattern is told to skip its own question.
    if (Prompt::MsgBox(QStringLiteral("印刷設定が変更されています。変更を保存しますか？"),
                       Mb::OKCancel | Mb::Exclamation, QStringLiteral("変更保存確認")) == Mb::OK)
        savePattern(m_tagKind, m_tagFormat, m_tagPaper, m_tagPattern, m_tagPatternName, true);
    // Cleared on Cancel too, otherwise the nested selection changes of the same switch would ask
    // again.
    m_modified = false;
}

void fEstPrintSetEx::pbClear_Click()
{
    if (Prompt::MsgBox(confirmationText(QStringLiteral(" 】 の設定を初期設定に戻します。")),
                       Mb::OKCancel | Mb::Information, QStringLiteral("諸設定呼び出し確認")) != Mb::OK ||
        m_patternLoading)
        return;
    loadPattern(true, true);
    // Set after the load, which clears it: the initial settings are so far in the grid alone and
    // have to be saved, or be asked about when the user moves on.
    m_modified = true;
}

void fEstPrintSetEx::pbCommand_Click(int index)
{
    static const char *const words[] = {"新規", "編集", "削除"};
    const QString word = QString::fromUtf8(words[index]);
    const QString name = m_name->text();
    // The name is required for all three commands, including delete, although delete goes by the
    // selected pattern.
    if (Vb::Trim(name).isEmpty()) {
        Prompt::MsgBox(QStringLiteral("パターン名を入力してください。"), Mb::Critical,
                       QStringLiteral("パターン名未入力"));
        return;
    }
    const QString entry = m_pattern->currentText();
    QString text, title;
    if (index == 0) {
        text = QStringLiteral("パターン名 【") + name + QStringLiteral("】 を追加しますか？");
        title = QStringLiteral("パターン追加確認");
    } else if (index == 1) {
        text = QStringLiteral("パターン名【") + entry + QStringLiteral("】を 【") + name +
               QStringLiteral("】に変更してもよろしいですか？");
        title = QStringLiteral("パターン編集確認");
    } else {
        text = QStringLiteral("パターン名 【") + entry + QStringLiteral("】 を削除してもよろしいですか？");
        title = QStringLiteral("パターン削除確認");
    }
    if (Prompt::MsgBox(text, Mb::OKCancel | Mb::Information, title) != Mb::OK)
        return;
    try {
        // Written before the command runs, so the log also holds commands that then fail or meet a
        // duplicate name.
        mLogData::WriteLog(gLoggingEnabled, word, QStringLiteral("一覧表印刷"), m_format->currentText(),
                           m_paper->currentText(), name);
        applyPatternCommand(index);
    } catch (const TvError &e) {
        Prompt::MsgBox(QStringLiteral("ErrNumer：%1ErrDescription：%2").arg(e.Number()).arg(e.Description()),
                       Mb::Critical, QStringLiteral("パターン") + word + QStringLiteral("エラー"));
        return;
    }
    if (index == 2) {
        m_tagPattern = 0;
        loadPatternList(0);
    } else {
        // Reached after a duplicate name as well. The old position is selected again, so a newly
        // added pattern does not become the current one by itself.
        loadPatternList(m_pattern->currentIndex());
    }
}

void fEstPrintSetEx::applyPatternCommand(int mode)
{
    const cPrintPatternRecords::Group g = currentGroup();
    if (mode == 0) {
        QList<ListPrintItem> items = GridItems();
        for (ListPrintItem &i : items)
            i.FieldName = cPrintPatternRecords::StoredName(i.FieldName, gListReportContext);
        // A false result means the name is already taken. m_modified then keeps its value, so
        // pending edits are still asked about when the list is reloaded.
        if (!cPrintPatternRecords::AddPattern(g, m_name->text(), items)) {
            Prompt::MsgBox(QStringLiteral("既に同じパターンが存在します。パターン名を変更してください。"), Mb::Critical,
                           QStringLiteral("パターン名重複"));
            return;
        }
        // The grid is stored: the list's reload must not write it over the pattern selected before.
        m_modified = false;
    } else if (mode == 1) {
        cPrintPatternRecords::RenamePattern(g, patternNumber(), m_name->text());
    } else {
        cPrintPatternRecords::DeletePattern(g, patternNumber());
    }
}

void fEstPrintSetEx::pbClose_Click()
{
    // Comes before the hand-over so that RefreshList runs after accepted edits have been stored.
    confirmSaveChanges();
    if (m_caller) {
        m_caller->SetPaperSize(m_paper->currentIndex());
        // Position in the list, the counterpart of the index SubLoad takes from the request.
        m_caller->SetPattern(m_pattern->currentIndex());
        m_caller->SetPrintFormat(formatCode());
        m_caller->SetPrintSyubetu(m_kind->currentIndex());
        m_caller->SetCallerEnabled(true);
        // An error while the caller refreshes is reported here, so the window still closes.
        try {
            m_caller->RefreshList();
        } catch (const TvError &e) {
            showError(e, QStringLiteral("印刷設定読み込みエラー"));
        }
    }
    close();
}

// ---------------------------------------------------------------------------------------------------------------
// The item grid

QString fEstPrintSetEx::cell(int row, int col) const
{
    const QTableWidgetItem *i = m_grid->item(row, col);
    return i ? i->text() : QString();
}

// Writes a cell as accepted: the text is also kept under UserRole, from where cellChanged restores
// it when a later entry is refused.
void fEstPrintSetEx::setCell(int row, int col, const QString &text)
{
    // The previous state is put back instead of false, because appendRow calls this several times
    // with the flag on and must stay shielded between the calls.
    const bool filling = m_filling;
    m_filling = true;
    QTableWidgetItem *i = m_grid->item(row, col);
    if (!i) {
        i = new QTableWidgetItem;
        // Makes the number read-only; it is derived from the position by appendRow and renumber.
        if (col == ColNo)
            i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(row, col, i);
    }
    i->setText(text);
    i->setData(Qt::UserRole, text);
    m_filling = filling;
}

void fEstPrintSetEx::appendRow(const ListPrintItem &item)
{
    const int r = m_grid->rowCount();
    m_filling = true;
    m_grid->insertRow(r);
    setCell(r, ColNo, QString::number(r + 1));
    setCell(r, ColItem, item.FieldName);
    setCell(r, ColCaption, item.Caption);
    setCell(r, ColWidth, item.Width);
    setCell(r, ColAlign, item.Align);
    m_filling = false;
}

void fEstPrintSetEx::renumber()
{
    for (int r = 0; r < m_grid->rowCount(); ++r)
        setCell(r, ColNo, QString::number(r + 1));
}

int fEstPrintSetEx::totalItemWidth() const
{
    int total = 0;
    // Widths are cut to whole millimetres one by one before they are added.
    for (int r = 0; r < m_grid->rowCount(); ++r)
        total += int(Vb::Val(cell(r, ColWidth)));
    return total;
}

// Shows what is left of the printable width. On A4, widths of 20, 30 and 40 leave 187mm in black;
// a total of 277 shows 0mm and 300 shows -23mm, both in red, since black requires a total below
// the maximum. The colour is a hint and blocks nothing.
void fEstPrintSetEx::showRemainingWidth()
{
    const int total = totalItemWidth();
    m_maxWidth->setText(QString::number(m_maxPrintWidth - total) + QStringLiteral("mm"));
    QPalette p = m_maxWidth->palette();
    p.setColor(QPalette::Text, total < m_maxPrintWidth ? QColor(Qt::black) : QColor(Qt::red));
    m_maxWidth->setPalette(p);
}

void fEstPrintSetEx::AddItem()
{
    const QString item = m_fields->currentText();
    if (item.isEmpty())
        return;
    // An item may appear once; cellChanged applies the same rule when an item is changed in place.
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (cell(r, ColItem) == item) {
            Prompt::MsgBox(QStringLiteral("既に追加されています。"), Mb::Critical, QStringLiteral("追加済"));
            return;
        }
    if (m_grid->rowCount() >= kMaxItems) {
        Prompt::MsgBox(QStringLiteral("これ以上追加できません。"), Mb::OKOnly,
                       QStringLiteral("印刷項目追加数オーバー"));
        return;
    }
    appendRow({item, captionOf(item), QStringLiteral("20"), QStringLiteral("左寄せ")});
    showRemainingWidth();
    m_modified = true;
}

void fEstPrintSetEx::DeleteItem()
{
    const int r = m_grid->currentRow();
    if (r < 0 || m_grid->rowCount() == 0)
        return;
    if (Prompt::MsgBox(QStringLiteral("『 ") + cell(r, ColNo) + QStringLiteral(" : ") + cell(r, ColItem) +
                           QStringLiteral(" 』を削除してもよろしいですか？"),
                       Mb::OKCancel | Mb::Exclamation, QStringLiteral("削除確認")) != Mb::OK)
        return;
    m_filling = true;
    m_grid->removeRow(r);
    m_filling = false;
    // The numbers are stored texts, so the rows below the removed one would otherwise keep their
    // old values.
    renumber();
    showRemainingWidth();
    m_modified = true;
}

void fEstPrintSetEx::MoveItemRow(int direction)
{
    const int r = m_grid->currentRow();
    if (r < 0 || m_grid->rowCount() == 0)
        return;
    if ((direction > 0 && r == 0) || (direction < 0 && r == m_grid->rowCount() - 1)) {
        Prompt::MsgBox((direction > 0 ? QStringLiteral("最上位") : QStringLiteral("最下位")) + QStringLiteral("です。"),
                       Mb::Exclamation, QStringLiteral("表示順位変更"));
        return;
    }
    // For row 2, direction 1 gives row 1 and direction -1 gives row 3. The check above keeps the
    // result inside the grid.
    const int n = r - direction;
    // Swaps the contents from ColItem on and leaves the No cells alone, so the numbering stays
    // right without renumber.
    for (int c = ColItem; c <= ColAlign; ++c) {
        const QString mine = cell(r, c);
        setCell(r, c, cell(n, c));
        setCell(n, c, mine);
    }
    // The selection follows the moved item, so repeated clicks keep moving the same one.
    m_grid->setCurrentCell(n, m_grid->currentColumn() < 0 ? ColItem : m_grid->currentColumn());
    m_grid->scrollToItem(m_grid->item(n, ColItem));
    m_modified = true;
}

// Checks and normalises a cell the user has edited. Writes made through setCell do not come back
// here, because m_filling is on during them.
void fEstPrintSetEx::cellChanged(QTableWidgetItem *item)
{
    if (m_filling || !item)
        return;
    const int r = item->row();
    const int c = item->column();
    QString text = item->text();
    const QString old = item->data(Qt::UserRole).toString();
    if (c == ColWidth) {
        // Turns the entry into whole, non-negative millimetres: 12.7 becomes 12, while -5, a blank
        // or a word becomes 0.
        text = Vb::IsNumeric(text) && !Vb::Trim(text).isEmpty() ? Vb::CStr(Vb::Val(text)) : QStringLiteral("0");
        if (text.startsWith(u'-'))
            text = QStringLiteral("0");
        if (text != QStringLiteral("0") && text.contains(u'.'))
            text = text.left(text.indexOf(u'.'));
        setCell(r, c, text);
        // Up to 999 is accepted. A longer value such as 1234 stays in the cell, but the remaining
        // width is not refreshed, and the next move to another cell brings the user back to it.
        if (text.size() < 4) {
            showRemainingWidth();
        } else {
            Prompt::MsgBox(QStringLiteral("４桁以上入力はできません。"), Mb::Critical, QStringLiteral("入力桁エラー"));
            m_returnRow = r;
            m_returnCol = c;
            m_returnPending = true;
        }
    } else if (c == ColItem) {
        for (int other = 0; other < m_grid->rowCount(); ++other)
            if (other != r && cell(other, ColItem) == text) {
                Prompt::MsgBox(QStringLiteral("既に追加されています。"), Mb::Critical, QStringLiteral("追加済"));
                // Restores the last accepted item; returning here leaves the caption and
                // m_modified untouched.
                setCell(r, c, old);
                return;
            }
        setCell(r, c, text);
        // A new item replaces the caption too, including one the user had typed for the old item.
        setCell(r, ColCaption, captionOf(text));
    } else if (c == ColCaption) {
        // A comma would split the stored list.
        text.replace(u',', QStringLiteral("，"));
        // A blank caption falls back to the item's name.
        setCell(r, c, Vb::Trim(text).isEmpty() ? cell(r, ColItem) : text);
    } else {
        setCell(r, c, text);
    }
    m_modified = true;
}

// Tidies the grid when it loses the focus, then passes the event on. Blank captions are filled
// from the item name, and the first width longer than three characters is reopened for editing.
bool fEstPrintSetEx::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::FocusOut) {
        for (int r = 0; r < m_grid->rowCount(); ++r) {
            if (Vb::Trim(cell(r, ColCaption)).isEmpty())
                setCell(r, ColCaption, cell(r, ColItem));
            if (cell(r, ColWidth).size() > 3) {
                // Deferred because the focus change is still under way; taking the focus back
                // inside the event would interfere with it.
                QTimer::singleShot(0, this, [this, r] {
                    m_grid->setFocus();
                    m_grid->setCurrentCell(r, ColWidth);
                    m_grid->editItem(m_grid->item(r, ColWidth));
                });
                // Stops at the first such row, since one cell can be edited at a time; rows
                // further down are looked at on the next loss of focus.
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void cEstPrintSetService::SubLoad(IEstPrintSetCaller *caller, const Request &request)
{
    // Closing the earlier window runs its closeEvent, which enables its caller. That has to happen
    // before the new SubLoad disables the caller, or the same caller would be left enabled behind
    // the new window.
    if (m_window)
        m_window->close();
    m_window = new fEstPrintSetEx;
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    m_window->SubLoad(caller, request);
}
