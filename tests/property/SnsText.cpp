// The SNS hand-off: the labelled text of the property on show, its file and the posting command.
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/IniFile.h"
#include "core/SysFile.h"
#include "data/cImageObject.h"
#include "property/cEstSnsExport.h"
#include "property/cEstSnsText.h"
#include "property/support/EstFixture.h"
#include "support/ShippedMasters.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

using namespace EstTest;

namespace {

// The number is also part of the image file names, such as m1203p4.jpg, so the two have to change
// together.
constexpr qint32 kNo = 1203;

// Golden files are UTF-8 and carry a placeholder where image paths need the program folder, which
// is filled in at run time.
QString golden(const char *name)
{
    QFile f(TestSupport::SourcePath(QStringLiteral("tests/property/data/sns/")) + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll()).replace(QStringLiteral("<app>"), gAppPath);
}

// Expects bare line feeds: text that already has carriage returns would get them doubled. The copy
// is needed because replace changes its string in place.
QByteArray fileBytes(const QString &text)
{
    return Cp932::Encode(QString(text).replace(u'\n', QStringLiteral("\r\n")));
}

// One byte is enough, as the tests using it depend on whether the file exists and not on what it
// holds.
void touch(const QString &relative)
{
    TestSupport::WriteBytes(gAppPath + relative, "x");
}

// Adds to the common fixture one fully filled property with its images, and helpers that either
// build the text directly or run the whole export.
class Sns : public Fixture
{
protected:
    // The base has to run first, since the database and the program folder are used right after
    // it.
    void SetUp() override
    {
        Fixture::SetUp();
        TestSupport::ClearShippedMasters(db);
        // This is the program's shared object, so the folders set here are the ones the export
        // reads too.
        cImageObject &img = cImageObject::Program();
        img.SetAPLSourcePath(gAppPath);
        img.SetJPEGSourcePath(S("B_Jpeg"));
        img.SetHTMLSourcePath(S("B_Html"));
        img.SetMEMBERSourcePath(S("B_Html/kaiin"));
        img.SetICONSourcePath(S("B_Icon"));
        img.SetSymbolIndex(1);
        // Mode 1 puts the given text in place of a building date that was not entered; ValueRules
        // switches it off to see the line become empty.
        gTikunenNoInputMode = 1;
        gTikunenNoInputText = S("不詳");
        // One day after the stored hand-over date of 2024/03/31, so by default that date counts as
        // passed.
        Clock::Set(QDateTime(QDate(2024, 4, 1), QTime(9, 0)));
        QDir().mkpath(gAppPath + S("B_system"));
    }
    // The rename hook and the no-input settings are globals that outlive the test object. Left
    // set, they would change the tests that run afterwards.
    void TearDown() override
    {
        EstSns::gRenameHook = nullptr;
        gTikunenNoInputMode = 0;
        gTikunenNoInputText.clear();
        Fixture::TearDown();
    }

