// The property master's image boxes as a user meets them: the photo pager, the redraw pass, drops of files,
// the call-backs of the windows that change images, the map launcher and the movie dialog.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/TvFile.h"
#include "core/cShlwVB.h"
#include "data/cImageObject.h"
#include "data/mLogData.h"
#include "property/EstControls.h"
#include "property/cEstLoad.h"
#include "property/support/EstFixture.h"
#include "property/windows/cEstMediaSlots.h"
#include "property/windows/dMoviePlay.h"
#include "property/windows/fEstMastEx.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/PlanProgram.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/FontHelper.h"
#include "ui/cRibbon.h"
#include "ui/cSingleWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QWindow>

using TestSupport::S;
using TestSupport::Script;

namespace {
using EstWinTest::Owner;

// The image viewer and editor as the slots call it: every call and the members it was given.
struct Viewer : IEstImageViewer
{
    cEstImageViewMembers members;
    QStringList calls;
    void SetMembers(const cEstImageViewMembers &m) override { members = m; }
    void SetAllowAllFiles(bool value) override { calls << S("AllowAllFiles:%1").arg(value); }
    int ViewDlg(qint32, bool edit, bool plan) override
    {
        calls << S("ViewDlg:%1:%2:%3").arg(members.ImgIndex).arg(edit).arg(plan);
        return 0;
    }
    QString OpenDlg(qint32, const QString &path) override
    {
        calls << S("OpenDlg:%1:%2").arg(members.ImgIndex).arg(QFileInfo(path).fileName());
        return {};
    }
    qint32 ImgIndex() override { return members.ImgIndex; }
    bool ImgUpload() override { return members.ImgUpload; }
    qint32 ImgMember() override { return members.ImgMember; }
};

struct Movie : IEstMoviePlayer
{
    QStringList calls;
    void SetMembers(const cEstMovieMembers &) override {}
    QString OpenDlg(qint32, const QString &path) override
    {
        calls << S("OpenDlg:") + QFileInfo(path).fileName();
        return {};
    }
    void ViewDlg(qint32, bool mayDelete) override { calls << S("ViewDlg:%1").arg(mayDelete); }
};

void WriteJpeg(const QString &path, const QDateTime &time)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(path, "JPG"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
}

class MediaSlots : public EstWinTest::Fixture
{
protected:
    Owner owner;
    Viewer viewer;
    Movie movie;

    void SetUp() override
    {
        EstWinTest::Fixture::SetUp();
        cImageObject &images = cImageObject::Program();
        images.SetProgramFolders(gAppPath);
        EstNeighbours().imageViewer = &viewer;
        EstNeighbours().moviePlayer = &movie;
    }

    void Store(qint32 no, const QList<int> &photos = {})
    {
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 価格, 特選コード, 特色コード, 編集日, "
                     "物件情報更新) VALUES (?, 0, 0, ?, 1980, ?, ?, '2020/01/01 09:00:00', 0)"),
                   {no, S("物件%1").arg(no), QString(200, QLatin1Char('0')), QString(200, QLatin1Char('0'))});
        EstTest::StoreSideRows(db, no);
        for (int order : photos)
            db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, 2, ?, 1, 0)"),
                       {no, order});
    }

    // The movie dialog of property no opened on path; act runs once it shows, as the user would, and the call returns
    // when the dialog has closed.
    static void PlayMovie(dMoviePlay &dialog, qint32 no, const QString &path, const std::function<void()> &act)
    {
        cEstMovieMembers m;
        m.Number = no;
        dialog.SetMembers(m);
        QTimer user;
        user.setSingleShot(true);
        QObject::connect(&user, &QTimer::timeout, &dialog, act);
        QObject::connect(&dialog, &QDialog::finished, &user, &QTimer::stop);
        QTimer show;
        QObject::connect(&show, &QTimer::timeout, &dialog, [&] {
            if (dialog.isVisible()) {
                show.stop();
                user.start(0);
            }
        });
        show.start(20);
        dialog.OpenDlg(0, path);
    }

    fEstMastEx *Open(qint32 no, bool readOnly = false)
    {
        auto *w = new fEstMastEx;
        EXPECT_NE(w->ShowSingle(no, readOnly, &owner), -1);
        return w;
    }
    static cEstMediaSlots &Slots(fEstMastEx *w) { return *dynamic_cast<cEstMediaSlots *>(w->MediaSlots()); }
    static QLabel *Box(fEstMastEx *w, int i) { return w->Widgets().As<QLabel>(EstCtl::picGazou(i)); }
    static QString Tag(fEstMastEx *w, int i) { return w->Form().C(EstCtl::picGazou(i)).Tag; }
    static QString Page(fEstMastEx *w) { return w->Form().C(EstCtl::pbPicSlide(0)).Tag; }
    static void Next(fEstMastEx *w, int index = 0) { EstWinTest::ClickButton(w, EstCtl::pbPicSlide(index)); }
    static QString PhotoPath(qint32 no, int slot)
    {
        cImageObject::Program().SetSymbolIndex(0);
        return cImageObject::Program().ImagePath(no, slot, 0, true, 0);
    }

    // Whether the box takes the files when they are dragged over it.
    static bool DragTaken(fEstMastEx *w, int box, const QStringList &files)
    {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString &f : files)
            urls << QUrl::fromLocalFile(f);
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Box(w, box), &enter);
        return enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
    }
    // A drag that enters the box and drops there (the drop goes where the drag was taken).
    static void DropOn(fEstMastEx *w, int box, const QString &file)
    {
        ASSERT_TRUE(DragTaken(w, box, {file}));
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Box(w, box), &drop);
    }
};
} // namespace

