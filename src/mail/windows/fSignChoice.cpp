/*
 * Lets the user pick a mail template and a signature, and returns subject and body with their keys
 * already replaced. SubLoad drives it all: it fills both lists, builds the preview, asks only when
 * there is something to choose, and saves the window position at the end. The ticks in the 使用
 * columns carry the choice from the lists to the preview. The result is read back from the two
 * preview boxes, so BuildPreview must have run before pbSet_Click.
 */
#include "mail/windows/fSignChoice.h"

#include "core/AppContext.h"
#include "core/ScreenTwips.h"
#include "core/TvFile.h"
#include "core/VbCompat.h"
#include "core/cWaitCursor.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/mShellTv.h"
#include "mail/cFixedKey.h"
#include "mail/mFixedKey.h"
#include "ui/ButtonKeys.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The slot of this window in gWindowPlacements; loading, restoring and saving must all use the
// same one.
constexpr qint16 kPlacement = 14;
// In twips, like the stored placement; widgets get the value through ScreenTwips::ToPixels.
constexpr int kMinWidth = 13965;
constexpr int kMinHeight = 8400;
// The 使用 cells hold these words as text, and a row counts as chosen only when its cell equals
// kTrue.
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");
// Stands between subject and body in the result; an empty subject leaves it at the very start.
const QString kSeparator = QStringLiteral("||||");

// One runner shared by all dialogs of this class, created empty at the first call; while it is
// empty, SubLoad uses exec().
std::function<void(fSignChoice &)> &ModalRunner()
{
    static std::function<void(fSignChoice &)> runner;
    return runner;
}

// Only the template list gets a 件名 column, from which BuildPreview takes the subject.
cGridView *MakeList(QWidget *parent, const QString &name, bool subject)
{
    auto *g = new cGridView(parent);
    g->setObjectName(name);
    g->SetPickList();
    g->verticalHeader()->hide();
    // Alignment 1 left, 4 centre.
    QList<cGridView::ColumnSpec> cols = {{u"番号"_qs, u"番号"_qs, -1, 1, true},
                                         {u"タイトル"_qs, u"タイトル"_qs, 1905, 1},
                                         {u"内容"_qs, u"内容"_qs, 3300, 1}};
    if (subject)
        cols.append({u"件名"_qs, u"件名"_qs, -1, 1, true});
    cols.append({u"使用"_qs, u"使用"_qs, 735, 4});
    // One more than the specs, because the keyed columns start at 1: five specs for templates make
    // six columns.
    g->SetCols(int(cols.size()) + 1);
    g->SetColumns(cols);
    g->SetColBoolean(g->ColIndex(QStringLiteral("使用")), true);
    // Leaves just the heading row 0, so data rows start at 1 in every loop below.
    g->SetRows(1);
    return g;
}

QString Cell(cGridView *list, int row, const char16_t *key)
{
    const int col = list->ColIndex(QString::fromUtf16(key));
    return col > 0 ? list->TextMatrix(row, col) : QString();
}
} // namespace

