// The document folders: the roots per mode, the totals of a root, the file list's texts and the folder keys a
// rename rewrites.
#include "core/AppContext.h"
#include "images/mEstDocuments.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using TestSupport::S;
namespace D = mEstDocuments;

TEST(EstDocuments, RootsAndTotals)
{
    EXPECT_EQ(D::DocumentRoot(0, S("1234")), gAppPath + S("B_FileManager/1234/"));
    EXPECT_EQ(D::DocumentRoot(1, S("7")), gAppPath + S("B_Agent/7/"));
    ASSERT_TRUE(D::EnsureDocumentFolder(0, S("1234")));
    const QString root = D::DocumentRoot(0, S("1234"));
    EXPECT_TRUE(QDir(root).exists());
    EXPECT_TRUE(D::FileNames(root).isEmpty());
    const D::FolderTotals none = D::GetFolderTotals(root + S("missing/"));
    EXPECT_EQ(none.folders + none.files + none.kilobytes, 0);

    // Only the root's own folders count; files and bytes at any depth; 3.5 KB rounds to 4.
    QDir().mkpath(root + S("A/B"));
    QDir().mkpath(root + S("C"));
    TestSupport::WriteBytes(root + S("A/B/a.pdf"), QByteArray(1200, 'a'));
    TestSupport::WriteBytes(root + S("C/c.txt"), QByteArray(2300, 'c'));
    EXPECT_EQ(D::FolderInfoText(D::GetFolderTotals(root)), S("総ﾌｫﾙﾀﾞ数：2、総ﾌｧｲﾙ数：2、容量：4KB"));
    EXPECT_TRUE(D::FileNames(root).isEmpty()); // a folder of folders lists no file
    QFile::remove(root + S("C/c.txt"));
    TestSupport::WriteBytes(root + S("A/B/a.pdf"), QByteArray(2500, 'a'));
    EXPECT_EQ(D::FolderInfoText(D::GetFolderTotals(root)), S("総ﾌｫﾙﾀﾞ数：2、総ﾌｧｲﾙ数：1、容量：2KB"));

    // Listings leave out hidden files; sizes beyond 2 GiB stay right.
    TestSupport::WriteBytes(root + S(".hidden"), "h");
    TestSupport::WriteBytes(root + S("見積書.pdf"), "p");
    EXPECT_EQ(D::FileNames(root), QStringList{S("見積書.pdf")});
    QFile big(root + S("big.bin"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(3000000000LL)); // sparse
    big.close();
    EXPECT_EQ(D::SizeText(QFileInfo(big.fileName()).size()), S("3000000KB"));
    EXPECT_EQ(D::GetFolderTotals(root).kilobytes, 3000003);
}

TEST(EstDocuments, ListTextsAndIconKeys)
{
    for (const auto &[bytes, text] :
         {std::pair{0LL, "0KB"}, {1234LL, "1.234KB"}, {1500LL, "1.5KB"}, {3000LL, "3KB"}, {1234567LL, "1234.567KB"}})
        EXPECT_EQ(D::SizeText(bytes), S(text)) << bytes;
    EXPECT_EQ(D::DateText(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))), S("2026/01/02 03:04:05"));
    const struct
    {
        const char *file, *key;
    } keys[] = {{"a.ico", "a.ico"},         {"/x/b.ico", "b.ico"}, {"c.ICO", ".ICO"}, {"README", "README"},
                {"setup.exe", "setup.exe"}, {"p.PDF", ".PDF"},     {"q.pdf", ".pdf"}, {"a.b.txt", ".txt"}};
    for (const auto &k : keys)
        EXPECT_EQ(D::IconKey(S(k.file)), S(k.key)) << k.file;
}

TEST(EstDocuments, RenameRewritesOnlyTheLeadingPartOfKeys)
{
    const QString root = D::DocumentRoot(0, S("1234"));
    const QString a = root + S("A/");
    EXPECT_EQ(D::LastPathElement(root + S("契約書/2023/")), S("2023"));
    EXPECT_EQ(D::RenamedKey(a, S("B")), root + S("B/"));
    EXPECT_EQ(D::RenamedKey(root + S("契約書/2023/"), S("2024")), root + S("契約書/2024/"));
    // A/X/A/ becomes B/X/A/: the deeper A keeps its name.
    EXPECT_EQ(D::ReplaceKeyPrefix(a + S("X/A/"), a, root + S("B/")), root + S("B/X/A/"));
    EXPECT_EQ(D::ReplaceKeyPrefix(root + S("AA/"), a, root + S("B/")), root + S("AA/"));
}
