/*
 * Edits the saved fax print patterns of one kind: the printed fields with their headings,
 * alignment and widths, and the two fonts. The target form and the call number have to be set
 * before Form_Load, because the kind, the title and the queries follow from that number.
 * LoadPattern fills the widgets from the database and SavePattern gathers the pattern back from
 * them, so the widgets are the working copy. m_lastRow marks the last row in use, m_patternNo the
 * pattern being edited and m_changed unsaved edits, while m_loading keeps the code's own writes
 * from counting as edits. Alignment and width are edited through one floating list and one
 * floating box laid over the row that has the focus.
 */
#include "brokers/windows/fAgentFaxSet.h"

#include "brokers/mFaxSetEditor.h"
#include "brokers/mFaxTemplates.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/VbCompat.h"
#include "core/cWaitCursor.h"
#include "data/MainDb.h"
#include "data/SysLib.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "ui/ByteLimit.h"
#include "ui/ChildSignals.h"
#include "ui/FocusLeaves.h"
#include "ui/cAsciiKeyFilter.h"
#include "ui/cComboDownKey.h"
#include "ui/cDisabledWindow.h"
#include "ui/cGridView.h"
#include "ui/cSpinBox.h"
#include "ui/cTabOrder.h"
#include "ui/cUpDown.h"
#include "ui/dFontSet.h"
#include "ui/mShellTvControls.h"
#include "ui/mWin32ApiWidgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Index of this window's entry in gWindowPlacements. InitWindow reads the entry and unload writes
// it back.
constexpr int kPlacement = 12;
constexpr int kRows = mFaxSetEditor::kRows;
const char16_t *const kDefaultFace = u"ＭＳ Ｐゴシック";
// These are suggestions only: the size boxes are editable, and what is typed is judged by
// FontSizeError. The longest entry, 10.5, has the four characters that InitControls allows.
const char16_t *const kSizes[] = {u"8",  u"9",  u"10", u"10.5", u"11", u"12", u"14", u"16", u"18",
                                  u"20", u"22", u"24", u"26",   u"28", u"36", u"48", u"72"};
// The text itself is what a row holds and what SavePattern hands over, and ShowPositionEditor
// finds the entry by exact text. pbAdd_Click spells the first one out again, so a change of
// wording has to be made in both places.
const char16_t *const kPositions[] = {u"左寄せ", u"中央寄せ", u"右寄せ"};
// The list hides the keys of a pattern; the editor keeps its number itself.
const char16_t *const kHiddenColumns[] = {u"区分", u"種別", u"パターン"};

// Each call wraps a connection acquired anew. The callers use it as a temporary inside one
// statement and keep no database object in the window.
cDatabase Db()
{
    return cDatabase(MainDb::Acquire());
}

QString Q(const char16_t *s)
{
    return QString::fromUtf16(s);
}
} // namespace

// Only the widgets are made here. The kind is not known yet, so everything that depends on it,
// including all database reading, waits for Form_Load.
fAgentFaxSet::fAgentFaxSet(QWidget *parent) : QWidget(parent, Qt::Window)
{
    // Show keeps no pointer to the window it creates. An accepted close frees it, while an ignored
    // close leaves it alive.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("fAgentFaxSet"));
    cSingleWindow<fAgentFaxSet>::Adopt(this);
    buildWindow();
}

fAgentFaxSet::~fAgentFaxSet()
{
    // The child widgets are deleted later, in the QWidget destructor, when the members their
    // handlers use are already gone. Their signals are therefore ended first.
    ChildSignals::End(this);
    cSingleWindow<fAgentFaxSet>::Release(this);
}

// The order of the builders is the order on the screen. wireEditors has to come last, because it
// connects boxes that the builders before it create.
void fAgentFaxSet::buildWindow()
{
    auto *top = new QVBoxLayout(this);
    buildCommandRow(top);
    buildPatternList(top);
    buildTemplateRow(top);
    buildFieldChooser(top);
    buildRowsPane(top);
    wireEditors();
    resize(900, 760);
}

void fAgentFaxSet::buildCommandRow(QVBoxLayout *top)
{
    // The pattern's name and flag and the commands.
    auto *commands = new QHBoxLayout;
    commands->addWidget(new QLabel(QStringLiteral("パターン名"), this));
    m_pattern = new QLineEdit(this);
    m_pattern->setObjectName(QStringLiteral("txtPattern"));
    m_pattern->setMinimumWidth(220);
    m_pattern->setAccessibleName(QStringLiteral("パターン名"));
    commands->addWidget(m_pattern);
    m_default = new QCheckBox(QStringLiteral("既定値とする"), this);
    m_default->setObjectName(QStringLiteral("chkDefault"));
    commands->addWidget(m_default);
    // The position of a caption is the index given to pbCommand_Click: 0 registers as new, 1
    // overwrites, 2 deletes.
    const QString captions[] = {QStringLiteral("　新規登録"), QStringLiteral("　上書登録"),
                                QStringLiteral("　　 削除")};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(captions[i], this);
        b->setObjectName(QStringLiteral("pbCommand(%1)").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { pbCommand_Click(i); });
        commands->addWidget(b);
    }
    auto *reset = new QPushButton(QStringLiteral("　初期設定呼出"), this);
    reset->setObjectName(QStringLiteral("pbDefault"));
    connect(reset, &QPushButton::clicked, this, [this] { pbDefault_Click(); });
    commands->addWidget(reset);
    auto *clear = new QPushButton(QStringLiteral("　　クリア"), this);
    clear->setObjectName(QStringLiteral("pbClear"));
    connect(clear, &QPushButton::clicked, this, [this] { pbClear_Click(); });
    commands->addWidget(clear);
    commands->addStretch();
    auto *closeButton = new QPushButton(QStringLiteral("閉じる"), this);
    closeButton->setObjectName(QStringLiteral("pbClose"));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    commands->addWidget(closeButton);
    // At this point only the buttons of the command row exist. The buttons built later turn this
    // off one by one.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    top->addLayout(commands);
}

// The saved patterns.
void fAgentFaxSet::buildPatternList(QVBoxLayout *top)
{
    m_list = new cGridView(this);
    m_list->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_list->SetPickList();
    // One row and one column are the headings alone. Patterns start at row 1, and DBQuery_Search
    // sets the real size.
    m_list->SetRows(1);
    m_list->SetCols(1);
    m_list->setMinimumHeight(130);
    // The index of the signal is not used; the handler asks the grid for its current row.
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { VSFlexGrid1_DblClick(); });
    top->addWidget(m_list);
}