fSignChoice::fSignChoice(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fSignChoice"));
    setWindowTitle(QStringLiteral("ひな形・署名選択"));
    setMinimumSize(ScreenTwips::ToPixels(kMinWidth), ScreenTwips::ToPixels(kMinHeight));
    resize(ScreenTwips::ToPixels(kMinWidth), ScreenTwips::ToPixels(kMinHeight));

    auto *outer = new QVBoxLayout(this);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("SSSplitter1"));
    outer->addWidget(m_splitter, 1);

    auto *left = new QWidget(m_splitter);
    auto *leftLay = new QVBoxLayout(left);
    leftLay->setContentsMargins(0, 0, 0, 0);
    m_lists = new QSplitter(Qt::Vertical, left);
    leftLay->addWidget(m_lists, 1);
    auto *frmTemplate = new QGroupBox(QStringLiteral("　ひな形"), m_lists);
    frmTemplate->setObjectName(QStringLiteral("frmTemplate"));
    auto *tLay = new QVBoxLayout(frmTemplate);
    VsTemplate = MakeList(frmTemplate, QStringLiteral("VsTemplate"), true);
    VsTemplate->setAccessibleName(QStringLiteral("ひな形一覧"));
    tLay->addWidget(VsTemplate);
    auto *frmSign = new QGroupBox(QStringLiteral("　署名"), m_lists);
    frmSign->setObjectName(QStringLiteral("frmSign"));
    auto *sLay = new QVBoxLayout(frmSign);
    VsSign = MakeList(frmSign, QStringLiteral("VsSign"), false);
    VsSign->setAccessibleName(QStringLiteral("署名一覧"));
    sLay->addWidget(VsSign);
    auto *buttons = new QHBoxLayout;
    pbSet = new QPushButton(QStringLiteral("　OK"), left);
    pbSet->setObjectName(QStringLiteral("pbSet"));
    pbCancel = new QPushButton(QStringLiteral("　ひな形、署名を使用しない"), left);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    buttons->addWidget(pbSet);
    buttons->addWidget(pbCancel);
    buttons->addStretch();
    leftLay->addLayout(buttons);

    auto *frmPreview = new QGroupBox(QStringLiteral("プレビュー"), m_splitter);
    frmPreview->setObjectName(QStringLiteral("frmPreview"));
    auto *pLay = new QVBoxLayout(frmPreview);
    rtbSubject = new QPlainTextEdit(frmPreview);
    rtbSubject->setObjectName(QStringLiteral("rtbSubject"));
    rtbSubject->setAccessibleName(QStringLiteral("件名"));
    rtbSubject->setReadOnly(true);
    rtbSubject->setFixedHeight(ScreenTwips::ToPixels(315) + 8);
    rtbSubject->setLineWrapMode(QPlainTextEdit::NoWrap);
    rtbPreview = new QPlainTextEdit(frmPreview);
    rtbPreview->setObjectName(QStringLiteral("rtbPreview"));
    rtbPreview->setAccessibleName(QStringLiteral("本文"));
    rtbPreview->setReadOnly(true);
    pLay->addWidget(rtbSubject);
    pLay->addWidget(rtbPreview, 1);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);

    // Works as a single shot, since its handler stops it. SubLoad starts it only when the dialog
    // will be shown, because ApplyPaneLayout measures widgets that must have been laid out first.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_timer->stop();
        ApplyPaneLayout();
    });
    connect(pbSet, &QPushButton::clicked, this, [this] { pbSet_Click(); });
    connect(pbCancel, &QPushButton::clicked, this, [this] { pbCancel_Click(); });
    for (cGridView *list : {VsTemplate, VsSign})
        connect(list, &QAbstractItemView::pressed, this, [this, list](const QModelIndex &index) {
            // Model rows count from 0 without the heading, grid rows from 1: a press on the first
            // entry arrives as row 1.
            List_MouseDown(list, index.row() + 1, list->horizontalHeader()->visualIndex(index.column()) + 1);
        });
    // A button reacts to Return only while it has the focus; none is the default.
    ButtonKeys::FocusOnly(this);
}

fSignChoice::~fSignChoice() = default;

void fSignChoice::SetModalRunner(std::function<void(fSignChoice &)> runner)
{
    ModalRunner() = std::move(runner);
}

// Returns the joined texts, or an empty string after a cancel. The lists and preview are built
// even when m_regulationOnly is set, because pbSet_Click takes its texts from the boxes.
QString fSignChoice::SubLoad()
{
    const bool choice = LoadChoiceLists();
    if (!choice || m_regulationOnly) {
        pbSet_Click();
    } else {
        m_shown = true;
        m_timer->start();
        // Must come before the dialog is shown, as Qt does not apply a new modality to a visible
        // window.
        setWindowModality(Qt::ApplicationModal);
        // Chosen under the normal pointer, whatever waits the mail command holds.
        const cWaitCursor::UserTurn turn;
        if (ModalRunner()) {
            show();
            ModalRunner()(*this);
            // A runner that returns with the dialog still open counts as a cancel and clears the
            // result; to keep one, it has to go through pbSet_Click.
            if (isVisible())
                reject();
        } else {
            exec();
        }
    }
    Unload();
    return m_result;
}

