#include "outside/cShellExecuteEx.h"
#include "support/TestSupport.h"
#include "ui/dFileProperties.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

dFileProperties *Shown()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<dFileProperties *>(w); d && d->isVisible())
            return d;
    }
    return nullptr;
}

TEST(ShellFileProperties, PropertiesVerbShowsTheFileWithoutWaiting)
{
    dFileProperties::Install();
    const QString path = TestSupport::AppDir() + QStringLiteral("物件 図面.pdf");
    TestSupport::WriteBytes(path, QByteArray(2048, 'x'));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    cShellExecuteEx ex;
    ex.SetOperation(4);
    ex.SetPathFolder(path);
    ASSERT_FALSE(ex.Execute());
    EXPECT_EQ(ex.hProcess(), 0);

    dFileProperties *d = Shown();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("物件 図面.pdfのプロパティ"));
    EXPECT_EQ(d->findChild<QLabel *>("lblName")->text(), QStringLiteral("物件 図面.pdf"));
    EXPECT_EQ(d->findChild<QLabel *>("lblLocation")->text(), QFileInfo(path).absolutePath());
    EXPECT_TRUE(d->findChild<QLabel *>("lblSize")->text().contains(QStringLiteral("2,048 バイト")));
    EXPECT_FALSE(d->findChild<QLabel *>("lblType")->text().isEmpty());
    EXPECT_TRUE(d->findChild<QCheckBox *>("chkReadOnly")->isChecked());
    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Shown(), nullptr);

    // Opened again, its OK button closes it as the title bar's close did.
    ASSERT_FALSE(ex.Execute());
    d = Shown();
    ASSERT_NE(d, nullptr);
    auto *ok = d->findChild<QPushButton *>();
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Shown(), nullptr);
}

} // namespace
