// What a new office meets on its first day, on a program folder laid out by the first start with nothing set by
// hand: the selectable lists, layout names, special selections and features in the property master, the national
// postal list, the way to the railway master while no line is entered, the first list preview and a flyer of
// every shipped template.
#include "app/ISession.h"
#include "app/TvMain.h"
#include "app/cPassWord.h"
#include "app/fMainMnu.h"
#include "app/fOpening.h"
#include "app/mFeatureWindows.h"
#include "buildings/windows/TouMastService.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/RecordFields.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/cSQLStringX.h"
#include "flyers/cAdvTemplate.h"
#include "lists/windows/fEstPrnt.h"
#include "lists/windows/report/fEstRept.h"
#include "masters/mPostalData.h"
#include "masters/mPostalFile.h"
#include "masters/windows/fEstRailEx.h"
#include "masters/windows/fInfoWinEx.h"
#include "print/cPageRenderer.h"
#include "print/cPrintDoc.h"
#include "property/windows/fEstMastEx.h"
#include "search/windows/fEstSrchEx.h"
#include "support/PictureFiles.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/SysLibForms.h"
#include "ui/cRailNotice.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
// The text or the image list of a PDF through poppler's tools ("" when they cannot run).
QString pdfTool(const char *tool, const QString &path)
{
    QProcess p;
    QStringList args;
    if (qstrcmp(tool, "pdftotext") == 0)
        args << S("-enc") << S("UTF-8") << path << S("-");
    else
        args << S("-list") << path;
    p.start(QString::fromLatin1(tool), args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Image rows of pdfimages -list (below its two heading lines).
int pdfImageCount(const QString &path)
{
    const QStringList lines = pdfTool("pdfimages", path).split(u'\n', Qt::SkipEmptyParts);
    return int(qMax<qsizetype>(0, lines.size() - 2));
}

// Runs act once on the first visible top-level widget of that object name, from the event loop the caller waits
// in (a modal window's own loop included).
void whenNewOfficeShows(const QString &name, std::function<void(QWidget *)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == name) {
                timer->stop();
                timer->deleteLater();
                act(w);
                return;
            }
    });
    timer->start();
}

class NewOffice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::SetPausesPass(true);
        TvMain::SetMainMenuFactory([]() -> QWidget * { return nullptr; });
        // The program's own wiring, seeders of a new database included.
        mFeatureWindows::Register();
        ASSERT_FALSE(QFileInfo::exists(gAppPath + S("B_system")));
        ASSERT_EQ(TvMain::Start({}), TvMain::StartResult::MainMenu);
        db = cDatabase(MainDb::Acquire());
    }
    void TearDown() override
    {
        // Closing one window may take others with it.
        QList<QPointer<QWidget>> shown;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shown << w;
        for (const QPointer<QWidget> &w : shown)
            if (w)
                w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        for (const char *s : {"一覧表初期マスタ", "図面マスタ", "郵便番号"})
            Schema::UnregisterSeeder(S(s));
        cRailNotice::Opener() = {};
        SysLib::SetPostalSearch(nullptr);
        TvMain::SetMainMenuFactory({});
        gPassWord.reset();
        gSession.reset();
        MainDb::CloseConnection();
    }
    long long Count(const QString &sql, const QVariantList &params = {}) { return db.Scalar(sql, params).toLongLong(); }
    // A property on offer with its address, price and photo 1 in the image folder and the image table.
    void StoreProperty(qint32 no, int kind, qint64 price)
    {
        db.Execute(
            S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 種目, 住所1, 住所2, 価格, 土地面積, 建物面積, "
              "部屋数, 間取, 特選コード, 特色コード, 編集日) "
              "VALUES (?, ?, 0, ?, ?, ?, '1-1', ?, 120.5, 95.2, 3, 'LDK', ?, ?, '26/12/01')"),
            {no, kind, S("物件") + QString::number(no), gKindTable.value(kind).ランク名称.value(0),
             S("東京都千代田区千代田"), price, QString(200, u'0'), QString(200, u'0')});
        for (int order = 0; order < 4; ++order) {
            db.Execute(
                S("INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (?, ?, '', -1, '円')"),
                {no, order});
            db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, order});
        }
        db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, 2, 1, 0, 0)"), {no});
        cImageObject &images = cImageObject::Program();
        images.SetSymbolIndex(kind);
        const QString photo = images.ImagePath(no, 4, 0, false, 0);
        ASSERT_FALSE(photo.isEmpty());
        QDir().mkpath(QFileInfo(photo).path());
        const QString made = TestSupport::PictureFile(S("photo.jpg"), QSize(64, 48), Qt::blue, "JPEG");
        ASSERT_TRUE(QFile::rename(made, photo)) << photo.toStdString();
    }

    cDatabase db;
};

