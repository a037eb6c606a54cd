#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// Takes the old and the new password. The new one is accepted only after the old one was typed right; its stored
// (hashed) form is returned.
class dPassSet : public QDialog
{
    Q_OBJECT
public:
    explicit dPassSet(QWidget *parent = nullptr);

    // The purpose being changed, given by the caller: 1 (the owner password) refuses an empty new password.
    void SetMode(qint16 mode) { m_mode = mode; }
    // The new stored form when accepted, else old unchanged.
    QString ShowDlg(const QString &old);
    qint16 Result() const { return m_result; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onOK();

    qint16 m_mode = 0;
    qint16 m_result = 0;
    QString m_old;
    QString m_new;
    QLineEdit *m_txtOldCode;
    QLineEdit *m_txtNewCode;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
};
