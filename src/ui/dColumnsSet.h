#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTimer;
class cSpinBox;
class cUpDown;

// "折り返す列数の変更": the number of columns a check list wraps into, 1 to 200, or 0 for no wrapping.
class dColumnsSet : public QDialog
{
    Q_OBJECT
public:
    explicit dColumnsSet(QWidget *parent = nullptr);
    // 0 with nCols set to the chosen count; -1 (nCols unchanged) on Cancel or the close box.
    short OpenDlg(qint32 &nCols);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void noWrapToggled();

    QLineEdit *Text1 = nullptr;
    cUpDown *UpDown1 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;
    cSpinBox *m_spin = nullptr;
    qint32 m_cols = 0;
    short m_result = -1;
};