TEST_F(MediaSlots, PhotoPagerFollowsTheStoredPhotos)
{
    Store(48, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    Store(49, {31});
    for (int slot = 4; slot <= 8; ++slot)
        WriteJpeg(PhotoPath(48, slot), QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    fEstMastEx *w = Open(49);
    cEstFormState &f = w->Form();
    // The highest photo 31 gives pages 0 to 6; the next-page button stops at the last.
    for (int page = 1; page <= 6; ++page)
        Next(w);
    EXPECT_EQ(Page(w), S("6"));
    EXPECT_FALSE(f.C(EstCtl::pbPicSlide(0)).Enabled);
    EXPECT_TRUE(f.C(EstCtl::pbPicSlide(1)).Enabled);
    Next(w, 1);
    Next(w, 1);
    ASSERT_EQ(Page(w), S("4"));

    // A record of 12 photos has four pages: its read brings the pager back to page 0.
    Slots(w).tmrInterval_Timer();
    std::array<int, 5> drawn{};
    for (int i = 0; i < 5; ++i)
        drawn[std::size_t(i)] = Slots(w).DrawCount(4 + i);
    f.SetText(EstCtl::txtBukkenNo, S("48"));
    ASSERT_EQ(cEstLoad::ReadByNumberOrCode(w->Context(), cEstLoad::Box::Number), 0);
    w->Refresh();
    EXPECT_EQ(f.Slots.LastPhotoPage(), 3);
    EXPECT_EQ(Page(w), S("0"));
    EXPECT_FALSE(f.C(EstCtl::pbPicSlide(1)).Enabled);
    EXPECT_FALSE(w->Widgets().W(EstCtl::pbPicSlide(1))->isEnabled());
    Slots(w).tmrInterval_Timer();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Slots(w).DrawCount(4 + i), drawn[std::size_t(i)] + 1) << 4 + i;
        EXPECT_EQ(Tag(w, 4 + i), S("2024/05/01 09:00:00"));
    }
}

TEST_F(MediaSlots, PassRedrawsAPhotoOnlyWhenItsFileIsNewer)
{
    Store(48, {1});
    const QString path = PhotoPath(48, 4);
    const QDateTime first(QDate(2024, 5, 1), QTime(9, 0));
    WriteJpeg(path, first);
    fEstMastEx *w = Open(48);
    cEstMediaSlots &media = Slots(w);
    media.tmrInterval_Timer();
    const int drawn = media.DrawCount(4);
    EXPECT_EQ(Tag(w, 4), S("2024/05/01 09:00:00"));
    EXPECT_TRUE(Box(w, 4)->isEnabled());
    EXPECT_FALSE(media.BoxImage(4).isNull());
    // Another computer replaces the file: a newer one is drawn at the next pass, an older one is not.
    WriteJpeg(path, first.addSecs(60));
    media.tmrInterval_Timer();
    EXPECT_EQ(media.DrawCount(4), drawn + 1);
    EXPECT_EQ(Tag(w, 4), S("2024/05/01 09:01:00"));
    WriteJpeg(path, first.addSecs(-60));
    media.tmrInterval_Timer();
    EXPECT_EQ(media.DrawCount(4), drawn + 1);
    EXPECT_EQ(Tag(w, 4), S("2024/05/01 09:01:00"));
    // A removed file empties its box.
    QFile::remove(path);
    media.tmrInterval_Timer();
    EXPECT_TRUE(Tag(w, 4).isEmpty());
}

TEST_F(MediaSlots, DropsTakeOneFileOfTheBoxsKind)
{
    Store(48);
    fEstMastEx *w = Open(48);
    Slots(w).tmrInterval_Timer();
    struct Case
    {
        int box;
        QStringList files;
        bool taken;
    };
    for (const Case &c :
         {Case{0, {S("/in/scan.TIF")}, true}, Case{10, {S("/in/clip.wmv")}, true}, Case{9, {S("/in/clip.MPEG")}, false},
          Case{10, {S("/in/anim.gif")}, false}, Case{4, {S("/in/photos.jpg/readme.txt")}, true},
          Case{4, {S("/in/a.jpg"), S("/in/b.jpg"), S("/in/c.jpg")}, false}})
        EXPECT_EQ(DragTaken(w, c.box, c.files), c.taken) << c.box << " " << c.files.join(u',').toStdString();

    // In copy mode no box takes a drop.
    w->Form().mEditMode = 3;
    EXPECT_FALSE(DragTaken(w, 0, {S("/in/scan.jpg")}));
    w->Form().mEditMode = 2;

    // A drop on box 5 of photo page 2 hands slot 19 to the editor; a movie goes to the movie dialog.
    Next(w);
    Next(w);
    ASSERT_EQ(Page(w), S("2"));
    DropOn(w, 5, S("/in/photo.jpg"));
    EXPECT_EQ(viewer.members.ImgIndex, 19);
    EXPECT_TRUE(viewer.calls.contains(S("OpenDlg:19:photo.jpg")));
    DropOn(w, 10, S("/in/clip.wmv"));
    EXPECT_TRUE(TestSupport::SameList(movie.calls, {S("OpenDlg:clip.wmv")}));
}

TEST_F(MediaSlots, ReadOnlyWindowRefusesEveryDrop)
{
    Store(48);
    fEstMastEx *w = Open(48, true);
    Slots(w).tmrInterval_Timer();
    for (int box : {0, 4, 10})
        EXPECT_FALSE(DragTaken(w, box, {box == 10 ? S("/in/clip.wmv") : S("/in/photo.jpg")})) << box;
}

TEST_F(MediaSlots, UpdateGazouCodeStampsTheRecordLogsAndMarksTheBuilding)
{
    Store(48);
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 棟情報更新, 更新日時) VALUES (6, 0, '2020/01/01 09:00:00')"));
    db.Execute(S("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (6, 48)"));
    gLoggingEnabled = true;
    fEstMastEx *w = Open(48);
    auto row = [this] {
        cRecordset rs = db.OpenRecordset(S("SELECT b.編集日, b.物件情報更新, t.棟情報更新, t.更新日時 FROM B_物件 b, "
                                           "棟マスタ t WHERE b.物件番号=48 AND t.棟番号=6"));
        return QStringList{rs.Field(S("編集日")).toString(), rs.Field(S("物件情報更新")).toString(),
                           rs.Field(S("棟情報更新")).toString(), rs.Field(S("更新日時")).toString()};
    };
    Slots(w).UpdateGazouCode(48, 9, 0, S("1"), S("画像保存"));
    EXPECT_TRUE(TestSupport::SameList(row(), {S("2024/05/03 10:00:00"), S("0"), S("0"), S("2020/01/01 09:00:00")}));
    EXPECT_EQ(w->Form().Text(EstCtl::txtHDate), S("24/05/03"));

    Clock::Set(now.addSecs(90));
    Slots(w).UpdateGazouCode(48, 12, 0, S("1"), S("間取保存-RoomDraw"));
    const QStringList after = row();
    // 物件情報更新 is a Yes/No column: on reads -1.
    EXPECT_EQ(after.mid(0, 3), QStringList({S("2024/05/03 10:01:30"), S("-1"), S("1")}));
    EXPECT_TRUE(after[3].contains(S("10:01:30"))) << after[3].toStdString();

    // A number without its row stamps nothing and is logged all the same.
    Slots(w).UpdateGazouCode(4711, 4, 0, S("0"), S("画像削除"));
    QList<QStringList> logged;
    mLogData::cLogReader(mLogData::GetLogFilePath())
        .Rows(
            {}, {}, [](long long) {}, [&](const QStringList &values) { logged.prepend(values.mid(2, 4)); });
    ASSERT_EQ(logged.size(), 3);
    EXPECT_EQ(logged[0], QStringList({S("画像保存"), S("物件マスタ"), S("画像No-9"), S("物件No-48")}));
    EXPECT_EQ(logged[2], QStringList({S("画像削除"), S("物件マスタ"), S("画像No-4"), S("物件No-4711")}));
    EXPECT_EQ(row()[1], S("-1"));
}

