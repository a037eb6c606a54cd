#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a password once and checks it against a stored form: -1 when it was right, 0 when it was wrong (after
// a message) or the dialog was cancelled.
class dPassInp : public QDialog
{
    Q_OBJECT
public:
    explicit dPassInp(QWidget *parent = nullptr);

    // 0 the plain wording, any other value the owner wording.
    void SetPasswordMode(qint16 mode) { m_passwordMode = mode; }
    qint16 PasswordMode() const { return m_passwordMode; }
    qint16 ShowDlg(const QString &stored);
    qint16 Result() const { return m_result; }
    // The text of the last accepted entry, for storing it in a stronger form; empty after a wrong one.
    QString TypedText() const { return m_typed; }

    // A box of 20 characters at most that shows '*' and takes only printable ASCII without the blank.
    static void PreparePasswordBox(QLineEdit *box);

private:
    void onOK();

    qint16 m_passwordMode = 0;
    qint16 m_result = 0;
    QString m_expected;
    QString m_typed;
    QLabel *m_icon;
    QLabel *m_message;
    QLineEdit *m_txtInputText;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
};
