#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

// "プログラムを終了します / よろしいですか？": asks whether the program should end. Shown modeless above every
// window while the asking window is disabled; ShowBox waits for the answer with the event loop running.
class dExitBox : public QWidget
{
    Q_OBJECT
public:
    // True for OK. The owner is disabled while the box is open and brought back to the front on any other answer.
    static bool ShowBox(QWidget *ownerForm, const QString &strSystemName);

    explicit dExitBox(QWidget *parent = nullptr);

signals:
    void answered();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void finish(bool answer);

    QLabel *imgIcon = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;
    bool m_answer = false;
    bool m_done = false;
    bool m_unloading = false;
};
