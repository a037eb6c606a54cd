#pragma once
#include "data/IProgressForm.h"
#include "ui/cSingleWindow.h"

#include <QPointer>
#include <QString>
#include <memory>

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// The progress window over a long job on the user-interface thread: a message, a bar and an optional "中止"
// button whose press the job reads through Abort. The owner stays disabled while the window is up. CloseWindow
// unloads the window; the next OpenWindow loads and lays out a fresh one.
class dProgressBox : public IProgressForm
{
public:
    dProgressBox();
    ~dProgressBox() override;
    dProgressBox(const dProgressBox &) = delete;
    dProgressBox &operator=(const dProgressBox &) = delete;

    bool Abort() const { return m_abort; }
    // Every opening starts with Abort cleared, so a job never sees the cancel of an earlier one.
    void OpenWindow(QObject *owner, const QString &message, qint32 maximum, const QString &caption, bool cancelButton,
                    bool topmost = false) override;
    // The step may exceed 32,767: jobs run over more rows than that.
    void ShowWindow(qint32 value) override;
    void HideWindow();
    void CloseWindow() override;

    // The loaded window (nullptr when unloaded), for its owner and for tests.
    QDialog *Window() const { return m_window.get(); }
    bool IsLoaded() const { return bool(m_window); }

private:
    void load();
    void layout();
    void setOwnerEnabled(bool enabled);
    int px(int twips) const;

    std::unique_ptr<QDialog> m_window;
    QLabel *m_lbMsge = nullptr;
    QProgressBar *m_pgbCount = nullptr;
    QPushButton *m_pbCancel = nullptr;
    QWidget *m_dmy = nullptr;
    QPointer<QWidget> m_owner;
    bool m_abort = false;
    bool m_buttonVisible = false;
    bool m_topMost = false;
    qint32 m_maximum = 0;
    QString m_message;
    QString m_title;
};

// cSingleWindow<dProgressBox>: the program-wide box, one static object.