    // The kind-1 property every golden file describes.
    void StoreFull()
    {
        // Several values are awkward on purpose: blanks around the room number, full-width digits,
        // a dash at both sides of the address split, a character outside the file's encoding, a
        // school distance without a school and a null portal flag. The golden files and the checks
        // below depend on them, so a change here means changing those as well.
        const QVariantMap v{
            {S("物件番号"), kNo},
            {S("種別"), 1},
            {S("物件分類"), 0},
            {S("物件コード"), S("C-1203")},
            {S("種目"), S("中古マンション")},
            {S("区分"), S("売買")},
            {S("沿線"), S("東急東横線")},
            {S("駅名"), S("自由が丘")},
            {S("バス"), 10},
            {S("徒歩"), 0},
            {S("車"), 5},
            {S("バス停種別"), S("バス")},
            {S("バス停名"), S("緑が丘")},
            {S("バス停手段"), S("徒歩")},
            {S("バス停時間"), 3},
            {S("最寄施設距離"), 250},
            {S("価格"), 3980.5},
            {S("坪単価"), 120.5},
            {S("管理費"), 15000},
            {S("修繕積立費"), 8000},
            {S("消費税"), S("税込")},
            {S("現状・予想"), S("賃貸中")},
            {S("利回り"), 5.5},
            {S("年間収入"), 240},
            {S("広告可"), -1},
            {S("HP公開"), 0},
            {S("物件名"), S("髙輪ハウス𠮷")},
            {S("物件名フリガナ"), S("タカナワハウス")},
            {S("部屋数"), 3},
            {S("間取"), S("LDK")},
            {S("間取詳細"), S("LD12 K4")},
            {S("間取予備"), S("S")},
            {S("郵便番号"), S("152-0035")},
            {S("住所1"), S("東京都目黒区自由が丘１－２－")},
            {S("住所2"), S("－３")},
            {S("号室"), S(" 301 ")},
            {S("和暦築年月"), S("H5/4")},
            {S("西暦築年月"), S("1993/04")},
            {S("引渡時期"), S("期日指定")},
            {S("引渡年月"), S("2024/03/31")},
            {S("現況"), S("居住中")},
            {S("階建"), 10},
            {S("地上階"), 3},
            {S("地下階"), 1},
            {S("駐車場"), S("有")},
            {S("駐車場月額"), 20000},
            {S("建築条件"), S("なし")},
            {S("計測方法"), S("壁芯")},
            {S("土地面積"), 500},
            {S("建物面積"), 70.5},
            {S("私道面積"), 10},
            {S("バルコニ面積"), 12},
            {S("方向"), S("南")},
            {S("建ぺい率1"), 60},
            {S("容積率1"), 200},
            {S("用途地域1"), S("第一種住居地域")},
            {S("建ぺい率2"), 50},
            {S("容積率2"), 100},
            {S("用途地域2"), S("商業地域")},
            {S("地目"), S("宅地")},
            {S("建物構造"), S("RC")},
            {S("都市計画"), S("市街化区域")},
            {S("国土法届出"), S("不要")},
            {S("土地権利"), S("所有権")},
            {S("借地期間年"), 30},
            {S("借地期間月"), 6},
            {S("借地期限年"), 2030},
            {S("借地期限月"), 5},
            {S("借地料"), 35000},
            {S("棟総戸数"), 48},
            {S("登録日"), S("24/03/01")},
            {S("確認日"), S("2024/3/5")},
            {S("確認予定日"), S("2024/03/10")},
            {S("編集日"), S("2024/03/20 10:11:12")},
            {S("特選コード"), S("101") + QString(197, u'0')},
            {S("特色"), S("眺望良好")},
            {S("小学校区"), S("桜小学校")},
            {S("小学校距離"), 800},
            {S("中学校区"), QString()},
            {S("中学校距離"), 1200},
            {S("取引態様"), S("専任")},
            {S("業者取引態様"), S("元付")},
            {S("手数料"), S("3")},
            {S("手数料単位"), S("%")},
            {S("沿線2"), S("大井町線")},
            {S("駅名2"), S("九品仏")},
            {S("バス2"), 0},
            {S("徒歩2"), 8},
            {S("車2"), 0},
            {S("沿線3"), S("目黒線")},
            {S("駅名3"), S("奥沢")},
            {S("バス3"), 2},
            {S("徒歩3"), 15},
            {S("車3"), 4},
            {S("建築確認番号"), S("第123号")},
            {S("接道状況"), S("二方")},
            {S("特記事項"), S("  駅近  ")},
            {S("備考"), S("備考あり")},
            {S("Webコメント"), S("明るいお部屋\r\nです")},
            {S("メモ"), S("メモ")},
            {S("管理組合"), S("有")},
            {S("管理形態"), S("全部委託")},
            {S("管理人状況"), S("日勤")},
            {S("管理会社"), S("目黒管理")},
            {S("地勢"), S("平坦")},
            {S("セットバック区分"), S("有")},
            {S("セットバック面積"), 2.345},
            {S("セットバック距離"), 0.5},
            {S("ポータル公開"), QVariant()},
            {S("元付業者No"), 1},
            {S("客付業者No"), 2},
            {S("担当者"), S("山田")},
            {S("レインズ番号"), S("100012345678")},
        };
        QStringList names, marks;
        QVariantList values;
        // Names, marks and values are gathered in one pass, so the n-th mark is bound to the n-th
        // column whatever order the map has.
        for (auto it = v.begin(); it != v.end(); ++it) {
            names << it.key();
            marks << S("?");
            values << it.value();
        }
        db.Execute(S("INSERT INTO B_物件 (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')), values);
        // This has to come before the updates below: they fill road and cost rows that must
        // already exist, and an update without a match changes nothing.
        StoreSideRows(db, kNo);
        const char *roads[][5] = {{"南", "4", "公道", "", "6.5"},
                                  {"", "0", "", "", "6"},
                                  {"東", "5.5", "私道", "有", "3"},
                                  {"", "0", "", "", "0"}};
        for (int i = 0; i < 4; ++i)
            db.Execute(
                S("UPDATE B_物件接道 SET 方向=?, 幅員=?, 種別=?, 位置指定=?, 接面=? WHERE 物件番号=? AND 表示順=?"),
                {S(roads[i][0]), S(roads[i][1]).toDouble(), S(roads[i][2]), S(roads[i][3]), S(roads[i][4]).toDouble(),
                 kNo, i});
        // Besides a normal cost there is a negative amount, a missing amount and an amount without
        // a name.
        const QVariantList costs[] = {
            {S("修繕積立基金"), 300000}, {S("仲介手数料"), -5}, {S("管理準備金"), QVariant()}, {S(""), 50000}};
        for (int i = 0; i < 4; ++i)
            db.Execute(S("UPDATE 諸費用マスタ SET 諸費用名=?, 諸費用額=? WHERE 物件番号=? AND 表示順=?"),
                       {costs[i][0], costs[i][1], kNo, i});
        // Numbers 1 and 2 are the ones the property names as 元付業者No and 客付業者No.
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel, 業者Fax, 業者Email, URL) VALUES (?,?,?,?,?,?)"),
                   {1, S("元付不動産"), S("03-1111-2222"), S("03-1111-3333"), S("moto@example.jp"),
                    S("https://moto.example.jp")});
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel, 業者Fax, 業者Email, URL) VALUES (?,?,?,?,?,?)"),
                   {2, S("客付商事"), S("03-4444-5555"), S("03-4444-6666"), S("kyaku@example.jp"),
                    S("https://kyaku.example.jp")});
        // Three names belong to switch flag 0 and one to flag 1. The property's own code begins
        // with 101, so its second place is left unset.
        const char *selections[][2] = {{"0", "駅近"}, {"0", "南向き"}, {"0", "角地"}, {"1", "事務所"}};
        for (int i = 0; i < 4; ++i)
            db.Execute(S("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (?,?,?,?)"),
                       {S(selections[i][0]).toInt(), i + 1, S(selections[i][1]), i + 1});
        // kind, order, published, members-only
        const int images[][4] = {{0, 1, 1, 0}, {1, 1, 1, 0}, {1, 2, 0, 0},  {2, 1, 1, 0},
                                 {2, 2, 1, 1}, {2, 3, 0, 0}, {2, 20, 1, 0}, {5, 1, 1, 0}};
        // The order counts within a kind, while the file name uses the slot: photo 20 is the last
        // box of page 3, which makes it slot 27.
        for (const auto &r : images)
            AddImageRow(r[0], r[1], r[2], r[3]);
        // The folder follows the publication state: published images lie under B_Html, members'
        // images under B_Html/kaiin and unpublished ones under B_Jpeg. Photo 2 is slot 5 and for
        // members, hence kaiin/5.
        for (const char *f :
             {"B_Html/1/m1203p1.jpg", "B_Jpeg/2/m1203p2.jpg", "B_Html/4/m1203p4.jpg", "B_Html/kaiin/5/m1203p5.jpg",
              "B_Jpeg/6/m1203p6.jpg", "B_Html/27/m1203p27.jpg", "B_Icon/Logo.bmp", "B_Html/a/m1203pa.mp4"})
            touch(S(f));
        // The switches as the window holds them: plan 2 and photo 3 not published, photo 2 for members.
        form.Slots.Reset(3, 1);
        // Plans are stored two to a row, so the zero-based plan 1 lands in row 0, column 1. These
        // switches repeat what the image rows say, and the two have to be kept in step.
        form.Slots.mMadoriKokai[1 / 2][1 % 2] = false;
        form.Slots.mPhotoKokai[0][2] = false;
        form.Slots.mPhotoKaiin[0][1] = true;
    }
    void AddImageRow(int kind, int order, int published, int members)
    {
        db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?,?,?,?,?)"),
                   {kNo, kind, order, published, members});
    }

    // The text for the stored row, built as the export does.
    QString Build(const QString &service, int windowKind = 1, qint32 no = kNo)
    {
        // Builds the text without going through Export, so no file is written, no program is
        // started and no message box has to be expected.
        cRecordset rs = db.OpenRecordset(cSQLStringX().SourceQuery(S("lst0")) + S(" WHERE 物件番号=?"), {no});
        EXPECT_FALSE(rs.Eof());
        EstSns::Input in;
        in.service = service;
        // The input holds pointers, so the recordset has to stay open until BuildText has
        // returned.
        in.row = &rs;
        in.windowKind = windowKind;
        in.publication = &form.Slots;
        in.images = &cImageObject::Program();
        in.db = &db;
        in.appPath = gAppPath;
        in.today = Clock::Today();
        return EstSns::BuildText(in);
    }
    // The value line after a label.
    QString Value(const QString &text, const char *label)
    {
        // Labels and values alternate line by line, and the first line equal to the label counts.
        // Pick a label that no earlier value spells out.
        const QStringList lines = text.split(S("\r\n"));
        const qsizetype i = lines.indexOf(S(label));
        EXPECT_GE(i, 0) << label;
        // The marker keeps a label at the very end of the text apart from one whose value is
        // empty.
        return i >= 0 && i + 1 < lines.size() ? lines[i + 1] : S("<none>");
    }
    void Set(const char *column, const QVariant &value)
    {
        // A column name can't be bound as a parameter, so it goes into the statement itself; the
        // value is bound.
        db.Execute(S("UPDATE B_物件 SET %1=? WHERE 物件番号=?").arg(S(column)), {value, kNo});
    }

    // The number is passed as text, and an empty one asks for the labels without a property.
    void Export(const QString &service, const QString &number = QString::number(kNo))
    {
        EstSns::Request r;
        r.service = service;
        r.numberText = number;
        r.windowKind = 1;
        r.publication = &form.Slots;
        cSQLStringX sql;
        r.query = &sql;
        EstSns::Export(r);
    }
    // The file name starts with the computer's name, giving TESTPCB_SysEnv.ini. The name is fixed
    // here, so a command set this way belongs to that computer.
    QString SysEnv() const { return gAppPath + S("B_system/TESTPC") + S("B_SysEnv.ini"); }
    void SetCommand(const QString &service, const QString &command)
    {
        IniFile::WriteString(SysEnv(), S("SNS"), service, command);
    }
};

