// The rules of the property master's second and third detail pages: room entries, suggestion queries, document
// folders and home-page addresses.
#include "core/AppContext.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "property/EstDetailRules.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using TestSupport::S;
namespace D = EstDetailRules;

namespace {
// Runs a suggestion query and joins the first columns of each row with '/'. A null becomes an
// empty text, so a pair of nulls reads "/".
QStringList Column(const EstFieldRules::ListQuery &q, int columns)
{
    cDatabase db(MainDb::Acquire());
    cRecordset rs = db.OpenRecordset(q.sql, q.params);
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < columns; ++i)
            row << rs.Field(rs.FieldName(i)).toString();
        out << row.join(QLatin1Char('/'));
    }
    return out;
}

// Creates the missing parent folders first. The ASSERT leaves only this helper; the calling test
// goes on.
void Touch(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives an empty array.
QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(EstDetailRooms, EntriesGoWhereTheCaretStands)
{
    // The floor is put in brackets only when both the number and its unit are given; with one of
    // them missing it is left out.
    EXPECT_EQ(D::RoomEntry(S("B1"), S("Ｆ"), S("LDK"), S("12.5")), S("(B1Ｆ)LDK12.5"));
    EXPECT_EQ(D::RoomEntry(S("2"), QString(), S("洋"), S("6")), S("洋6"));
    EXPECT_EQ(D::RoomEntry(QString(), S("階"), S("洋"), S("8")), S("洋8"));

    struct Case
    {
        // The caret counts characters. With marker set, the entry goes in at the caret: at 0 it
        // becomes the first, inside an entry it follows that entry. Without marker it goes to the
        // end. For "和6、洋4.5、DK8" with caret 1, K3 lands after "和6、", and the new caret is 3 + 2 =
        // 5, before the next separator.
        const char *text;
        int caret;
        bool marker;
        const char *entry, *out;
        int caretAfter;
    };
    const Case cases[] = {
        {"", 0, false, "(2階)洋6", "(2階)洋6", 6},
        {"和6", 0, false, "(B1Ｆ)LDK12.5", "和6、(B1Ｆ)LDK12.5", 15},
        {"和6、(B1Ｆ)LDK12.5", 0, true, "洋8", "洋8、和6、(B1Ｆ)LDK12.5", 2},
        {"和6、洋4.5、DK8", 1, true, "K3", "和6、K3、洋4.5、DK8", 5},
        {"和6、洋4.5", 6, true, "K3", "和6、洋4.5、K3", 10},
        {"和6、洋4.5", 5, false, "K3", "和6、洋4.5、K3", 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const D::Caret r = D::AddRoomEntry(S(c.text), c.caret, c.marker, S(c.entry));
        EXPECT_EQ(r.text, S(c.out));
        EXPECT_EQ(r.caret, c.caretAfter);
    }

    // Either separator, ',' or '、', ends an entry, and the last one found goes together with the
    // text after it. A single entry leaves an empty text.
    const QList<std::pair<const char *, const char *>> clears = {
        {"和6,洋4.5、DK8", "和6,洋4.5"}, {"和6、洋4.5", "和6"}, {"和6、洋4.5,K3", "和6、洋4.5"}, {"洋8", ""}, {"", ""}};
    for (const auto &[text, out] : clears)
        EXPECT_EQ(D::RemoveLastRoomEntry(S(text)), S(out)) << text;
}

class EstDetailQueries : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};
    // Suggestions are drawn from whole tables, so rows left by other tests would appear in the
    // lists.
    void SetUp() override
    {
        db.Execute(S("DELETE FROM B_物件"));
        db.Execute(S("DELETE FROM 業者マスタ"));
    }
    // The ratios are variants so that a property can be stored with a null second pair.
    void Property(int no, QVariant k1, QVariant y1, QVariant k2, QVariant y2, const QString &kanri)
    {
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 建ぺい率1, 容積率1, 建ぺい率2, 容積率2, 管理会社) "
                     "VALUES (?, 0, ?, ?, ?, ?, ?)"),
                   {no, k1, y1, k2, y2, kanri});
    }
    // The kind is made of bits: 1 for a listing broker, 2 for the buyer's side, and 4 for an
    // owner, so 5 is a listing broker who is also an owner.
    void Agent(int no, int kind, const char *name, const char *tel)
    {
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel) VALUES (?, ?, ?, ?)"),
                   {no, kind, S(name), S(tel)});
    }
};

TEST_F(EstDetailQueries, RatioPairsOfBothRowsOrderedByTheTypedColumn)
{
    Property(1, 60, 200, 60, 150, S("東都管理"));
    Property(2, 60, 200, QVariant(), QVariant(), S("100%管理"));
    Property(3, 80, 150, 50, 100, S("東都管理"));
    // Both ratio pairs of a property go into one list without repeats: 60/200 is stored by
    // properties 1 and 2 but offered once. The typed text is matched against the named column,
    // here the first, and in the next query the second.
    EXPECT_EQ(Column(D::KenpeiQuery(S("建ぺい率"), S("60")), 2), (QStringList{S("60/150"), S("60/200")}));
    EXPECT_EQ(Column(D::KenpeiQuery(S("容積率"), S("150")), 2), (QStringList{S("60/150"), S("80/150")}));
    // With nothing typed every pair is offered, and the null pair of property 2 comes first.
    EXPECT_EQ(Column(D::KenpeiQuery(S("建ぺい率"), QString()), 2),
              (QStringList{S("/"), S("50/100"), S("60/150"), S("60/200"), S("80/150")}));
    // A text that is no number gives an empty statement, so a caller has to test sql before
    // running it.
    EXPECT_TRUE(D::KenpeiQuery(S("建ぺい率"), S(".")).sql.isEmpty());

    EXPECT_EQ(Column(D::KanriQuery(S("東都")), 1), QStringList{S("東都管理")});
    // The wildcards of LIKE are taken literally: '%' finds only the name that contains it, and '_'
    // finds nothing.
    EXPECT_EQ(Column(D::KanriQuery(S("%")), 1), QStringList{S("100%管理")});
    EXPECT_EQ(Column(D::KanriQuery(S("_")), 1), QStringList());
}

