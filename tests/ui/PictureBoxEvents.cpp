// The record windows' picture boxes: a click needs the press and the release on the box, and a disabled box takes
// no press, click or drop.
#include "support/TestSupport.h"
#include "ui/cPictureBoxEvents.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// Two boxes whose events go through the kit, as a record window's filter passes them; the hooks are recorded.
class PictureBoxes : public QObject
{
public:
    QWidget form;
    QLabel *boxes[2] = {new QLabel, new QLabel};
    QStringList calls;
    cPictureBoxEvents events{{.focus = [this](int box) { calls << QStringLiteral("focus:%1").arg(box); },
                              .accepts = [](int, const QMimeData *data) { return data && data->hasUrls(); },
                              .click =
                                  [this](int box) {
                                      if (events.TakeClick())
                                          calls << QStringLiteral("click:%1").arg(box);
                                  },
                              .drop =
                                  [this](int box, QDropEvent *de) {
                                      de->acceptProposedAction();
                                      calls << QStringLiteral("drop:%1").arg(box);
                                  }}};

    PictureBoxes()
    {
        auto *layout = new QHBoxLayout(&form);
        for (QLabel *b : boxes) {
            b->setFixedSize(60, 40);
            b->setAcceptDrops(true);
            b->setMouseTracking(true);
            b->installEventFilter(this);
            layout->addWidget(b);
        }
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
    }

    // A file dragged over the box and dropped there; whether the drag was taken.
    bool DropOn(int box)
    {
        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(QStringLiteral("/x/a.jpg"))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(boxes[box], &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(boxes[box], &drop);
        return enter.isAccepted();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        for (int i = 0; i < 2; ++i)
            if (watched == boxes[i])
                return events.Filter(boxes[i], i, event);
        return false;
    }
};
} // namespace

TEST(PictureBoxEvents, AClickAndADropReachAnEnabledBoxOnly)
{
    PictureBoxes p;
    const struct
    {
        const char *step;
        std::function<void()> act;
        QStringList enabled;
    } steps[] = {
        {"click",
         [&] { QTest::mouseClick(p.boxes[0], Qt::LeftButton); },
         {QStringLiteral("focus:0"), QStringLiteral("focus:0"), QStringLiteral("click:0")}},
        {"drop", [&] { EXPECT_EQ(p.DropOn(0), p.boxes[0]->isEnabled()); },
         {QStringLiteral("focus:0"), QStringLiteral("drop:0")}},
    };
    for (const bool enabled : {true, false}) {
        p.boxes[0]->setEnabled(enabled);
        for (const auto &s : steps) {
            p.calls.clear();
            s.act();
            EXPECT_EQ(p.calls.join(u' '), enabled ? s.enabled.join(u' ') : QString()) << s.step << " " << enabled;
            if (!enabled) {
                EXPECT_EQ(p.boxes[0]->frameShape(), QFrame::NoFrame) << s.step;
            }
        }
    }
    // Pressed while enabled and released once disabled, a box takes no click; enabled again it takes the next.
    p.boxes[0]->setEnabled(true);
    p.calls.clear();
    QTest::mousePress(p.boxes[0], Qt::LeftButton);
    p.boxes[0]->setEnabled(false);
    QTest::mouseRelease(p.boxes[0], Qt::LeftButton);
    p.boxes[0]->setEnabled(true);
    EXPECT_EQ(p.calls.join(u' '), QStringLiteral("focus:0"));
    p.calls.clear();
    QTest::mouseClick(p.boxes[0], Qt::LeftButton);
    EXPECT_EQ(p.calls.join(u' '), QStringLiteral("focus:0 focus:0 click:0"));
    // A box inside a locked frame is disabled with it and takes no click either.
    p.boxes[0]->setEnabled(true);
    p.form.setEnabled(false);
    p.calls.clear();
    QTest::mouseClick(p.boxes[0], Qt::LeftButton);
    EXPECT_EQ(p.calls.join(u' '), QString());
    p.form.setEnabled(true);
    // The other box is untouched by the first one's state.
    p.boxes[0]->setEnabled(false);
    p.calls.clear();
    QTest::mouseClick(p.boxes[1], Qt::LeftButton);
    EXPECT_EQ(p.calls.join(u' '), QStringLiteral("focus:1 focus:1 click:1"));
}
