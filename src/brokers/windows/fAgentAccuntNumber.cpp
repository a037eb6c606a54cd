/*
 * Lets the user list, add, change and delete the bank accounts of one broker. The form works on
 * one account at a time: an empty m_editId means a new one, otherwise it is the ID of the row
 * ChooseRow took from the list. LoadAccountList fills the grid and keeps the same rows in
 * m_loaded, from which saving passes on the account as it was read. After a successful save or
 * deletion the list is read again and the form goes back to a new entry. Both actions first ask
 * the caller's permission check.
 */
#include "brokers/windows/fAgentAccuntNumber.h"

#include "brokers/cAgentAccounts.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/cRowStamp.h"
#include "data/mLogData.h"
#include "ui/ButtonKeys.h"
#include "ui/ByteLimit.h"
#include "ui/cAsciiKeyFilter.h"
#include "ui/cGridView.h"
#include "ui/cTabOrder.h"
#include "ui/mImm32API.h"
#include "ui/mShellTvControls.h"
#include "ui/mWin32ApiWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const char *const kCaption = "口座番号";
// Field name, list key, byte limit.
const struct
{
    // The object name under which Field finds the edit; clearing and filling the form both go
    // through it.
    const char *name;
    // Has to equal the key of a grid column, since ChooseRow finds the value to copy by it.
    const char *key;
    // Counted in bytes and not in characters, so full-width text reaches the limit sooner.
    int bytes;
} kFields[] = {{"txtBankCode", "銀行コード", 4},         {"txtBankName", "銀行名", 255},
               {"txtBranchCode", "支店コード", 3},       {"txtBranchName", "支店名", 255},
               {"txtBankAccount", "口座番号", 8},        {"txtAccountName", "口座名義人", 255},
               {"txtAccountFuri", "名義人フリガナ", 255}};
} // namespace

