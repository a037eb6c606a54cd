/*
 * Runs a modal edit of one item's name, number and REINS name, and hands the texts back after OK.
 * Both ShowDlg overloads go through showItem, which reduces the item and its siblings to plain
 * structs so that show() needs no knowledge of the item type. The three check methods judge a box
 * and also fill empty neighbours from the default number or the name; they run on Enter, on loss
 * of focus and again on OK. The flags m_checking and m_returning keep focus changes caused by a
 * check from starting further checks.
 */
#include "masters/windows/dRailEdit.h"

#include "core/Prompt.h"
#include "data/mShellTvText.h"
#include "ui/ButtonKeys.h"
#include "ui/ByteLimit.h"
#include "ui/mShellTvControls.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

dRailEdit::dRailEdit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dRailEdit"));
    auto *grid = new QGridLayout(this);
    const auto row = [&](int r, QLabel *&label, QLineEdit *&box, const char *labelName, const char *boxName) {
        label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(labelName));
        box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(boxName));
        label->setBuddy(box);
        box->installEventFilter(this);
        grid->addWidget(label, r, 0);
        grid->addWidget(box, r, 1);
    };
    row(0, lbName, txtName, "lbName", "txtName");
    row(1, lbReinsNumber, txtReinsNumber, "lbReinsNumber", "txtReinsNumber");
    row(2, lbReinsName, txtReinsName, "lbReinsName", "txtReinsName");
    lbReinsNumber->setText(QStringLiteral("ﾚｲﾝｽﾞ番号"));
    ByteLimit::Set(txtName, 50);
    ByteLimit::Set(txtReinsNumber, 50);
    ByteLimit::Set(txtReinsName, 128);

    auto *buttons = new QHBoxLayout;
    pbOK = new QPushButton(QStringLiteral("OK"), this);
    pbOK->setObjectName(QStringLiteral("pbOK"));
    pbCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbOK->setAutoDefault(false);
    pbCancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(pbOK);
    buttons->addWidget(pbCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnMinimumWidth(1, 300);

    // Enter on a focused button presses it.
    ButtonKeys::FocusOnly(this);
    connect(pbOK, &QPushButton::clicked, this, &dRailEdit::pbOK_Click);
    connect(pbCancel, &QPushButton::clicked, this, &dRailEdit::reject);
    connect(txtName, &QLineEdit::textChanged, this, [this] { cleanName(txtName); });
    connect(txtReinsName, &QLineEdit::textChanged, this, [this] { cleanName(txtReinsName); });
    connect(txtReinsNumber, &QLineEdit::textChanged, this, [this] {
        QString none;
        mShellTv::StripForbiddenInControl(txtReinsNumber, none, 0);
    });
}

void dRailEdit::cleanName(QLineEdit *box)
{
    // The setText below fires textChanged again, so the flag ends that nested call at once.
    if (m_cleaning)
        return;
    m_cleaning = true;
    QString none;
    mShellTv::StripForbiddenInControl(box, none, 0);
    const QString cleaned = mShellTv::StripLineBreaks(box->text(), true);
    // Setting the text moves the cursor to the end and clears the undo history, so a text that
    // needed no correction is left alone.
    if (cleaned != box->text())
        box->setText(cleaned);
    m_cleaning = false;
}

// The siblings shrink to name and action, which is what the duplicate check reads. The item is
// written after a result of 0 and not otherwise; marking its action bits is left to the caller.
template <class Item, class Items>
int dRailEdit::showItem(const Item &item, const Items &siblings, const QString &defaultNumber)
{
    QList<Sibling> list;
    for (const auto &s : siblings.NewEnum())
        list << Sibling{s->Name(), s->Action()};
    Texts t{item->Name(), item->Value().toString(), item->Tag()};
    const int result = show(t, list, defaultNumber);
    if (result == 0) {
        item->SetName(t.name);
        item->SetValue(t.value);
        item->SetTag(t.tag);
    }
    return result;
}

int dRailEdit::ShowDlg(const cGroupItemPtr &item, const cGroupItems &siblings, const QString &defaultNumber)
{
    return showItem(item, siblings, defaultNumber);
}

int dRailEdit::ShowDlg(const cSubItemPtr &item, const cSubItems &siblings, const QString &defaultNumber)
{
    return showItem(item, siblings, defaultNumber);
}

// One dialog object serves many showings, so the siblings, the default, the pending focus return
// and all three texts are set afresh before exec(). The title, label and REINS type must already
// have been set by the caller.
int dRailEdit::show(Texts &texts, const QList<Sibling> &siblings, const QString &defaultNumber)
{
    m_siblings = siblings;
    m_default = defaultNumber;
    m_returning = nullptr;
    m_current = texts.name;
    setWindowTitle(m_title);
    lbName->setText(m_labelName);
    lbReinsName->setText(QStringLiteral("ﾚｲﾝｽﾞ") + m_labelName);
    txtName->setText(texts.name);
    txtReinsNumber->setText(texts.value);
    txtReinsName->setText(texts.tag);
    txtName->selectAll();
    const QPalette base = palette();
    const auto colour = [&](QLineEdit *box, QPalette::ColorRole role) {
        QPalette p = base;
        p.setColor(QPalette::Base, base.color(role));
        box->setPalette(p);
    };
    // The shaded box is the one the checks can fill by themselves: the REINS name for types 0 and
    // 1, the number for types 2 to 4. Shading is a hint, as neither box becomes read-only.
    if (typedNumber()) {
        colour(txtReinsNumber, QPalette::Base);
        colour(txtReinsName, QPalette::Button);
    } else if (typedName()) {
        colour(txtReinsNumber, QPalette::Button);
        colour(txtReinsName, QPalette::Base);
    }
    txtName->setFocus();
    const int result = exec() == QDialog::Accepted ? 0 : -1;
    if (result == 0)
        texts = Texts{txtName->text(), txtReinsNumber->text(), txtReinsName->text()};
    m_siblings.clear();
    return result;
}