namespace {
// A stand-in launcher beside the program: it writes its arguments, one a line, and the given result lines.
void MakeLauncher(const QString &resultFile, const QByteArray &result, bool writes)
{
    QByteArray script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\n";
    if (writes)
        script += "printf '" + result + "' > '" + resultFile.toUtf8() + "'\n";
    const QString path = gAppPath + S("q7_mapplekap");
    TestSupport::WriteBytes(path, script);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}
} // namespace

TEST_F(MediaSlots, MapLauncherResultSetsTheMapFlags)
{
    Store(48);
    db.Execute(S("UPDATE B_物件 SET 物件名='南町 ハイツ' WHERE 物件番号=48"));
    gMapSettings.Area = S("MAPPLE");
    fEstMastEx *w = Open(48);
    cEstFormState &f = w->Form();
    const QString result = gAppPath + gComputerName + S("48.txt");
    struct Case
    {
        QByteArray lines;
        bool writes, map, kaiin;
    };
    for (const Case &c : {Case{"a\\nb\\n 1 \\n", true, true, false}, Case{"x\\n3\\n", true, true, true},
                          Case{"", false, false, false}}) {
        SCOPED_TRACE(c.lines.toStdString());
        MakeLauncher(result, c.lines, c.writes);
        f.GoogleMap = f.GoogleMapKaiin = true;
        Slots(w).tmrInterval_Timer();
        QTest::mouseClick(Box(w, 9), Qt::LeftButton);
        EXPECT_EQ(f.GoogleMap, c.map);
        EXPECT_EQ(f.GoogleMapKaiin, c.kaiin);
        EXPECT_FALSE(QFileInfo::exists(result));
    }
    const QStringList args = QString::fromUtf8(TestSupport::ReadBytes(gAppPath + S("args.txt"))).split(u'\n');
    EXPECT_TRUE(args.contains(S("/na:南町 ハイツ")));
    EXPECT_TRUE(args.contains(S("/sn:48")));

    // A launcher that cannot be started says so and leaves both flags.
    QFile::remove(gAppPath + S("q7_mapplekap"));
    Script().Expect(S("地図"), Mb::OK);
    f.GoogleMap = true;
    f.GoogleMapKaiin = false;
    QTest::mouseClick(Box(w, 9), Qt::LeftButton);
    EXPECT_TRUE(f.GoogleMap);
    EXPECT_FALSE(f.GoogleMapKaiin);
    EXPECT_TRUE(Script().Unused().isEmpty());
}

namespace {
bool MakeOneSecondMovie(const QString &path, int seconds = 1)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QProcess ff;
    ff.start(S("ffmpeg"), {S("-y"), S("-loglevel"), S("error"), S("-f"), S("lavfi"), S("-i"),
                           QStringLiteral("testsrc=duration=%1:size=160x120:rate=25").arg(seconds), S("-an"), path});
    return ff.waitForFinished(60000) && ff.exitCode() == 0 && QFileInfo::exists(path);
}

// The working folder given back when the test ends: a step that moves into the program's folder (gone with the test)
// would leave the later tests starting their children nowhere.
struct FolderBack
{
    QString folder = QDir::currentPath();
    ~FolderBack() { QDir::setCurrent(folder); }
};

// Opens the menu of the dialog's bar with a click on its title and clicks its entry.
void ChooseMenu(QWidget *d, const char *menu, const char *entry)
{
    auto *bar = d->findChild<QMenuBar *>();
    auto *m = d->findChild<QMenu *>(S(menu));
    QAction *a = d->findChild<QAction *>(S(entry));
    ASSERT_TRUE(bar && m && a) << entry;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(m->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([m] { return m->isVisible(); }, 2000)) << menu;
    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
}

// The same for an entry that should close the dialog: one left open fails the test and is closed, so a dead entry
// does not leave the test waiting in the dialog.
void CloseByMenu(QDialog *d, const char *menu, const char *entry)
{
    ChooseMenu(d, menu, entry);
    if (d->isVisible()) {
        ADD_FAILURE() << entry << " left the dialog open";
        d->reject();
    }
}
} // namespace

TEST_F(MediaSlots, MovieDialogShowsTheLengthAndSavesTheStoredMovieUnharmed)
{
    Store(125);
    const QString path = gAppPath + S("B_Jpeg/a/k125pa.mpg");
    ASSERT_TRUE(MakeOneSecondMovie(path));
    const QByteArray bytes = TestSupport::ReadBytes(path);
    dMoviePlay dialog;
    cEstMovieMembers m;
    m.Number = 125;
    dialog.SetMembers(m);
    QString times;
    // The user saves once the dialog shows its movie (opening the movie runs events before that).
    QTimer user;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&user, &QTimer::timeout, &dialog, [&] {
        times = dialog.findChild<QLabel *>(S("labTimes"))->text();
        // The status refresh follows the movie within its 100 ms.
        if (dialog.isVisible() && (!times.endsWith(S(" / 0秒")) || waited.elapsed() > 10000)) {
            user.stop();
            CloseByMenu(&dialog, "ID_File", "ID_Save");
        } else if (waited.elapsed() > 30000) {
            user.stop();
            dialog.reject();
        }
    });
    user.start(20);
    dialog.OpenDlg(0, path);
    EXPECT_TRUE(times.endsWith(S(" / 1秒"))) << times.toStdString();
    EXPECT_EQ(TestSupport::ReadBytes(path), bytes);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=125 AND 種類=5")).toInt(), 1);
}

