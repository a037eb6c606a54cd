#include "support/Windows.h"

#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace TestSupport {

namespace {
// Owns the pending watches, so none outlives its test.
QPointer<QObject> gWatches;

void closeModalWindows()
{
    // Bounded: a window that refuses to close must not keep the loop going.
    for (int i = 0; i < 20; ++i) {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
        else
            w->close();
        if (QApplication::activeModalWidget() == w)
            w->hide();
    }
}
} // namespace

void DropWindowWatches()
{
    delete gWatches;
}

void whenShown(const QString &name, std::function<void(QWidget *)> act, int deadlineMs)
{
    if (!gWatches)
        gWatches = new QObject;
    auto *timer = new QTimer(gWatches);
    timer->setInterval(10);
    QElapsedTimer since;
    since.start();
    QObject::connect(timer, &QTimer::timeout, [timer, name, act, since, deadlineMs] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(w);
                return;
            }
        }
        if (since.elapsed() >= deadlineMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "window " << name.toStdString() << " was not shown within " << deadlineMs << " ms";
            closeModalWindows();
        }
    });
    timer->start();
}

bool waitForFocusIn(QWidget *w, int deadlineMs)
{
    return QTest::qWaitFor(
        [w] {
            QWidget *f = QApplication::focusWidget();
            return f && (f == w || w->isAncestorOf(f));
        },
        deadlineMs);
}

void click(QWidget *w, const char *name)
{
    auto *button = w->findChild<QPushButton *>(QString::fromLatin1(name));
    if (!button) {
        ADD_FAILURE() << "no button " << name << " in " << w->objectName().toStdString();
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

void chooseInList(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    if (index < 0) {
        ADD_FAILURE() << "no entry " << text.toStdString() << " in " << combo->objectName().toStdString();
        return;
    }
    // An editable box opens its list from the arrow; a click on its text only places the caret.
    QPoint at = combo->rect().center();
    if (combo->isEditable()) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = true;
        at = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo).center();
    }
    QTest::mouseClick(combo, Qt::LeftButton, {}, at);
    QAbstractItemView *view = combo->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, 2000)) {
        ADD_FAILURE() << "the list of " << combo->objectName().toStdString() << " did not open";
        return;
    }
    const QModelIndex entry = view->model()->index(index, combo->modelColumn());
    view->scrollTo(entry);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // Near the entry's left end: the list may be narrower than its rows.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(8, view->visualRect(entry).center().y()));
    // The list closes, and the choice is made, once the chosen row has flashed.
    if (!QTest::qWaitFor([view] { return !view->isVisible(); }, 2000))
        ADD_FAILURE() << "the list of " << combo->objectName().toStdString() << " stayed open";
    QApplication::processEvents();
    if (combo->currentIndex() != index)
        ADD_FAILURE() << combo->objectName().toStdString() << " shows " << combo->currentText().toStdString()
                      << ", not " << text.toStdString();
}

void type(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

void clickCell(QAbstractItemView *view, int row, int column, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex at = view->model()->index(row, column);
    view->scrollTo(at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(at).center());
}

QStringList UnnamedInputs(const QWidget *root)
{
    QStringList faults;
    QHash<QString, QString> owners; // accessible name -> the first input wearing it
    for (QWidget *w : root->findChildren<QWidget *>()) {
        const bool input = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                           qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
                           qobject_cast<QTextEdit *>(w);
        // The line edit inside a drop-down is the drop-down's.
        if (!input || !w->isVisibleTo(root) || qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        const QString name = w->accessibleName();
        if (name.isEmpty())
            faults << w->objectName() + QStringLiteral(": <none>");
        else if (owners.contains(name))
            faults << w->objectName() + QStringLiteral(": ") + name + QStringLiteral(" (also ") + owners[name] + u')';
        else
            owners.insert(name, w->objectName());
    }
    return faults;
}

} // namespace TestSupport
