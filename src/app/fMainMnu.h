#pragma once
#include "ui/ILogViewOwner.h"
#include "ui/cSingleWindow.h"

#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>

class QAction;
class QMenuBar;
class QPushButton;
class QStatusBar;
class cTabOrder;

// The windows the main menu opens, registered by the work that builds each one; a command without an opener is
// shown disabled with the tool tip "未実装".
// Commands: the buttons "pbEstMast", "pbTouMast", "pbSerch", "pbAgent", "pbDataMainte", "pbPrint", "pbChirashi"
// (the window takes the menu's place: the menu hides and comes back when the window closes), the tool entries
// "ID_Tool_MailSet" and "ID_Tool_EnvironmentSet" (the menu is disabled while the window is open; the settings
// window after the program password) and "ID_Tool_TemplateModelSet" (the opener shows its window modal and
// returns nullptr when it has closed).
namespace MainMenuWindows {
// The opener shows its window and returns it (nullptr when it could not be opened); menu is the main menu, the
// owner to hand over. The search opener reads gCurrentSyubetu for the kind to start with.
using Opener = std::function<QWidget *(QWidget *menu)>;
void Register(const QString &command, Opener opener);
void Unregister(const QString &command);
bool IsRegistered(const QString &command);
// The commands that have an opener, and a command's opener (empty when none): what a check over every window the
// menu opens walks.
QStringList Commands();
Opener Find(const QString &command);
} // namespace MainMenuWindows

// "メインメニュー": the program's hub. Closing it (after the exit question) stores its place and settings, writes
// the "LogOut" row and releases the session; the program ends with its last window. While it is loaded no other
// window's close ends the program.
class fMainMnu : public QWidget, public ILogViewOwner
{
    Q_OBJECT
public:
    explicit fMainMnu(QWidget *parent = nullptr);
    ~fMainMnu() override;

    // Places the window, gives the portal reminder, captions the close entry and shows the window.
    void Load();
    // Brings the menu back (what a closing window calls).
    void Show() override;
    void SetMenuEnabled(bool enabled);
    // Keeps the menu disabled until that window has closed, wherever it was opened from (環境設定 from a window's
    // railway notice too): the session cannot end under it.
    void DisableWhileOpen(QWidget *window);
    // The exit question; OK unloads the window.
    void ConfirmExit();
    // Every menu command by its tool ID.
    void MenuCommand(const QString &toolId);
    // Enables the commands that have their window.
    void RefreshCommands();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenu();
    void SetupTabOrder();
    void SetButtonPicture(QPushButton *button, const QString &key);
    void openWindow(const QString &command);
    void watchWindow(QWidget *window, bool takesPlace);
    void windowGone(QWidget *window);
    // Whether a window that keeps the menu disabled is still open.
    bool waitsForWindow() const;
    // Decides a watched window's close once it has run: given back when it left the window hidden.
    void settleClose(const QPointer<QWidget> &window, int loopLevel);
    bool checkRights(const QString &title);
    bool checkProgramPassword();
    void openLogView();
    void openManual();
    void openOnline(const QString &action, int page);
    void unloadNow();
    void Form_Unload();

    QMenuBar *SSActiveToolBars1 = nullptr;
    QStatusBar *SbMainMnu = nullptr;
    QHash<QString, QPushButton *> m_buttons;
    QHash<QString, QString> m_labels;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QIcon> ImageList1;
    cTabOrder *m_tabOrder = nullptr;
    QString m_savedSelectNumber;
    QHash<QObject *, bool> m_watched;
    // The watched windows whose close has begun and not yet been decided.
    QSet<QObject *> m_closing;
    bool m_closeByCode = false;
    bool m_unloaded = false;
};

// cSingleWindow<fMainMnu>: the loaded main menu, from its making until it unloads.

// The start-up's hand-over: creates, loads and shows the main menu (deleted when it closes).
QWidget *CreateMainMenu();