TEST_F(MediaSlots, ClicksOpenTheViewerForAFileAndTheEditorForAnEmptyBox)
{
    Store(48, {1});
    WriteJpeg(PhotoPath(48, 4), QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    struct Case
    {
        bool readOnly;
        QStringList calls;
    };
    for (const Case &c :
         {Case{false, {S("ViewDlg:4:1:0"), S("AllowAllFiles:1"), S("OpenDlg:5:")}}, Case{true, {S("ViewDlg:4:0:0")}}}) {
        SCOPED_TRACE(c.readOnly);
        viewer.calls.clear();
        fEstMastEx *w = Open(48, c.readOnly);
        Slots(w).tmrInterval_Timer();
        QTest::mouseClick(Box(w, 4), Qt::LeftButton);
        QTest::mouseClick(Box(w, 5), Qt::LeftButton);
        // A press that ends on another box does nothing.
        QTest::mousePress(Box(w, 4), Qt::LeftButton);
        QTest::mouseRelease(Box(w, 5), Qt::LeftButton);
        EXPECT_TRUE(TestSupport::SameList(viewer.calls, c.calls));
        w->close();
        EstWinTest::Settle();
    }
}

// While no property is shown (新規, or 複写 before a number is read) the boxes are disabled and a press and release
// on one does nothing: no message and no viewer, as for any disabled control.
TEST_F(MediaSlots, ADisabledBoxTakesNoClick)
{
    Store(48, {1});
    WriteJpeg(PhotoPath(48, 4), QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    fEstMastEx *w = cSingleWindow<fEstMastEx>::Open();
    ASSERT_NE(w, nullptr);
    for (const char *command : {"pbOperator(0)", "pbOperator(2)"}) {
        SCOPED_TRACE(command);
        QTest::mouseClick(w->Widgets().As<QPushButton>(S(command)), Qt::LeftButton);
        QCoreApplication::processEvents();
        Slots(w).tmrInterval_Timer();
        ASSERT_FALSE(Box(w, 4)->isEnabled());
        viewer.calls.clear();
        for (int box : {4, 10}) {
            QTest::mouseClick(Box(w, box), Qt::LeftButton);
            QTest::mouseDClick(Box(w, box), Qt::LeftButton);
        }
        EXPECT_TRUE(viewer.calls.isEmpty()) << viewer.calls.join(u' ').toStdString();
        EXPECT_TRUE(movie.calls.isEmpty());
        EXPECT_TRUE(Script().Unexpected().isEmpty());
    }
}

TEST_F(MediaSlots, PhotoTablesGrowWithANewPhotoAndShrinkAfterDeletes)
{
    Store(48, {19});
    fEstMastEx *w = Open(48);
    cEstFormState &f = w->Form();
    cEstMediaSlots &media = Slots(w);
    ASSERT_EQ(f.Slots.LastPhotoPage(), 3);
    // Slot 27 holds photo 20, slot 31 photo 24, slot 32 photo 25; the fixed slots change nothing.
    struct Case
    {
        int slot, last;
    };
    for (const Case &c : {Case{9, 3}, Case{10, 3}, Case{11, 3}, Case{26, 3}, Case{27, 4}, Case{31, 4}, Case{32, 5}}) {
        media.UpdateGazouScroll_Add(48, c.slot);
        EXPECT_EQ(f.Slots.LastPhotoPage(), c.last) << c.slot;
    }
    EXPECT_TRUE(f.Slots.mPhotoKokai[5][2]);
    EXPECT_TRUE(f.Slots.mPhotoKokaiOrigin[5][2]);
    EXPECT_FALSE(f.Slots.mPhotoKaiin[5][2]);
    EXPECT_TRUE(f.C(EstCtl::pbPicSlide(0)).Enabled);

    // Photos deleted down to 12 while page 5 shows: four pages remain and the last of them shows.
    db.Execute(S("UPDATE 画像マスタ SET 表示順=12 WHERE 物件番号=48"));
    f.C(EstCtl::pbPicSlide(0)).Tag = S("5");
    media.UpdateGazouScroll_Delete(48, 4);
    EXPECT_EQ(f.Slots.LastPhotoPage(), 3);
    EXPECT_EQ(Page(w), S("3"));
    EXPECT_FALSE(f.C(EstCtl::pbPicSlide(0)).Enabled);
}

// Photos deleted in another window while the last page shows: the page moves back, and what it shows is that page,
// its ribbons and its pictures, as its page button would show it.
TEST_F(MediaSlots, PhotosDeletedElsewhereShowThePageTheyMoveBackTo)
{
    QList<int> photos;
    for (int n = 1; n <= 16; ++n)
        photos << n;
    Store(48, photos << 26 << 27);
    db.Execute(S("UPDATE 画像マスタ SET 公開=0 WHERE 物件番号=48 AND 表示順=16"));
    // Photo 16 (slot 23, unpublished) and photo 26 (slot 33) written in the same second.
    const QDateTime time(QDate(2024, 5, 1), QTime(9, 0));
    cImageObject::Program().SetSymbolIndex(0);
    WriteJpeg(cImageObject::Program().ImagePath(48, 23, 0, false, 0), time);
    WriteJpeg(PhotoPath(48, 33), time);
    fEstMastEx *w = Open(48);
    QApplication::setActiveWindow(w);
    auto *next = w->Widgets().As<QPushButton>(EstCtl::pbPicSlide(0));
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_EQ(Page(w), S("5"));
    Slots(w).tmrInterval_Timer();
    const int drawn = Slots(w).DrawCount(4);
    auto *ribbon = w->Widgets().As<cRibbon>(EstCtl::spHP(4));
    ASSERT_EQ(ribbon->text(), S("公開"));

    db.Execute(S("DELETE FROM 画像マスタ WHERE 物件番号=48 AND 表示順>16"));
    Slots(w).UpdateGazouScroll_Delete(48, 33);
    EXPECT_EQ(Page(w), S("3"));
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(ribbon->text(), S("非公開"));
    Slots(w).tmrInterval_Timer();
    EXPECT_EQ(Slots(w).DrawCount(4), drawn + 1);
}

namespace {
// The drawing viewer and editor: each call recorded, the answers taken from a script (then 0).
struct Drawing : IEstDrawView, IEstDrawEdit
{
    QStringList calls;
    QList<int> viewAnswers, editAnswers;
    void SetMembers(const cEstDrawMembers &) override {}
    int ViewDlg(int styles, int types, qint32) override
    {
        calls << S("View:%1:%2").arg(styles).arg(types);
        return viewAnswers.isEmpty() ? 0 : viewAnswers.takeFirst();
    }
    int EditDlg(qint32, int &, bool relocate) override
    {
        calls << S("Edit:%1").arg(relocate);
        return editAnswers.isEmpty() ? 0 : editAnswers.takeFirst();
    }
};
} // namespace

TEST_F(MediaSlots, DrawingClickAlternatesViewerAndEditor)
{
    Store(48);
    Drawing d;
    EstNeighbours().drawView = &d;
    EstNeighbours().drawEdit = &d;
    struct Case
    {
        bool stored, readOnly;
        QList<int> view, edit;
        QStringList calls;
    };
    for (const Case &c : {Case{true, false, {0}, {}, {S("View:0:0")}},
                          Case{true, false, {-1, 0}, {}, {S("View:0:0"), S("Edit:1"), S("View:0:0")}},
                          Case{true, true, {0}, {}, {S("View:2:0")}}, Case{false, false, {}, {-1}, {S("Edit:0")}},
                          Case{false, false, {-1, 0}, {0, 0}, {S("Edit:0"), S("View:0:0"), S("Edit:1"), S("View:0:0")}},
                          Case{false, true, {}, {}, {}}}) {
        SCOPED_TRACE(std::to_string(c.stored) + std::to_string(c.readOnly) + std::to_string(c.view.size()));
        const QString drawing = gAppPath + S("B_Draw/k48p3.txt");
        if (c.stored)
            TestSupport::WriteBytes(drawing, "drawing");
        else
            QFile::remove(drawing);
        d.calls.clear();
        d.viewAnswers = c.view;
        d.editAnswers = c.edit;
        fEstMastEx *w = Open(48, c.readOnly);
        Slots(w).tmrInterval_Timer();
        QTest::mouseClick(Box(w, 3), Qt::LeftButton);
        EXPECT_TRUE(TestSupport::SameList(d.calls, c.calls));
        EXPECT_TRUE(w->isEnabled());
        w->close();
        EstWinTest::Settle();
    }
}

TEST_F(MediaSlots, StoredDrawingNeedsTheViewerAloneUntilEditing)
{
    Store(48);
    Drawing d;
    EstNeighbours().drawView = &d;
    EstNeighbours().drawEdit = nullptr;
    TestSupport::WriteBytes(gAppPath + S("B_Draw/k48p3.txt"), "drawing");
    fEstMastEx *w = Open(48, true);
    Slots(w).tmrInterval_Timer();
    QTest::mouseClick(Box(w, 3), Qt::LeftButton);
    EXPECT_TRUE(TestSupport::SameList(d.calls, {S("View:2:0")}));
    w->close();
    EstWinTest::Settle();

    // The editable master shows it too; only the relocate answer needs the editor, and without it ends there.
    d.calls.clear();
    d.viewAnswers = {-1};
    w = Open(48, false);
    Slots(w).tmrInterval_Timer();
    QTest::mouseClick(Box(w, 3), Qt::LeftButton);
    EXPECT_TRUE(TestSupport::SameList(d.calls, {S("View:0:0")}));
    EXPECT_TRUE(TestSupport::Script().Texts().isEmpty());
    EXPECT_TRUE(w->isEnabled());

    // With the editor the answer opens it on the stored drawing, and the viewer comes back after.
    d.calls.clear();
    d.viewAnswers = {-1};
    EstNeighbours().drawEdit = &d;
    QTest::mouseClick(Box(w, 3), Qt::LeftButton);
    EXPECT_TRUE(TestSupport::SameList(d.calls, {S("View:0:0"), S("Edit:1"), S("View:0:0")}));
    w->close();
    EstWinTest::Settle();
}

TEST_F(MediaSlots, AviPlaysFromATemporaryCopyThatGoesWithTheDialog)
{
    Store(125);
    const QString source = gAppPath + S("in/x.avi");
    ASSERT_TRUE(MakeOneSecondMovie(source));
    dMoviePlay dialog;
    cEstMovieMembers m;
    m.Number = 125;
    dialog.SetMembers(m);
    QString name;
    bool copied = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, &dialog, [&] {
        if (!dialog.isVisible())
            return;
        user.stop();
        name = dialog.findChild<QLabel *>(S("labPlayName"))->text();
        copied = QFileInfo::exists(gAppPath + S("B_Temp/_copy_x.mpeg"));
        CloseByMenu(&dialog, "ID_File", "ID_Close");
    });
    user.start(20);
    dialog.OpenDlg(0, source);
    EXPECT_EQ(name, S("x.avi"));
    EXPECT_TRUE(copied);
    EXPECT_FALSE(QFileInfo::exists(gAppPath + S("B_Temp/_copy_x.mpeg")));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=125")).toInt(), 0);
}

TEST_F(MediaSlots, TheMouseOnTheMovieSliderShowsTheTimeOfItsPlace)
{
    Store(125);
    const QString path = gAppPath + S("B_Jpeg/a/k125pa.mpg");
    ASSERT_TRUE(MakeOneSecondMovie(path));
    dMoviePlay dialog;
    cEstMovieMembers m;
    m.Number = 125;
    dialog.SetMembers(m);
    QStringList shown, expected;
    QTimer user;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&user, &QTimer::timeout, &dialog, [&] {
        auto *slider = dialog.findChild<QSlider *>(S("Slider1"));
        if (!dialog.isVisible())
            return;
        // The mouse rests on the slider as the dialog shows (the movie not moved yet, as a slow machine keeps it)
        // and again once the movie has moved it off its start.
        if (!expected.isEmpty() && slider->value() == 0 && waited.elapsed() < 10000)
            return;
        expected << cShlwVB::VBFromTimeInterval(slider->value() * 100);
        const QPoint at = slider->rect().center();
        QTest::mouseMove(slider, at);
        QHelpEvent hover(QEvent::ToolTip, at, slider->mapToGlobal(at));
        QApplication::sendEvent(slider, &hover);
        shown << QToolTip::text();
        QToolTip::hideText();
        if (expected.size() == 2) {
            user.stop();
            CloseByMenu(&dialog, "ID_File", "ID_Close");
        }
    });
    user.start(20);
    dialog.OpenDlg(0, path);
    ASSERT_EQ(expected.size(), 2);
    EXPECT_EQ(shown, expected);
}

