#include "ui/BoxEntry.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

class EntryWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
            return false;
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (!box)
            return false;
        // The box hears of the focus as of any other arrival, which leaves its caret and selection alone.
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(box, &plain);
        return true;
    }
};

QPointer<EntryWatcher> gEntryWatcher;

} // namespace

namespace BoxEntry {

void Install()
{
    if (gEntryWatcher || !qApp)
        return;
    gEntryWatcher = new EntryWatcher(qApp);
    qApp->installEventFilter(gEntryWatcher);
}

} // namespace BoxEntry
