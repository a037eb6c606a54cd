/*
 * Paints a control, reads and sets the text of two kinds of text box, and reports a failed
 * operation in a message box and then as a log line. The text helpers tell the two kinds apart by
 * cast, so a caller can pass a plain QWidget.
 */
#include "buildings/windows/TouWindowKit.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cLogger.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace TouKit {
void Paint(QWidget *w, const QColor &back, const QColor &text)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
    // A plain child widget does not paint its Window colour unless this is on.
    w->setAutoFillBackground(true);
}

QString BoxText(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->toPlainText();
    // A null pointer or another kind of widget gives an empty text; SetBoxText leaves such a
    // widget alone.
    return {};
}

void SetBoxText(QWidget *w, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        if (e->text() != text) {
            e->setText(text);
            // A box filled while the user is elsewhere shows the start of its text, not its end.
            if (!e->hasFocus())
                e->setCursorPosition(0);
        }
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        if (p->toPlainText() != text)
            p->setPlainText(text);
    }
}

void ShowError(const TvError &e, const QString &source, const QString &title)
{
    Prompt::MsgBox(QStringLiteral("ErrNumber：%1\nErrDescription：%2").arg(e.Number()).arg(e.Description()),
                   Mb::Critical, title);
    cLogger::Program().WarnOut(source, e);
}
} // namespace TouKit