// The player's buttons by the mouse: play pauses and plays on, forward and reverse step two seconds, stop goes
// back to the start, and 戻る closes without storing anything.
TEST_F(MediaSlots, MovieButtonsPausePlayStepAndStop)
{
    Store(125);
    const QString path = gAppPath + S("B_Jpeg/a/k125pa.mpg");
    ASSERT_TRUE(MakeOneSecondMovie(path, 8));
    dMoviePlay dialog;
    QStringList seen;
    PlayMovie(dialog, 125, path, [&] {
        auto *status = dialog.findChild<QLabel *>(S("labStatus"));
        auto *label = dialog.findChild<QLabel *>(S("labPlay"));
        auto *slider = dialog.findChild<QSlider *>(S("Slider1"));
        auto press = [&](const char *button) {
            QTest::mouseClick(dialog.findChild<QPushButton *>(S(button)), Qt::LeftButton);
        };
        auto settled = [&](const char *mode) {
            (void)QTest::qWaitFor([&] { return status->text() == S(mode); }, 5000);
            seen << status->text() + u' ' + label->text();
        };
        settled("playing");
        press("pbPlay");
        settled("paused");
        press("pbPlay");
        settled("playing");
        press("pbStop");
        settled("stopped");
        EXPECT_TRUE(QTest::qWaitFor([&] { return slider->value() == 0; }, 5000));
        // Released, the step plays on from two seconds in.
        press("pbForward");
        EXPECT_TRUE(QTest::qWaitFor([&] { return slider->value() >= 20; }, 5000)) << slider->value();
        settled("playing");
        press("pbPlay");
        settled("paused");
        const int at = slider->value();
        press("pbReverse");
        EXPECT_TRUE(QTest::qWaitFor([&] { return slider->value() <= at - 15; }, 5000)) << at << " " << slider->value();
        // Released, the step backwards plays on too.
        settled("playing");
        // The slider's handle held stops the refresh, so it stays where it is dragged; released, the movie plays
        // on from there and the refresh runs again.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = option.sliderValue = slider->value();
        const QPoint handle =
            slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
        QTest::mousePress(slider, Qt::LeftButton, {}, handle);
        const QPoint end(slider->width() - 4, handle.y());
        QTest::mouseMove(slider, end);
        QTest::qWait(300);
        EXPECT_GE(slider->value(), slider->maximum() * 3 / 4);
        auto *times = dialog.findChild<QLabel *>(S("labTimes"));
        const QString held = times->text();
        QTest::mouseRelease(slider, Qt::LeftButton, {}, end);
        EXPECT_TRUE(QTest::qWaitFor([&] { return times->text() != held; }, 5000));
        EXPECT_GE(slider->value(), slider->maximum() * 3 / 4);
        CloseByMenu(&dialog, "ID_File", "ID_Close");
    });
    EXPECT_TRUE(
        TestSupport::SameList(seen, {S("playing 一時停止"), S("paused 再生"), S("playing 一時停止"), S("stopped 再生"),
                                     S("playing 一時停止"), S("paused 再生"), S("playing 一時停止")}));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=125")).toInt(), 0);
}

