#include "app/dPassInp.h"

#include "app/cPassWord.h"
#include "core/Prompt.h"
#include "ui/ScreenCentre.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace {
const QString kEightBlanks = QStringLiteral("        ");
}

void dPassInp::PreparePasswordBox(QLineEdit *box)
{
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    box->setMaxLength(20);
    // Printable ASCII only: the blank, full-width and composed input never reach the box.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x21-\\x7E]*")), box));
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
}

dPassInp::dPassInp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dPassInp"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Above every other window, set before it is first shown so nothing moves or resizes.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setFixedSize(360, 130);
    const int inner = width();

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("Image1"));
    m_icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    m_icon->setGeometry(10, 10, 32, 32);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("Label1"));
    m_message->setGeometry(10 + 32 + 10, 15, inner - 77 - 20 - 52, 32);
    m_message->setWordWrap(true);

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(inner - 77 - 10, 10, 77, 25);
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setGeometry(inner - 77 - 10, 10 + 25 + 3, 77, 25);

    m_txtInputText = new QLineEdit(this);
    m_txtInputText->setObjectName(QStringLiteral("txtInputText"));
    PreparePasswordBox(m_txtInputText);
    m_txtInputText->setGeometry(10, height() - 10 - 20, inner - 20, 20);

    setTabOrder(m_txtInputText, m_cmdOK);
    setTabOrder(m_cmdOK, m_cmdCancel);
    connect(m_cmdOK, &QPushButton::clicked, this, &dPassInp::onOK);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

qint16 dPassInp::ShowDlg(const QString &stored)
{
    m_expected = stored;
    m_typed.clear();
    m_result = 0;
    if (m_passwordMode == 0) {
        m_message->setText(QStringLiteral("パスワードを入力してください"));
        setWindowTitle(QStringLiteral("パスワード入力"));
    } else {
        m_message->setText(QStringLiteral("オーナーパスワードを入力してください"));
        setWindowTitle(QStringLiteral("オーナーパスワード入力"));
    }
    m_txtInputText->clear();
    ScreenCentre::Centre(this);
    m_txtInputText->setFocus();
    exec();
    return m_result;
}

void dPassInp::onOK()
{
    if (!cPassWord::VerifyPassword(m_txtInputText->text(), m_expected)) {
        Prompt::MsgBox(QStringLiteral("パスワードが間違っています。") + kEightBlanks, Mb::Critical,
                       QStringLiteral("パスワードエラー"));
        m_result = 0;
    } else {
        m_result = -1;
        m_typed = m_txtInputText->text();
    }
    // One attempt per call.
    accept();
}
