#include "ui/SingleLineGuard.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>

namespace {

bool IsBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool HasBreak(const QString &text)
{
    return std::any_of(text.begin(), text.end(), IsBreak);
}

// One box's guard. The box tells an edit (textEdited) before the change it makes (textChanged), with the text
// both signals carry fixed, so the text is mended once the change is through, and every watcher of the box
// sees the mended text last.
class BoxGuard : public QObject
{
public:
    explicit BoxGuard(QLineEdit *box) : QObject(box), m_box(box), m_current(box->text())
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString &t) { m_current = t; });
        connect(box, &QLineEdit::textEdited, this, [this](const QString &t) {
            if (m_pending || !HasBreak(t))
                return;
            m_pending = true;
            m_before = m_current; // the edit's own change has not come yet
            QMetaObject::invokeMethod(this, &BoxGuard::mend, Qt::QueuedConnection);
        });
    }

private:
    void mend()
    {
        m_pending = false;
        const QString text = m_box->text();
        if (!HasBreak(text))
            return;
        const SingleLineGuard::Edited e = SingleLineGuard::FirstLine(m_before, text, m_box->cursorPosition());
        m_box->setText(e.text);
        m_box->setCursorPosition(e.cursor);
        // It was the user's edit: whoever follows edits alone hears of the text as it now stands.
        emit m_box->textEdited(e.text);
    }

    QLineEdit *m_box;
    QString m_current, m_before;
    bool m_pending = false;
};

const char *const kGuarded = "tavroSingleLine";

void Guard(QLineEdit *box)
{
    if (box->property(kGuarded).toBool())
        return;
    box->setProperty(kGuarded, true);
    new BoxGuard(box);
}

// Guards each box as it is first polished, before it is shown.
class Watcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish)
            if (auto *box = qobject_cast<QLineEdit *>(watched))
                Guard(box);
        return false;
    }
};

QPointer<Watcher> gWatcher;

} // namespace

namespace SingleLineGuard {

Edited FirstLine(const QString &before, const QString &after, int cursor)
{
    cursor = qBound(0, cursor, int(after.size()));
    // What the edit put in: after less the start and the end it shares with before.
    int head = 0;
    const int shortest = int(qMin(before.size(), after.size()));
    while (head < shortest && before.at(head) == after.at(head))
        ++head;
    int tail = 0;
    while (tail < shortest - head && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    const int end = int(after.size()) - tail;
    Edited e{after, cursor};
    const auto first = std::find_if(after.begin() + head, after.begin() + end, IsBreak);
    if (first != after.begin() + end) {
        const int at = int(first - after.begin());
        e.text = after.left(at) + after.mid(end);
        e.cursor = cursor >= end ? cursor - (end - at) : qMin(cursor, at);
    }
    for (QChar &c : e.text)
        if (IsBreak(c))
            c = u' ';
    return e;
}

void Install()
{
    if (gWatcher || !qApp)
        return;
    gWatcher = new Watcher(qApp);
    qApp->installEventFilter(gWatcher);
    for (QWidget *w : QApplication::allWidgets())
        if (auto *box = qobject_cast<QLineEdit *>(w))
            Guard(box);
}

} // namespace SingleLineGuard