// A click on the slider's groove beside the handle pauses as the press comes and plays on from the place the
// click stepped to; a press held there keeps the refresh still until its release.
TEST_F(MediaSlots, AClickOnTheMovieSliderGroovePausesAndPlaysFromItsPlace)
{
    Store(125);
    const QString path = gAppPath + S("B_Jpeg/a/k125pa.mpg");
    ASSERT_TRUE(MakeOneSecondMovie(path, 8));
    dMoviePlay dialog;
    QStringList seen;
    int pausedAt = -1, playedFrom = -1;
    bool heldStill = false;
    PlayMovie(dialog, 125, path, [&] {
        auto *status = dialog.findChild<QLabel *>(S("labStatus"));
        auto *slider = dialog.findChild<QSlider *>(S("Slider1"));
        auto *times = dialog.findChild<QLabel *>(S("labTimes"));
        auto settled = [&](const char *mode) {
            (void)QTest::qWaitFor([&] { return status->text() == S(mode); }, 5000);
            seen << status->text();
        };
        settled("playing");
        QTest::mouseClick(dialog.findChild<QPushButton *>(S("pbPlay")), Qt::LeftButton);
        settled("paused");
        pausedAt = slider->value();
        // Near the groove's right end, well away from the handle near the start.
        const QPoint groove(slider->width() - 4, slider->height() / 2);
        QTest::mouseClick(slider, Qt::LeftButton, {}, groove);
        playedFrom = slider->value();
        settled("playing");
        QTest::mousePress(slider, Qt::LeftButton, {}, groove);
        const QString held = times->text();
        QTest::qWait(400);
        heldStill = times->text() == held;
        QTest::mouseRelease(slider, Qt::LeftButton, {}, groove);
        settled("playing");
        CloseByMenu(&dialog, "ID_File", "ID_Close");
    });
    EXPECT_TRUE(TestSupport::SameList(seen, {S("playing"), S("paused"), S("playing"), S("playing")}));
    EXPECT_GT(playedFrom, pausedAt);
    EXPECT_TRUE(heldStill);
}

// The normal state keeps at least 500 × 480, whether the program or the window manager makes it smaller.
TEST_F(MediaSlots, TheMovieDialogKeepsItsLeastSize)
{
    dMoviePlay dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto size = [&] { return std::to_string(dialog.width()) + "x" + std::to_string(dialog.height()); };
    dialog.resize(300, 300);
    EXPECT_EQ(size(), "500x480");
    dialog.resize(640, 300);
    EXPECT_EQ(size(), "640x480");
    dialog.windowHandle()->resize(300, 300);
    (void)QTest::qWaitFor([&] { return size() == "500x480"; }, 2000);
    EXPECT_EQ(size(), "500x480");
    auto *picture = dialog.findChild<QLabel *>(S("Picture1"));
    EXPECT_GT(picture->height(), 100);
    dialog.reject();
}

