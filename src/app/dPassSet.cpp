#include "app/dPassSet.h"

#include "app/cPassWord.h"
#include "app/dPassInp.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "ui/ButtonKeys.h"
#include "ui/ScreenCentre.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kEightBlanks = QStringLiteral("        ");
}

dPassSet::dPassSet(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dPassSet"));
    setWindowTitle(QStringLiteral("パスワード変更"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    auto *grid = new QGridLayout;
    auto *lblOld = new QLabel(QStringLiteral("古いパスワード"), this);
    lblOld->setObjectName(QStringLiteral("Label1"));
    auto *lblNew = new QLabel(QStringLiteral("新しいパスワード"), this);
    lblNew->setObjectName(QStringLiteral("Label2"));
    m_txtOldCode = new QLineEdit(this);
    m_txtOldCode->setObjectName(QStringLiteral("txtOldCode"));
    m_txtNewCode = new QLineEdit(this);
    m_txtNewCode->setObjectName(QStringLiteral("txtNewCode"));
    for (QLineEdit *box : {m_txtOldCode, m_txtNewCode}) {
        dPassInp::PreparePasswordBox(box);
        box->installEventFilter(this);
    }
    grid->addWidget(lblOld, 0, 0);
    grid->addWidget(m_txtOldCode, 0, 1);
    grid->addWidget(lblNew, 1, 0);
    grid->addWidget(m_txtNewCode, 1, 1);

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Enter is the boxes' own key here: it moves on from the old box and confirms from the new one; on a button
    // it presses that button.
    ButtonKeys::FocusOnly(this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(buttons);
    resize(360, sizeHint().height());

    connect(m_cmdOK, &QPushButton::clicked, this, &dPassSet::onOK);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool dPassSet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_txtOldCode)
                m_txtNewCode->setFocus();
            else if (watched == m_txtNewCode)
                onOK();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString dPassSet::ShowDlg(const QString &old)
{
    m_old = old;
    m_new.clear();
    m_result = 0;
    ScreenCentre::Centre(this);
    m_txtOldCode->setFocus();
    exec();
    return m_result == -1 ? m_new : m_old;
}

void dPassSet::onOK()
{
    if (m_mode == 1 && m_txtNewCode->text().trimmed().isEmpty()) {
        Prompt::MsgBox(QStringLiteral("パスワードを空で登録する事はできません！") + kEightBlanks + u'\n' +
                           QStringLiteral("再入力してください。"),
                       Mb::Critical, QStringLiteral("パスワードエラー"));
        return;
    }
    if (!cPassWord::VerifyPassword(m_txtOldCode->text(), m_old)) {
        Prompt::MsgBox(QStringLiteral("古いパスワードが間違っています。") + kEightBlanks + u'\n' +
                           QStringLiteral("再入力してください。"),
                       Mb::Critical, QStringLiteral("パスワードエラー"));
        m_txtOldCode->clear();
        m_txtNewCode->clear();
        m_new.clear();
        m_txtOldCode->setFocus();
        return;
    }
    if (!Err::Catch([&] { m_new = cPassWord::HashPassword(m_txtNewCode->text()); },
                    [](const TvError &e) {
                        Prompt::MsgBox(Err::InfoText(e), Mb::Critical, QStringLiteral("パスワードエラー"));
                    }))
        return;
    m_result = -1;
    accept();
}