TEST_F(Sns, GoldenTextOfEveryService)
{
    StoreFull();
    const QString common = golden("common.txt");
    const struct
    {
        // The services share one common part. Blog and facebook add the same image section,
        // youtube adds a table and twitter adds nothing.
        const char *service;
        QString text;
    } cases[] = {{"twitter", common},
                 {"blog", common + golden("images.txt")},
                 {"facebook", common + golden("images.txt")},
                 {"youtube", common + golden("table.txt")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.service);
        // No command is set, so the export writes its file and then reports the missing program.
        // One answer has to be queued for each service.
        TestSupport::Script().Expect(S("実行ファイルがありません！"), Mb::OK);
        Export(S(c.service));
        const QByteArray written =
            TestSupport::ReadBytes(gAppPath + S("B_Temp/TESTPC/MSB_%1Temp.txt").arg(S(c.service)));
        // The decoded texts are compared first because a failure there can be read; the bytes
        // below then pin the encoding as well.
        EXPECT_EQ(Cp932::Decode(written), Cp932::Decode(fileBytes(c.text)));
        EXPECT_EQ(written, fileBytes(c.text));
    }
    const QByteArray twitter = TestSupport::ReadBytes(gAppPath + S("B_Temp/TESTPC/MSB_twitterTemp.txt"));
    // The text ends with a single line end after the number, without a blank line.
    EXPECT_TRUE(twitter.endsWith(QByteArray("number\r\n1203\r\n")));
    EXPECT_FALSE(twitter.endsWith(QByteArray("\r\n\r\n")));
    const QByteArray blog = TestSupport::ReadBytes(gAppPath + S("B_Temp/TESTPC/MSB_blogTemp.txt"));
    // Photo 20 comes last and shows its slot number 27 in the path.
    EXPECT_TRUE(blog.endsWith(Cp932::Encode(S("写真20\r\n") + gAppPath + S("B_Html/27/m1203p27.jpg\r\n"))));
    // 髙 has a code of the IBM extension; 𠮷 has none and is one "?".
    EXPECT_TRUE(twitter.contains(QByteArray("\r\n\xFB\xFC\x97\xD6\x83\x6E\x83\x45\x83\x58?\r\n")));
}