void fAgentFaxSet::buildTemplateRow(QVBoxLayout *top)
{
    // The template of the kind.
    auto *yousi = new QHBoxLayout;
    yousi->addWidget(new QLabel(QStringLiteral("FAX用紙"), this));
    m_yousi = new QLineEdit(this);
    m_yousi->setObjectName(QStringLiteral("txtYousi"));
    // The name cannot be typed. It comes from Form_Load or from a file picked in cmdYousi_Click,
    // and CheckTemplateChange compares it on closing.
    m_yousi->setReadOnly(true);
    m_yousi->setAccessibleName(QStringLiteral("FAX用紙"));
    yousi->addWidget(m_yousi, 1);
    auto *choose = new QPushButton(QStringLiteral("用紙選択"), this);
    choose->setObjectName(QStringLiteral("cmdYousi"));
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, [this] { cmdYousi_Click(); });
    yousi->addWidget(choose);
    top->addLayout(yousi);
}

void fAgentFaxSet::buildFieldChooser(QVBoxLayout *top)
{
    // The chooser, the remaining width and the fonts.
    auto *middle = new QHBoxLayout;
    middle->addWidget(new QLabel(QStringLiteral("印刷項目"), this));
    m_fields = new QComboBox(this);
    m_fields->setObjectName(QStringLiteral("cboFields"));
    // Editable, but nothing typed is added to the list or completed. The handler in wireEditors
    // empties the box when its text is no entry, so pbAdd_Click finds either a listed field or
    // nothing.
    m_fields->setEditable(true);
    m_fields->setInsertPolicy(QComboBox::NoInsert);
    m_fields->setCompleter(nullptr);
    m_fields->setMinimumWidth(180);
    m_fields->setAccessibleName(QStringLiteral("印刷項目"));
    middle->addWidget(m_fields);
    auto *add = new QPushButton(QStringLiteral("追加"), this);
    add->setObjectName(QStringLiteral("pbAdd"));
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, [this] { pbAdd_Click(); });
    middle->addWidget(add);
    middle->addSpacing(16);
    middle->addWidget(new QLabel(QStringLiteral("余幅"), this));
    m_maxWidth = new QLabel(QStringLiteral("160"), this);
    m_maxWidth->setObjectName(QStringLiteral("lblMaxWidth"));
    m_maxWidth->setMinimumWidth(32);
    m_maxWidth->setAccessibleName(QStringLiteral("余幅"));
    m_maxWidth->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    middle->addWidget(m_maxWidth);
    middle->addWidget(new QLabel(QStringLiteral("mm"), this));
    // Builds one font group and hands its label and size box back through the reference
    // parameters. The suffix goes into the object names: Title gives lblTitleFontName, pbTitleFont
    // and cboTitleFont, and SetupTabOrder looks the last two up by exactly these names.
    auto fontFrame = [this](const QString &caption, const QString &suffix, QLabel *&face, QComboBox *&size) {
        auto *frame = new QGroupBox(caption, this);
        auto *g = new QGridLayout(frame);
        g->addWidget(new QLabel(QStringLiteral("フォント名"), frame), 0, 0);
        face = new QLabel(frame);
        face->setObjectName(QStringLiteral("lbl%1FontName").arg(suffix));
        face->setMinimumWidth(120);
        face->setFrameShape(QFrame::StyledPanel);
        g->addWidget(face, 0, 1);
        auto *pick = new QPushButton(QStringLiteral("…"), frame);
        pick->setObjectName(QStringLiteral("pb%1Font").arg(suffix));
        pick->setAccessibleName(caption + QStringLiteral("のフォント名"));
        pick->setAutoDefault(false);
        // Worked out now and captured as a plain bool, because the suffix is a reference that does
        // not outlive this call.
        const bool title = suffix == QStringLiteral("Title");
        connect(pick, &QPushButton::clicked, this, [this, title] { ChooseFontName(title); });
        g->addWidget(pick, 0, 2);
        g->addWidget(new QLabel(QStringLiteral("フォントサイズ"), frame), 1, 0);
        size = new QComboBox(frame);
        size->setObjectName(QStringLiteral("cbo%1Font").arg(suffix));
        size->setEditable(true);
        size->setAccessibleName(caption + QStringLiteral("のフォントサイズ"));
        size->setInsertPolicy(QComboBox::NoInsert);
        g->addWidget(size, 1, 1);
        return frame;
    };
    middle->addStretch();
    middle->addWidget(
        fontFrame(QStringLiteral("行タイトル設定"), QStringLiteral("Title"), m_titleFontName, m_titleSize));
    middle->addWidget(
        fontFrame(QStringLiteral("物件情報設定"), QStringLiteral("Bukken"), m_bukkenFontName, m_bukkenSize));
    top->addLayout(middle);
}

