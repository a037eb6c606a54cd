#include "support/Windows.h"

#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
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

void tick(QAbstractButton *box)
{
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(std::min(8, box->width() / 2), box->height() / 2));
}

void choose(QComboBox *combo, int index)
{
    ASSERT_TRUE(combo && index >= 0 && index < combo->count()) << index;
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView *view = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 2000)) << combo->objectName().toStdString();
    // A click within the double-click time of the opening click would count as a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QModelIndex at = view->model()->index(index, combo->modelColumn(), view->rootIndex());
    view->scrollTo(at);
    // Near the left: the item's rectangle can be wider than a list narrower than its texts.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(8, view->visualRect(at).center().y()));
    QApplication::processEvents();
    EXPECT_EQ(combo->currentIndex(), index) << combo->objectName().toStdString();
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