TEST_F(Sns, ValueRules)
{
    StoreFull();
    QString t = Build(S("twitter"));
    // With 0 minutes on foot the bus is left out as well, though 10 minutes are stored for it.
    // Once 徒歩 is 3, both appear.
    EXPECT_EQ(Value(t, "交通"), S("東急東横線 自由が丘"));
    // The two parts are joined, full-width digits become half-width, and the dashes that meet at
    // the join become one.
    EXPECT_EQ(Value(t, "住所詳細"), S("東京都目黒区自由が丘1-2-3"));
    // The stored room number has blanks on both sides; they go before the suffix is added.
    EXPECT_EQ(Value(t, "号室"), S("301 号室"));
    // The second cost holds -5, which gives an empty line and no amount.
    EXPECT_EQ(Value(t, "諸費用2"), QString());
    EXPECT_EQ(Value(t, "ポータル公開"), S("ポータル公開不可"));
    EXPECT_EQ(Value(t, "和暦築年月"), S("不詳"));
    // The same row is built again with the replacement text switched off, so that line must now be
    // empty.
    gTikunenNoInputMode = 0;
    // 5 is a class without a name and must give an empty line.
    Set("物件分類", 5);
    Set("徒歩", 3);
    t = Build(S("twitter"));
    EXPECT_EQ(Value(t, "和暦築年月"), QString());
    EXPECT_EQ(Value(t, "物件分類"), QString());
    EXPECT_EQ(Value(t, "交通"), S("東急東横線 自由が丘バス10分 停歩3分"));
}

