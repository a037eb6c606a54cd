// Flyer templates: their files, the instruction lines, the two drawing passes, the placeholders and the slots.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Cp932.h"
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "flyers/cAdvTemplate.h"
#include "print/cPrintDoc.h"
#include "support/PictureFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
using TestSupport::S;

// Fields 1-28 of an instruction with the given ones set; field 0 is the kind.
QString Line(const char *kind, std::initializer_list<std::pair<int, const char *>> set)
{
    QStringList f(29, u"0"_qs);
    f[0] = S(kind);
    for (int i : {12, 15, 23})
        f[i] = u"&H000000"_qs;
    f[17] = f[19] = f[25] = QString();
    for (const auto &[i, v] : set)
        f[i] = S(v);
    return f.join(u',');
}

const QStringList kColumns = {u"物件番号"_qs,   u"種別"_qs,     u"物件分類"_qs,  u"価格"_qs,      u"私道面積"_qs,
                              u"階建"_qs,       u"地上階"_qs,   u"消費税"_qs,    u"バス停名"_qs,  u"バス停手段"_qs,
                              u"バス停時間"_qs, u"引渡時期"_qs, u"引渡年月"_qs,  u"土地面積"_qs,  u"特色"_qs,
                              u"接道方向1"_qs,  u"幅員1"_qs,    u"位置指定1"_qs, u"接道種別1"_qs, u"接面1"_qs,
                              u"バス"_qs,       u"徒歩"_qs,     u"車"_qs};

class Template : public ::testing::Test
{
protected:
    cPrintDoc doc;
    cAdvTemplate adv{kColumns};

    void SetUp() override
    {
        adv.VsPreview = &doc;
        adv.TemplateName = u"T"_qs;
    }
    QString Folder(int n) const { return gAppPath + u"B_Adv/T/"_qs + QString::number(n) + u'/'; }
    void Write(int n, const char *file, const QByteArray &bytes)
    {
        QDir().mkpath(Folder(n));
        TestSupport::WriteBytes(Folder(n) + S(file), bytes);
    }
    void WriteLines(int n, const char *file, const QStringList &lines)
    {
        Write(n, file, Cp932::Encode(lines.join(u"\r\n"_qs) + u"\r\n"_qs));
    }
    // Sets a slot's cells (frame from 0) and marks it filled.
    void Fill(int table, int frame, const QHash<QString, QString> &cells)
    {
        auto &t = adv.mSlotTables[table];
        t.Rows[frame][0] = u"1"_qs;
        for (auto it = cells.begin(); it != cells.end(); ++it)
            t.Rows[frame][t.Keys.indexOf(it.key())] = it.value();
    }
    QString Expand(const char *text, int row = 1)
    {
        adv.mSlotRow = row;
        return adv.ExpandPlaceholders(S(text));
    }
    QList<cPageItem> Items(cPageItem::Kind kind, bool frame = false) const
    {
        QList<cPageItem> out;
        for (const cPageItem &i : frame ? doc.Pages()[0].frame : doc.Pages()[0].items)
            if (i.kind == kind)
                out << i;
        return out;
    }
    QStringList Texts(bool frame = false) const
    {
        QStringList out;
        for (const cPageItem &i : Items(cPageItem::Text, frame))
            out << i.text;
        return out;
    }
};

