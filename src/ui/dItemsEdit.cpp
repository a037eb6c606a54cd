/*
 * Runs a modal prompt for one name and refuses to take it until it passes the check. ShowDlg loads
 * the name and the list to compare with, then waits; every edit goes through txtNameChange, and
 * Enter, Tab and OK go through txtNameValidate. OK copies the text to m_name and clears
 * m_cancelled, which lets ShowDlg pass the name back.
 */
#include "ui/dItemsEdit.h"
#include "core/VbCompat.h"

#include "core/Prompt.h"
#include "data/mShellTvText.h"
#include "ui/ButtonKeys.h"
#include "ui/ScreenCentre.h"
#include "ui/mShellTvControls.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

dItemsEdit::dItemsEdit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dItemsEdit"));
    m_label = new QLabel(QStringLiteral("名称"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_txtName = new QLineEdit(this);
    m_txtName->setObjectName(QStringLiteral("txtName"));
    m_pbOK = new QPushButton(QStringLiteral("OK"), this);
    m_pbOK->setObjectName(QStringLiteral("pbOK"));
    m_pbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pbCancel->setObjectName(QStringLiteral("pbCancel"));
    // Enter in the name box checks and takes the name; on a button it presses that button.
    ButtonKeys::FocusOnly(this);

    auto *row = new QHBoxLayout;
    row->addWidget(m_label);
    row->addWidget(m_txtName, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pbOK);
    buttons->addWidget(m_pbCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    m_txtName->installEventFilter(this);
    connect(m_txtName, &QLineEdit::textChanged, this, &dItemsEdit::txtNameChange);
    connect(m_pbOK, &QPushButton::clicked, this, &dItemsEdit::pbOKClick);
    connect(m_pbCancel, &QPushButton::clicked, this, &dItemsEdit::pbCancelClick);
}

bool dItemsEdit::ShowDlg(QString &name, const cSubItemsPtr &list, const QString &title)
{
    m_name = name;
    // Kept apart from the edited text so that a rename left unchanged is not reported as a
    // duplicate of itself.
    m_originalName = name;
    m_list = list;
    m_title = title;
    m_cancelled = true;
    setWindowTitle(title);
    m_txtName->setText(name);
    m_txtName->selectAll();
    exec();
    if (!m_cancelled)
        name = m_name;
    // The dialog lets go of the list as soon as it has ended.
    m_list.reset();
    return m_cancelled;
}

bool dItemsEdit::Ask(QString &name, const cSubItemsPtr &list, const QString &title, QWidget *parent)
{
    dItemsEdit dlg(parent);
    return dlg.ShowDlg(name, list, title);
}

void dItemsEdit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ScreenCentre::Centre(this, screen());
    m_txtName->setFocus();
    m_txtName->selectAll();
}

void dItemsEdit::txtNameChange()
{
    QString none;
    mShellTv::StripForbiddenInControl(m_txtName, none, 0);
    const QString cleaned = mShellTv::StripLineBreaks(Vb::Trim(m_txtName->text()), true);
    // setText raises textChanged again and moves the cursor to the end. Writing only when the text
    // differs lets that nested call stop and leaves the cursor alone when nothing had to be
    // cleaned.
    if (cleaned != m_txtName->text())
        m_txtName->setText(cleaned);
}

bool dItemsEdit::txtNameValidate()
{
    const QString text = Vb::Trim(m_txtName->text());
    if (text.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("文字が入力されていません\n１文字以上の文字列を入力してください"), Mb::Critical,
                       m_title);
        m_txtName->clear();
        m_txtName->setFocus();
        return false;
    }
    // Must come before the search, where the entry being renamed would be found under this very
    // name.
    if (text == m_originalName)
        return true;
    // Without a list only the check for an empty name applies; with one, items count from 1.
    if (m_list) {
        for (qint32 i = 1; i <= m_list->Count(); ++i) {
            const cSubItemPtr entry = m_list->Item(i);
            // Entries with an Action of 4 or more do not block their name. The comparison respects
            // case, so "abc" and "ABC" may stand side by side.
            if (entry->Action() < 4 && entry->Name() == text) {
                Prompt::MsgBox(QStringLiteral("同じ名称が既に存在します\n違う名称にしてください"), Mb::Critical,
                               m_title);
                m_txtName->setFocus();
                return false;
            }
        }
    }
    return true;
}

bool dItemsEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtName && event->type() == QEvent::KeyPress) {
        const auto *ke = static_cast<QKeyEvent *>(event);
        switch (ke->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The key is consumed either way, so a failed check leaves the dialog open with the
            // focus in the box.
            pbOKClick();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // The focus leaves the box only with a name that passes the check.
            return !txtNameValidate();
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void dItemsEdit::pbOKClick()
{
    // The check runs whenever the name box gives up the focus, a click on OK included.
    if (!txtNameValidate())
        return;
    m_name = m_txtName->text();
    m_cancelled = false;
    QDialog::accept();
}

void dItemsEdit::pbCancelClick()
{
    // This does not reach the caller: ShowDlg copies m_name back only after OK.
    m_name.clear();
    m_cancelled = true;
    // The base class version is called by name; the override below would come straight back here
    // without end.
    QDialog::reject();
}

void dItemsEdit::reject()
{
    // Escape and the close box act as Cancel.
    pbCancelClick();
}