TEST_F(Sns, HandOverAgainstToday)
{
    StoreFull();
    const struct
    {
        // A date that has passed reads 即時 when the timing is a fixed date or empty, but nothing
        // for 相談. On the day itself, 2024/03/31, the date is still shown.
        QDate today;
        const char *when, *value;
    } cases[] = {{QDate(2024, 4, 1), "期日指定", "即時"},
                 {QDate(2024, 4, 1), "", "即時"},
                 {QDate(2024, 4, 1), "相談", ""},
                 {QDate(2024, 3, 31), "期日指定", "2024/03/31"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.when);
        // Build takes its date from the clock, so this has to come before the text is built.
        Clock::Set(QDateTime(c.today, QTime(12, 0)));
        Set("引渡時期", S(c.when));
        EXPECT_EQ(Value(Build(S("twitter")), "引渡年月"), S(c.value));
    }
}

TEST_F(Sns, WindowKindRatiosLeaseAndSchools)
{
    StoreFull();
    // The stored kind is now 0 and stays so. The two builds differ just in the window's kind: 1
    // empties the four ratio lines and 0 shows them.
    Set("種別", 0);
    QString t = Build(S("twitter"), 1);
    for (const char *label : {"建ぺい率1", "容積率1", "建ぺい率2", "容積率2"})
        EXPECT_EQ(Value(t, label), QString()) << label;
    EXPECT_EQ(Value(t, "用途地域1"), S("第一種住居地域"));
    EXPECT_EQ(Value(t, "借地期間年月"), S("30年6ヶ月"));
    // The month of the end date is padded to two digits, while the months of a duration are not.
    EXPECT_EQ(Value(t, "借地期限年月"), S("2030年05月"));
    EXPECT_EQ(Value(t, "小学校区"), S("桜小学校 800m"));
    // Without a school name the stored distance of 1200 is dropped too.
    EXPECT_EQ(Value(t, "中学校区"), QString());
    t = Build(S("twitter"), 0);
    EXPECT_EQ(Value(t, "建ぺい率1"), S("60％"));
    EXPECT_EQ(Value(t, "容積率2"), S("100％"));
    // A duration of 0 years leaves the months alone, with no zero in front.
    Set("借地期間年", 0);
    EXPECT_EQ(Value(Build(S("twitter"), 0), "借地期間年月"), S("6ヶ月"));
}