TEST_F(Template, PlaceholdersOfThePageAndTheSlot)
{
    gAddText = S("新");
    gBukkenAddMode = 1;
    adv.FrameType = 0;
    Fill(0, 0,
         {{S("種別"), u"0"_qs},
          {S("物件番号"), u"123"_qs},
          {S("階建"), u"10"_qs},
          {S("地上階"), u"5"_qs},
          {S("消費税"), S("税込")},
          {S("バス停名"), S("市役所前")},
          {S("バス停手段"), S("徒歩")},
          {S("バス停時間"), u"0"_qs},
          {S("価格"), u"3980"_qs},
          {S("土地面積"), u"165.29"_qs},
          {S("特色"), S("駅近、南向き")},
          {S("接道方向1"), S("南")},
          {S("幅員1"), u"6"_qs},
          {S("接道種別1"), S("公道")},
          {S("接面1"), u"8"_qs},
          {S("バス"), u"10"_qs},
          {S("徒歩"), u"3"_qs}});
    struct Case
    {
        const char *text;
        const char *expected;
    } const cases[] = {
        {"[[ %有効期限ヘッダ% ]]", ""},
        {"[[ %最寄情報% ]]", ""},
        {"[[ %階建詳細% ]]", "10階建5階部分"},
        {"[[ %消費税(括弧)% ]]", "(税込)"},
        {"[[ %物件番号% ]]", "Bk123新"},
        {"[[ %価格(万円)% ]]/[[ %価格% ]]", "3,980万円/3,980"},
        {"[[ %土地面積(坪)% ]]", "50坪"},
        {"[[ %特色% ]]", "■駅近　■南向き"},
        {"[[ %接道1% ]]", "南側幅員6ｍ公道に8ｍ接面"},
        {"[[ %バス徒歩車(分)% ]]", "バス10分 停歩3分"},
        {"[[ %私道面積% ]][[ %私道面積(㎡)% ]]|[[ %私道面積(坪)% ]]", "|0坪"},
        {"a[[ %改行% ]][[ %改行% ]]", "a\r\n"},
        {"[[ %価格% ]] [[ %価格% ]]", "3,980 3,980"},
        {"[[ %会社tel% ]]x", "x"},
        {"[[ %未知% ]]", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Expand(c.text), S(c.expected)) << c.text;

    adv.DeadlineDate = u"2025/03/31"_qs;
    EXPECT_EQ(Expand("[[ %有効期限ヘッダ% ]][[ %有効期限% ]]"), S("有効期限：2025/03/31"));
    // In the company text the property keys are empty and the page keys still work.
    gCompanyName = S("山田不動産");
    EXPECT_EQ(Expand("[[ %会社名% ]][[ %価格% ]]", -1), S("山田不動産"));

    // The delivery month as an era text up to the day, "即時" after it.
    adv.mSlotTables[0].Rows[0][adv.mSlotTables[0].Keys.indexOf(S("引渡時期"))] = S("期日指定");
    adv.mSlotTables[0].Rows[0][adv.mSlotTables[0].Keys.indexOf(S("引渡年月"))] = u"2025/03/15"_qs;
    Clock::Set(QDateTime(QDate(2025, 3, 15), QTime(9, 0)));
    EXPECT_EQ(Expand("[[ %引渡時期% ]]"), S("令和07年03月中旬"));
    Clock::Set(QDateTime(QDate(2025, 3, 16), QTime(9, 0)));
    EXPECT_EQ(Expand("[[ %引渡時期% ]]"), S("即時"));
    Clock::Reset();

    QStringList keys;
    EXPECT_FALSE(cAdvTemplate::GetFixedKeyFromText(S("なし"), keys));
    EXPECT_TRUE(cAdvTemplate::GetFixedKeyFromText(S("[[ %A% ]]b[[ %a% ]][[ %A% ]]"), keys));
    EXPECT_EQ(keys, QStringList({S("[[ %A% ]]"), S("[[ %a% ]]"), S("[[ %A% ]]")}));
}

TEST_F(Template, PicturePathsOfTheSlot)
{
    Fill(0, 0, {{S("物件番号"), u"5"_qs}, {S("種別"), u"0"_qs}});
    adv.mHasImageRows = false;
    EXPECT_EQ(Expand("[[ %写真6% ]]"), gAppPath + u"B_Jpeg/NoImage.bmp"_qs);
    // With image rows the key names its image slot; 写真6 is slot 13.
    adv.mHasImageRows = true;
    adv.mPublishUp = QList<bool>(28);
    adv.mPublishMember = QList<qint32>(28);
    const QString photo = cAdvTemplate::GetSlotImagePath(5, 13, 0, false, 0, 0);
    const QString expected = photo.isEmpty() ? QString() : photo;
    EXPECT_EQ(Expand("[[ %写真6% ]]"), expected);
    // A key with no image slot fails the instruction that holds it.
    EXPECT_NE(TestSupport::ErrorOf([&] { Expand("[[ %写真21% ]]"); }), 0);
}

TEST_F(Template, FileLinesAndFrameLayout)
{
    // CR LF and a lone CR end a line; a lone LF does not.
    Write(4, "Company.txt", QByteArray("140,95,5,5,150,5,5,105,150,105\r") + Cp932::Encode(S("a\nb\r\nc")));
    adv.ChangeTemplate();
    EXPECT_EQ(adv.Texts(2).CompanyText, S("140,95,5,5,150,5,5,105,150,105\r\na\nb\r\nc\r\n"));
    EXPECT_TRUE(adv.Texts(0).CompanyText.isEmpty());

    adv.FrameType = 2;
    adv.ReadFrameLayout(u"140,95,5,5,150,5,5,105,150,105"_qs);
    qint16 frame = -1;
    EXPECT_TRUE(adv.CheckRectEnvelopmentJudging(2, 150, 5, frame));
    EXPECT_EQ(frame, 1);
    EXPECT_TRUE(adv.CheckRectEnvelopmentJudging(2, 290, 200, frame));
    EXPECT_EQ(frame, 3);
    frame = 7;
    EXPECT_FALSE(adv.CheckRectEnvelopmentJudging(2, 147, 50, frame));
    EXPECT_FALSE(adv.CheckRectEnvelopmentJudging(0, 10, 10, frame));
    EXPECT_EQ(frame, 7);

    // A layout line that is not numbers: frames of zeros, one box for the template choice.
    TestSupport::Script().Expect(S("ErrNo："), Mb::OK, true);
    adv.ReadFrameLayout(u"a,b"_qs);
    adv.ReadFrameLayout(u"a,b"_qs);
    EXPECT_EQ(TestSupport::Script().History().size(), 1);
    EXPECT_EQ(adv.Frames(2).size(), 4);
    EXPECT_EQ(adv.Frames(2)[3].Left, 0);
}

TEST_F(Template, InstructionsAndTheirErrors)
{
    TestSupport::Script().Expect(S("ErrNo："), Mb::OK, true);
    doc.StartDoc();
    const int boxesBefore = int(TestSupport::Script().History().size());
    // A length with its unit reads as its number; 40000 in an integer field fails only that line.
    adv.AnalysisInstruction(Line("LIN", {{1, "12.5mm"}, {2, "10"}, {3, "100"}, {14, "10"}, {15, "&HFF0000"}}));
    adv.AnalysisInstruction(Line("LIN", {{11, "40000"}}));
    adv.AnalysisInstruction(Line("LIN", {{1, "1"}}));
    const auto lines = Items(cPageItem::Line);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FLOAT_EQ(lines[0].points.value(0).x(), float(12.5 * 56.7));
    // &HFF0000 is blue as a line colour.
    EXPECT_EQ(lines[0].penColor, QColor(0, 0, 255));
    const auto &history = TestSupport::Script().History();
    ASSERT_EQ(history.size(), boxesBefore + 1);
    EXPECT_EQ(history.last().title, S("エラー情報"));
    EXPECT_TRUE(history.last().text.startsWith(u"ErrNo：6\r\nErrDescription："_qs))
        << history.last().text.toStdString();

    // The same text is red as a TXT text colour; an empty line-colour field fails a TXT, not an IMG.
    adv.AnalysisInstruction(Line("TXT", {{5, "50"}, {6, "20"}, {20, "10"}, {23, "&HFF0000"}, {25, "abc"}}));
    ASSERT_EQ(Texts(), QStringList{u"abc"_qs});
    EXPECT_EQ(Items(cPageItem::Text)[0].penColor, QColor(255, 0, 0));
    EXPECT_EQ(doc.TextColor(), QColor(Qt::black)); // reset after every instruction
    adv.AnalysisInstruction(Line("TXT", {{15, ""}, {25, "x"}}));
    EXPECT_EQ(history.size(), boxesBefore + 2);
    adv.AnalysisInstruction(Line("IMG", {{15, ""}}));
    adv.AnalysisInstruction(u"Rec,1,2"_qs);
    adv.AnalysisInstruction(QString());
    EXPECT_EQ(history.size(), boxesBefore + 4);
    // Another letter case is no kind: parsed, nothing drawn, no box.
    adv.AnalysisInstruction(Line("rec", {{3, "10"}, {4, "10"}}));
    EXPECT_EQ(history.size(), boxesBefore + 4);
    EXPECT_TRUE(Items(cPageItem::Polygon).isEmpty());
}

TEST_F(Template, TextColoursAndFitting)
{
    doc.StartDoc();
    adv.AnalysisInstruction(Line("TXT", {{5, "50"}, {6, "20"}, {20, "10"}, {23, "&HFF0000"}, {25, "abc"}}));
    const auto &fonts = doc.Fonts();
    ASSERT_EQ(Items(cPageItem::Text).size(), 1);
    EXPECT_EQ(doc.TextColor(), QColor(Qt::black));
    // Shrink to fit at size 5 that does not fit draws at size 4.
    adv.AnalysisInstruction(Line("TXT", {{5, "2"}, {6, "0.5"}, {20, "5"}, {27, "1"}, {25, "長い文章です"}}));
    const auto items = Items(cPageItem::Text);
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(fonts[items.last().font].pointSize, 4);
    // Breaking at full-width blanks: one line a word in a narrow box.
    adv.AnalysisInstruction(
        Line("TXT", {{5, "15"}, {6, "100"}, {20, "10"}, {26, "1"}, {28, "1"}, {25, "あいう　えおか　きく"}}));
    QStringList last = Texts().mid(Texts().size() - 3);
    EXPECT_EQ(last, QStringList({S("あいう"), S("えおか"), S("きく")}));
}

TEST_F(Template, TwoPassesWithSlotsAndPictures)
{
    TestSupport::PictureFile(u"logo_src.png"_qs, QSize(8, 8));
    QDir().mkpath(gAppPath + u"B_Icon"_qs);
    QFile::rename(gAppPath + u"logo_src.png"_qs, gAppPath + u"B_Icon/Logo.bmp"_qs);
    WriteLines(2, "Company.txt",
               {u"140,95,5,5,150,5"_qs, Line("PIC", {{5, "297"}, {6, "210"}, {25, "[[ %ロゴ% ]]"}}),
                Line("PIC", {{25, "[[ %背景% ]]"}})});
    WriteLines(2, "Bukken_k.txt", {Line("TXT", {{5, "50"}, {6, "20"}, {20, "10"}, {25, "[[ %物件番号% ]]"}})});
    gAddText.clear();
    adv.ChangeTemplate();
    adv.FrameType = 1;
    adv.ReloadBackImage();
    ASSERT_EQ(doc.PageCount(), 1);
    // The logo is found whatever its letter case; the missing background draws nothing.
    EXPECT_EQ(Items(cPageItem::Picture).size(), 1);
    ASSERT_EQ(adv.Frames(1).size(), 2);

    Fill(1, 0, {{S("種別"), u"0"_qs}, {S("物件番号"), u"1"_qs}});
    Fill(1, 1, {{S("種別"), u"2"_qs}, {S("物件番号"), u"2"_qs}}); // no Bukken_t.txt
    adv.SelectMode = 1;
    adv.SelectIndex = 1;
    adv.DocumentByTemplateEx();
    EXPECT_EQ(Texts(true), QStringList{u"Bk1"_qs});
    EXPECT_NEAR(Items(cPageItem::Text, true)[0].rect.left(), 5 * 56.7, 0.01);
    EXPECT_EQ(Items(cPageItem::Rect, true).size(), 1);

    // A slot emptied before the next frame pass is gone; the background stays.
    adv.ClearBukkenData(1, 0);
    adv.SelectIndex = -1;
    adv.DocumentByTemplateEx();
    EXPECT_TRUE(Texts(true).isEmpty());
    EXPECT_TRUE(Items(cPageItem::Rect, true).isEmpty());
    EXPECT_EQ(Items(cPageItem::Picture).size(), 1);
}

// The instruction's placement field reaches the page: the shipped templates' 0 fits the picture into its box with its
// proportions, centred; 1 stretches it to the box.
TEST_F(Template, PicturesTakeTheirBoxByThePlacementField)
{
    TestSupport::PictureFile(u"noimage.png"_qs, QSize(400, 300));
    const QString file = gAppPath + u"noimage.png"_qs;
    const QByteArray path = file.toUtf8();
    for (int placement : {0, 1}) {
        SCOPED_TRACE(placement);
        const QByteArray field = QByteArray::number(placement);
        WriteLines(2, "Company.txt", {u"140,95,5,5,150,5"_qs});
        WriteLines(
            2, "Bukken_t.txt",
            {Line("IMG",
                  {{1, "3"}, {2, "40"}, {5, "132"}, {6, "50"}, {16, field.constData()}, {17, path.constData()}})});
        adv.ChangeTemplate();
        adv.FrameType = 1;
        adv.ReloadBackImage();
        Fill(1, 0, {{S("種別"), u"2"_qs}, {S("物件番号"), u"1"_qs}});
        adv.SelectIndex = -1;
        adv.DocumentByTemplateEx();
        const QList<cPageItem> pictures = Items(cPageItem::Picture, true);
        ASSERT_EQ(pictures.size(), 1);
        const QRectF r = pictures[0].rect;
        const double mm = 56.7, left = (5 + 3) * mm, top = (5 + 40) * mm;
        if (placement == 0) {
            EXPECT_NEAR(r.width() / r.height(), 4.0 / 3.0, 1e-6);
            EXPECT_NEAR(r.height(), 50 * mm, 0.01);
            EXPECT_NEAR(r.center().x(), left + 66 * mm, 0.01);
            EXPECT_NEAR(r.top(), top, 0.01);
        } else {
            EXPECT_NEAR(r.left(), left, 0.01);
            EXPECT_NEAR(r.width(), 132 * mm, 0.01);
            EXPECT_NEAR(r.height(), 50 * mm, 0.01);
        }
    }
}

TEST(TemplateSlots, ColumnsOfThePropertyList)
{
    cDatabase db{MainDb::Acquire()};
    cAdvTemplate adv;
    const auto &t = adv.Slots(3);
    EXPECT_EQ(t.Rows.size(), 8);
    EXPECT_EQ(t.Keys.value(0), S("選択"));
    for (const char *c : {"物件番号", "種別", "接道方向4", "諸費用額1", "元付業者名"})
        EXPECT_TRUE(t.Keys.contains(S(c))) << c;
    EXPECT_EQ(t.Rows[7][0], u"-1"_qs);
}

} // namespace
