/*
 * Checks the helpers for paths, sizes, intervals and text search, and the two that work on the
 * disk: making missing folders and finding a file whose stored name differs in case. The text
 * helpers look only at the string and accept '/' as well as '\', since stored paths may carry
 * either. The disk tests first create what they need under the application folder, and the folder
 * test also scripts the message boxes it will cause.
 */
#include "core/AppContext.h"
#include "core/FileCase.h"
#include "core/Prompt.h"
#include "core/cShlwVB.h"
#include "core/mShlwVB.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {
// The full-width backslash is a different character from '\', so a search for the plain separators
// does not find it.
const QString FW_SEP = QStringLiteral("＼");
}

TEST(PathHelpers, SplittingTable)
{
    using F = std::function<QString(const QString &)>;
    // All helpers are brought to one signature so that a single table can drive them; the lambdas
    // below fix the extra arguments.
    const F add = mShlwVB::AddBackslash, remove = cShlwVB::VBRemoveBackslash, fileName = mShlwVB::FindFileName,
            removeExt = mShlwVB::RemoveExtension, strip = mShlwVB::StripPath, folder = cShlwVB::VBFindFolderName;
    // The flag decides whether the separator at the end stays: "/a/b.txt" gives "/a/" or "/a".
    // Without a separator the input comes back whole, so the result alone does not tell a folder
    // from a bare name.
    const F pathKeep = [](const QString &p) { return mShlwVB::FindPathName(p, true); };
    const F pathDrop = [](const QString &p) { return mShlwVB::FindPathName(p, false); };
    // The flag keeps or drops the dot. The search takes the last dot of the whole path, even one
    // in a folder name, so "/ver1.2/readme" gives ".2/readme"; without a dot the input comes back
    // whole.
    const F extDot = [](const QString &p) { return mShlwVB::FindExtension(p, true); };
    const F extBare = [](const QString &p) { return mShlwVB::FindExtension(p, false); };
    const F rename = [](const QString &p) { return mShlwVB::RenameExtension(p, QStringLiteral("csv")); };
    struct Case
    {
        // Names the helper in the failure message, as a std::function cannot be printed.
        const char *what;
        F f;
        QString in, out;
    } cases[] = {
        {"add", add, "", "/"},
        {"add", add, "/a/", "/a/"},
        {"add", add, "/a", "/a/"},
        {"add", add, "C:\\a\\", "C:\\a\\"},
        {"remove", remove, "/a/", "/a"},
        {"remove", remove, "/a", "/a"},
        {"remove", remove, "", ""},
        {"pathKeep", pathKeep, "/a/b.txt", "/a/"},
        {"pathDrop", pathDrop, "/a/b.txt", "/a"},
        {"pathKeep", pathKeep, "b.txt", "b.txt"},
        {"pathDrop", pathDrop, "b.txt", "b.txt"},
        {"pathKeep", pathKeep, "C:\\a\\b.txt", "C:\\a\\"},
        // The full-width separator counts once a plain one shows there is a folder part.
        {"pathKeep", pathKeep, "/x/y" + FW_SEP + "z.txt", "/x/y" + FW_SEP},
        {"pathKeep", pathKeep, "y" + FW_SEP + "z.txt", "y" + FW_SEP + "z.txt"},
        {"extDot", extDot, "/a/b.tar.gz", ".gz"},
        {"extBare", extBare, "/a/b.tar.gz", "gz"},
        {"extDot", extDot, "readme", "readme"},
        {"extDot", extDot, "/ver1.2/readme", ".2/readme"},
        {"extDot", extDot, "a.b．txt", "．txt"},
        {"extDot", extDot, "b．txt", "b．txt"},
        {"fileName", fileName, "/a/b.tar.gz", "b.tar"},
        {"fileName", fileName, "b.txt", "b"},
        {"fileName", fileName, "C:\\a\\b.txt", "b"},
        {"fileName", fileName, "/ver1.2/readme", "readme"},
        {"fileName", fileName, "/a/.profile", ""},
        {"removeExt", removeExt, "/a/b.tar.gz", "/a/b.tar"},
        {"removeExt", removeExt, "readme", "readme"},
        {"rename", rename, "/a/b.txt", "/a/b.csv"},
        {"strip", strip, "/a/", ""},
        {"strip", strip, "b.txt", "b.txt"},
        {"strip", strip, "/a/b.txt", "b.txt"},
        {"strip", strip, "C:\\a\\b.txt", "b.txt"},
        {"strip", strip, "/a/x" + FW_SEP + "b.txt", "b.txt"},
        {"folder", folder, "/a/b/", "b"},
        {"folder", folder, "/a/b", "b"},
        {"folder", folder, "b", "b"},
        {"folder", folder, "C:\\a\\b\\", "b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.f(c.in), c.out) << c.what << "(" << c.in.toStdString() << ")";

    // A UNC path needs two separators in front, of either kind; one alone marks a path from the
    // root.
    EXPECT_FALSE(cShlwVB::VBIsUNC(QStringLiteral("/srv/share")));
    EXPECT_FALSE(cShlwVB::VBIsUNC(QStringLiteral("\\srv")));
    EXPECT_TRUE(cShlwVB::VBIsUNC(QStringLiteral("//srv/share")));
    EXPECT_TRUE(cShlwVB::VBIsUNC(QStringLiteral("\\\\srv\\share")));
    // The address need not stand at the start of the text: here other characters come before it.
    EXPECT_TRUE(cShlwVB::VBIsURL(QStringLiteral("見てhttp://x")));
    EXPECT_FALSE(cShlwVB::VBIsURL(QStringLiteral("C:/a")));
    EXPECT_FALSE(mShlwVB::IsDebugMode());
}

TEST(PathHelpers, SizeAndIntervalTexts)
{
    const double KB = 1024, MB = KB * KB, TB = MB * MB;
    // The next unit starts above half of it: 512 bytes stay bytes and 513 become 0.5 KB, just as
    // half a megabyte is still 512 KB. At most two decimals are shown (1152 / 1024 = 1.125 gives
    // 1.13), and a whole number keeps its bare point, as in "2. MB".
    const std::pair<double, QString> sizes[] = {
        {0, "0 ﾊﾞｲﾄ"},     {512, "512 ﾊﾞｲﾄ"}, {513, "0.5 KB"},     {1536, "1.5 KB"},          {1152, "1.13 KB"},
        {2 * MB, "2. MB"}, {MB - 1, "1. MB"}, {MB / 2, "512. KB"}, {1.5 * MB * KB, "1.5 GB"}, {2000 * TB, "2,000. TB"},
    };
    for (const auto &[bytes, text] : sizes)
        EXPECT_EQ(mShlwVB::FormatKBSize(bytes), text) << qint64(bytes);

    // Milliseconds, rounded half to even: 1500 and 2500 both give 2 seconds. The larger unit
    // starts only past its limit, so 60000 is still 60 seconds while 60400 is 1 minute, whose
    // remaining 0.4 seconds round to nothing and are left out. The same holds for 60 minutes and
    // the hour.
    const std::pair<qint32, QString> intervals[] = {
        {0, "0秒"},         {1500, "2秒"},      {2500, "2秒"},   {59600, "60秒"},   {60000, "60秒"},
        {60400, "1分"},     {90000, "1分30秒"}, {120000, "2分"}, {3600000, "60分"}, {3660000, "1時間1分"},
        {3630000, "1時間"}, {7200000, "2時間"}, {-2500, "-2秒"},
    };
    for (const auto &[ms, text] : intervals)
        EXPECT_EQ(cShlwVB::VBFromTimeInterval(ms), text) << ms;
}

TEST(PathHelpers, StrStrExactAndText)
{
    // The result is the text from the first match on, empty if there is none; an empty search text
    // matches at the start.
    struct Case
    {
        QString text, sought;
        // False ignores case, full or half width, and hiragana against katakana. A half-width kana
        // and its voicing mark count as one character: "ガ" finds "ｶﾞ" but not a bare "ｶ".
        bool exact;
        QString out;
    } cases[] = {
        {"abcABC", "B", true, "BC"},     {"abcABC", "B", false, "bcABC"}, {"ＡＢＣ", "b", false, "ＢＣ"},
        {"あいう", "イ", false, "いう"}, {"xｶﾞy", "ガ", false, "ｶﾞy"},    {"xｶy", "ガ", false, ""},
        {"abc", "z", false, ""},         {"abc", "", true, "abc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cShlwVB::VBStrStr(c.text, c.sought, c.exact), c.out)
            << c.text.toStdString() << " / " << c.sought.toStdString() << " " << c.exact;
}

TEST(PathHelpers, MakeSureDirectoryPathExists)
{
    // All there: nothing to do, no message.
    EXPECT_FALSE(mShlwVB::MakeSureDirectoryPathExists(gAppPath));
    // Missing levels are made; doubled separators and the stored names' '\' add nothing odd.
    EXPECT_FALSE(mShlwVB::MakeSureDirectoryPathExists(gAppPath + QStringLiteral("B_Jpeg//00\\0012")));
    EXPECT_TRUE(QFileInfo(gAppPath + QStringLiteral("B_Jpeg/00/0012")).isDir());
    // On Linux '\' is an ordinary character in a file name, so a path that was not converted would
    // make one folder with this odd name.
    EXPECT_FALSE(QFileInfo::exists(gAppPath + QStringLiteral("B_Jpeg/00\\0012")));
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());

    // A plain file in the way, and a share that is not there: the error is shown, the result means failure.
    TestSupport::WriteBytes(gAppPath + QStringLiteral("plain"), "x");
    struct Case
    {
        QString path, text;
    } cases[] = {
        {gAppPath + QStringLiteral("plain/sub"), QStringLiteral("58\n既に同名のファイルが存在しています。")},
        {QStringLiteral("//no-such-server-tv/share/a"), QStringLiteral("76\nパスが見つかりません。")},
    };
    for (const auto &c : cases) {
        // Queued before the call, because the helper shows its message itself before it returns.
        TestSupport::Script().Expect(c.text, Mb::OK);
        EXPECT_TRUE(mShlwVB::MakeSureDirectoryPathExists(c.path)) << c.path.toStdString();
        // Both cases run against one script, so the latest entry belongs to this call.
        const auto seen = TestSupport::Script().History().last();
        EXPECT_EQ(seen.text, c.text);
        EXPECT_EQ(Mb::IconOf(seen.style), int(Mb::Critical));
        EXPECT_EQ(seen.title, Prompt::AppTitle());
    }
    EXPECT_FALSE(QFileInfo::exists(gAppPath + QStringLiteral("plain/sub")));
}

TEST(PathHelpers, FileCaseFindsTheDisksSpelling)
{
    const QString app = gAppPath;
    // The names differ only in case, folders and files alike, so this test needs a file system
    // that tells case apart.
    TestSupport::WriteBytes(app + QStringLiteral("Img/Sub/Photo.JPG"), "j");
    TestSupport::WriteBytes(app + QStringLiteral("IMG/b.txt"), "b");
    TestSupport::WriteBytes(app + QStringLiteral("Note.txt"), "N");
    TestSupport::WriteBytes(app + QStringLiteral("note.txt"), "n");
    // An exact spelling wins over one that differs in case, so "note.txt" and "Note.txt" each find
    // their own file. A separator at the end asks for a folder: "IMG\" is found and comes back
    // with '/', while a file name followed by one is not found.
    const std::pair<QString, QString> cases[] = {
        {"Img/Sub/Photo.JPG", "Img/Sub/Photo.JPG"},
        {"Img\\sub\\PHOTO.jpg", "Img/Sub/Photo.JPG"},
        // "img" matches both folders; only one of them holds the rest.
        {"img\\sub\\photo.jpg", "Img/Sub/Photo.JPG"},
        {"img/B.TXT", "IMG/b.txt"},
        {"note.txt", "note.txt"},
        {"Note.txt", "Note.txt"},
        {"IMG\\", "IMG/"},
        {"img/missing.txt", ""},
        {"Img/Sub/Photo.JPG/x", ""},
        {"Img/Sub/Photo.JPG/", ""},
    };
    // An empty second text stands for not found; there the whole result must be empty, without the
    // application folder in front.
    for (const auto &[stored, real] : cases)
        EXPECT_EQ(FileCase::Find(app + stored), real.isEmpty() ? QString() : app + real) << stored.toStdString();
    // Neither file has this exact spelling and both match without regard to case, so either answer
    // is accepted and callers cannot count on one of them.
    const QString either = FileCase::Find(app + QStringLiteral("NOTE.TXT"));
    EXPECT_TRUE(either == app + QStringLiteral("Note.txt") || either == app + QStringLiteral("note.txt"));
    EXPECT_EQ(FileCase::Find(QString()), QString());
}
