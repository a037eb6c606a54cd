/*
 * Drives the running program from a tab-separated script named by an environment variable, with
 * the keys and clicks a user would make. Runner works off the steps from a timer; a step that
 * returns false is tried again at the next tick until its deadline, so a step is also a wait for
 * its condition. Steps that act on a control only queue the action and count as done, which lets
 * the script go on inside a modal window that the action opened. StepPrompt stands in front of the
 * program's prompt and gives the answers laid down by earlier steps. A step that runs out of time
 * ends the process with code 3.
 */
#include "app/mStepScript.h"

#include "core/Prompt.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

namespace mStepScript {
namespace {

// How long one step may keep failing, counted from the end of the step before it. A pause is under
// the same limit, so its length must stay below this value.
constexpr int kStepDeadlineMs = 30000;

// A caption as compared: without mnemonics, the "(&X)" of a menu command and blanks.
QString plain(QString t)
{
    // The whole "(&X)" has to go before the single "&": "保存(&S)" becomes "保存", while the other
    // order would leave "保存(S)".
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)$"));
    t.remove(mnemonic);
    t.remove(u'&');
    t.remove(u' ');
    t.remove(QChar(0x3000));
    return t;
}

// Only buttons can be found by caption. The text of a label does not name a control for the steps.
QString captionOf(const QWidget *w)
{
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    return {};
}

// The text that expect compares and dump prints. A control of none of these kinds gives its title
// if it is a window and an empty text otherwise.
QString textOf(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return t->toPlainText();
    return w->isWindow() ? w->windowTitle() : QString();
}

// Letters and digits come from the keyboard; Japanese text is committed by the input method, as it is typed.
void typeText(const QPointer<QWidget> &w, const QString &text)
{
    for (const QChar c : text) {
        // Tested before each character, because a key just sent may have closed the window and
        // deleted the control.
        if (!w)
            return;
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(w, char(c.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(w, &commit);
        }
    }
}

bool isShownStep(const QWidget *w)
{
    return w && w->isVisible() && w->window()->isVisible();
}

// Answers written in the steps come first, each once and in their order; every other prompt goes on to the
// program's own prompt (its prompt script, or the screen).
class StepPrompt : public IPrompt
{
public:
    // next is not owned and has to outlive this prompt, since every request without a written
    // answer is passed to it.
    explicit StepPrompt(IPrompt *next) : m_next(next) {}
    void Add(const QString &match, const QString &answer) { m_answers.append({match, answer}); }
    // Whether a prompt holding match was shown since the last one found here; found ones are not found again.
    bool Asked(const QString &match)
    {
        // m_checked is the place after the last hit, and prompts passed over on the way to a hit
        // are given up too. With A, B and C shown, asking for B moves it to 2, so A is not found
        // any more but C is. A miss leaves it alone, so the next try sees the same prompts and any
        // new ones.
        for (qsizetype i = m_checked; i < m_seen.size(); ++i)
            if (m_seen[i].contains(match)) {
                m_checked = i + 1;
                return true;
            }
        return false;
    }

    int MsgBox(const QString &text, int style, const QString &title) override
    {
        if (const auto a = take(text, title)) {
            static const QHash<QString, int> names = {
                {QStringLiteral("OK"), Mb::OK},         {QStringLiteral("Cancel"), Mb::Cancel},
                {QStringLiteral("Abort"), Mb::Abort},   {QStringLiteral("Retry"), Mb::Retry},
                {QStringLiteral("Ignore"), Mb::Ignore}, {QStringLiteral("Yes"), Mb::Yes},
                {QStringLiteral("No"), Mb::No}};
            // An answer that is not in the table is read as a number, so "6" returns 6; text that
            // is no number returns 0.
            return names.value(*a, a->toInt());
        }
        return m_next->MsgBox(text, style, title);
    }
    std::optional<QString> InputBox(const QString &text, const QString &title, const QString &defaultText) override
    {
        // Only "<cancel>" gives no value. An empty answer counts as an empty text that was
        // confirmed.
        if (const auto a = take(text, title))
            return *a == u"<cancel>" ? std::nullopt : std::optional<QString>(*a);
        return m_next->InputBox(text, title, defaultText);
    }
    QString ChooseOpenFile(const QString &title, const QString &dir, const QString &filter) override
    {
        // A file dialog has no message, so the start folder takes its place in the comparison with
        // the written match.
        if (const auto a = take(dir, title))
            return chosen(*a);
        return m_next->ChooseOpenFile(title, dir, filter);
    }
    QStringList ChooseOpenFiles(const QString &title, const QString &dir, const QString &filter) override
    {
        // "a.txt|b.txt" gives two files. The empty case is tested first because splitting an empty
        // text would give a list with one empty name.
        if (const auto a = take(dir, title))
            return chosen(*a).isEmpty() ? QStringList() : a->split(u'|');
        return m_next->ChooseOpenFiles(title, dir, filter);
    }
    QString ChooseSaveFile(const QString &title, const QString &path, const QString &filter) override
    {
        if (const auto a = take(path, title))
            return chosen(*a);
        return m_next->ChooseSaveFile(title, path, filter);
    }
    QString ChooseFolder(const QString &title, const QString &startDir) override
    {
        if (const auto a = take(startDir, title))
            return chosen(*a);
        return m_next->ChooseFolder(title, startDir);
    }
    // Colour and font choices do not look at the written answers and are not recorded, so an asked
    // step cannot find them.
    std::optional<quint32> ChooseColor(quint32 initial, QList<quint32> &custom, const QString &title) override
    {
        return m_next->ChooseColor(initial, custom, title);
    }
    std::optional<cFontChoice> ChooseFont(const cFontChoice &initial, const QString &title) override
    {
        return m_next->ChooseFont(initial, title);
    }

private:
    static QString chosen(const QString &a) { return a == u"<cancel>" ? QString() : a; }
    // Records the prompt whether or not it is answered here, then uses up the first answer whose
    // match occurs in the text or the title. An empty match fits any prompt, so its place in the
    // order matters: with answers for "保存" and then "", the prompt "保存しますか" takes the first and
    // the next prompt takes the second.
    std::optional<QString> take(const QString &text, const QString &title)
    {
        m_seen << title + u'\n' + text;
        for (qsizetype i = 0; i < m_answers.size(); ++i) {
            // The pair is copied, not referenced, so answer stays valid after its entry is
            // removed.
            const auto [match, answer] = m_answers[i];
            if (text.contains(match) || title.contains(match)) {
                m_answers.removeAt(i);
                std::printf("answered 「%s」 with %s\n", qPrintable(title.isEmpty() ? text : title),
                            qPrintable(answer));
                std::fflush(stdout);
                return answer;
            }
        }
        return std::nullopt;
    }

    IPrompt *m_next;
    QList<std::pair<QString, QString>> m_answers;
    QStringList m_seen;
    qsizetype m_checked = 0;
};

// Works through the steps, one a tick of its timer; a step not yet done is tried again until its deadline.
class Runner : public QObject
{
public:
    Runner(QList<QStringList> steps, IPrompt *prompt);

private:
    // A step: whether it is done; while it is not, why says what it waits for. A control step gets the shown
    // control its step names.
    using Step = bool (Runner::*)(const QStringList &s, QString &why);
    using ControlStep = bool (Runner::*)(QWidget *w, const QStringList &s, QString &why);

    void tick();
    bool run(const QStringList &s, QString &why);
    void later(std::function<void()> act);
    QWidget *window(const QString &name) const;
    QWidget *target(const QString &name, QString &why) const;
    QAction *action(const QString &name) const;
    static Qt::Key keyOf(const QString &k);

    bool note(const QStringList &s, QString &why);
    bool answer(const QStringList &s, QString &why);
    bool idle(const QStringList &s, QString &why);
    bool asked(const QStringList &s, QString &why);
    bool file(const QStringList &s, QString &why);
    bool dump(const QStringList &s, QString &why);
    bool pause(const QStringList &s, QString &why);
    bool showWindow(const QStringList &s, QString &why);
    bool gone(const QStringList &s, QString &why);
    bool click(const QStringList &s, QString &why);

    bool expect(QWidget *w, const QStringList &s, QString &why);
    bool set(QWidget *w, const QStringList &s, QString &why);
    bool key(QWidget *w, const QStringList &s, QString &why);
    bool choose(QWidget *w, const QStringList &s, QString &why);
    bool tickBox(QWidget *w, const QStringList &s, QString &why);
    bool drop(QWidget *w, const QStringList &s, QString &why);
    bool cell(QWidget *w, const QStringList &s, QString &why);

    QList<QStringList> m_steps;
    qsizetype m_next = 0;
    QTimer m_timer;
    QDeadlineTimer m_deadline;
    // Has a value only while a pause step is waiting.
    std::optional<QDeadlineTimer> m_pauseUntil;
    // The window chosen by the last window step that succeeded. It becomes null by itself when
    // that window is destroyed, and the lookups then go over the other windows.
    QPointer<QWidget> m_current;
    StepPrompt m_prompt;
    // Actions begun and not yet returned. It goes above 1 when a step acts inside a modal window
    // that an earlier action still holds open.
    int m_acting = 0;
    // Keeps a nested tick out while a step is being evaluated.
    bool m_busy = false;
    // True from the queuing of an action until it begins. No step runs in that time, so at most
    // one action is waiting.
    bool m_pending = false;
};

Runner::Runner(QList<QStringList> steps, IPrompt *prompt) : m_steps(std::move(steps)), m_prompt(prompt)
{
    // The start-up sets the prompt back to none before the application object, and so this runner, goes.
    Prompt::Set(&m_prompt);
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, &Runner::tick);
    m_timer.start();
    m_deadline = QDeadlineTimer(kStepDeadlineMs);
}

void Runner::tick()
{
    // A step's action runs from the event loop, so a window it opens modally does not stop the steps.
    if (m_busy || m_pending || m_next >= m_steps.size())
        return;
    m_busy = true;
    QString why;
    const bool done = run(m_steps[m_next], why);
    m_busy = false;
    if (done) {
        ++m_next;
        m_deadline = QDeadlineTimer(kStepDeadlineMs);
        // Said at once: the last step's action (often the exit) may end the program before another tick.
        if (m_next >= m_steps.size()) {
            m_timer.stop();
            std::printf("steps done\n");
            std::fflush(stdout);
        }
        return;
    }
    // Looked at only after a failed try, so a step gets at least one try even if the action before
    // it held up the event loop for longer than the limit.
    if (m_deadline.hasExpired()) {
        m_timer.stop();
        // The number counts steps from 1, not lines of the script: blank lines and those starting
        // with "#" are not in it.
        std::fprintf(stderr, "step %d failed: %s: %s\n", int(m_next + 1),
                     qPrintable(m_steps[m_next].join(QStringLiteral(" | "))), qPrintable(why));
        // _Exit does not flush the C streams, so the reason of the failure would be lost without
        // this.
        std::fflush(stderr);
        std::fflush(stdout);
        // At once: a modal window open at this point would keep an orderly exit waiting.
        std::_Exit(3);
    }
}

bool Runner::run(const QStringList &s, QString &why)
{
    // These verbs are looked up before any control is searched for, because their second field
    // need not name one: gone, for example, succeeds when its window is missing. click is here as
    // well since it may mean a menu command and finds its own control.
    static const struct
    {
        const char16_t *verb;
        Step step;
    } steps[] = {{u"note", &Runner::note},   {u"answer", &Runner::answer},     {u"idle", &Runner::idle},
                 {u"asked", &Runner::asked}, {u"file", &Runner::file},         {u"dump", &Runner::dump},
                 {u"pause", &Runner::pause}, {u"window", &Runner::showWindow}, {u"gone", &Runner::gone},
                 {u"click", &Runner::click}};
    static const struct
    {
        const char16_t *verb;
        ControlStep step;
    } controlSteps[] = {{u"set", &Runner::set},      {u"key", &Runner::key},   {u"choose", &Runner::choose},
                        {u"tick", &Runner::tickBox}, {u"drop", &Runner::drop}, {u"cell", &Runner::cell}};
    const QString verb = s.value(0);
    for (const auto &e : steps)
        if (verb == QStringView(e.verb))
            return (this->*e.step)(s, why);
    // Any other step names a shown control first; all but expect want it enabled.
    QWidget *w = target(s.value(1), why);
    if (!w)
        return false;
    if (verb == u"expect")
        return expect(w, s, why);
    if (!w->isEnabled()) {
        why = QStringLiteral("disabled");
        return false;
    }
    for (const auto &e : controlSteps)
        if (verb == QStringView(e.verb))
            return (this->*e.step)(w, s, why);
    // Reached only when the second field names an enabled control; otherwise a misspelt verb is
    // reported as a missing or disabled control. Like other failures it is final only at the
    // deadline.
    why = QStringLiteral("unknown step");
    return false;
}

// Runs act from the event loop; the steps go on once it has begun.
void Runner::later(std::function<void()> act)
{
    m_pending = true;
    // Having this as its context, the call is dropped if the runner is destroyed first.
    QTimer::singleShot(0, this, [this, act] {
        // Cleared before act runs, not after. A modal window opened by act has its own event loop,
        // and the ticks arriving there must be free to run the steps that operate and close that
        // window.
        m_pending = false;
        ++m_acting;
        act();
        --m_acting;
    });
}

// Compares object name and title exactly, without the clean-up of plain, and gives the first shown
// window that fits.
QWidget *Runner::window(const QString &name) const
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->objectName() == name || w->windowTitle() == name))
            return w;
    return nullptr;
}

