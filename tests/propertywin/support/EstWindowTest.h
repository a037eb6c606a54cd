#pragma once
// The base of the property master's window tests: a program folder with its main database and a fixed clock,
// and every property master closed (its unload run) when the test ends.
#include "contracts/EstNeighbours.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/IniFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "property/cEstSettings.h"
#include "property/support/EstFixture.h"
#include "property/windows/fEstMastEx.h"
#include "ui/IPostalSearch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace EstWinTest {

// Deferred deletes (a window's own close) have run.
inline void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The title bar's close as the window system delivers it.
inline void TitleBarClose(QWidget *w)
{
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    // sendEvent would mark it as sent by code.
    qApp->notify(w, &e);
}

// The main list window's list pane as tall as a user has left it, for the windows opened after (a new program
// folder opens it closed, at its button bar).
inline void ShowListPane(int twips = 3600)
{
    IniFile::WriteString(cEstSettingsPaths::Current().SysDat, QStringLiteral("Panel-1"), QStringLiteral("Height"),
                         QString::number(twips));
}

// Clicks the window's button with the mouse, turning first to the detail page it stands on.
inline void ClickButton(fEstMastEx *w, const QString &name)
{
    auto *b = w->Widgets().As<QAbstractButton>(name);
    ASSERT_NE(b, nullptr) << name.toStdString();
    for (int page = 0; page < 3 && !b->isVisible(); ++page)
        QTest::mouseClick(w->Widgets().W(QStringLiteral("rbnSelect(%1)").arg(page)), Qt::LeftButton);
    ASSERT_TRUE(b->isVisible()) << name.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// A postal search that records its call and answers as told: 1 closed by its button, 0 a row taken (the code and
// address given).
struct PostalStub : IPostalSearch
{
    int calls = 0;
    qint32 result = 1;
    QString code, address;
    qint32 PostSearch(QString &postalCode, QString &addr, const QString &, qint32, qint32, qint16, qint16) override
    {
        ++calls;
        if (result == 0) {
            postalCode = code;
            addr = address;
        }
        return result;
    }
};

// The window's owner as a silent stand-in.
struct Owner : IEstOwner
{
    QWidget window;
    void Check_Est_Status() override {}
    QWidget *OwnerWindow() override { return &window; }
};

class Fixture : public ::testing::Test
{
protected:
    cDatabase db;
    // The clock the test starts with.
    QDateTime now = QDateTime(QDate(2024, 5, 3), QTime(10, 0));

    void SetUp() override
    {
        Clock::Set(now);
        QDir().mkpath(gAppPath + QStringLiteral("B_system"));
        db = cDatabase(MainDb::Acquire());
    }
    // A stored property of the kind with blank feature codes and its four road and four cost rows.
    void StoreProperty(qint32 no, int kind = 0, const QString &name = QStringLiteral("x"))
    {
        db.Execute(QStringLiteral("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 特選コード, 特色コード) "
                                  "VALUES (?, ?, 0, ?, ?, ?)"),
                   {no, kind, name, QString(200, QLatin1Char('0')), QString(200, QLatin1Char('0'))});
        EstTest::StoreSideRows(db, no);
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<fEstMastEx *>(w))
                m->close();
        Settle();
        Clock::Reset();
    }
};
} // namespace EstWinTest
