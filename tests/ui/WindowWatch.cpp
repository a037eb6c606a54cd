// The window-test helper itself: a window that never appears must fail the test at once, not hang it.
#include "support/TestSupport.h"
#include "support/Windows.h"

#include <QDialog>
#include <QPushButton>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// The action is registered before exec(), which blocks; it then runs inside the dialog's event
// loop, where its click accepts the dialog and ends exec().
TEST(WindowWatch, ActsOnTheNamedWindowOnceShown)
{
    QDialog dlg;
    dlg.setObjectName(QStringLiteral("dShown"));
    auto *ok = new QPushButton(QStringLiteral("OK"), &dlg);
    ok->setObjectName(QStringLiteral("cmdOk"));
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    int acted = 0;
    TestSupport::whenShown(QStringLiteral("dShown"), [&](QWidget *w) {
        ++acted;
        TestSupport::click(w, "cmdOk");
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(acted, 1);
}

// The helper must both report the failure and end the open dialog, or exec() would never return
// here.
TEST(WindowWatch, AWindowNotShownByTheDeadlineFailsAndFreesTheWait)
{
    QDialog other;
    other.setObjectName(QStringLiteral("dOther"));
    // Neither Rejected (0) nor Accepted (1), so the final check also proves that exec() returned.
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            TestSupport::whenShown(
                QStringLiteral("dNever"), [](QWidget *) {}, 200);
            result = other.exec();
        },
        "window dNever was not shown within 200 ms");
    EXPECT_EQ(result, QDialog::Rejected);
}