// The control of the current window (or of the shown windows) of that name, caption or accessible name.
QWidget *Runner::target(const QString &name, QString &why) const
{
    QList<QWidget *> roots;
    // A current window that is hidden does not end the search; it then goes over all shown
    // windows.
    if (m_current && m_current->isVisible())
        roots << m_current.data();
    else
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                roots << w;
    const QString wanted = plain(name);
    // Object names are tried in all roots before any caption, so a control with the exact name
    // wins over one in an earlier window that merely bears the same caption.
    for (const bool byName : {true, false}) {
        for (QWidget *root : roots) {
            QList<QWidget *> all = root->findChildren<QWidget *>();
            // findChildren leaves out the root, which a step may name as well.
            all.prepend(root);
            for (QWidget *w : all) {
                if (!isShownStep(w))
                    continue;
                // Without the test for an empty wanted, a blank name would fit the first control
                // that has no caption.
                if (byName ? w->objectName() == name
                           : (!wanted.isEmpty() &&
                              (plain(captionOf(w)) == wanted || plain(w->accessibleName()) == wanted)))
                    return w;
            }
        }
    }
    why = QStringLiteral("no shown control ") + name;
    return nullptr;
}

QAction *Runner::action(const QString &name) const
{
    // A command of the current window only: another window may bear one of the same name.
    if (m_current) {
        // If the current window is hidden no command is found, rather than one of another window;
        // click then goes on to look for a control.
        if (m_current->isVisible())
            for (QAction *a : m_current->findChildren<QAction *>())
                if (a->objectName() == name && a->isEnabled())
                    return a;
        return nullptr;
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        for (QAction *a : w->findChildren<QAction *>())
            if (a->objectName() == name && a->isEnabled())
                return a;
    return nullptr;
}

Qt::Key Runner::keyOf(const QString &k)
{
    static const QHash<QString, Qt::Key> keys = {
        {QStringLiteral("Return"), Qt::Key_Return}, {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("Escape"), Qt::Key_Escape}, {QStringLiteral("Delete"), Qt::Key_Delete},
        {QStringLiteral("Down"), Qt::Key_Down},     {QStringLiteral("Up"), Qt::Key_Up},
        {QStringLiteral("Space"), Qt::Key_Space}};
    // "F5" gives Key_F1 + 5 - 1, which is Key_F5. "F0" and "F13" fail the range test and end as
    // unknown keys, since the table does not hold them.
    if (k.size() >= 2 && k[0] == u'F' && k.mid(1).toInt() >= 1 && k.mid(1).toInt() <= 12)
        return Qt::Key(Qt::Key_F1 + k.mid(1).toInt() - 1);
    return keys.value(k, Qt::Key_unknown);
}

// ---------------------------------------------------------------------------------------------------------------
// The steps on the program as a whole

bool Runner::note(const QStringList &s, QString &)
{
    std::printf("%s\n", qPrintable(s.value(1)));
    std::fflush(stdout);
    return true;
}

// Has to stand in the script before the step that raises the prompt, because a prompt looks for
// its answer at the moment it is shown.
bool Runner::answer(const QStringList &s, QString &)
{
    m_prompt.Add(s.value(1), s.value(2));
    return true;
}

bool Runner::idle(const QStringList &, QString &why)
{
    // Steps run on while an action lets events through (a progress wait, a modal window): this one waits until
    // every action has returned.
    why = QStringLiteral("an action is still running");
    // No step runs while an action is still queued, so 0 here means that the action before has
    // both begun and returned.
    return m_acting == 0;
}

bool Runner::asked(const QStringList &s, QString &why)
{
    why = QStringLiteral("not asked");
    return m_prompt.Asked(s.value(1));
}

bool Runner::file(const QStringList &s, QString &why)
{
    // A file a step writes, by a pattern of its name in its folder.
    const QFileInfo wanted(s.value(1));
    for (const QFileInfo &f : QDir(wanted.path()).entryInfoList({wanted.fileName()}, QDir::Files))
        if (f.size() > 0)
            return true;
    why = QStringLiteral("no such file");
    return false;
}

bool Runner::dump(const QStringList &, QString &)
{
    // What a step could reach: every shown control of the current window, for writing a script.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            std::printf("window %s 「%s」\n", qPrintable(w->objectName()), qPrintable(w->windowTitle()));
    // Before any window step the active window is listed. There may be none, and then only the
    // window lines are printed.
    QWidget *root = m_current ? m_current.data() : QApplication::activeWindow();
    if (root)
        for (QWidget *w : root->findChildren<QWidget *>())
            if (isShownStep(w) && !w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_"))
                std::printf("  %s %s%s 「%s」\n", qPrintable(w->objectName()), w->metaObject()->className(),
                            w->isEnabled() ? "" : " (disabled)", qPrintable(textOf(w).left(30)));
    std::fflush(stdout);
    return true;
}

bool Runner::pause(const QStringList &s, QString &)
{
    // The first try starts the time and later tries only compare with it. "200" therefore lasts
    // about four ticks of 50 ms.
    if (!m_pauseUntil.has_value())
        m_pauseUntil = QDeadlineTimer(s.value(1).toInt());
    if (!m_pauseUntil->hasExpired())
        return false;
    // Without the reset the next pause would find this expired time and end at once.
    m_pauseUntil.reset();
    return true;
}

bool Runner::showWindow(const QStringList &s, QString &why)
{
    QWidget *w = window(s.value(1));
    if (!w) {
        why = QStringLiteral("window not shown");
        return false;
    }
    // Later steps search only this window as long as it is shown. A failed try leaves the former
    // choice in place.
    m_current = w;
    return true;
}

bool Runner::gone(const QStringList &s, QString &why)
{
    why = QStringLiteral("window still shown");
    // A window that was never shown counts as gone too, so a script should first wait for it with
    // a window step.
    return window(s.value(1)) == nullptr;
}

bool Runner::click(const QStringList &s, QString &why)
{
    // Commands come before controls, so an enabled command with this object name wins over a
    // button of the same name. A disabled one is passed over and the search goes on among the
    // controls.
    if (QAction *a = action(s.value(1))) {
        later([a = QPointer<QAction>(a)] {
            if (a)
                a->trigger();
        });
        return true;
    }
    QWidget *w = target(s.value(1), why);
    if (!w)
        return false;
    if (!w->isEnabled()) {
        why = QStringLiteral("disabled");
        return false;
    }
    // The control may be deleted between queuing and running, so a guarded pointer is captured and
    // tested again at that time.
    later([w = QPointer<QWidget>(w)] {
        // A button is clicked by its own method, which does not depend on a position; any other
        // control gets a mouse click at its centre.
        if (auto *b = qobject_cast<QAbstractButton *>(w.data()))
            b->click();
        else if (w)
            QTest::mouseClick(w, Qt::LeftButton);
    });
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// The steps on a control

bool Runner::expect(QWidget *w, const QStringList &s, QString &why)
{
    const QString text = textOf(w);
    why = QStringLiteral("the text is 「") + text + QStringLiteral("」");
    // Part of the text is enough. With the third field missing or empty, any text passes.
    return text.contains(s.value(2));
}

bool Runner::set(QWidget *w, const QStringList &s, QString &why)
{
    auto *edit = qobject_cast<QLineEdit *>(w);
    auto *combo = qobject_cast<QComboBox *>(w);
    // An editable drop-down is typed into through its inner line edit; one that is not editable is
    // refused below and needs a choose step.
    if (combo && combo->isEditable())
        edit = combo->lineEdit();
    if (!edit && !qobject_cast<QPlainTextEdit *>(w) && !qobject_cast<QTextEdit *>(w)) {
        why = QStringLiteral("not a text box");
        return false;
    }
    later([edit = QPointer<QWidget>(edit ? static_cast<QWidget *>(edit) : w), arg = s.value(2)] {
        if (!edit)
            return;
        // Taking the focus makes the control used before lose it, so its handling of that event
        // runs as it would for a user.
        edit->setFocus(Qt::OtherFocusReason);
        // The old text is removed by keys rather than by setText, because a line edit sends
        // textEdited only for changes made by the user. An empty argument just clears the box.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, arg);
    });
    return true;
}

bool Runner::key(QWidget *w, const QStringList &s, QString &why)
{
    // A wrong key name is found here, before anything is queued, so the step fails with its reason
    // instead of doing nothing.
    const Qt::Key pressed = keyOf(s.value(2));
    if (pressed == Qt::Key_unknown) {
        why = QStringLiteral("unknown key ") + s.value(2);
        return false;
    }
    later([guard = QPointer<QWidget>(w), pressed] {
        if (!guard)
            return;
        guard->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(guard, pressed);
    });
    return true;
}

bool Runner::choose(QWidget *w, const QStringList &s, QString &why)
{
    const QString arg = s.value(2);
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // The entry has to match in full. A list that is filled later is no problem, as the step
        // is tried again until the entry appears.
        const int i = combo->findText(arg);
        if (i < 0) {
            why = QStringLiteral("no entry ") + arg;
            return false;
        }
        later([combo = QPointer<QComboBox>(combo), i] {
            if (combo) {
                combo->setCurrentIndex(i);
                // setCurrentIndex does not send activated, which Qt keeps for choices by the user,
                // so it is sent by hand. It goes out even when the entry was already the current
                // one.
                emit combo->activated(i);
            }
        });
        return true;
    }
    QTabBar *bar = qobject_cast<QTabBar *>(w);
    // A tab widget is not clicked itself; its tabs belong to the bar inside it.
    if (auto *tabs = qobject_cast<QTabWidget *>(w))
        bar = tabs->tabBar();
    if (!bar) {
        why = QStringLiteral("not a drop-down or tab bar");
        return false;
    }
    // Tab captions are compared through plain, so mnemonics and blanks make no difference, unlike
    // the entries of a drop-down.
    for (int i = 0; i < bar->count(); ++i)
        if (plain(bar->tabText(i)) == plain(arg)) {
            later([bar = QPointer<QTabBar>(bar), i] {
                if (bar)
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            });
            return true;
        }
    why = QStringLiteral("no tab ") + arg;
    return false;
}

bool Runner::tickBox(QWidget *w, const QStringList &s, QString &why)
{
    auto *b = qobject_cast<QAbstractButton *>(w);
    if (!b || !b->isCheckable()) {
        why = QStringLiteral("not a check box");
        return false;
    }
    const bool on = s.value(2) == u"1";
    // A click toggles the box, so it is sent only when the state differs. Any third field other
    // than "1" asks for the box to be off.
    if (b->isChecked() != on)
        later([b = QPointer<QAbstractButton>(b)] {
            if (b)
                b->click();
        });
    return true;
}

bool Runner::drop(QWidget *w, const QStringList &s, QString &)
{
    later([guard = QPointer<QWidget>(w), arg = s.value(2)] {
        if (!guard)
            return;
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(arg)});
        const QPoint at = guard->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(guard, &enter);
        // A control that refuses the drag gets no drop, as with a real one. The step has already
        // counted as done by then, so the script learns of a refusal only by testing the result in
        // a later step.
        if (!guard || !enter.isAccepted())
            return;
        // Uses the action the control settled on while accepting the drag, not the full set
        // offered.
        QDropEvent dropped(QPointF(at), enter.dropAction(), &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(guard, &dropped);
    });
    return true;
}

bool Runner::cell(QWidget *w, const QStringList &s, QString &why)
{
    auto *view = qobject_cast<QAbstractItemView *>(w);
    if (!view || !view->model()) {
        why = QStringLiteral("not a list");
        return false;
    }
    // The column as shown: a list whose columns were moved counts them in their order on the screen.
    int column = s.value(3).toInt();
    // Row and column count from 0. If the fourth column was moved to the front, column 0 in the
    // script gives logical column 3. A column out of range gives -1 and so an invalid index below.
    if (auto *table = qobject_cast<QTableView *>(view))
        column = table->horizontalHeader()->logicalIndex(column);
    const QModelIndex index = view->model()->index(s.value(2).toInt(), column);
    if (!index.isValid()) {
        why = QStringLiteral("no such cell");
        return false;
    }
    const bool twice = s.value(4) == u"double";
    // The persistent index follows its row if rows are added or removed before the action runs,
    // and becomes invalid if the row itself goes.
    later([view = QPointer<QAbstractItemView>(view), index = QPersistentModelIndex(index), twice] {
        if (!view || !index.isValid())
            return;
        // The cell has to be scrolled into view first, as its rectangle is used as a position
        // inside the viewport.
        view->scrollTo(index);
        const QPoint at = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        // A double click of a user begins with a single one, so both are sent. The view is tested
        // again because the first click may have closed it.
        if (twice && view)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    });
    return true;
}

} // namespace