void fAgentFaxSet::buildRowsPane(QVBoxLayout *top)
{
    // The 20 rows, with the floating editors over them.
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    // A click on the width editor's arrows (which take no focus) must leave the focus in the editor, not give it
    // to the pane around them.
    scroll->setFocusPolicy(Qt::NoFocus);
    // Made without a parent. The setWidget call at the end of this method gives it to the scroll
    // area, which then owns it.
    m_rowsPane = new QWidget;
    // Grid row 0 holds the headings, so the widgets of row i stand in grid row i + 1.
    auto *g = new QGridLayout(m_rowsPane);
    g->setVerticalSpacing(2);
    const char *heads[] = {"印刷項目", "項目名", "項目位置", "項目幅"};
    for (int c = 0; c < 4; ++c)
        g->addWidget(new QLabel(QString::fromUtf8(heads[c]), m_rowsPane), 0, c);
    for (int i = 0; i < kRows; ++i) {
        Row &r = m_rows[size_t(i)];
        r.field = new QComboBox(m_rowsPane);
        r.field->setObjectName(QStringLiteral("cboField(%1)").arg(i));
        r.field->setMinimumWidth(180);
        r.name = new QLineEdit(m_rowsPane);
        r.name->setObjectName(QStringLiteral("txtName(%1)").arg(i));
        r.name->setMinimumWidth(180);
        r.position = new QLineEdit(m_rowsPane);
        r.position->setObjectName(QStringLiteral("txtPosition(%1)").arg(i));
        // The box only displays the alignment. When it gets the focus, the event filter lays the
        // position list over it, and the width box works the same way with the width editor.
        r.position->setReadOnly(true);
        r.position->setFixedWidth(90);
        r.width = new QLineEdit(m_rowsPane);
        r.width->setObjectName(QStringLiteral("txtWidth(%1)").arg(i));
        r.width->setReadOnly(true);
        r.width->setFixedWidth(70);
        r.width->setAlignment(Qt::AlignRight);
        r.del = new QPushButton(QStringLiteral("削除"), m_rowsPane);
        r.del->setObjectName(QStringLiteral("pbDelete(%1)").arg(i));
        r.del->setAutoDefault(false);
        // A click here leaves the focus where it is, so a floating editor is not closed by losing
        // it. pbDelete_Click closes the editors itself for that reason.
        r.del->setFocusPolicy(Qt::NoFocus);
        // Spoken names count from 1, object names from 0: the first row is cboField(0) but is read
        // out with the number 1.
        const QString no = QString::number(i + 1);
        r.field->setAccessibleName(QStringLiteral("印刷項目") + no);
        r.name->setAccessibleName(QStringLiteral("項目名") + no);
        r.position->setAccessibleName(QStringLiteral("項目位置") + no);
        r.width->setAccessibleName(QStringLiteral("項目幅") + no);
        r.del->setAccessibleName(no + QStringLiteral("行目の削除"));
        g->addWidget(r.field, i + 1, 0);
        g->addWidget(r.name, i + 1, 1);
        g->addWidget(r.position, i + 1, 2);
        g->addWidget(r.width, i + 1, 3);
        g->addWidget(r.del, i + 1, 4);
        // Hidden rows keep their place, so the rows in use stay where they are.
        for (QWidget *w : std::initializer_list<QWidget *>{r.field, r.name, r.position, r.width, r.del}) {
            QSizePolicy p = w->sizePolicy();
            p.setRetainSizeWhenHidden(true);
            w->setSizePolicy(p);
        }
        // activated reports a choice made by the user, not a setCurrentIndex from code.
        // LoadPattern and pbDelete_Click rely on this: otherwise each write to the field would
        // replace the heading with its default.
        connect(r.field, &QComboBox::activated, this, [this, i] { cboField_Click(i); });
        // Forbidden characters are stripped first, so the comparison sees the text that stays. A
        // heading equal to the remembered one does not count as an edit.
        connect(r.name, &QLineEdit::textChanged, this, [this, i] {
            Row &row = m_rows[size_t(i)];
            QString none;
            mShellTv::StripForbiddenInControl(row.name, none, 0);
            if (!m_loading && row.name->text() != row.rememberedName)
                MarkChanged();
        });
        // These boxes are read-only, so the changes seen here come from code: the floating
        // editors, or loading and moving rows, where m_loading keeps them from counting.
        connect(r.position, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
        connect(r.width, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
        connect(r.del, &QPushButton::clicked, this, [this, i] { pbDelete_Click(i); });
        // The name box is watched for being left, the position and width boxes for being entered.
        r.name->installEventFilter(this);
        r.position->installEventFilter(this);
        r.width->installEventFilter(this);
    }
    // Column 5 and the grid row after the last one are empty and take the spare space, which keeps
    // the rows packed at the top left.
    g->setColumnStretch(5, 1);
    g->setRowStretch(kRows + 1, 1);
    // One list and one width box serve all rows. They are children of the pane but not in its
    // layout, so they can be placed with the coordinates of a row's own box.
    m_positionList = new QComboBox(m_rowsPane);
    m_positionList->setObjectName(QStringLiteral("cboPosition"));
    m_positionList->hide();
    m_positionList->installEventFilter(this);
    m_comWidth = new QLineEdit(m_rowsPane);
    m_comWidth->setObjectName(QStringLiteral("txtComWidth"));
    m_comWidth->setAlignment(Qt::AlignRight);
    m_comWidth->hide();
    m_comWidth->installEventFilter(this);
    m_upDown = new cUpDown(m_rowsPane);
    m_upDown->setObjectName(QStringLiteral("updComWidth"));
    m_upDown->hide();
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("tmrComWidth1"));
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("tmrComWidth2"));
    // Each change goes into the row's box at once, so the remaining width follows while the user
    // types. With no row assigned nothing is written back, which ShowWidthEditor uses while it
    // fills the editor.
    connect(m_comWidth, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_widthRow >= 0)
            m_rows[size_t(m_widthRow)].width->setText(text);
        UpdateRemainingWidth();
    });
    scroll->setWidget(m_rowsPane);
    top->addWidget(scroll, 1);
}

