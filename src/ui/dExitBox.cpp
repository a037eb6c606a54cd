/*
 * Puts a question in a window and holds the caller in a local event loop until it is answered. The
 * buttons, Esc and the close box all end by setting m_done and emitting answered, which quits the
 * loop in ShowBox. ShowBox then gives the owner back its input and closes the box itself.
 */
#include "ui/dExitBox.h"

#include "core/AppContext.h"
#include "ui/ButtonKeys.h"
#include "ui/ScreenCentre.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

dExitBox::dExitBox(QWidget *parent) : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("dExitBox"));
    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    // The sales line's picture.
    imgIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto *msg0 = new QLabel(QStringLiteral("プログラムを終了します"), this);
    msg0->setObjectName(QStringLiteral("Msg1_0"));
    auto *msg1 = new QLabel(QStringLiteral("よろしいですか？"), this);
    msg1->setObjectName(QStringLiteral("Msg1_1"));
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *texts = new QVBoxLayout;
    texts->addWidget(msg0);
    texts->addWidget(msg1);
    auto *top = new QHBoxLayout;
    top->addWidget(imgIcon);
    top->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(buttons);
    // Cancel comes first, so it has the focus when the box appears. The box names no default: Enter presses the
    // button that has the focus, and Esc answers Cancel.
    setTabOrder(cmdCancel, cmdOk);
    ButtonKeys::FocusOnly(this);

    connect(cmdOk, &QPushButton::clicked, this, [this] { finish(true); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { finish(false); });
}

// m_answer starts false and is only raised here, so every way out other than OK means no. m_done
// is set before the signal because ShowBox tests it once the loop has quit.
void dExitBox::finish(bool answer)
{
    if (answer)
        m_answer = true;
    m_done = true;
    emit answered();
}

void dExitBox::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ScreenCentre::Centre(this);
    cmdCancel->setFocus(Qt::OtherFocusReason);
    raise();
    activateWindow();
}

void dExitBox::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Esc counts; going through click takes the same path as the Cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdCancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void dExitBox::closeEvent(QCloseEvent *event)
{
    // Set by ShowBox just before its own close call, which would otherwise be refused like a click
    // on the close box.
    if (m_unloading) {
        event->accept();
        return;
    }
    // The close box answers "no" and leaves unloading to ShowBox.
    m_done = true;
    event->ignore();
    emit answered();
}

bool dExitBox::ShowBox(QWidget *ownerForm, const QString &strSystemName)
{
    // If the owner is destroyed while the event loop runs, the QPointer turns null and the steps
    // after the loop are skipped.
    QPointer<QWidget> owner(ownerForm);
    if (owner)
        owner->setEnabled(false);
    dExitBox box;
    box.setWindowTitle(strSystemName);
    box.adjustSize();
    QEventLoop loop;
    connect(&box, &dExitBox::answered, &loop, &QEventLoop::quit);
    box.show();
    // The loop's return is not taken as an answer by itself: it is entered again until m_done is
    // set.
    while (!box.m_done)
        loop.exec();
    if (owner) {
        owner->setEnabled(true);
        // After OK the owner is enabled but not brought forward.
        if (!box.m_answer) {
            owner->show();
            owner->raise();
            owner->activateWindow();
        }
    }
    box.m_unloading = true;
    box.close();
    return box.m_answer;
}