// Tells whether the user has anything to decide. One default template and no signatures give
// false, and SubLoad then takes the default without showing the window.
bool fSignChoice::LoadChoiceLists()
{
    const WindowPlacement &p = gWindowPlacements[size_t(kPlacement)];
    const int unit = ScreenTwips::Unit();
    move(p.Left > 0 ? p.Left / unit : 0, p.Top > 0 ? p.Top / unit : 0);
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    // Both lists are filled before the results are combined; calling them inside the || would
    // leave the signatures empty whenever the templates offer a choice.
    const bool templates = FillChoiceList(VsTemplate, 1, db);
    const bool signs = FillChoiceList(VsSign, 2, db);
    db.Close();
    BuildPreview(false);
    return templates || signs;
}

// Kind 1 reads templates for the current action, kind 2 signatures, which are stored under action
// -1. Two or more rows are a choice, and so is a single row that is not the default, since it can
// be used or left out; no rows or one default row are not.
bool fSignChoice::FillChoiceList(cGridView *list, int kind, cDatabase &db)
{
    const QString table = Schema::DataSetTableName(QStringLiteral("雛形署名マスタ"), AppContext::SelectNumber());
    cRecordset rs = db.OpenRecordset(
        QStringLiteral("SELECT * FROM \"%1\" WHERE 切替フラグ=? AND 動作=? AND 携帯フラグ=? ORDER BY 表示順 ASC")
            .arg(table),
        {kind, kind == 1 ? int(m_actionNo) : -1, int(m_phMode)});
    list->SetRows(1);
    int rows = 0;
    bool onlyDefault = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const bool isDefault = Vb::Val(rs.Text(QStringLiteral("規定"))) != 0;
        // The cells begin at column 1, hence the - 1 in the lambda: column 1 goes into cells[0].
        QList<QVariant> cells(list->Cols() - 1);
        const auto set = [&](const char16_t *key, const QString &value) {
            cells[list->ColIndex(QString::fromUtf16(key)) - 1] = value;
        };
        set(u"番号", rs.Text(QStringLiteral("番号")));
        set(u"タイトル", rs.Text(QStringLiteral("タイトル")));
        set(u"内容", rs.Text(QStringLiteral("本体")));
        if (kind == 1)
            set(u"件名", rs.Text(QStringLiteral("件名")));
        set(u"使用", isDefault ? kTrue : kFalse);
        list->AddRow(cells);
        ++rows;
        // Holds the flag of the last row read, which is enough because the return looks at it only
        // when there is exactly one row.
        onlyDefault = isDefault;
        if (isDefault)
            list->SelectRow(list->Rows() - 1);
    }
    return rows >= 2 || (rows == 1 && !onlyDefault);
}

// Finds the row to use, or 0 for none. With refresh or a negative number the first ticked row
// wins. Otherwise the number decides, where 0 also accepts a ticked row, and the match takes over
// the tick.
int fSignChoice::ChosenRow(cGridView *list, qint16 number, bool refresh)
{
    const int use = list->ColIndex(QStringLiteral("使用"));
    if (refresh || number < 0) {
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, use) == kTrue)
                return r;
        return 0;
    }
    for (int r = 1; r < list->Rows(); ++r) {
        const bool match =
            Vb::Val(Cell(list, r, u"番号")) == number || (number == 0 && list->TextMatrix(r, use) == kTrue);
        if (!match)
            continue;
        list->SelectRow(r);
        // Clears the other ticks too, because pbSet_Click and later refreshes read the choice from
        // them and not from the number.
        for (int o = 1; o < list->Rows(); ++o)
            list->SetTextMatrix(o, use, o == r ? kTrue : kFalse);
        return r;
    }
    return 0;
}

void fSignChoice::BuildPreview(bool refresh)
{
    rtbSubject->setUpdatesEnabled(false);
    rtbPreview->setUpdatesEnabled(false);
    QString subject, body;
    if (const int r = ChosenRow(VsTemplate, m_templateNo, refresh); r > 0) {
        subject = Cell(VsTemplate, r, u"件名");
        body = Cell(VsTemplate, r, u"内容");
    }
    // Template "A", added text "B" and signature "C" become A, B and C on separate lines; without
    // a template the body starts directly with B. Keys are replaced only after joining, so those
    // in the added text are covered as well.
    body = (body.isEmpty() ? QString() : body + QStringLiteral("\r\n")) + m_addContents;
    if (const int r = ChosenRow(VsSign, m_signNo, refresh); r > 0)
        body += QStringLiteral("\r\n") + Cell(VsSign, r, u"内容");
    cFixedKey keys;
    mFixedKey::SetFixedKeyCompanyInfo(keys);
    keys.SetTableName(QStringLiteral("B_物件"));
    rtbPreview->setPlainText(keys.ReplaceKey(body, -1, false));
    rtbSubject->setPlainText(keys.ReplaceKey(subject, -1, false));
    rtbSubject->setUpdatesEnabled(true);
    rtbPreview->setUpdatesEnabled(true);
}