// One step a line, its fields parted by single tabs: "set", tab, "name", tab, "abc" gives three
// fields. Blanks around a field are kept, and two tabs in a row make an empty field. A file that
// cannot be opened gives no steps, the same as an empty one.
QList<QStringList> ReadSteps(const QString &path)
{
    QList<QStringList> steps;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return steps;
    // Splitting the bytes before decoding is sound, since in UTF-8 a newline byte never occurs
    // inside another character.
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).remove(u'\r');
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        steps << line.split(u'\t');
    }
    return steps;
}

// True means that a script was asked for, even if it holds no steps. The application object has to
// exist, and the program's own prompt has to be set before, because the runner takes the prompt in
// force as the one to pass requests on to.
bool StartFromEnvironment()
{
    const QString path = qEnvironmentVariable("TAVRO_STEP_SCRIPT");
    if (path.isEmpty())
        return false;
    const QList<QStringList> steps = ReadSteps(path);
    if (steps.isEmpty()) {
        std::fprintf(stderr, "no steps in %s\n", qPrintable(path));
        // Queued, because exit has no effect before the event loop runs.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(3); });
        return true;
    }
    // Owned by the application object, so it goes before anything the steps reach.
    auto *runner = new Runner(steps, Prompt::Get());
    runner->setParent(qApp);
    return true;
}

} // namespace mStepScript