TEST_F(Sns, ImageTableOfYoutube)
{
    StoreFull();
    // The stored image rows would mix with the ones below, so they go first.
    db.Execute(S("DELETE FROM 画像マスタ"));
    QFile::remove(gAppPath + S("B_Html/a/m1203pa.mp4"));
    AddImageRow(2, 1, 1, 0);
    AddImageRow(2, 2, 1, 0); // its file is missing
    AddImageRow(2, 3, 0, 0);
    // Plan 3 is the first box of plan page 1 and so slot 11. Its row is added after the photos,
    // yet it must be listed before them.
    AddImageRow(1, 3, 1, 0);
    AddImageRow(5, 1, 1, 0); // no movie file
    // Photo 2 is for members, and with this file gone it has none left. The folder made below must
    // not be taken in its place.
    QFile::remove(gAppPath + S("B_Html/kaiin/5/m1203p5.jpg"));
    touch(S("B_Html/11/m1203p11.jpg"));
    // A folder named like the file is no file.
    QDir().mkpath(gAppPath + S("B_Html/5/m1203p5.jpg"));
    QString t = Build(S("youtube"));
    // 14 is the length of the number label and its value with both line ends, 6 + 2 + 4 + 2, so
    // the rest is the image table alone.
    QString tail = t.mid(t.indexOf(S("number\r\n1203\r\n")) + 14);
    // Photo 3 is not published and is still listed, from B_Jpeg. Photo 2 and the movie have no
    // file and disappear together with their labels.
    EXPECT_EQ(tail, S("間取3\r\n%1B_Html/11/m1203p11.jpg\r\n写真1\r\n%1B_Html/4/m1203p4.jpg\r\n写真3\r\n%1B_Jpeg/6/"
                      "m1203p6.jpg\r\n")
                        .arg(gAppPath));
    // Class 1 keeps every image in the working folder.
    Set("物件分類", 1);
    // Photo 3 already has its file in B_Jpeg. Plan 3 has none there, so it drops out of the table
    // although its file under B_Html still exists.
    touch(S("B_Jpeg/4/m1203p4.jpg"));
    t = Build(S("youtube"));
    tail = t.mid(t.indexOf(S("number\r\n1203\r\n")) + 14);
    EXPECT_EQ(tail, S("写真1\r\n%1B_Jpeg/4/m1203p4.jpg\r\n写真3\r\n%1B_Jpeg/6/m1203p6.jpg\r\n").arg(gAppPath));
}

TEST_F(Sns, LabelOnlyTextWithoutANumber)
{
    // A single expectation answers the box of both exports.
    TestSupport::Script().Expect(S("実行ファイルがありません！"), Mb::OK, true);
    Export(S("blog"), QString());
    Export(S("twitter"), QString());
    const QString blog = Cp932::Decode(TestSupport::ReadBytes(gAppPath + S("B_Temp/TESTPC/MSB_blogTemp.txt")));
    const QString twitter = Cp932::Decode(TestSupport::ReadBytes(gAppPath + S("B_Temp/TESTPC/MSB_twitterTemp.txt")));
    // 155 labels, each on a line with an empty line after it, except that the last label has no
    // such line: 155 * 2 - 1 = 309 line ends.
    EXPECT_EQ(blog.count(S("\r\n")), 155 * 2 - 1);
    EXPECT_TRUE(blog.endsWith(S("写真19\r\n\r\n写真20\r\n")));
    // Without the 25 image labels 130 remain, and here the last label keeps its empty line.
    EXPECT_EQ(twitter.count(S("\r\n")), 130 * 2);
    EXPECT_TRUE(twitter.endsWith(S("レインズ番号\r\n\r\n")));
    EXPECT_FALSE(blog.contains(S("ポータル公開")));
    EXPECT_FALSE(blog.contains(S("number")));
}