// Also called by SubLoad while the dialog is hidden, in which case there is nothing to accept. A
// list without a ticked row leaves its stored number unchanged.
void fSignChoice::pbSet_Click()
{
    // The boxes hold the texts with the line ends the editor shows; the mail gets CR LF again.
    const auto text = [](QPlainTextEdit *box) {
        QString t = box->toPlainText();
        t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        return t;
    };
    m_result = text(rtbSubject) + kSeparator + text(rtbPreview);
    for (auto [list, number] : {std::pair{VsTemplate, &m_templateNo}, std::pair{VsSign, &m_signNo}}) {
        const int use = list->ColIndex(QStringLiteral("使用"));
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, use) == kTrue) {
                *number = qint16(Vb::Val(Cell(list, r, u"番号")));
                break;
            }
    }
    if (isVisible())
        accept();
}

void fSignChoice::pbCancel_Click()
{
    m_result.clear();
    // Calls the base class by name: the plain reject() is overridden below to call this method,
    // and the two would call each other without end.
    if (isVisible())
        QDialog::reject();
}

// Qt also comes here for the Escape key, so that clears the result too.
void fSignChoice::reject()
{
    // The close box: no result.
    pbCancel_Click();
}

// Makes the ticks behave like radio buttons: a press in 使用 ticks that row and clears the rest,
// while the heading and other columns change nothing. Pressing the ticked row again keeps it
// ticked.
void fSignChoice::List_MouseDown(cGridView *list, int row, int col)
{
    const int use = list->ColIndex(QStringLiteral("使用"));
    if (row < 1 || row >= list->Rows() || col != use)
        return;
    for (int r = 1; r < list->Rows(); ++r)
        list->SetTextMatrix(r, use, kFalse);
    list->SetTextMatrix(row, use, kTrue);
    list->SelectRow(row);
    // With true the new tick decides; with false a stored number could move the tick back to its
    // own row.
    BuildPreview(true);
}

void fSignChoice::ApplyPaneLayout()
{
    // The span from the left edge of one button to the right edge of the other, both measured in
    // the same parent, so the pane cannot be dragged narrower than its buttons.
    const int listWidth = pbCancel->geometry().right() - pbSet->geometry().left();
    for (int i = 0; i < m_lists->count(); ++i)
        m_lists->widget(i)->setMinimumWidth(qMax(0, listWidth));
    // The minimums come from the heights just laid out: a template list 300 high may shrink to
    // 150, a signature list 280 high to 200.
    VsTemplate->setMinimumHeight(VsTemplate->height() / 2);
    VsSign->setMinimumHeight(int(VsSign->height() / 1.4));
    rtbPreview->setMinimumSize(rtbPreview->width() / 2, rtbPreview->height() / 2);
    SysLib::RestoreFormPosition(this, kPlacement, qint16(ScreenTwips::ToPixels(kMinWidth)),
                                qint16(ScreenTwips::ToPixels(kMinHeight)));
}

// Does its work once; further calls return at the flag. The position is saved before the window is
// hidden.
void fSignChoice::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    SysLib::SaveFormPosition(this, kPlacement);
    WindowPlacement &p = gWindowPlacements[size_t(kPlacement)];
    // Raises a stored entry to usable limits, in twips: a Left of -200 becomes 0 and a Width of
    // 9000 becomes 13965. Entries with another State stay as saved.
    if (p.State == 0) {
        p.Left = qMax(p.Left, 0);
        p.Top = qMax(p.Top, 0);
        p.Width = qMax(p.Width, kMinWidth);
        p.Height = qMax(p.Height, kMinHeight);
    }
    if (isVisible())
        hide();
}