fAgentAccuntNumber::fAgentAccuntNumber(qint32 gyosyaNo, int showMode, std::function<bool()> check, QWidget *parent)
    : QDialog(parent), m_gyosyaNo(gyosyaNo), m_showMode(showMode), m_check(std::move(check))
{
    // Show mode 1 is for looking only: the fields are disabled and the edit buttons hidden. In the
    // other modes accounts can be entered, but the delete button appears in mode 0 alone. The
    // check is kept and called at each save or deletion, not here.
    setObjectName(QStringLiteral("fAgentAccuntNumber"));
    setWindowTitle(QString::fromUtf8(kCaption));
    auto *top = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    m_add = new QPushButton(QStringLiteral("新規"), this);
    m_save = new QPushButton(QStringLiteral("登録"), this);
    m_delete = new QPushButton(QStringLiteral("削除"), this);
    auto *close = new QPushButton(QStringLiteral("閉じる"), this);
    m_add->setObjectName(QStringLiteral("pbAdd"));
    m_save->setObjectName(QStringLiteral("pbSave"));
    m_delete->setObjectName(QStringLiteral("pbDelete"));
    close->setObjectName(QStringLiteral("pbClose"));
    for (QPushButton *b : {m_add, m_save, m_delete, close}) {
        b->setFocusPolicy(Qt::NoFocus);
        // Push buttons in a dialog are auto-default otherwise, and Enter in a field would press
        // one of them and not move on.
        b->setAutoDefault(false);
    }
    buttons->addWidget(m_add);
    buttons->addWidget(m_save);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    buttons->addWidget(close);
    top->addLayout(buttons);

    auto *noRow = new QHBoxLayout;
    auto *no = new QLineEdit(QString::number(gyosyaNo), this);
    no->setObjectName(QStringLiteral("txtGyosyaNo"));
    // The number is for information; loading and saving use m_gyosyaNo and never read this box.
    no->setEnabled(false);
    noRow->addWidget(new QLabel(QStringLiteral("業者番号"), this));
    noRow->addWidget(no);
    noRow->addStretch();
    top->addLayout(noRow);

    m_frame = new QGroupBox(QStringLiteral("口座情報"), this);
    auto *grid = new QGridLayout(m_frame);
    QHash<QString, QLineEdit *> f;
    for (const auto &d : kFields) {
        auto *e = new QLineEdit(m_frame);
        e->setObjectName(QString::fromUtf8(d.name));
        ByteLimit::Set(e, d.bytes);
        f.insert(e->objectName(), e);
    }
    // Each place of the form takes two grid columns, label and widget: col 1 puts its label in
    // column 2 and its widget in column 3.
    auto put = [&](int row, int col, const QString &label, QWidget *w) {
        grid->addWidget(new QLabel(label, m_frame), row, col * 2);
        grid->addWidget(w, row, col * 2 + 1);
    };
    put(0, 0, QStringLiteral("銀行コード"), f[QStringLiteral("txtBankCode")]);
    put(0, 1, QStringLiteral("支店コード"), f[QStringLiteral("txtBranchCode")]);
    put(1, 0, QStringLiteral("銀行名"), f[QStringLiteral("txtBankName")]);
    put(1, 1, QStringLiteral("支店名"), f[QStringLiteral("txtBranchName")]);
    // Radio buttons exclude each other among the children of one parent, so the pair gets a widget
    // of its own.
    auto *kinds = new QWidget(m_frame);
    auto *kindRow = new QHBoxLayout(kinds);
    kindRow->setContentsMargins(0, 0, 0, 0);
    m_opt[0] = new QRadioButton(QStringLiteral("普通"), kinds);
    m_opt[1] = new QRadioButton(QStringLiteral("当座"), kinds);
    m_opt[0]->setObjectName(QStringLiteral("optAccount(0)"));
    m_opt[1]->setObjectName(QStringLiteral("optAccount(1)"));
    kindRow->addWidget(m_opt[0]);
    kindRow->addWidget(m_opt[1]);
    put(2, 0, QStringLiteral("口座種類"), kinds);
    put(2, 1, QStringLiteral("口座番号"), f[QStringLiteral("txtBankAccount")]);
    put(3, 0, QStringLiteral("口座名義人"), f[QStringLiteral("txtAccountName")]);
    put(4, 0, QStringLiteral("フリガナ"), f[QStringLiteral("txtAccountFuri")]);
    top->addWidget(m_frame);

    m_list = new cGridView(this);
    m_list->setObjectName(QStringLiteral("VSFlexGrid1"));
    // Column 0 is the row header; the ten columns described below are 1 to 10.
    m_list->SetCols(11);
    m_list->SetRows(1);
    m_list->SetColWidth(0, 300);
    // The order must match the cells array in LoadAccountList, which fills by position. Reading
    // back goes by key through ColIndex.
    m_list->SetColumns({
        {u"ID"_qs, u"ID"_qs, 900, 1, true},
        {u"業者No"_qs, u"業者No"_qs, 900, 1, true},
        {u"銀行コード"_qs, u"銀行コード"_qs, 900, 1},
        {u"銀行名"_qs, u"銀行名"_qs, 900, 1},
        {u"支店コード"_qs, u"支店コード"_qs, 900, 1},
        {u"支店名"_qs, u"支店名"_qs, 900, 1},
        {u"口座種類"_qs, u"口座種類"_qs, 900, 7},
        {u"口座名義人"_qs, u"口座名義人"_qs, 900, 1},
        {u"名義人フリガナ"_qs, u"名義人フリガナ"_qs, 900, 1},
        {u"口座番号"_qs, u"口座番号"_qs, 900, 1},
    });
    m_list->SetRowHeightMin(225);
    m_list->SetHeaderSort(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->SetAlternateRowColor(QColor(192, 255, 192));
    // The header row and the row-header column are grey; the last column reaches the list's right edge.
    for (QHeaderView *h : {m_list->horizontalHeader(), m_list->verticalHeader()}) {
        QPalette p = h->palette();
        p.setColor(QPalette::Button, QColor(224, 224, 224));
        p.setColor(QPalette::Window, QColor(224, 224, 224));
        h->setPalette(p);
    }
    m_list->horizontalHeader()->setStretchLastSection(true);
    top->addWidget(m_list, 1);
    resize(640, 480);

    connect(m_add, &QPushButton::clicked, this, [this] { pbAdd_Click(); });
    connect(m_save, &QPushButton::clicked, this, [this] { pbSave_Click(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { pbDelete_Click(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The clicked index is not used: ChooseRow gets the grid's current cell, as it does for Enter.
    connect(m_list, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &) { ChooseRow(m_list->Row(), m_list->Col()); });

    // Enter runs through the nine fields only, wrapping round; Tab reaches the buttons above them and the list
    // below as well, and Enter presses a focused button. The window opens on the first field.
    m_tabOrder = new cTabOrder(this);
    m_tabOrder->SetTargetForm(this);
    m_tabOrder->SetEnterFilter(false);
    for (QPushButton *b : {m_add, m_save, m_delete, close})
        m_tabOrder->AddTabOnly(b);
    // Enter goes through the bank's code and name before the branch's, although the grid sets the
    // two codes side by side in its first row.
    const QList<QWidget *> order{f[QStringLiteral("txtBankCode")],
                                 f[QStringLiteral("txtBankName")],
                                 f[QStringLiteral("txtBranchCode")],
                                 f[QStringLiteral("txtBranchName")],
                                 m_opt[0],
                                 m_opt[1],
                                 f[QStringLiteral("txtBankAccount")],
                                 f[QStringLiteral("txtAccountName")],
                                 f[QStringLiteral("txtAccountFuri")]};
    for (QWidget *w : order)
        m_tabOrder->AddTab(w);
    m_tabOrder->AddTabOnly(m_list);
    // Without this, Tab would step from cell to cell inside the list and not leave it.
    m_list->setTabKeyNavigation(false);
    // Enter on the list chooses its current account, as the double-click does, so a change or a deletion is
    // within the keys' reach once Tab has reached the list.
    m_list->installEventFilter(this);
    ButtonKeys::FocusOnly(this);
    order.first()->setFocus();

    using namespace mImm32API;
    // The hash gives the fields in no fixed order; that does no harm, since each is set up by its
    // name alone.
    for (auto it = f.cbegin(); it != f.cend(); ++it) {
        QLineEdit *e = it.value();
        const QString name = it.key();
        const bool code = name == QStringLiteral("txtBankCode") || name == QStringLiteral("txtBranchCode");
        const bool account = name == QStringLiteral("txtBankAccount");
        // The codes take digits only, so the input method is off for them. The reading starts in
        // katakana and the other names in full-width input; the account number keeps the default
        // mode.
        if (code)
            e->setAttribute(Qt::WA_InputMethodEnabled, false);
        else if (name == QStringLiteral("txtAccountFuri"))
            SetImeMode(e, IME_CMODE_NATIVE | IME_CMODE_KATAKANA);
        else if (!account)
            SetImeMode(e, IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE);
        // The lambda captures copies, because the filter goes on working after this pass of the
        // loop has ended. The holder's name is limited to 127 characters, which at two bytes each
        // make 254 and stay within its 255 bytes.
        auto *filter = new cAsciiKeyFilter(e, [code, account, name](cAsciiCode &a) {
            if (code)
                a.SetPressChar(QStringLiteral("[0-9]"));
            else if (account)
                a.SetPressChar(QStringLiteral("[0-9A-Za-z]"));
            else if (name == QStringLiteral("txtAccountName"))
                a.SetMaxLength(127);
        });
        // Shift+Enter goes back only from the two codes and the account number; in the other text
        // fields it moves on like plain Enter.
        const bool shiftBack = code || account;
        connect(filter, &cAsciiKeyFilter::EnterPressed, this,
                [this, shiftBack](QWidget *w, Qt::KeyboardModifiers mods) {
                    if (shiftBack && (mods & Qt::ShiftModifier))
                        m_tabOrder->PreviousSetFocus(w);
                    else
                        m_tabOrder->NextSetFocus(w);
                });
        // Only free text is cleaned as it changes. In show mode 1 the fields merely display what
        // is stored, so they are left alone.
        if (!code && !account && m_showMode != 1)
            connect(e, &QLineEdit::textChanged, this, [e] {
                QString none;
                mShellTv::StripForbiddenInControl(e, none, 0);
            });
    }
    // Enter on an option moves on like a field; Shift+Enter goes back.
    for (QRadioButton *o : m_opt)
        connect(cAsciiKeyFilter::InstallFreeText(o), &cAsciiKeyFilter::EnterPressed, this,
                [this](QWidget *w, Qt::KeyboardModifiers mods) {
                    if (mods & Qt::ShiftModifier)
                        m_tabOrder->PreviousSetFocus(w);
                    else
                        m_tabOrder->NextSetFocus(w);
                });
    QLineEdit *name = f[QStringLiteral("txtAccountName")];
    // Routes the name's key and input-method events through eventFilter, which writes the reading
    // into the field below it.
    name->installEventFilter(this);
    mWin32Api::TrackImeReading(name);

    if (m_showMode == 1) {
        m_frame->setEnabled(false);
        m_add->hide();
        m_save->hide();
        m_delete->hide();
    } else {
        // Starts the form as a new account. It touches the fields and the list, so it has to come
        // after both were made.
        pbAdd_Click();
    }
    LoadAccountList();
}

QLineEdit *fAgentAccuntNumber::Field(const QString &name) const
{
    // Searches all descendants by object name, so renaming a widget breaks the lookup; an unknown
    // name gives null.
    return findChild<QLineEdit *>(name);
}

QPushButton *fAgentAccuntNumber::Button(const QString &name) const
{
    return findChild<QPushButton *>(name);
}

void fAgentAccuntNumber::showError(const QString &number, const QString &detail)
{
    Prompt::MsgBox(QStringLiteral("エラー番号：") + number + QStringLiteral("\r\nエラー詳細：") + detail,
                   Mb::OKOnly | Mb::Critical, windowTitle());
}

void fAgentAccuntNumber::LoadAccountList()
{
    QList<cAgentAccounts::Account> rows;
    const bool ok = Err::Catch([&] { rows = cAgentAccounts::LoadAccounts(m_gyosyaNo); },
                               [&](const TvError &e) { showError(QString::number(e.Number()), e.Description()); });
    // After an error the list and m_loaded both stay as they were and still match each other.
    if (!ok)
        return;
    m_loaded = rows;
    m_list->SetRedraw(false);
    // One row more than there are accounts, for the header: 3 accounts make 4 rows, and account r
    // stands in row r + 1.
    m_list->SetRows(1 + int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const cAgentAccounts::Account &a = rows[r];
        // Follows the grid's columns, with the account number last; cell c - 1 goes to column c.
        const QString cells[] = {a.id,         QString::number(a.gyosyaNo), a.bankCode,    a.bankName,    a.branchCode,
                                 a.branchName, QString::number(a.kind),     a.accountName, a.accountFuri, a.number};
        for (int c = 1; c <= 10; ++c)
            m_list->SetTextMatrix(r + 1, c, cells[c - 1]);
    }
    for (int c = 1; c <= 10; ++c)
        m_list->AutoSizeCol(c);
    m_list->SetRedraw(true);
}

void fAgentAccuntNumber::pbAdd_Click()
{
    m_add->setStyleSheet(QStringLiteral("background-color: rgb(252, 250, 156);"));
    m_delete->hide();
    // The empty ID makes the next save add an account and a deletion ask for a selection first.
    m_editId.clear();
    for (const auto &d : kFields)
        Field(QString::fromUtf8(d.name))->clear();
    m_opt[0]->setChecked(true);
    // Moves the current cell to the header corner. Enter on the list then chooses nothing, since
    // ChooseRow turns down row 0.
    m_list->SetCurrentCell(0, 0);
    m_list->clearSelection();
}

void fAgentAccuntNumber::ChooseRow(int row, int col)
{
    // Ignores the header row, the row-header column and a list without accounts, so what is being
    // typed stays in the form.
    if (m_list->Rows() <= 1 || row <= 0 || col <= 0)
        return;
    if (m_showMode == 0)
        m_delete->show();
    // From here on, saving and deleting act on this account until pbAdd_Click clears the ID.
    m_editId = m_list->TextMatrix(row, m_list->ColIndex(QStringLiteral("ID")));
    for (const auto &d : kFields)
        Field(QString::fromUtf8(d.name))->setText(m_list->TextMatrix(row, m_list->ColIndex(QString::fromUtf8(d.key))));
    const int kind = m_list->TextMatrix(row, m_list->ColIndex(QStringLiteral("口座種類"))).toInt();
    // Kind 0, or a cell that is no number, selects 普通; any other value selects 当座.
    m_opt[kind != 0 ? 1 : 0]->setChecked(true);
    // Takes away the yellow that marks the form as a new entry.
    m_add->setStyleSheet(QString());
}

bool fAgentAccuntNumber::allowed(const QString &button)
{
    // Without a check function the answer is no. A refusal is logged and shown here, so the
    // callers simply return.
    if (m_check && m_check())
        return true;
    mLogData::WriteLog(gLoggingEnabled, button, windowTitle(), QStringLiteral("権限エラー"));
    Prompt::MsgBox(button + QStringLiteral("する権限がありません。"), Mb::OKOnly | Mb::Critical,
                   windowTitle() + button);
    return false;
}

void fAgentAccuntNumber::pbSave_Click()
{
    if (!allowed(QStringLiteral("登録")))
        return;
    cAgentAccounts::Account a;
    a.bankCode = Field(QStringLiteral("txtBankCode"))->text();
    a.bankName = Field(QStringLiteral("txtBankName"))->text();
    a.branchCode = Field(QStringLiteral("txtBranchCode"))->text();
    a.branchName = Field(QStringLiteral("txtBranchName"))->text();
    a.kind = m_opt[0]->isChecked() ? 0 : 1;
    a.number = Field(QStringLiteral("txtBankAccount"))->text();
    a.accountName = Field(QStringLiteral("txtAccountName"))->text();
    a.accountFuri = Field(QStringLiteral("txtAccountFuri"))->text();
    // Tested before anything is written; the form keeps its entries so that the name can be added.
    if (!cAgentAccounts::HasBankName(a)) {
        Prompt::MsgBox(
            QStringLiteral("銀行名が未入力の場合、保存する事はできません。\r\n銀行名入力後、再度保存してください。"),
            Mb::OKOnly | Mb::Critical, QStringLiteral("銀行名未入力"));
        return;
    }
    bool found = false, changed = false;
    // Stays null for a new account. Otherwise it points into m_loaded, so it must be used before
    // LoadAccountList replaces that list. The const loop also keeps the list from detaching while
    // addresses are taken.
    const cAgentAccounts::Account *asRead = nullptr;
    for (const cAgentAccounts::Account &r : std::as_const(m_loaded))
        if (!m_editId.isEmpty() && r.id == m_editId)
            asRead = &r;
    // On a database error the message has been shown and the form is left as typed, ready for
    // another try.
    if (!Err::Catch([&] { found = cAgentAccounts::SaveAccount(m_gyosyaNo, m_editId, a, asRead, &changed); },
                    [&](const TvError &e) { showError(QString::number(e.Number()), e.Description()); }))
        return;
    // Looked at before found, so that an account changed since it was read gets its own message
    // and not the one for a missing account. The list is not read again here; the user is asked to
    // reopen the window.
    if (changed) {
        Prompt::MsgBox(cRowStamp::ChangedText(QStringLiteral("この口座情報"), QStringLiteral("登録"),
                                              windowTitle() + QStringLiteral("を開き直して")),
                       Mb::OKOnly | Mb::Exclamation, windowTitle());
        return;
    }
    if (!found) {
        Prompt::MsgBox(QStringLiteral("該当するデータが見つかりませんでした。"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("該当") + windowTitle() + QStringLiteral("未検出"));
        return;
    }
    // First the new rows, then the blank form: pbAdd_Click also takes the selection off the list
    // just filled.
    LoadAccountList();
    pbAdd_Click();
}

void fAgentAccuntNumber::pbDelete_Click()
{
    if (!allowed(QStringLiteral("削除")))
        return;
    // The button is hidden for a new entry, yet the method tests the ID itself before it asks for
    // confirmation.
    if (m_editId.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("削除する口座情報を選択してください。"), Mb::OKOnly | Mb::Critical,
                       windowTitle() + QStringLiteral("未選択"));
        return;
    }
    // The second button, No, is the default, so a hasty Enter deletes nothing.
    if (Prompt::MsgBox(QStringLiteral("選択した口座情報を削除します。\r\n\r\nよろしいですか？"),
                       Mb::YesNo | Mb::Question | Mb::DefaultButton2, QStringLiteral("削除確認")) != Mb::Yes)
        return;
    bool found = false;
    if (!Err::Catch([&] { found = cAgentAccounts::DeleteAccount(m_gyosyaNo, m_editId); },
                    [&](const TvError &e) { showError(QString::number(e.Number()), e.Description()); }))
        return;
    // Nothing was deleted because the account is no longer there; the list and the form stay as
    // they are.
    if (!found) {
        Prompt::MsgBox(QStringLiteral("該当する") + windowTitle() + QStringLiteral("が見つかりませんでした。"),
                       Mb::OKOnly | Mb::Critical, QStringLiteral("該当") + windowTitle() + QStringLiteral("未検出"));
        return;
    }
    LoadAccountList();
    pbAdd_Click();
}

// The reading follows the holder's name: an input-method commit adds the reading of what it committed, a
// plain key (the input method off) the character itself; emptying the name empties the reading.
bool fAgentAccuntNumber::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChooseRow(m_list->Row(), m_list->Col());
            // Consumed, so that neither the list nor the dialog acts on the same Enter.
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    // The cast gives null for the list, whose other events take the default path here.
    auto *name = qobject_cast<QLineEdit *>(watched);
    if (!name || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
                  event->type() != QEvent::InputMethod))
        return QDialog::eventFilter(watched, event);
    QLineEdit *reading = Field(QStringLiteral("txtAccountFuri"));
    if (event->type() == QEvent::InputMethod) {
        // Composing text sends events with an empty commit string, which add nothing. The reading
        // is fetched through the event queue because this filter runs before the edit has handled
        // the commit.
        if (!static_cast<QInputMethodEvent *>(event)->commitString().isEmpty())
            QMetaObject::invokeMethod(
                this, [name, reading] { reading->insert(mWin32Api::GetImeReadingString(name)); }, Qt::QueuedConnection);
        return false;
    }
    const auto *ke = static_cast<QKeyEvent *>(event);
    const bool erase = ke->key() == Qt::Key_Backspace || ke->key() == Qt::Key_Delete;
    if (erase) {
        // On the press the edit has not yet deleted anything, so it is the release that finds the
        // name empty. Deleting "A" clears the reading at that moment; while some of the name
        // remains, the reading is kept unchanged.
        if (name->text().isEmpty())
            reading->clear();
        return false;
    }
    // Releases matter only for the erase keys above; going on would add each typed character
    // twice.
    if (event->type() == QEvent::KeyRelease)
        return false;
    // Leaves out keys without a printable character and Ctrl shortcuts. The length is tested
    // before the edit takes the key: at 126 characters one more still goes into both fields, at
    // 127 into neither.
    const QString typed = ke->text();
    if (typed.isEmpty() || !typed.at(0).isPrint() || (ke->modifiers() & Qt::ControlModifier) ||
        name->text().size() >= 127)
        return false;
    // Goes in at the reading's own cursor, which need not match the cursor in the name. Returning
    // false afterwards lets the name receive the key too.
    reading->insert(typed);
    return false;
}
