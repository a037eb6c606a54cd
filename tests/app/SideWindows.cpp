// Closing the property master closes the side windows it opened: the drawing viewer, the image viewer, the movie
// player and the enlarged check list, through the program's own registration.
#include "app/fMainMnu.h"
#include "app/mFeatureWindows.h"
#include "core/AppContext.h"
#include "data/cImageObject.h"
#include "drawings/windows/dDrawView.h"
#include "images/windows/dImageViewEx.h"
#include "imageswin/ViewerSteps.h"
#include "property/EstControls.h"
#include "property/EstServices.h"
#include "property/windows/dMoviePlay.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/TestSupport.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"
#include "ui/cVFCheckGrid.h"
#include "ui/dVFCheckWin2.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class SideWindows : public EstWinTest::Fixture
{
protected:
    void TearDown() override
    {
        EstWinTest::Fixture::TearDown();
        for (const char *c : {"pbSerch", "pbEstMast"})
            MainMenuWindows::Unregister(QString::fromLatin1(c));
        SysLib::SetPostalSearch(nullptr);
    }
};

TEST_F(SideWindows, ClosingTheMasterClosesEachSideWindowThatIsOpen)
{
    mFeatureWindows::Register();
    ASSERT_NE(EstNeighbours().sideWindows, nullptr);
    StoreProperty(1);
    const struct
    {
        const char *name;
        std::function<QWidget *(QWidget *master)> open;
    } cases[] = {
        {"dDrawView", [](QWidget *) -> QWidget * { return &cSingleWindow<dDrawView>::Get(); }},
        {"dImageViewEx", [](QWidget *) -> QWidget * { return &cSingleWindow<dImageViewEx>::Get(); }},
        {"dMoviePlay", [](QWidget *master) -> QWidget * { return new dMoviePlay(master); }},
        {"dVFCheckWin2", [](QWidget *) -> QWidget * { return &cSingleWindow<dVFCheckWin2>::Get(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<fEstMastEx> master = cSingleWindow<fEstMastEx>::Open();
        ASSERT_TRUE(master);
        QPointer<QWidget> side = c.open(master);
        side->show();
        ASSERT_TRUE(side->isVisible());
        master->CloseWindow();
        EstWinTest::Settle();
        EXPECT_TRUE(!side || !side->isVisible());
        EXPECT_TRUE(master.isNull() || !master->isVisible());
    }
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// The boilerplate chooser and mail program as the master is given them: each call, a choice always made.
struct RecordingMail : IEstMail
{
    QStringList calls;
    bool ChooseTemplateAndSign(int action, int mobile, QString &subject, QString &body, const QString &,
                               const QString &, int, bool, qint32, qint32) override
    {
        calls << QStringLiteral("Choose(%1,%2)").arg(action).arg(mobile);
        subject = QStringLiteral("物件写真");
        body = QStringLiteral("ご確認ください");
        return true;
    }
    void Send(const QString &subject, const QString &body, const QString &attachment, int route) override
    {
        calls << QStringLiteral("Send(%1,%2,%3,%4)").arg(subject, body, QFileInfo(attachment).fileName()).arg(route);
    }
};

// ﾌｧｲﾙ → ﾒｰﾙ送信 in the image viewer that a click on a filled photo box opened mails the photo through the master:
// the boilerplate chosen for action 1, then one mail with the file attached.
TEST_F(SideWindows, TheImageViewersMailFromAPhotoBoxMailsThePhoto)
{
    mFeatureWindows::Register();
    RecordingMail mail;
    EstNeighbours().mail = &mail;
    cImageObject &images = cImageObject::Program();
    images.SetProgramFolders(gAppPath);
    StoreProperty(1);
    db.Execute(
        QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (1, 2, 1, 1, 0)"));
    images.SetSymbolIndex(0);
    const QString photo = images.ImagePath(1, 4, 0, true, 0);
    QDir().mkpath(QFileInfo(photo).absolutePath());
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(photo, "JPG"));

    QPointer<fEstMastEx> master = new fEstMastEx;
    EstWinTest::Owner owner;
    ASSERT_NE(master->ShowSingle(1, false, &owner), -1);
    auto *box = master->Widgets().As<QLabel>(EstCtl::picGazou(4));
    ASSERT_TRUE(box);
    // The slots fill on the window's timer after the load.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !master->Form().C(EstCtl::picGazou(4)).Tag.isEmpty(); }, 3000));
    bool shown = false;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        shown = true;
        ViewerSteps::Command(v, "ID_Mail");
        ViewerSteps::Command(v, "ID_Close");
    });
    QTest::mouseClick(box, Qt::LeftButton);
    dImageViewEx::SetShowHook({});
    EstNeighbours().mail = nullptr;
    EXPECT_TRUE(shown);
    EXPECT_EQ(mail.calls,
              (QStringList{QStringLiteral("Choose(1,1)"),
                           QStringLiteral("Send(物件写真,ご確認ください,%1,0)").arg(QFileInfo(photo).fileName())}));
    master->close();
    EstWinTest::Settle();
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

} // namespace
