// The duplicate-file dialog's rules: the proposed free name, the checks of a typed name, the folder's names and
// the size text.
#include "images/mDocSelect.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using TestSupport::S;

// Runs mDocSelect's functions over tables of inputs and expected results. Proposals and name
// checks take the folder's names as plain lists, so only the last test writes files. A list of one
// empty string is what an empty folder yields, hence its use as input too.
TEST(DocSelect, ProposalTakesTheFirstFreeNumber)
{
    const struct
    {
        const char *file;
        QStringList folder;
        // The number goes before the last dot, so ".profile", with nothing before its dot, becomes
        // "_1.profile". The first gap is taken, and where.txt gets a number even without a clash.
        const char *proposal;
    } cases[] = {
        {"見積書.pdf", {S("見積書.pdf"), S("見積書_1.pdf")}, "見積書_2.pdf"},
        {"readme", {S("readme")}, "readme_1"},
        {"a.b.c", {S("a.b.c")}, "a.b_1.c"},
        {".profile", {S(".profile")}, "_1.profile"},
        {"x.txt", {S("x.txt"), S("x_1.txt"), S("x_2.txt")}, "x_3.txt"},
        {"x.txt", {S("x.txt"), S("x_2.txt")}, "x_1.txt"},
        {"x.txt", {S("x.txt"), S("X_1.TXT")}, "x_2.txt"}, // one file to the folder
        {"/from/else/where.txt", {QString()}, "where_1.txt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mDocSelect::ProposeNewFileName(S(c.file), c.folder), S(c.proposal)) << c.file;
}

TEST(DocSelect, ChecksOfANewName)
{
    using C = mDocSelect::NameCheck;
    const QString folder = S("/d/") + QString(196, u'f') + S("/"); // 200 characters
    const QStringList files{S("x.txt"), QString()};
    const struct
    {
        QString name;
        C check;
    } cases[] = {
        {S("y.txt"), C::Passes},
        {S("a:b.txt"), C::ForbiddenCharacter},
        {S("a\tb.txt"), C::ForbiddenCharacter},
        {S("(1).txt"), C::ForbiddenCharacter},
        {QString(50, u'n'), C::Passes}, // 200 + 50 + ".txt"
        {QString(51, u'n'), C::TooLong},
        {S("x.txt "), C::InUse},
        {S(" X.TXT"), C::InUse},
        {S("   "), C::Passes},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mDocSelect::CheckNewFileName(c.name, folder, S("in.txt"), files), c.check) << c.name.toStdString();
    EXPECT_EQ(mDocSelect::NameCheckMessage(C::InUse),
              S("指定されたファイル名は既に使用されています。\r\n他の名称に変更してください。"));
    // The tab refused above is not in this list.
    EXPECT_TRUE(mDocSelect::NameCheckMessage(C::ForbiddenCharacter).endsWith(S("/\\*<>$,:?|'[]!#()\"")));
    EXPECT_TRUE(mDocSelect::NameCheckMessage(C::Passes).isEmpty());
}

TEST(DocSelect, FolderNamesAndSizes)
{
    const QString dir = TestSupport::AppDir() + S("docs/");
    QDir().mkpath(dir);
    EXPECT_EQ(mDocSelect::FolderFileNames(dir), QStringList{QString()});
    EXPECT_EQ(mDocSelect::FolderFileNames(dir + S("missing")), QStringList{QString()});
    QDir().mkpath(dir + S("sub"));
    TestSupport::WriteBytes(dir + S("a.txt"), "a");
    TestSupport::WriteBytes(dir + S(".hidden"), "h");
    // The path works without its closing slash; the subfolder and the hidden file are left out.
    EXPECT_EQ(mDocSelect::FolderFileNames(dir.chopped(1)), QStringList{S("a.txt")});

    // Halves round to the even neighbour: 2500 / 1000 = 2.5 gives 2, while 3.5 gives 4.
    for (const auto &[bytes, kb] : {std::pair{500, "0"}, {2500, "2"}, {3500, "4"}, {1500, "2"}})
        EXPECT_EQ(mDocSelect::FileInfoText(bytes, S("2026/12/17 10:00:00")),
                  S("ﾌｧｲﾙｻｲｽﾞ：") + S(kb) + S("KB\r\n更新日時：2026/12/17 10:00:00"))
            << bytes;
}
