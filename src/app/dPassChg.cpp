/*
 * Lets the user change a password and switch it on or off, working on copies until OK is
 * confirmed. ShowDlg loads the caller's values into an initial and a current pair, and the buttons
 * alter only the current pair. onOK compares the two pairs and sets m_result, and ShowDlg copies
 * the current pair back only when that is -1.
 */
#include "app/dPassChg.h"

#include "app/dPassInp.h"
#include "app/dPassSet.h"
#include "core/Prompt.h"
#include "ui/ButtonKeys.h"
#include "ui/ScreenCentre.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString kEightBlanks = QStringLiteral("        ");
}

dPassChg::dPassChg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dPassChg"));
    setWindowTitle(QStringLiteral("パスワード変更"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("SSTab1"));
    auto *page = new QWidget;
    auto *pageLay = new QVBoxLayout(page);

    auto *fraChange = new QGroupBox(page);
    fraChange->setObjectName(QStringLiteral("fraChange"));
    auto *changeLay = new QHBoxLayout(fraChange);
    auto *cmdChange = new QPushButton(QStringLiteral("パスワードの変更"), fraChange);
    cmdChange->setObjectName(QStringLiteral("cmdChange"));
    auto *changeText = new QVBoxLayout;
    changeText->addWidget(new QLabel(QStringLiteral("パスワードを変更する場合はこのボタンをクリックして"), fraChange));
    changeText->addWidget(new QLabel(QStringLiteral("下さい。"), fraChange));
    changeLay->addWidget(cmdChange);
    changeLay->addLayout(changeText);
    pageLay->addWidget(fraChange);

    m_fraProperty = new QGroupBox(QStringLiteral("パスワードのプロパティ"), page);
    m_fraProperty->setObjectName(QStringLiteral("fraProperty"));
    auto *prop = new QGridLayout(m_fraProperty);
    m_cmdEnable = new QPushButton(QStringLiteral("有効"), m_fraProperty);
    m_cmdEnable->setObjectName(QStringLiteral("cmdEnable"));
    m_cmdDisable = new QPushButton(QStringLiteral("解除"), m_fraProperty);
    m_cmdDisable->setObjectName(QStringLiteral("cmdDisable"));
    m_lblStatus = new QLabel(m_fraProperty);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    prop->addWidget(m_cmdEnable, 0, 0);
    prop->addWidget(new QLabel(QStringLiteral("パスワードを有効にする。"), m_fraProperty), 0, 1);
    prop->addWidget(m_cmdDisable, 1, 0);
    prop->addWidget(new QLabel(QStringLiteral("パスワードを解除する。"), m_fraProperty), 1, 1);
    prop->addWidget(m_lblStatus, 2, 0, 1, 2);
    prop->addWidget(new QLabel(QStringLiteral("クリックして下さい。"), m_fraProperty), 3, 0, 1, 2);
    pageLay->addWidget(m_fraProperty);
    pageLay->addStretch();
    m_tab->addTab(page, QStringLiteral("パスワードの変更"));

    auto *cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    auto *cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(m_tab);
    lay->addLayout(buttons);

    connect(cmdChange, &QPushButton::clicked, this, &dPassChg::onChange);
    connect(m_cmdEnable, &QPushButton::clicked, this, [this] { onSwitch(-1); });
    connect(m_cmdDisable, &QPushButton::clicked, this, [this] { onSwitch(0); });
    connect(cmdOK, &QPushButton::clicked, this, &dPassChg::onOK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A button reacts to Return only while it has the focus; none is the default.
    ButtonKeys::FocusOnly(this);
}

qint16 dPassChg::ShowDlg(QString &password, qint16 &enabled)
{
    m_initialPassword = m_currentPassword = password;
    m_initialEnabled = m_currentEnabled = enabled;
    // m_result starts at 0 for each showing, so Cancel, which does not set it, reports no change
    // and leaves the caller's values as they were.
    m_result = 0;
    // The group is hidden for mode -1, which cPassWord::ShowSetup sets for the per-purpose
    // passwords. This comes before adjustSize so that the window is sized without the group and
    // then centred at that size.
    m_fraProperty->setVisible(m_passwordMode != -1);
    showState(m_currentEnabled);
    adjustSize();
    ScreenCentre::Centre(this);
    exec();
    if (m_result == -1) {
        password = m_currentPassword;
        enabled = m_currentEnabled;
    }
    return m_result;
}

// Makes the given state current and enables only the button that leads to the other one, so the
// two buttons cannot both be clicked in the same state.
void dPassChg::showState(qint16 enabled)
{
    const bool off = enabled == 0;
    m_cmdEnable->setEnabled(off);
    m_cmdDisable->setEnabled(!off);
    m_lblStatus->setText(off ? QStringLiteral("パスワードは現在無効です、有効にする場合はボタンを")
                             : QStringLiteral("パスワードは現在有効です、解除する場合はボタンを"));
    m_currentEnabled = enabled;
}

void dPassChg::onChange()
{
    dPassSet dlg(this);
    dlg.SetMode(m_mode);
    // Only the working copy is replaced here; nothing is stored until OK is confirmed and the
    // caller has taken the value back.
    m_currentPassword = dlg.ShowDlg(m_currentPassword);
}

void dPassChg::onSwitch(qint16 enabled)
{
    dPassInp dlg(this);
    dlg.SetPasswordMode(0);
    // The state changes only after a correct entry. The check uses the working copy, so a password
    // changed a moment ago in this dialog is the one to type.
    if (dlg.ShowDlg(m_currentPassword) == -1)
        showState(enabled);
}

void dPassChg::onOK()
{
    // The states are compared as zero or non-zero, so 1 and -1 count as equal. When nothing
    // changed, the dialog closes without a question and ShowDlg returns 0.
    if (m_currentPassword != m_initialPassword || (m_currentEnabled != 0) != (m_initialEnabled != 0)) {
        if (Prompt::MsgBox(QStringLiteral("変更したパスワード情報を登録します。") + kEightBlanks,
                           Mb::Question | Mb::OKCancel, QStringLiteral("パスワードの変更")) == Mb::OK)
            m_result = -1;
    }
    // The dialog closes whatever the answer was; when the question is declined, m_result is still
    // 0 and the changes are dropped.
    accept();
}