// At its default size in the program's font, playing: the captions over the buttons stand apart, none under a
// button, and the mode word reads whole inside its frame.
TEST_F(MediaSlots, TheMovieDialogsCaptionsAndModeWordShowWhole)
{
    const QFont was = QApplication::font();
    QFont font = was;
    font.setFamilies({FontHelper::Family(S("ＭＳ Ｐゴシック"))});
    QApplication::setFont(font);
    Store(125);
    const QString path = gAppPath + S("B_Jpeg/a/k125pa.mpg");
    ASSERT_TRUE(MakeOneSecondMovie(path, 8));
    dMoviePlay dialog;
    QStringList faults;
    QString mode;
    PlayMovie(dialog, 125, path, [&] {
        auto *status = dialog.findChild<QLabel *>(S("labStatus"));
        (void)QTest::qWaitFor([&] { return status->text() == S("playing"); }, 5000);
        mode = status->text();
        QList<QLabel *> captions;
        for (const char *name : {"labReverse", "labPlay", "labForward", "labStop"})
            captions << dialog.findChild<QLabel *>(S(name));
        const QList<QPushButton *> buttons = dialog.findChild<QWidget *>(S("frButton"))->findChildren<QPushButton *>();
        for (QLabel *l : captions) {
            if (l->width() < l->sizeHint().width())
                faults << l->objectName() + S(" cut");
            for (QLabel *o : captions)
                if (o != l && o->geometry().intersects(l->geometry()))
                    faults << l->objectName() + S(" meets ") + o->objectName();
            for (QPushButton *b : buttons)
                if (b->geometry().intersects(l->geometry()))
                    faults << l->objectName() + S(" under ") + b->objectName();
        }
        if (status->width() < status->sizeHint().width() ||
            !status->parentWidget()->rect().contains(status->geometry()))
            faults << S("labStatus cut");
        CloseByMenu(&dialog, "ID_File", "ID_Close");
    });
    QApplication::setFont(was);
    EXPECT_EQ(mode, S("playing"));
    EXPECT_EQ(faults, QStringList{});
}

// The stored movie viewed: without its image row, declining to register it offers 保存, which registers the row and
// leaves the file; with the row, 削除 asks (Cancel keeps everything) and then takes file and row away.
TEST_F(MediaSlots, MovieViewRegistersAMissingRowAndDeletesAfterItsQuestion)
{
    Store(125);
    const QString path = gAppPath + S("B_Jpeg/a/k125pa.mpg");
    ASSERT_TRUE(MakeOneSecondMovie(path, 3));
    const QByteArray bytes = TestSupport::ReadBytes(path);
    cEstMovieMembers m;
    m.Number = 125;
    auto rows = [&] { return db.Scalar(S("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=125 AND 種類=5")).toInt(); };
    // Acts once the dialog shows; a dialog the act leaves open is closed, and the test fails.
    auto whenShown = [](dMoviePlay &d, std::function<void()> act) {
        auto *t = new QTimer(&d);
        QObject::connect(t, &QTimer::timeout, &d, [t, &d, act] {
            if (!d.isVisible())
                return;
            t->stop();
            act();
            if (d.isVisible()) {
                ADD_FAILURE() << "the movie window stayed open";
                d.reject();
            }
        });
        t->start(20);
    };
    QStringList offered;
    auto menu = [&](dMoviePlay &d) {
        QStringList out;
        for (const char *id : {"ID_Open", "ID_Save", "ID_Delete"})
            if (d.findChild<QAction *>(S(id))->isVisible())
                out << S(id);
        return out.join(u',');
    };
    {
        dMoviePlay dialog;
        dialog.SetMembers(m);
        Script().Expect(S("未登録ファイル"), Mb::No);
        whenShown(dialog, [&] {
            offered << menu(dialog);
            CloseByMenu(&dialog, "ID_File", "ID_Save");
        });
        dialog.ViewDlg(0, true);
    }
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(TestSupport::ReadBytes(path), bytes);
    {
        dMoviePlay dialog;
        dialog.SetMembers(m);
        whenShown(dialog, [&] {
            offered << menu(dialog);
            Script().Expect(S("動画ファイル削除"), Mb::Cancel);
            ChooseMenu(&dialog, "ID_File", "ID_Delete");
            offered << QString::number(dialog.isVisible()) + QString::number(QFileInfo::exists(path));
            Script().Expect(S("動画ファイル削除"), Mb::OK);
            ChooseMenu(&dialog, "ID_File", "ID_Delete");
        });
        dialog.ViewDlg(0, true);
    }
    EXPECT_TRUE(TestSupport::SameList(offered, {S("ID_Save,ID_Delete"), S("ID_Delete"), S("11")}));
    EXPECT_EQ(Script().Texts().last(), S("動画ファイルを削除します。\r\nよろしいですか？"));
    EXPECT_EQ(Script().History().last().style & Mb::DefaultButton2, Mb::DefaultButton2);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(rows(), 0);
}