// What the pattern's boxes do as they are typed in.
void fAgentFaxSet::wireEditors()
{
    // Code that sets the name comes through here too; whether that counts as an edit is decided by
    // m_loading in MarkChanged.
    connect(m_pattern, &QLineEdit::textChanged, this, [this] {
        QString none;
        mShellTv::StripForbiddenInControl(m_pattern, none, 0);
        MarkChanged();
    });
    connect(m_default, &QCheckBox::toggled, this, [this] { MarkChanged(); });
    // Emptying the box fires this handler once more, and the test for empty text ends it there.
    connect(m_fields, &QComboBox::editTextChanged, this, [this](const QString &text) {
        // Only an entry of the list reaches the add button.
        if (!text.isEmpty() && m_fields->findText(text, Qt::MatchExactly) < 0)
            m_fields->setEditText(QString());
    });
    for (QComboBox *size : {m_titleSize, m_bukkenSize}) {
        connect(size, &QComboBox::editTextChanged, this, [this] { MarkChanged(); });
        connect(size, &QComboBox::activated, this, [this] { MarkChanged(); });
        new cAsciiKeyFilter(size, [](cAsciiCode &a) {
            a.SetField(AsciiField::FontSize);
            // One digit after the point at most: then only the point's rule is left.
            if (!mFaxSetEditor::FontSizeTakesDigit(a.Text()))
                a.SetPressChar(QStringLiteral("[.]"));
        });
        size->installEventFilter(this);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Opening and closing

void fAgentFaxSet::Form_Load()
{
    // Held until everything is filled, so none of it counts as an edit. InitWindow goes first
    // because it sets the kind that the queries use. InitControls must come before LoadPattern,
    // since a row finds its field among the entries of its list.
    m_loading = true;
    InitWindow();
    InitControls();
    ClearEditor(false);
    UpdateRemainingWidth();
    DBQuery_Search();
    // Opens the pattern marked as default. If there is none, the number stays empty, the editor
    // keeps the blank state set by ClearEditor and no list row is selected.
    LoadPattern(mFaxPatterns::Source::Default, 0, true);
    if (!m_patternNo.isEmpty())
        SelectPatternRow();
    show();
    m_yousi->setText(SysLib::GetFaxTemplateFile(m_yousiCall));
    m_loading = false;
}

void fAgentFaxSet::InitWindow()
{
    const WindowPlacement &p = gWindowPlacements[size_t(kPlacement)];
    const double unit = ScreenTwips::Unit();
    // Each coordinate is judged by itself: one below -299 leaves the window where it is in that
    // direction. Stored values are pixels times the unit, so with a unit of 15 a stored 1500 puts
    // the window at 100. unload applies the same limit when it stores.
    if (p.Left >= -299 || p.Top >= -299)
        move(p.Left >= -299 ? qRound(p.Left / unit) : x(), p.Top >= -299 ? qRound(p.Top / unit) : y());
    // Only the maximized state is restored. A window closed while minimized is stored as 1 and
    // opens normally.
    if (p.State == 2)
        setWindowState(Qt::WindowMaximized);
    // The kind follows the broker master's tab: 元付業者向け 0, 客付業者向け 1, オーナー 3.
    const char16_t *tab = u"元付業者向け";
    // Kind 0 also serves every call number other than 1 and 7.
    m_kubun = 0;
    if (m_yousiCall == 1) {
        tab = u"客付業者向け";
        m_kubun = 1;
    } else if (m_yousiCall == 7) {
        tab = u"オーナー";
        m_kubun = 3;
    }
    setWindowTitle(Q(tab) + QStringLiteral("FAX用紙印刷設定"));
    m_tabOrder = new cTabOrder(this);
    m_tabOrder->SetTargetForm(this);
    SetupTabOrder();
}

void fAgentFaxSet::SetupTabOrder()
{
    m_tabOrder->DisableTabs();
    // The widgets are looked up by object name, so the names given in the builders and this list
    // have to be changed together.
    for (const char *name :
         {"pbClose", "cboFields", "pbAdd", "pbTitleFont", "cboTitleFont", "pbBukkenFont", "cboBukkenFont"})
        m_tabOrder->AddTab(findChild<QWidget *>(QString::fromUtf8(name)));
    // The floating editors are not listed. ReplaceTab puts them in the place of a row's box while
    // they are shown, and ReturnTab gives the place back.
    for (const Row &r : m_rows)
        for (QWidget *w : std::initializer_list<QWidget *>{r.field, r.name, r.position, r.width})
            m_tabOrder->AddTab(w);
}

void fAgentFaxSet::InitControls()
{
    SetupWidthSpinBox();
    // Some of these boxes carry this filter already. Qt then moves it to the front and does not
    // call it twice.
    for (QComboBox *c : findChildren<QComboBox *>())
        c->installEventFilter(this); // the down arrow opens the list
    for (QComboBox *size : {m_titleSize, m_bukkenSize}) {
        for (const char16_t *s : kSizes)
            size->addItem(Q(s));
        size->lineEdit()->setMaxLength(4);
    }
    for (const char16_t *s : kPositions)
        m_positionList->addItem(Q(s));
    ByteLimit::Set(m_pattern, 50);

    // A failed read is reported and the window still opens, with empty field lists. pbAdd_Click
    // then has nothing to add.
    QStringList fields;
    Err::Catch([&] { fields = mFaxSetEditor::PrintFields(Db(), m_kubun); },
               [&](const TvError &e) { showDbError(e.Number(), e.Description()); });
    m_fields->addItems(fields);
    for (QComboBox *c : findChildren<QComboBox *>()) {
        mWin32Api::SetComboDropDownHeight(c, 16, this);
        cComboDownKey::Install(c);
    }
    // Adding entries to an empty combo box makes Qt select the first one. The index is set back to
    // -1 so that an unused row names no field.
    for (Row &r : m_rows) {
        r.field->addItems(fields);
        r.field->setCurrentIndex(-1);
    }
    // The same for the size boxes and the position list. This also blanks the font sizes, so
    // ClearEditor has to run afterwards to put the default sizes in.
    for (QComboBox *c : findChildren<QComboBox *>())
        c->setCurrentIndex(-1);
    m_fields->setEditText(QString());
}

void fAgentFaxSet::SetupWidthSpinBox()
{
    // Joins the text box, the arrows and the two timers made in buildRowsPane into one control
    // that steps by 1 between 0 and 655. The 20 is just a starting value: ShowWidthEditor puts in
    // the row's own width each time it opens.
    m_spin = new cSpinBox(this);
    m_spin->SetSourceTextBox(m_comWidth);
    m_spin->SetSourceUpDown(m_upDown);
    m_spin->SetSourceTimer1(m_timer1);
    m_spin->SetSourceTimer2(m_timer2);
    m_spin->SetInterval1(200);
    m_spin->SetInterval2(20);
    m_spin->SetIncrement(1);
    m_spin->SetFormatNumeric(QStringLiteral("0"));
    m_spin->SetMin(0);
    m_spin->SetMax(655);
    m_spin->SetEnabled(true);
    m_spin->SetValue(20);
}

void fAgentFaxSet::closeEvent(QCloseEvent *event)
{
    // A close that was already accepted goes straight through, without asking the questions again.
    if (m_closing) {
        QWidget::closeEvent(event);
        return;
    }
    // The sizes are checked before anything is saved, because AskSaveChanges would store them as
    // they stand. A refused size keeps the window open.
    if (!CheckFontSizes()) {
        event->ignore();
        return;
    }
    // The template choice is separate from the pattern. It may be saved here even when a failed
    // pattern save then keeps the window open.
    CheckTemplateChange();
    if (!AskSaveChanges()) {
        event->ignore();
        return;
    }
    // Set before the window goes away: a size box that loses the focus from now on is no longer
    // checked by the event filter.
    m_closing = true;
    unload();
    QWidget::closeEvent(event);
}

void fAgentFaxSet::unload()
{
    cWaitCursor wait;
    WindowPlacement &p = gWindowPlacements[size_t(kPlacement)];
    const double unit = ScreenTwips::Unit();
    const Qt::WindowStates s = windowState();
    // 1 is minimized, 2 maximized and 0 normal. Minimized is tested first, so a maximized window
    // that was then minimized is stored as 1.
    const qint32 state = s & Qt::WindowMinimized ? 1 : s & Qt::WindowMaximized ? 2 : 0;
    // Only a normal window stores its position. After closing maximized, the last normal position
    // is still there for the next opening.
    if (state == 0) {
        const qint32 left = qRound(x() * unit), top = qRound(y() * unit);
        if (left > -300)
            p.Left = left;
        if (top > -300)
            p.Top = top;
    }
    p.State = state;
    // Released while the window still exists, not left to the destructor.
    m_targetBusy.reset();
}

// ---------------------------------------------------------------------------------------------------------------
// The pattern list

long fAgentFaxSet::DBQuery_Search()
{
    // Reads the patterns of the kind into the grid and returns how many there are, 0 after a
    // failed read. Errors are caught inside, so the redraw is switched on again in that case too.
    m_list->SetRedraw(false);
    std::optional<cDisabledWindow> busy(std::in_place, this);
    long rows = 0;
    Err::Catch(
        [&] {
            const mFaxPatterns::ListSource src = mFaxPatterns::PatternListSource(m_kubun);
            cRecordset rs = Db().OpenRecordset(src.sql, src.params);
            QStringList names;
            for (int f = 0; f < rs.FieldCount(); ++f)
                names << rs.FieldName(f);
            // The records are collected before the grid is touched. If reading fails halfway, the
            // list keeps what it showed before.
            QList<QList<QVariant>> cells;
            for (; !rs.Eof(); rs.MoveNext()) {
                QList<QVariant> row;
                // The default flag becomes a bool for its check box column: a text whose number is
                // not 0 is true, and empty text is false. The other columns stay text.
                for (const QString &n : names)
                    row << (n == u"既定"_qs ? QVariant(Vb::Val(rs.Text(n)) != 0) : QVariant(rs.Text(n)));
                cells << row;
            }
            rs.Close();
            m_list->SetRows(1);
            m_list->SetCols(int(names.size()) + 1);
            QList<cGridView::ColumnSpec> columns;
            for (const QString &n : std::as_const(names))
                columns << cGridView::ColumnSpec{n, n, -1, -1, false, -1, n == u"既定"_qs};
            m_list->SetColumns(columns);
            // Row 0 is the heading and column 0 holds no data, so everything shifts by one: the
            // first field of the first record goes to row 1, column 1.
            m_list->SetRows(int(cells.size()) + 1);
            for (int r = 0; r < cells.size(); ++r)
                for (int c = 1; c <= names.size(); ++c)
                    m_list->SetCellValue(r + 1, c, cells[r][c - 1]);
            // Hidden columns keep their text. VSFlexGrid1_DblClick and SelectPatternRow still read
            // the pattern number from one of them.
            for (const char16_t *h : kHiddenColumns)
                if (const int c = m_list->ColIndex(Q(h)); c > 0)
                    m_list->SetColHidden(c, true);
            rows = long(cells.size());
        },
        [&](const TvError &e) {
            Prompt::MsgBox(QStringLiteral("エラー番号：") + QString::number(e.Number()) +
                               QStringLiteral("\r\nエラー詳細：") + e.Description(),
                           Mb::OKOnly | Mb::Exclamation, windowTitle());
        });
    m_list->SetRedraw(true);
    busy.reset();
    return rows;
}

void fAgentFaxSet::StoreCursorPosition()
{
    // The place is remembered by pattern number, not by row number, so the cursor can find its
    // pattern again after the rows have moved.
    mVSFlex::StoreGridPosition(*m_list, m_position, QStringLiteral("パターン"), QString(), 0);
}

void fAgentFaxSet::RestoreCursorPosition()
{
    mVSFlex::RestoreGridPosition(*m_list, m_position, QStringLiteral("パターン"), 0);
}

void fAgentFaxSet::RefreshList()
{
    // The position has to be stored before the query, which empties the grid and fills it anew.
    StoreCursorPosition();
    DBQuery_Search();
    RestoreCursorPosition();
}

void fAgentFaxSet::SelectPatternRow()
{
    const int c = m_list->ColIndex(QStringLiteral("パターン"));
    // The column is absent when the list could not be read; then there is nothing to select.
    if (c < 1)
        return;
    // Texts are compared, not numbers. m_patternNo is kept as plain digits, the form in which the
    // grid shows it.
    for (int r = 1; r < m_list->Rows(); ++r)
        if (m_list->TextMatrix(r, c) == m_patternNo) {
            m_list->SelectRow(r);
            m_list->ShowCell(r, m_list->Col() > 0 ? m_list->Col() : 1);
            return;
        }
}

void fAgentFaxSet::VSFlexGrid1_DblClick()
{
    const int row = m_list->Row();
    if (m_list->Rows() <= 1 || row < 1)
        return;
    // Read before the question about saving: a save refreshes the list, and the row index could
    // then belong to another pattern.
    const QString pattern = m_list->TextMatrix(row, m_list->ColIndex(QStringLiteral("パターン")));
    if (!AskSaveChanges())
        return;
    // Clearing first drops the old number and rows. If the load then fails, the editor is blank
    // and has no number, so overwriting is refused until a pattern is chosen.
    ClearEditor(false);
    LoadPattern(mFaxPatterns::Source::One, qint32(Vb::Val(pattern)), true);
    // ClearEditor runs outside m_loading and its writes may have set the flag. A freshly opened
    // pattern has nothing to save.
    m_changed = false;
}

void fAgentFaxSet::showDbError(long number, const QString &description)
{
    Prompt::MsgBox(QStringLiteral("エラー番号：") + QString::number(number) + QStringLiteral("\r\nエラー詳細：") +
                       description,
                   Mb::OKOnly | Mb::Exclamation, windowTitle());
}

// ---------------------------------------------------------------------------------------------------------------
// The commands

void fAgentFaxSet::pbCommand_Click(int index)
{
    switch (index) {
    case 0:
        m_patternNo.clear(); // the save gives out the next number
        if (SavePattern())
            RefreshList();
        break;
    case 1:
        if (m_patternNo.isEmpty()) {
            Prompt::MsgBox(QStringLiteral("上書したい設定を選択してください。"), Mb::OKOnly | Mb::Critical,
                           QStringLiteral("上書登録"));
            return;
        }
        if (SavePattern())
            RefreshList();
        break;
    case 2: {
        if (m_patternNo.isEmpty()) {
            Prompt::MsgBox(QStringLiteral("パターンを選択してください。"), Mb::OKOnly | Mb::Critical,
                           QStringLiteral("設定削除"));
            return;
        }
        if (Prompt::MsgBox(QStringLiteral("設定された印刷設定を削除します。\r\n\r\nよろしいですか。"),
                           Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("設定削除")) == Mb::Yes) {
            // The old value is kept and put back, so the clearing does not count as an edit. A
            // failed delete leaves the editor as it was.
            const bool was = m_loading;
            m_loading = true;
            const qint32 no = qint32(Vb::Val(m_patternNo));
            if (Err::Catch([&] { mFaxPatterns::DeletePattern(Db(), m_kubun, no); },
                           [&](const TvError &e) { showDbError(e.Number(), e.Description()); }))
                ClearEditor(false);
            m_loading = was;
            UpdateRemainingWidth();
        }
        // Also runs after a No or a failed delete, so the list shows what the database holds now.
        RefreshList();
        break;
    }
    default:
        break;
    }
}

void fAgentFaxSet::pbDefault_Click()
{
    if (Prompt::MsgBox(QStringLiteral("印刷設定を初期設定に戻します。\r\n\r\nよろしいですか？"),
                       Mb::OKCancel | Mb::Information, QStringLiteral("初期設定呼び出し確認")) != Mb::OK)
        return;
    cWaitCursor wait;
    // The number of the open pattern is kept and LoadPattern is told not to take another. With
    // pattern 3 open, the factory settings fill the editor and an overwrite stores them as pattern
    // 3.
    ClearEditor(true);
    LoadPattern(mFaxPatterns::Source::Factory, 0, false);
    // LoadPattern suppresses the change mark while it fills the boxes, but the restored settings
    // are not saved yet and closing has to ask about them.
    m_changed = true;
}

void fAgentFaxSet::pbClear_Click()
{
    if (!AskSaveChanges())
        return;
    // The number stays, so an overwrite after clearing still goes to the same pattern. The
    // remaining width needs its own call, since clearing the rows does not refresh it.
    ClearEditor(true);
    UpdateRemainingWidth();
}

bool fAgentFaxSet::AskSaveChanges()
{
    // True means the caller may go on: nothing was changed, the user declined, or the save
    // succeeded. False is returned only when a wanted save failed, and the edits are then still in
    // the editor.
    if (!m_changed)
        return true;
    if (Prompt::MsgBox(QStringLiteral("設定が変更されています。保存しますか。"), Mb::YesNo | Mb::Question,
                       windowTitle()) != Mb::Yes)
        return true;
    if (!SavePattern())
        return false;
    RefreshList();
    return true;
}

bool fAgentFaxSet::SavePattern()
{
    mFaxPatterns::FaxPattern p;
    p.kind = m_kubun;
    // An empty number reads as 0, which is how a new registration reaches the save.
    p.pattern = qint32(Vb::Val(m_patternNo));
    p.name = m_pattern->text();
    p.isDefault = m_default->isChecked();
    p.titleFont = m_titleFontName->text();
    p.titleFontSize = m_titleSize->currentText();
    p.bukkenFont = m_bukkenFontName->text();
    p.bukkenFontSize = m_bukkenSize->currentText();
    // The four lists run in parallel, one entry per row up to m_lastRow. With m_lastRow at 4 they
    // have five entries each, and with -1 they are empty.
    for (int i = 0; i <= m_lastRow; ++i) {
        const Row &r = m_rows[size_t(i)];
        p.items << r.field->currentText();
        p.names << r.name->text();
        p.positions << r.position->text();
        p.widths << r.width->text();
    }
    // The save returns the number it used and compares the stored row with the state kept in
    // m_patternRead. A row changed in the meantime is no error, so it comes back through the flag
    // and is reported separately. m_changed then stays set.
    qint32 no = 0;
    bool changed = false;
    if (!Err::Catch([&] { no = mFaxPatterns::SavePattern(Db(), p, &m_patternRead, &changed); },
                    [&](const TvError &e) { showDbError(e.Number(), e.Description()); }))
        return false;
    if (changed) {
        Prompt::MsgBox(cRowStamp::ChangedText(QStringLiteral("このパターン"), QStringLiteral("登録"),
                                              QStringLiteral("一覧から開き直して")),
                       Mb::OKOnly | Mb::Exclamation, windowTitle());
        return false;
    }
    // A new pattern gets its number here, so the next overwrite goes to the pattern just
    // registered.
    m_patternNo = QString::number(no);
    m_changed = false;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// The editor

void fAgentFaxSet::MarkChanged()
{
    if (!m_loading)
        m_changed = true;
}

// Only the visibility changes. The texts of a hidden row remain, so whoever hides it has to clear
// them as well.
void fAgentFaxSet::showRow(int i, bool shown)
{
    Row &r = m_rows[size_t(i)];
    for (QWidget *w : std::initializer_list<QWidget *>{r.field, r.name, r.position, r.width, r.del})
        w->setVisible(shown);
}

void fAgentFaxSet::ClearEditor(bool keepNumber)
{
    // The editors write their text back into a row when they close. This has to happen before the
    // rows are cleared, or the old text would end up in a cleared row.
    EndPositionEditor();
    EndWidthEditor();
    m_lastRow = -1;
    m_pattern->clear();
    if (!keepNumber)
        m_patternNo.clear();
    m_titleFontName->setText(Q(kDefaultFace));
    m_titleSize->setEditText(QStringLiteral("10"));
    m_bukkenFontName->setText(Q(kDefaultFace));
    m_bukkenSize->setEditText(QStringLiteral("8"));
    m_default->setChecked(false);
    for (int i = 0; i < kRows; ++i) {
        Row &r = m_rows[size_t(i)];
        showRow(i, false);
        r.field->setCurrentIndex(-1);
        r.remembered.clear();
        r.position->clear();
        r.width->setText(QStringLiteral("0"));
        // Cleared before the name, so that the name's handler finds both texts empty and sees no
        // edit.
        r.rememberedName.clear();
        r.name->clear();
    }
}

void fAgentFaxSet::LoadPattern(mFaxPatterns::Source source, qint32 pattern, bool takeNumber)
{
    std::optional<mFaxPatterns::FaxPattern> p;
    // On an error, or when there is no such pattern, the editor stays untouched. The callers clear
    // it beforehand, so nothing of the previous pattern remains.
    if (!Err::Catch([&] { p = mFaxPatterns::LoadPattern(Db(), source, m_kubun, pattern); },
                    [&](const TvError &e) { showDbError(e.Number(), e.Description()); }) ||
        !p)
        return;
    // Form_Load calls this with the flag already set, so the former value is put back instead of
    // false.
    const bool was = m_loading;
    m_loading = true;
    // An editor without a number takes the loaded one in any case. The state of the row is kept
    // for the comparison in SavePattern, but not for factory settings, which are not the row that
    // a save would overwrite.
    if (takeNumber || m_patternNo.isEmpty()) {
        m_patternNo = QString::number(p->pattern);
        if (source != mFaxPatterns::Source::Factory)
            Err::Catch([&] { mFaxPatterns::KeepRow(Db(), m_kubun, p->pattern, m_patternRead); },
                       [](const TvError &) {});
    }
    m_pattern->setText(p->name);
    m_default->setChecked(p->isDefault);
    m_titleFontName->setText(p->titleFont);
    m_bukkenFontName->setText(p->bukkenFont);
    // Numeric sizes are brought to their shortest form, so 10.0 is shown as 10 and 10.50 as 10.5.
    // Other text is shown as it is, and the size check refuses it later if needed.
    m_titleSize->setEditText(Vb::IsNumeric(p->titleFontSize) ? QString::number(Vb::Val(p->titleFontSize))
                                                             : p->titleFontSize);
    m_bukkenSize->setEditText(Vb::IsNumeric(p->bukkenFontSize) ? QString::number(Vb::Val(p->bukkenFontSize))
                                                               : p->bukkenFontSize);
    // Entries beyond the last row are ignored. An empty entry leaves its row hidden without moving
    // the others up: with entries at 0 and 2, row 1 stays hidden and m_lastRow becomes 2.
    for (int i = 0; i < p->items.size() && i < kRows; ++i) {
        if (p->items[i].isEmpty())
            continue;
        const QString shown = mFaxPatterns::ShownFieldName(p->items[i]);
        if (shown.isEmpty())
            continue;
        Row &r = m_rows[size_t(i)];
        // A field no longer offered leaves the row's field blank; its heading, alignment and width still show.
        r.field->setCurrentIndex(r.field->findText(shown, Qt::MatchExactly));
        // Read back from the box, so it is empty for a field no longer offered. Choosing a field
        // there then counts as a change.
        r.remembered = r.field->currentText();
        // value gives an empty text when a list is shorter than the items.
        r.position->setText(p->positions.value(i));
        r.width->setText(p->widths.value(i));
        r.name->setText(p->names.value(i));
        showRow(i, true);
        m_lastRow = i;
    }
    m_loading = was;
    // The row boxes do not refresh the remaining width themselves, so it is worked out once when
    // all rows are filled.
    UpdateRemainingWidth();
}

void fAgentFaxSet::pbAdd_Click()
{
    const QString field = m_fields->currentText();
    if (field.isEmpty())
        return;
    // m_lastRow is an index: at 19 all 20 rows are taken.
    if (m_lastRow >= kRows - 1) {
        Prompt::MsgBox(QStringLiteral("これ以上追加できません。"), Mb::OKOnly,
                       QStringLiteral("印刷項目追加数オーバー"));
        return;
    }
    // A field may stand in one row only. This is checked against the rows in use before a new row
    // is touched.
    for (int i = 0; i <= m_lastRow; ++i)
        if (m_rows[size_t(i)].field->currentText() == field) {
            Prompt::MsgBox(QStringLiteral("[ ") + field + QStringLiteral(" ] は既に設定されています。追加できません。"),
                           Mb::OKOnly | Mb::Critical, windowTitle());
            return;
        }
    const int i = m_lastRow + 1;
    Row &r = m_rows[size_t(i)];
    const int entry = r.field->findText(field, Qt::MatchExactly);
    // The rows were filled with the same entries as the chooser, so the field is normally found.
    r.field->setCurrentIndex(entry >= 0 ? entry : 0);
    r.remembered = field;
    r.position->setText(QStringLiteral("左寄せ"));
    r.width->setText(QStringLiteral("35"));
    r.rememberedName = field;
    r.name->setText(mFaxSetEditor::DefaultHeading(field));
    showRow(i, true);
    UpdateRemainingWidth();
    m_lastRow = i;
    m_changed = true;
}

void fAgentFaxSet::pbDelete_Click(int i)
{
    // The rows below move up by one. With rows 0 to 4 in use and row 1 deleted, rows 2 to 4 go to
    // 1 to 3, row 4 is cleared and hidden, and m_lastRow becomes 3.
    if (i < 0 || i > m_lastRow)
        return;
    // An open editor remembers its row by index. Left open, it would later write its text into the
    // row that has moved there.
    EndPositionEditor();
    EndWidthEditor();
    m_rows[size_t(i)].width->clear();
    const bool was = m_loading;
    m_loading = true;
    for (int j = i; j < kRows - 1; ++j) {
        Row &to = m_rows[size_t(j)];
        const Row &from = m_rows[size_t(j + 1)];
        // The index can be copied because all rows hold the same entries. An unused row below
        // gives -1 and so leaves the field blank.
        to.field->setCurrentIndex(from.field->currentIndex());
        to.remembered = from.remembered;
        to.position->setText(from.position->text());
        to.width->setText(from.width->text());
        to.name->setText(from.name->text());
        to.rememberedName = from.rememberedName;
    }
    // The last row is cleared by hand because in a full table nothing lies below it to copy from,
    // and it would keep its old contents.
    Row &last = m_rows[size_t(m_lastRow)];
    last.name->clear();
    last.rememberedName.clear();
    m_loading = was;
    last.field->setCurrentIndex(-1);
    last.remembered.clear();
    last.position->clear();
    last.width->clear();
    showRow(m_lastRow, false);
    --m_lastRow;
    UpdateRemainingWidth();
    m_changed = true;
}

void fAgentFaxSet::cboField_Click(int i)
{
    if (m_loading)
        return;
    Row &r = m_rows[size_t(i)];
    // Any choice puts the default heading of the field in place of a typed one, even when the same
    // field is picked again. Only a different field is marked as a change here.
    const QString field = r.field->currentText();
    if (field != r.remembered)
        m_changed = true;
    r.remembered = field;
    r.name->setText(mFaxSetEditor::DefaultHeading(field));
}

void fAgentFaxSet::txtName_LostFocus(int i)
{
    Row &r = m_rows[size_t(i)];
    if (r.name->text() != r.rememberedName)
        m_changed = true;
    // A heading left blank or holding only spaces falls back to the name of the row's field.
    if (r.name->text().trimmed().isEmpty())
        r.name->setText(r.field->currentText());
}

void fAgentFaxSet::UpdateRemainingWidth()
{
    // All rows are counted, hidden ones too. They must therefore hold 0 or nothing, which
    // ClearEditor and pbDelete_Click see to.
    QStringList widths;
    for (const Row &r : m_rows)
        widths << r.width->text();
    bool over = false;
    const int left = mFaxSetEditor::RemainingWidth(widths, &over);
    m_maxWidth->setText(QString::number(left));
    QPalette p = m_maxWidth->palette();
    // The colour is set both ways, so the red goes away once the widths fit again.
    p.setColor(QPalette::WindowText, over ? QColor(255, 0, 0) : QColor(0, 0, 0));
    m_maxWidth->setPalette(p);
}

void fAgentFaxSet::ShowPositionEditor(int i)
{
    Row &r = m_rows[size_t(i)];
    m_tabOrder->ReplaceTab(r.position, m_positionList);
    m_positionList->setGeometry(r.position->x(), r.position->y(), r.position->width(),
                                m_positionList->sizeHint().height());
    m_positionRow = i;
    // A text that is no entry gives -1 and an empty list. EndPositionEditor then leaves the row's
    // text as it was.
    m_positionList->setCurrentIndex(m_positionList->findText(r.position->text(), Qt::MatchExactly));
    m_positionList->show();
    m_positionList->raise();
    m_positionList->setFocus(Qt::OtherFocusReason);
    // Hidden only after the list has taken the focus. Hiding a box that still has it would make Qt
    // pass the focus on to another widget.
    r.position->hide();
}

void fAgentFaxSet::EndPositionEditor()
{
    if (m_positionRow < 0)
        return;
    Row &r = m_rows[size_t(m_positionRow)];
    // Reset before anything is hidden. Hiding the list takes its focus away and can bring the
    // event filter back here, and that second call must end at once.
    m_positionRow = -1;
    m_tabOrder->ReturnTab(r.position, m_positionList);
    if (!m_positionList->currentText().isEmpty())
        r.position->setText(m_positionList->currentText());
    r.position->show();
    m_positionList->hide();
}

void fAgentFaxSet::ShowWidthEditor(int i)
{
    Row &r = m_rows[size_t(i)];
    m_tabOrder->ReplaceTab(r.width, m_comWidth);
    m_widthRow = -1; // the editor takes the box's text before it writes back
    m_comWidth->setGeometry(r.width->geometry());
    // The row's text is read as a number, so an empty width opens as 0.
    m_spin->SetValue(Vb::Val(r.width->text()));
    m_widthRow = i;
    m_comWidth->show();
    m_comWidth->raise();
    m_comWidth->setFocus(Qt::OtherFocusReason);
    // The arrows sit directly to the right of the box, outside it, and are as high as it is.
    m_upDown->setGeometry(m_comWidth->x() + m_comWidth->width(), m_comWidth->y(), m_upDown->sizeHint().width(),
                          m_comWidth->height());
    m_upDown->show();
    m_upDown->raise();
    r.width->hide();
}

void fAgentFaxSet::EndWidthEditor()
{
    if (m_widthRow < 0)
        return;
    Row &r = m_rows[size_t(m_widthRow)];
    // Reset first, as in EndPositionEditor, so that a second call caused by the lost focus does
    // nothing.
    m_widthRow = -1;
    m_tabOrder->ReturnTab(r.width, m_comWidth);
    r.width->setText(m_comWidth->text());
    r.width->show();
    m_comWidth->hide();
    m_upDown->hide();
}

bool fAgentFaxSet::eventFilter(QObject *watched, QEvent *event)
{
    auto *combo = qobject_cast<QComboBox *>(watched);
    // The refused box has the focus again, so the way back is over and later moves are checked as
    // usual.
    if (combo && combo == m_returning && event->type() == QEvent::FocusIn)
        m_returning = nullptr;
    // The size box the focus passes through on its way back to a refused one was never really entered: its own
    // check would refuse it in turn, and the two would take the focus from each other without end.
    const bool passing = m_returning && watched != m_returning;
    // Leaving a floating editor closes it, and leaving a size box checks it. The check is held off
    // while its own message is open, because that message takes the focus and would start it
    // again.
    if (watched == m_positionList && LeavesControl(watched, event))
        EndPositionEditor();
    else if (watched == m_comWidth && LeavesControl(watched, event))
        EndWidthEditor();
    else if ((watched == m_titleSize || watched == m_bukkenSize) && LeavesControl(watched, event) && !m_checkingSize &&
             !m_closing && !passing) {
        // The focus is asked for once more after the current focus change has ended, as that
        // change could still move it away. The box is the timer's context, so nothing runs if it
        // is gone by then.
        if (!CheckFontSize(combo))
            QTimer::singleShot(0, combo, [combo] { combo->setFocus(Qt::OtherFocusReason); });
    } else {
        for (int i = 0; i < kRows; ++i) {
            const Row &r = m_rows[size_t(i)];
            // Entering a read-only box opens its editor, by mouse or by keyboard alike. The loop
            // stops at the first match, since a widget belongs to one row.
            if (watched == r.position && event->type() == QEvent::FocusIn) {
                ShowPositionEditor(i);
                break;
            }
            if (watched == r.width && event->type() == QEvent::FocusIn) {
                ShowWidthEditor(i);
                break;
            }
            if (watched == r.name && LeavesControl(watched, event)) {
                txtName_LostFocus(i);
                break;
            }
        }
    }
    // The events are only observed; the widgets still receive them.
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------------
// Fonts

void fAgentFaxSet::ChooseFontName(bool title)
{
    QLabel *face = title ? m_titleFontName : m_bukkenFontName;
    QString chosen = face->text();
    dFontSet dlg(this);
    // Anything but 0 leaves the font as it was. The variable goes in with the present name and
    // holds the chosen one afterwards.
    if (dlg.OpenDlg(chosen, Q(kDefaultFace)) != 0)
        return;
    face->setText(chosen);
    // The name is a label with no change signal connected, so the edit is marked by hand.
    m_changed = true;
}

bool fAgentFaxSet::CheckFontSize(QComboBox *box)
{
    const QString error = mFaxSetEditor::FontSizeError(box->currentText());
    if (error.isEmpty())
        return true;
    // Tells the event filter to ignore the focus lost to the message box.
    m_checkingSize = true;
    Prompt::MsgBox(error, Mb::OKOnly | Mb::Critical, QStringLiteral("フォントサイズ"));
    m_checkingSize = false;
    // Left for another box: that one only passes the focus back.
    m_returning = box->hasFocus() ? nullptr : box;
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

bool fAgentFaxSet::CheckFontSizes()
{
    // The second box is looked at only when the first is in order, so one message appears at a
    // time and the focus goes to one box.
    return CheckFontSize(m_bukkenSize) && CheckFontSize(m_titleSize);
}

// ---------------------------------------------------------------------------------------------------------------
// The template

void fAgentFaxSet::cmdYousi_Click()
{
    const QString path = mFaxTemplates::ChooseTemplate();
    if (path.isEmpty())
        return;
    // Nothing is stored yet. The full path waits here until CheckTemplateChange asks on closing,
    // while the box shows just the file name.
    m_templatePath = path;
    m_yousi->clear();
    m_yousi->setText(QFileInfo(path).fileName());
}

void fAgentFaxSet::CheckTemplateChange()
{
    // The name shown is compared with the choice kept for this call number. A No leaves the kept
    // choice as it is.
    if (!mFaxTemplates::IsChanged(m_yousiCall, m_yousi->text()))
        return;
    if (Prompt::MsgBox(QStringLiteral("Fax用紙が変更されていますが、保存しますか？"), Mb::YesNo | Mb::Exclamation,
                       QStringLiteral("用紙変更チェック")) == Mb::Yes)
        mFaxTemplates::SaveTemplateChoice(m_yousiCall, m_yousi->text(), m_templatePath);
}

// ---------------------------------------------------------------------------------------------------------------

void cAgentFaxSetWindow::Show(QWidget *targetForm, int yousiCall)
{
    // One at a time: the broker master is disabled while it is open.
    if (fAgentFaxSet *open = cSingleWindow<fAgentFaxSet>::Existing()) {
        // The open window is only brought forward: it keeps its own kind, and the arguments of
        // this call are not used.
        open->raise();
        open->activateWindow();
        return;
    }
    auto *w = new fAgentFaxSet;
    // Both have to be set before Form_Load, which derives the kind from the call number and then
    // reads the database.
    w->SetTargetForm(targetForm);
    w->SetYousiCall(yousiCall);
    w->Form_Load();
}

cAgentFaxSetWindow &DefaultAgentFaxSet()
{
    // Created at the first call and shared by all callers until the program ends.
    static cAgentFaxSetWindow window;
    return window;
}