// The text's path goes on the poster's command line: each computer writes its own, so a second computer posting
// meanwhile never hands this one's poster its text.
TEST_F(Sns, EachComputerWritesItsOwnText)
{
    StoreFull();
    TestSupport::Script().Expect(S("実行ファイルがありません！"), Mb::OK, true);
    Export(S("twitter"));
    const QString ours = gAppPath + S("B_Temp/TESTPC/MSB_twitterTemp.txt");
    EXPECT_EQ(EstSns::TextFilePath(S("twitter")), ours);
    // The content is replaced by a marker, so the second export would give itself away by
    // rewriting this file.
    TestSupport::WriteBytes(ours, "ours");
    // The computer name picks the folder, so this alone makes the same process act as a second
    // computer.
    gComputerName = S("PC2");
    Export(S("twitter"));
    const QString theirs = gAppPath + S("B_Temp/PC2/MSB_twitterTemp.txt");
    EXPECT_EQ(EstSns::TextFilePath(S("twitter")), theirs);
    gComputerName = S("TESTPC");
    EXPECT_EQ(TestSupport::ReadBytes(ours), QByteArray("ours"));
    EXPECT_TRUE(TestSupport::ReadBytes(theirs).endsWith("number\r\n1203\r\n"));
    // Nothing may be left directly in the program folder, which both computers share.
    EXPECT_FALSE(QFileInfo::exists(gAppPath + S("MSB_twitterTemp.txt")));
}

TEST_F(Sns, FailuresKeepTheOldFile)
{
    StoreFull();
    const QString file = gAppPath + S("B_Temp/TESTPC/MSB_blogTemp.txt");
    TestSupport::WriteBytes(file, "old");
    const QString program = gAppPath + S("started.txt");
    // The command would leave a file behind if it ran, so the absence of started.txt shows that no
    // program was started.
    SetCommand(S("blog"), S("/bin/sh -c \"echo x > '%1'\"").arg(program));

    // A number without a row.
    TestSupport::Script().Expect(S("物件データがありません！"), Mb::OK);
    // 77 is a valid number without a row. That gives a message and no label-only text, unlike an
    // empty number.
    Export(S("blog"), S("77"));
    EXPECT_EQ(TestSupport::Script().History().last().title, S("Tavro"));
    EXPECT_EQ(TestSupport::Script().History().last().style, Mb::OKOnly | Mb::Exclamation);

    // The rename fails: the error box, the old file as it was, nothing started.
    EstSns::gRenameHook = [](const QString &, const QString &) { return false; };
    TestSupport::Script().Expect(S("エラー番号：75\r\nエラー詳細："), Mb::OK);
    Export(S("blog"));
    EXPECT_EQ(TestSupport::ReadBytes(file), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(program));
    // Hidden files are listed too, so a temporary file left over from the failed rename would be
    // found.
    EXPECT_EQ(QDir(gAppPath + S("B_Temp/TESTPC")).entryList(QDir::Files | QDir::Hidden).filter(S("MSB_blog")),
              QStringList{S("MSB_blogTemp.txt")});

    // A read-only file is not replaced.
    EstSns::gRenameHook = nullptr;
    // The real rename is back in place; now the target's missing write permission has to stop the
    // export.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    TestSupport::Script().Expect(S("エラー番号：75"), Mb::OK);
    Export(S("blog"));
    EXPECT_EQ(TestSupport::ReadBytes(file), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(program));
}