// The movie dialog is kept from one opening to the next, while the master is disabled for the click that opens it:
// at every opening its play button pauses the movie, after 保存 of a new movie, a close by the title bar and 戻る.
TEST_F(MediaSlots, TheMovieDialogIsUsableAtEveryOpening)
{
    // Choosing the movie leaves the program in its own folder.
    const FolderBack back;
    Store(125);
    const QString source = gAppPath + S("in/clip.mpg");
    ASSERT_TRUE(MakeOneSecondMovie(source, 8));
    EstNeighbours().moviePlayer = nullptr;
    fEstMastEx *w = Open(125);
    Slots(w).tmrInterval_Timer();
    ASSERT_TRUE(Tag(w, 10).isEmpty());
    Script().ExpectText(QString(), source);
    const std::function<void(QDialog *)> closes[] = {
        [](QDialog *d) { CloseByMenu(d, "ID_File", "ID_Save"); },
        [](QDialog *d) { TestSupport::closeFromTitleBar(d); },
        [](QDialog *d) { CloseByMenu(d, "ID_File", "ID_Close"); },
        [](QDialog *d) { TestSupport::closeFromTitleBar(d); },
    };
    QStringList seen;
    for (const auto &close : closes) {
        TestSupport::whenShown(S("dMoviePlay"), [&](QWidget *shown) {
            auto *d = static_cast<QDialog *>(shown);
            auto *status = d->findChild<QLabel *>(S("labStatus"));
            (void)QTest::qWaitFor([&] { return status->text() == S("playing"); }, 10000);
            QTest::mouseClick(d->findChild<QPushButton *>(S("pbPlay")), Qt::LeftButton);
            (void)QTest::qWaitFor([&] { return status->text() == S("paused"); }, 3000);
            seen << status->text();
            close(d);
            if (d->isVisible()) {
                ADD_FAILURE() << "the movie window stayed open";
                d->reject();
            }
        });
        QTest::mouseClick(Box(w, 10), Qt::LeftButton);
        Slots(w).tmrInterval_Timer();
        // The saved movie fills the box; every later click views it.
        EXPECT_FALSE(Tag(w, 10).isEmpty());
    }
    EXPECT_TRUE(TestSupport::SameList(seen, {S("paused"), S("paused"), S("paused"), S("paused")}));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(Script().Unexpected().isEmpty());
    w->close();
    EstWinTest::Settle();
}

// The floor-plan button of a plan drawn with the floor-plan program runs the program with the window hidden meanwhile;
// the window comes back, usable, when the program ends.
TEST_F(MediaSlots, FloorPlanButtonRunsTheFloorPlanProgramAndTheWindowComesBack)
{
    // The run leaves the program in its own folder.
    const FolderBack back;
    const QString stub = TestSupport::InstallPlanProgram("printf '%s\\n' \"$@\" > \"$0.args\"\n");

    Store(48);
    cImageObject &images = cImageObject::Program();
    images.SetSymbolIndex(0);
    WriteJpeg(images.ImagePath(48, 1, 0, false, 0), QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    TestSupport::WriteBytes(images.PlanPath(48, 1), "plan");
    fEstMastEx *w = Open(48);
    Slots(w).tmrInterval_Timer();
    QWidget *plan = w->Widgets().W(EstCtl::pbPlan(1));
    ASSERT_TRUE(plan->isVisible());
    // The empty second box offers a new plan.
    EXPECT_TRUE(w->Widgets().W(EstCtl::pbPlan(2))->isVisible());
    bool hidden = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, w, [&] { hidden = hidden || !w->isVisible(); });
    watch.start(5);
    QTest::mouseClick(plan, Qt::LeftButton);
    QCoreApplication::processEvents();
    watch.stop();
    EXPECT_TRUE(QFileInfo::exists(stub + S(".args")));
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isEnabled());
    w->close();
    EstWinTest::Settle();
}

TEST_F(MediaSlots, PreviewSwitchNamesItsStateAndTheNextWindowOpensWithIt)
{
    Store(48, {1});
    fEstMastEx *w = Open(48);
    auto *preview = w->Widgets().As<QCheckBox>(EstCtl::chkButtonImage);
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->isChecked());
    EXPECT_EQ(preview->text(), S("アイコン"));
    Slots(w).tmrInterval_Timer();
    QTest::mouseClick(preview, Qt::LeftButton);
    EXPECT_TRUE(preview->isChecked());
    EXPECT_EQ(preview->text(), S("プレビュー"));
    for (int i = 0; i < 11; ++i)
        EXPECT_TRUE(Tag(w, i).isEmpty()) << i;
    w->close();
    EstWinTest::Settle();

    // The next window opens ticked, and says so.
    fEstMastEx *again = Open(48);
    auto *shown = again->Widgets().As<QCheckBox>(EstCtl::chkButtonImage);
    EXPECT_TRUE(shown->isChecked());
    EXPECT_EQ(shown->text(), S("プレビュー"));
    QTest::mouseClick(shown, Qt::LeftButton);
    EXPECT_EQ(shown->text(), S("アイコン"));
}

// A pressed publication ribbon is a change to lose at the title bar's close only where the slot holds an image row.
TEST_F(MediaSlots, PressedPublicationRibbonCountsAsAChangeOnlyForAStoredImage)
{
    Store(50, {1});
    struct Case
    {
        const char *ribbon;
        bool asks;
    };
    for (const Case &c :
         {Case{"spHP(5)", false}, Case{"spKaiin(5)", false}, Case{"spHP(4)", true}, Case{"spKaiin(4)", true}}) {
        SCOPED_TRACE(c.ribbon);
        fEstMastEx *w = Open(50);
        QApplication::setActiveWindow(w);
        QPointer<fEstMastEx> kept = w;
        const qsizetype asked = Script().Texts().size();
        QTest::mouseClick(w->Widgets().W(S(c.ribbon)), Qt::LeftButton);
        if (c.asks)
            Script().Expect(S("変更内容未登録"), Mb::No);
        EstWinTest::TitleBarClose(w);
        EstWinTest::Settle();
        EXPECT_EQ(Script().Texts().size() - asked, c.asks ? 1 : 0);
        EXPECT_EQ(kept.isNull(), !c.asks);
        if (kept) {
            kept->close();
            EstWinTest::Settle();
        }
    }
}

// Enter on the movie's slider presses none of the player's buttons: the movie plays on and the dialog stays.
TEST_F(MediaSlots, EnterOnTheSliderPressesNoButton)
{
    Store(125);
    const QString path = gAppPath + S("B_Jpeg/a/k125pa.mpg");
    ASSERT_TRUE(MakeOneSecondMovie(path));
    dMoviePlay dialog;
    QStringList pressed;
    bool stayed = false;
    PlayMovie(dialog, 125, path, [&] {
        for (QPushButton *b : dialog.findChildren<QPushButton *>())
            QObject::connect(b, &QPushButton::clicked, &dialog, [&pressed, b] { pressed << b->objectName(); });
        QApplication::setActiveWindow(&dialog);
        auto *slider = dialog.findChild<QSlider *>(S("Slider1"));
        slider->setFocus(Qt::TabFocusReason);
        QTest::keyClick(slider, Qt::Key_Return);
        stayed = dialog.isVisible();
        CloseByMenu(&dialog, "ID_File", "ID_Close");
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(pressed.join(u',').toStdString(), "");
}