TEST_F(NewOffice, TheMastersListsPostalCodesAndPatternsAreThereAndTheWindowsOfferThem)
{
    // Every list of the property and building fields but the office's own school districts and staff.
    for (int flag : {0, 6, 7, 8, 9, 10, 12, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25, 30, 31, 32}) {
        SCOPED_TRACE(flag);
        EXPECT_GT(Count(S("SELECT COUNT(*) FROM ランクマスタ WHERE 切替フラグ=?"), {flag}), 0);
        // Numbers and display order from 1, without gaps.
        EXPECT_EQ(Count(S("SELECT MIN(表示順位) FROM ランクマスタ WHERE 切替フラグ=?"), {flag}), 1);
        EXPECT_EQ(Count(S("SELECT MAX(番号) - COUNT(*) FROM ランクマスタ WHERE 切替フラグ=?"), {flag}), 0);
    }
    EXPECT_EQ(db.Scalar(S("SELECT group_concat(ランク名称, ',') FROM (SELECT ランク名称 FROM ランクマスタ WHERE "
                          "切替フラグ=0 ORDER BY 表示順位)"))
                  .toString(),
              S("管理,専任,一般,他社"));
    // The layout names keep the REINS room-type numbers.
    for (const auto &[number, name] : {std::pair{1, "R"}, {2, "K"}, {3, "DK"}, {4, "LK"}, {5, "LDK"}, {9, "SLDK"}})
        EXPECT_EQ(db.Scalar(S("SELECT 間取 FROM B_間取マスタ WHERE 間取番号=?"), {number}).toString(), S(name));
    for (int group : {0, 1}) {
        EXPECT_GT(Count(S("SELECT COUNT(*) FROM 特選マスタ WHERE 切替フラグ=?"), {group}), 0);
        // Positions from 0, the number equal to the position.
        EXPECT_EQ(Count(S("SELECT COUNT(*) FROM 特選マスタ WHERE 切替フラグ=? AND 特選No<>表示順番"), {group}), 0);
        EXPECT_EQ(Count(S("SELECT MIN(表示順番) FROM 特選マスタ WHERE 切替フラグ=?"), {group}), 0);
    }
    EXPECT_EQ(Count(S("SELECT COUNT(DISTINCT lower(ファイル名)) - COUNT(*) FROM 特選マスタ")), 0);
    for (int kind = 0; kind < 5; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_GT(Count(S("SELECT COUNT(*) FROM 特色マスタ WHERE 種別番号=?"), {kind}), 0);
        EXPECT_EQ(Count(S("SELECT COUNT(*) FROM 特色マスタ WHERE 種別番号=? AND 特色No<>表示順番"), {kind}), 0);
        EXPECT_LE(Count(S("SELECT COUNT(*) FROM 特色マスタ WHERE 種別番号=? AND チラシ表示<>0"), {kind}), 12);
    }
    // The national list, each line of it.
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM 郵便番号")), 124825);
    // Every group of the list printing window has its default pattern, as the factory pattern has it.
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM 一覧表初期マスタ")), Count(S("SELECT COUNT(*) FROM 一覧表マスタ")));
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM 一覧表マスタ m JOIN 一覧表初期マスタ f ON m.区分=f.区分 AND "
                      "m.印刷モード=f.印刷モード AND (m.種別=f.種別 OR m.区分 NOT IN (0, 1, 2, 5)) AND "
                      "m.設定項目=f.設定項目 WHERE m.パターン=0 AND m.パターン名='デフォルト'")),
              Count(S("SELECT COUNT(*) FROM 一覧表マスタ")));

    // The postal look-up of 〒100-0001.
    const mPostalData::Source found = mPostalData::SearchSource(S("郵便番号"), S("1000001"), {});
    cRecordset rs = db.OpenRecordset(found.sql, found.params);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Text(S("住所")), S("東京都千代田区千代田"));

    // The property master's lists, drop-downs and check lists.
    StoreProperty(1, 1, 3980);
    gCurrentSyubetu = 1;
    fEstMastEx *w = cSingleWindow<fEstMastEx>::Open();
    ASSERT_TRUE(w);
    auto items = [&](const QString &name) {
        QStringList out;
        if (auto *c = w->Widgets().As<QComboBox>(name))
            for (int i = 0; i < c->count(); ++i)
                out << c->itemText(i);
        return out;
    };
    EXPECT_TRUE(items(S("cmbSyumoku")).contains(S("中古マンション")));
    EXPECT_TRUE(items(S("cmbMadori(0)")).contains(S("LDK")));
    EXPECT_TRUE(items(S("cmbMadoriYobi(0)")).contains(S("S")));
    EXPECT_TRUE(items(S("cobRank")).contains(S("専任")));
    EXPECT_TRUE(items(S("cmbChisei")).contains(S("平坦")));
    EXPECT_GT(w->Form().ofgSyubetu.FindText(S("新着物件"), 1), 0);
    EXPECT_GT(w->Form().ofgTokusyoku.FindText(S("オートロック"), 1), 0);
    struct Field
    {
        const char *box, *entry;
    };
    for (const Field &f : {Field{"txtKouzou", "RC造"}, Field{"txtGenkyo", "居住中"}, Field{"txtParking", "空有"},
                           Field{"txtBaruDir", "南"}, Field{"txtKenri", "所有権"}, Field{"txtBusStpSyu", "バス停"},
                           Field{"txtTesuuTani", "万円"}}) {
        SCOPED_TRACE(f.box);
        auto *box = w->Widgets().As<QLineEdit>(S(f.box));
        ASSERT_TRUE(box);
        box->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(items(S("cmbDropDown")).contains(S(f.entry)));
    }
}