TEST_F(EstDetailQueries, BrokersByColumnWithOwnersOnlyWhenAllowed)
{
    Agent(1, 1, "山田不動産", "03-1111");
    Agent(2, 2, "青山ハウス", "03-0001");
    Agent(3, 5, "山本オーナー", "03-0500");
    Agent(4, 1, "50%商事", "06-1234");
    // Phone numbers match from their beginning and are ordered by number. The owner appears only
    // when the last argument is true.
    EXPECT_EQ(Column(D::AgentQuery(S("業者Tel"), S("03"), false), 2),
              (QStringList{S("青山ハウス/03-0001"), S("山田不動産/03-1111")}));
    EXPECT_EQ(Column(D::AgentQuery(S("業者Tel"), S("03"), true), 2),
              (QStringList{S("青山ハウス/03-0001"), S("山本オーナー/03-0500"), S("山田不動産/03-1111")}));
    // Names match anywhere, so 青山 is found as well. A phone number does not: "3" below finds
    // nothing although every 03 number contains it.
    EXPECT_EQ(Column(D::AgentQuery(S("業者名"), S("山"), false), 1), (QStringList{S("山田不動産"), S("青山ハウス")}));
    EXPECT_EQ(Column(D::AgentQuery(S("業者名"), S("%"), false), 1), QStringList{S("50%商事")});
    EXPECT_EQ(Column(D::AgentQuery(S("業者Tel"), S("3"), false), 1), QStringList());
    EXPECT_EQ(Column(D::AgentQuery(S("業者名"), QString(), false), 1).size(), 3);
}

TEST(EstDocumentFolders, DeleteOnlyAPropertysOwnFolder)
{
    const QString base = gAppPath + S("B_FileManager/");
    Touch(base + S("12/a.pdf"));
    // Folder 120 begins like 12 and must survive when 12 is deleted.
    Touch(base + S("120/b.pdf"));
    Touch(base + S("keep.txt"));
    QString error;
    // An empty number or ".." would lead to the base folder or above it. These texts are not
    // positive whole numbers, so the call reports success and deletes nothing.
    for (const char *number : {"", " ", "0", "-1", "..", "12/..", "1.5", "abc"}) {
        EXPECT_TRUE(D::DeleteDocumentFolder(gAppPath, S(number), error)) << number;
        EXPECT_TRUE(QFileInfo::exists(base + S("keep.txt"))) << number;
    }
    EXPECT_TRUE(D::DeleteDocumentFolder(gAppPath, S("12"), error));
    EXPECT_FALSE(QFileInfo::exists(base + S("12")));
    EXPECT_TRUE(QFileInfo::exists(base + S("120/b.pdf")));

    // A link in place of a folder goes as a link; what it points at stays.
    Touch(gAppPath + S("elsewhere/c.pdf"));
    ASSERT_TRUE(QFile::link(gAppPath + S("elsewhere"), base + S("13")));
    EXPECT_TRUE(D::DeleteDocumentFolder(gAppPath, S("13"), error));
    EXPECT_FALSE(QFileInfo(base + S("13")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(gAppPath + S("elsewhere/c.pdf")));
}

TEST(EstDocumentFolders, CopyMergesAndNoSourceMakesNoFolder)
{
    const QString base = gAppPath + S("B_FileManager/");
    QString error;
    // A source that does not exist is no failure, and the target is not created either.
    EXPECT_TRUE(D::CopyFolder(D::DocumentFolder(gAppPath, 30), D::DocumentFolder(gAppPath, 31), error));
    EXPECT_FALSE(QFileInfo::exists(base + S("31")));

    Touch(base + S("20/plan.pdf"), "new");
    Touch(base + S("20/sub/deep.txt"), "deep");
    Touch(base + S("21/plan.pdf"), "old");
    Touch(base + S("21/own.txt"), "own");
    // Files of the same name are replaced and subfolders are copied with their contents, while
    // files found only in the target stay.
    EXPECT_TRUE(D::CopyFolder(D::DocumentFolder(gAppPath, 20), D::DocumentFolder(gAppPath, 21), error));
    EXPECT_EQ(Read(base + S("21/plan.pdf")), "new");
    EXPECT_EQ(Read(base + S("21/sub/deep.txt")), "deep");
    EXPECT_EQ(Read(base + S("21/own.txt")), "own");
}

TEST(EstWebAddress, OnlyWebSchemesOpen)
{
    const QList<std::pair<const char *, const char *>> cases = {
        {"http://a.jp/", "http://a.jp/"},
        {"HTTPS://a.jp", "HTTPS://a.jp"},
        {" www.a.co.jp ", "http://www.a.co.jp"},
        {"www.a.jp:8080/x", "http://www.a.jp:8080/x"},
        {"", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"mailto:a@b.jp", ""},
        {"ftp://a.jp", ""},
    };
    for (const auto &[stored, url] : cases)
        EXPECT_EQ(D::WebAddress(S(stored)), S(url)) << stored;
}