// The false result lets a check end in one expression. Callers test trimmed text, so the clear()
// also removes an entry made of blanks alone.
bool dRailEdit::failEmpty(QLineEdit *box, const QLabel *label)
{
    Prompt::MsgBox(label->text() + QStringLiteral("が入力されていません"), Mb::Critical, m_title);
    box->clear();
    return false;
}

// Besides judging the name, this fills the other two boxes when they are empty. With type 2,
// default 9999 and the name "A" typed into an otherwise empty dialog, the REINS name becomes "A"
// and the number 9999.
bool dRailEdit::checkName()
{
    const QString text = txtName->text().trimmed();
    bool ok = true;
    if (text.isEmpty()) {
        ok = failEmpty(txtName, lbName);
    } else if (text != m_current) {
        // When editing, the item is among its own siblings; a name equal to the opening one skips
        // this loop, or the item would clash with itself. Siblings with action 4 or more are
        // marked deleted, so their names can be used again.
        for (const Sibling &s : m_siblings) {
            if (s.action < 4 && s.name == text) {
                Prompt::MsgBox(QStringLiteral("同じ名前が既に存在します\r\n違う名前にしてください"), Mb::Critical,
                               m_title);
                ok = false;
                break;
            }
        }
    }
    if (ok && txtReinsName->text().isEmpty())
        txtReinsName->setText(text);
    if (typedName() && txtReinsNumber->text().isEmpty())
        txtReinsNumber->setText(m_default);
    return ok;
}

bool dRailEdit::checkNumber()
{
    // With type 2 an empty box takes the default and passes; with type 0 it stays empty and is
    // refused. An entry of blanks is not empty here, so it gets no default and is refused below.
    if (typedName() && txtReinsNumber->text().isEmpty())
        txtReinsNumber->setText(m_default);
    return !txtReinsNumber->text().trimmed().isEmpty() || failEmpty(txtReinsNumber, lbReinsNumber);
}

bool dRailEdit::checkReinsName()
{
    if (typedNumber() && txtReinsName->text().isEmpty())
        txtReinsName->setText(txtName->text());
    return !txtReinsName->text().trimmed().isEmpty() || failEmpty(txtReinsName, lbReinsName);
}

void dRailEdit::pbOK_Click()
{
    m_checking = true;
    // The chain stops at the first refusal, so one message appears at a time. The name goes first
    // because its check can fill the boxes judged after it.
    QLineEdit *failed = !checkName()        ? txtName
                        : !checkNumber()    ? txtReinsNumber
                        : !checkReinsName() ? txtReinsName
                                            : nullptr;
    m_checking = false;
    if (failed) {
        failed->setFocus();
        return;
    }
    accept();
}

void dRailEdit::reject()
{
    m_checking = true; // leaving a box on the way out checks nothing
    QDialog::reject();
    // The same object is shown again later, so the checks must be switched back on.
    m_checking = false;
}

bool dRailEdit::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    const auto check = [this](QLineEdit *b) {
        return b == txtName ? checkName() : b == txtReinsNumber ? checkNumber() : checkReinsName();
    };
    // Enter acts as "next box" and is consumed here, so the dialog never sees it. For types 2 to 4
    // it jumps from the name straight to the REINS name, since checkName has already supplied a
    // missing number.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // The box's own check first (its message, the focus kept there); Enter in the REINS name then runs OK.
        m_checking = true;
        const bool ok = check(box);
        m_checking = false;
        if (!ok)
            box->setFocus();
        else if (box == txtReinsName)
            pbOK_Click();
        else if (box == txtReinsNumber)
            txtReinsName->setFocus();
        else if (typedNumber())
            txtReinsNumber->setFocus();
        else if (typedName())
            txtReinsName->setFocus();
        return true;
    }
    if (event->type() == QEvent::FocusIn && box == m_returning)
        m_returning = nullptr;
    // The box the focus passed through on its way back to a refused one was never really entered: its own check
    // would refuse it in turn, and the two would take the focus from each other without end.
    if (event->type() == QEvent::FocusOut && m_returning && box != m_returning)
        return false;
    if (event->type() == QEvent::FocusOut && !m_checking) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A message box or another window taking the activation is not the user leaving the box; Cancel checks
        // nothing and OK runs every check itself.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || pbCancel->hasFocus() ||
            pbOK->hasFocus() || !isVisible())
            return false;
        // The message box of a refusal takes the focus itself; the flag stops that from starting a
        // second check.
        m_checking = true;
        const bool ok = check(box);
        m_checking = false;
        if (!ok) {
            m_returning = box;
            // The focus change is still under way during FocusOut, so the return is queued for the
            // next turn of the event loop. Until the box gets its FocusIn, m_returning marks it as
            // pending.
            QTimer::singleShot(0, box, [box] { box->setFocus(); });
        }
    }
    return false;
}