TEST_F(NewOffice, WhereALineListOpensTheEmptyRailwayMasterSaysSoAndOneClickOpensIt)
{
    ASSERT_TRUE(cRailNotice::RailMasterEmpty());
    auto noticeOf = [](QWidget *w) -> cRailNotice * {
        auto *n = w ? w->findChild<cRailNotice *>(S("RailNotice")) : nullptr;
        EXPECT_TRUE(n) << (w ? w->objectName().toStdString() : "no window");
        return n;
    };
    gCurrentSyubetu = 0;
    fEstMastEx *property = cSingleWindow<fEstMastEx>::Open();
    ASSERT_TRUE(property);
    QApplication::processEvents();
    cRailNotice *notice = noticeOf(property);
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(notice->findChild<QLabel *>(S("lblRailEmpty"))->text(), cRailNotice::Message());
    EXPECT_TRUE(notice->findChild<QLabel *>(S("lblRailEmpty"))->text().contains(S("沿線マスタ")));

    // One click opens the settings window on its railway page with the railway master in front.
    QPointer<QWidget> shownRail;
    whenNewOfficeShows(S("fEstRailEx"), [&shownRail](QWidget *d) {
        shownRail = d;
        static_cast<QDialog *>(d)->reject();
    });
    auto *open = notice->findChild<QPushButton *>(S("pbRailMaster"));
    ASSERT_TRUE(open && open->isEnabled());
    QTest::mouseClick(open, Qt::LeftButton);
    for (int i = 0; i < 300 && !shownRail; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    EXPECT_TRUE(shownRail);
    bool settingsShown = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        settingsShown = settingsShown || (w->isVisible() && qobject_cast<fInfoWinEx *>(w));
    EXPECT_TRUE(settingsShown);

    // The search's line and station list and the building master say the same.
    gCurrentSyubetu = 0;
    QWidget *menu = nullptr;
    fEstSrchEx &search = cSingleWindow<fEstSrchEx>::Get();
    search.Call.Syubetu = 0;
    search.ShowUserSearch(0, 3);
    QApplication::processEvents();
    if (cRailNotice *n = noticeOf(&search)) {
        EXPECT_FALSE(n->isHidden());
    }
    QWidget *building = TouMastService::OpenFromMenu(menu);
    QApplication::processEvents();
    if (cRailNotice *n = noticeOf(building)) {
        EXPECT_FALSE(n->isHidden());
    }

    // A named line takes the notice away when its window is next active.
    RailLine line;
    line.沿線名 = S("山手線");
    gRailLines = {line};
    notice->Refresh();
    EXPECT_TRUE(notice->isHidden());
    search.Unload();
}

// 沿線マスタを開く in 物件マスタ and 棟マスタ opened from the menu: one settings window, its asker disabled (its title
// bar's close refused) and the hidden menu too, so the session cannot end under it; once it is closed both are at
// work again. 環境設定 from the menu keeps the menu disabled the same way, and the exit leaves no settings window.
TEST_F(NewOffice, TheNoticeOpensOneSettingsWindowAndItsAskerAndTheMenuWaitForIt)
{
    ASSERT_TRUE(cRailNotice::RailMasterEmpty());
    QPointer<QWidget> menu = CreateMainMenu();
    ASSERT_TRUE(menu);
    const auto settingsWindows = [] {
        QList<QWidget *> shown;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && qobject_cast<fInfoWinEx *>(w))
                shown << w;
        return shown;
    };
    const auto pressNotice = [&](const QPointer<QWidget> &asker) {
        ASSERT_TRUE(asker);
        cRailNotice *notice = asker->findChild<cRailNotice *>(S("RailNotice"));
        ASSERT_TRUE(notice);
        auto *open = notice->findChild<QPushButton *>(S("pbRailMaster"));
        ASSERT_TRUE(open && open->isVisible() && open->isEnabled());
        bool railShown = false;
        TestSupport::whenShown(S("fEstRailEx"), [&](QWidget *d) {
            railShown = true;
            static_cast<QDialog *>(d)->reject();
        });
        QTest::mouseClick(open, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return railShown; }, 5000));
        QApplication::processEvents();
        ASSERT_EQ(settingsWindows().size(), 1);
        EXPECT_FALSE(asker->isEnabled());
        EXPECT_FALSE(menu->isEnabled());
        // The window manager keeps it above the window that waits for it.
        ASSERT_TRUE(settingsWindows().value(0)->windowHandle());
        EXPECT_EQ(settingsWindows().value(0)->windowHandle()->transientParent(), asker->windowHandle());
        // A second press reaches nothing, and the asker stays through its title bar's close.
        QTest::mouseClick(open, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(settingsWindows().size(), 1);
        TestSupport::closeFromTitleBar(asker);
        ASSERT_TRUE(asker);
        EXPECT_TRUE(asker->isVisible());
        // Closed from its title bar with nothing changed, the settings window gives both back.
        TestSupport::closeFromTitleBar(settingsWindows().value(0));
        QApplication::processEvents();
        EXPECT_TRUE(settingsWindows().isEmpty());
        ASSERT_TRUE(asker);
        EXPECT_TRUE(asker->isEnabled());
    };
    for (const char *button : {"pbEstMast", "pbTouMast"}) {
        SCOPED_TRACE(button);
        QList<QWidget *> before;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before << w;
        QTest::mouseClick(menu->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
        QApplication::processEvents();
        QPointer<QWidget> asker;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.contains(w) && w->findChild<cRailNotice *>(S("RailNotice")))
                asker = w;
        ASSERT_FALSE(menu->isVisible());
        pressNotice(asker);
        TestSupport::closeFromTitleBar(asker);
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_TRUE(menu);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_TRUE(menu->isEnabled());
    }
    // The menu's own way: disabled while it is open; closed, the exit ends the menu and leaves no settings window.
    TestSupport::whenShown(S("dPassInp"), [](QWidget *dlg) { TestSupport::click(dlg, "cmdOK"); });
    auto *bar = menu->findChild<QMenuBar *>(S("SSActiveToolBars1"));
    auto *tools = menu->findChild<QMenu *>(S("ID_Tool"));
    ASSERT_TRUE(bar && tools);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(tools->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools->isVisible(); }, 2000));
    QAction *entry = tools->findChild<QAction *>(S("ID_Tool_EnvironmentSet"));
    ASSERT_TRUE(entry);
    QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(entry).center());
    QApplication::processEvents();
    EXPECT_EQ(settingsWindows().size(), 1);
    EXPECT_FALSE(menu->isEnabled());
    // Neither 終了 nor the title bar asks to end meanwhile.
    bool exitAsked = false;
    QTimer exitBox;
    QObject::connect(&exitBox, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == u"dExitBox") {
                exitAsked = true;
                TestSupport::click(w, "cmdOk");
            }
    });
    exitBox.start(10);
    QTest::mouseClick(menu->findChild<QPushButton *>(S("pbClose")), Qt::LeftButton);
    TestSupport::closeFromTitleBar(menu);
    QTest::qWait(200);
    exitBox.stop();
    EXPECT_FALSE(exitAsked);
    ASSERT_TRUE(menu);
    TestSupport::closeFromTitleBar(settingsWindows().value(0));
    QApplication::processEvents();
    EXPECT_TRUE(menu->isEnabled());
    TestSupport::whenShown(S("dExitBox"), [](QWidget *box) { TestSupport::click(box, "cmdOk"); });
    QTest::mouseClick(menu->findChild<QPushButton *>(S("pbClose")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(menu);
    EXPECT_TRUE(settingsWindows().isEmpty());
}

TEST_F(NewOffice, TheFirstListPreviewAndAFlyerOfEachShippedTemplatePrintAddressPriceAndPhoto)
{
    for (int kind = 0; kind < 5; ++kind)
        StoreProperty(kind + 1, kind, 3980 + kind);

    // The list printing window of all kinds previews with the default pattern, nothing saved by hand.
    gCurrentSyubetu = 5;
    fEstPrnt *list = cSingleWindow<fEstPrnt>::Open();
    ASSERT_TRUE(list);
    const QString listPdf = gAppPath + S("list.pdf");
    bool exported = false;
    whenNewOfficeShows(S("fEstRept"), [&](QWidget *r) {
        exported = cPageRenderer::ExportPdf(static_cast<fEstRept *>(r)->Document(), listPdf);
        r->close();
    });
    QTest::mouseClick(list->findChild<QPushButton *>(S("pbPreView")), Qt::LeftButton);
    ASSERT_TRUE(exported);
    const QString text = pdfTool("pdftotext", listPdf);
    EXPECT_TRUE(text.contains(S("千代田区千代田"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S("3,980"))) << text.toStdString();
    list->close();

    // Each shipped template, each frame count and each kind: the property's address, price and photo.
    const QStringList templates = QDir(gAppPath + S("B_Adv")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(templates.isEmpty());
    cSQLStringX query;
    for (const QString &name : templates)
        for (int t = 0; t < 4; ++t)
            for (int kind = 0; kind < 5; ++kind) {
                const QString trace = name + u'/' + QString::number(1 << t) + u'/' + QString::number(kind);
                SCOPED_TRACE(trace.toStdString());
                cPrintDoc doc;
                cAdvTemplate adv;
                adv.VsPreview = &doc;
                adv.TemplateName = name;
                adv.TitleCaption = S("おすすめ物件");
                adv.ChangeTemplate();
                adv.FrameType = t;
                adv.ReloadBackImage();
                ASSERT_EQ(adv.Frames(t).size(), 1 << t);
                cRecordset rs = db.OpenRecordset(query.SourceQuery(S("lst0")) + S(" WHERE 物件番号=?"), {kind + 1});
                ASSERT_FALSE(rs.Eof());
                for (int frame = 0; frame < (1 << t); ++frame)
                    adv.SetDataByRecordset(t, frame, RecordFields::cStoredRow(rs));
                adv.DocumentByTemplateEx();
                const QString pdf = gAppPath + S("flyer.pdf");
                ASSERT_TRUE(cPageRenderer::ExportPdf(doc, pdf));
                const QString flyer = pdfTool("pdftotext", pdf);
                EXPECT_TRUE(flyer.contains(S("千代田区千代田"))) << flyer.toStdString();
                EXPECT_TRUE(flyer.contains(QLocale(QLocale::Japanese).toString(3980 + kind) + S("万円")))
                    << flyer.toStdString();
                EXPECT_GE(pdfImageCount(pdf), 1 << t);
            }
    // No instruction of a shipped template raised its error box.
    EXPECT_TRUE(TestSupport::Script().Texts().isEmpty());
}
} // namespace