TEST_F(Sns, PostingCommandGetsTheFileAsOneArgument)
{
    StoreFull();
    // The program folder holds a blank too.
    const QString folder = gAppPath + S("tools dir/");
    QDir().mkpath(folder);
    const QString record = gAppPath + S("args.txt");
    const QString script = folder + S("post tool.sh");
    // Writes each argument on a line of its own, so a path split at a blank would show up as two
    // lines.
    TestSupport::WriteBytes(
        script,
        QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n").arg(record).toUtf8());
    // Without the execute permission the script could not be started at all.
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    // The quotes keep the blank inside the program's path, and the relative path is resolved
    // against the program folder.
    SetCommand(S("twitter"), S("\"tools dir/post tool.sh\" --mode 1"));
    ASSERT_EQ(EstSns::PostingCommand(S("twitter")).program, script);
    Export(S("twitter"));
    // The program runs on its own: wait until it has written its whole list.
    for (int i = 0; i < 400 && !TestSupport::ReadBytes(record).endsWith("Temp.txt\n"); ++i)
        QThread::msleep(20);
    EXPECT_EQ(QString::fromUtf8(TestSupport::ReadBytes(record)),
              S("--mode\n1\n") + gAppPath + S("B_Temp/TESTPC/MSB_twitterTemp.txt\n"));

    // An empty key still writes the file, then tells the program is missing.
    SetCommand(S("twitter"), QString());
    // Removed first, so that finding it again proves this export wrote it.
    QFile::remove(gAppPath + S("B_Temp/TESTPC/MSB_twitterTemp.txt"));
    TestSupport::Script().Expect(S("実行ファイルがありません！"), Mb::OK);
    Export(S("twitter"));
    EXPECT_TRUE(QFileInfo::exists(gAppPath + S("B_Temp/TESTPC/MSB_twitterTemp.txt")));
    EXPECT_EQ(TestSupport::Script().History().last().style, Mb::OKOnly | Mb::Exclamation);

    // A program that is there but cannot start.
    const QString notExecutable = folder + S("plain.sh");
    // A proper script without the execute permission: it is found, so the missing-program message
    // doesn't apply, and the failure comes from the start itself.
    TestSupport::WriteBytes(notExecutable, "#!/bin/sh\n");
    QFile::setPermissions(notExecutable, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Quoted as a whole: the settings file drops those quotes, and the whole value still names the program.
    SetCommand(S("twitter"), S("\"tools dir/plain.sh\""));
    // Stops here if the path was resolved wrongly, because the box expected next would then appear
    // for another reason.
    ASSERT_EQ(EstSns::PostingCommand(S("twitter")).program, notExecutable);
    TestSupport::Script().Expect(S("エラー番号：53\r\nエラー詳細："), Mb::OK);
    Export(S("twitter"));
}

TEST_F(Sns, YoutubeProgramIsLookedUpEachTime)
{
    EXPECT_FALSE(EstSns::ProgramExists(S("youtube")));
    SetCommand(S("youtube"), S("PluginKap/tv-youtube.sh"));
    // A command alone doesn't count; the file it names has to exist.
    EXPECT_FALSE(EstSns::ProgramExists(S("youtube")));
    touch(S("PluginKap/tv-youtube.sh"));
    // The command was not touched in between, so a remembered answer would still be false.
    EXPECT_TRUE(EstSns::ProgramExists(S("youtube")));
    // A bare program name is accepted as well, although no file called sh was put in the program
    // folder.
    SetCommand(S("youtube"), S("sh -c true"));
    EXPECT_TRUE(EstSns::ProgramExists(S("youtube")));
}

// The menu's rights step.
struct RefusingSession : FakeSession
{
    using FakeSession::FakeSession;
    // True means the user is restricted, so this session is the one that gets refused.
    bool CheckBukkenOnlyAuthority() override { return true; }
};

TEST_F(Sns, RightsRefusal)
{
    EXPECT_TRUE(EstSns::MenuAllowed(&session));
    // With no session at all the menu is open.
    EXPECT_TRUE(EstSns::MenuAllowed(nullptr));
    RefusingSession refusing(log);
    TestSupport::Script().Expect(S("使用する権限がありません。"), Mb::OK);
    EXPECT_FALSE(EstSns::MenuAllowed(&refusing));
    const auto &seen = TestSupport::Script().History().last();
    EXPECT_EQ(seen.title, S("SNS"));
    EXPECT_EQ(seen.style, Mb::OKOnly | Mb::Critical);
    // The refusal is also written to the log, as one row with its parts joined by bars.
    EXPECT_TRUE(LogRows().contains(S("SNS|物件マスタ|権限エラー"))) << LogRows().join(u' ').toStdString();
}

} // namespace
