#pragma once
#include "core/cWaitCursor.h"

#include <QWidget>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QStatusBar;
class QTimer;
class TvError;

// The splash window that stands while the program starts, and the start-up steps it runs: per-computer files,
// the support mail when Ctrl is held, the daily backup, the database check and the loading of every program-wide
// setting and master, with a status text per step. A damaged main database is repaired after asking, and the
// steps run again.
class fOpening : public QWidget
{
    Q_OBJECT
public:
    explicit fOpening(QWidget *parent = nullptr);
    ~fOpening() override;

    // 0 to go on to the main menu, -1 to stop (every message has been shown).
    qint16 Startup();
    // Unloads the window.
    void Closed();

    // The window's operations over the units that do the work.
    void PreparePerComputerFiles();
    void MigrateColumnFiles();
    void RunAutomaticBackup();
    void CheckSubfolders();
    void ExtractIconLibrary();
    void SendDatabaseToSupport();

    QString StatusText() const;
    float PauseLength() const { return m_pauseLength; }

    // Every status text, as it is shown (for scripted runs and tests).
    static void SetStatusHook(std::function<void(const QString &)> hook);
    // Whether Ctrl is held; the keyboard by default.
    static void SetCtrlKeyProbe(std::function<bool()> probe);

signals:
    void StatusChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ensureLoaded();
    qint16 runSteps();
    qint16 trap(const TvError &e);
    bool repair();
    void setStatus(const QString &text);
    void pause(float seconds);
    void pauseForLength();
    void onTimer();
    void checkDatabase();
    void runClassChange();
    void loadLogo();
    void restoreCursor();

    bool m_loaded = false;
    bool m_repaired = false;
    std::optional<cWaitCursor> m_wait; // the wait cursor of the start-up checks
    bool m_transitionStarted = false;
    float m_pauseLength = 1.5f;
    QStatusBar *m_sbTitle;
    QLabel *m_statusPanel;
    QLabel *m_lblVersion;
    QFrame *m_office;
    QLineEdit *m_txInfo[7];
    QLabel *m_imgIcon;
    QLabel *m_splash;
    QLabel *m_panel2;
    QTimer *m_timer1;
};
