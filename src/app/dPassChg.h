#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

// Switches the program password on or off and starts a change of it (or of a per-purpose password, without the
// on/off part). Returns -1 when the user confirmed a change; only then the arguments receive the new values.
class dPassChg : public QDialog
{
    Q_OBJECT
public:
    explicit dPassChg(QWidget *parent = nullptr);

    // -1 hides the on/off part.
    void SetPasswordMode(qint16 mode) { m_passwordMode = mode; }
    // The purpose being changed, handed on to the change dialog.
    void SetMode(qint16 mode) { m_mode = mode; }
    qint16 ShowDlg(QString &password, qint16 &enabled);

private:
    void showState(qint16 enabled);
    void onChange();
    void onSwitch(qint16 enabled);
    void onOK();

    qint16 m_passwordMode = 0;
    qint16 m_mode = 0;
    qint16 m_result = 0;
    QString m_initialPassword, m_currentPassword;
    qint16 m_initialEnabled = -1, m_currentEnabled = -1;
    QTabWidget *m_tab;
    QGroupBox *m_fraProperty;
    QPushButton *m_cmdEnable;
    QPushButton *m_cmdDisable;
    QLabel *m_lblStatus;
};
