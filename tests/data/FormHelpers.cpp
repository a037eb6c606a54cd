/*
 * Runs the SysLib helpers that keep small settings files under gAppPath, and those that count
 * brokers, properties and coordinates in the main database. The file tests write or read below
 * B_system, which the fixture creates first, and compare the text or the file name returned. The
 * database tests insert rows through their own handle from MainDb, while the helpers take no
 * handle and must find the same data by themselves. The connection is closed after each test.
 */
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "data/MainDb.h"
#include "data/SysLib.h"
#include "data/cDatabase.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using TestSupport::S;

class FormHelpers : public ::testing::Test
{
protected:
    void SetUp() override { QDir().mkpath(gAppPath + S("B_system")); }
    void TearDown() override { MainDb::CloseConnection(); }
    static QString Read(const QString &relative)
    {
        // Settings files are stored in CP932, so they are decoded before being compared with
        // Unicode text.
        QString text;
        Cp932::ReadTextFile(gAppPath + relative, text);
        return text;
    }
};

} // namespace

TEST_F(FormHelpers, ProtectEntry)
{
    // The expected text fixes the whole file, including the section line and the CRLF line ends.
    SysLib::SetProtectEntry(S("Environment"), gComputerName);
    EXPECT_EQ(Read(S("B_system/protect")), S("[protect]\r\nEnvironment=TESTPC\r\n"));
    SysLib::SetProtectEntry(S("Environment"), QString());
    EXPECT_EQ(Read(S("B_system/protect")), S("[protect]\r\n")) << "the key goes, the section stays";
}

TEST_F(FormHelpers, FaxTemplates)
{
    // No settings file has been written yet, so these are the built-in names. Kinds 2 to 6 share
    // one template, and a kind outside 0 to 7 gives an empty name.
    const char *defaults[] = {"Fax_M.docx", "Fax_K.docx", "Fax_C.docx", "Fax_C.docx",
                              "Fax_C.docx", "Fax_C.docx", "Fax_C.docx", "Fax_O.docx"};
    for (int kind = 0; kind < 8; ++kind)
        EXPECT_EQ(SysLib::GetFaxTemplateFile(kind), S(defaults[kind])) << kind;
    EXPECT_EQ(SysLib::GetFaxTemplateFile(8), QString());
    EXPECT_EQ(SysLib::GetFaxTemplateFile(-1), QString());

    // Moto belongs to kind 0 and Owner to kind 7. The file is encoded as CP932 because a stored
    // name may hold Japanese characters.
    TestSupport::WriteBytes(gAppPath + S("B_system/B_SysDat.ini"),
                            Cp932::Encode(S("[YousiNini]\r\nMoto=元付用.dot\r\nOwner=\r\n")));
    TestSupport::WriteBytes(gAppPath + S("B_system/B_SysDat2.ini"), "[YousiNini]\r\nMoto=Set2.dot\r\n");
    EXPECT_EQ(SysLib::GetFaxTemplateFile(0), S("元付用.dot"));
    EXPECT_EQ(SysLib::GetFaxTemplateFile(7), QString()) << "a key stored empty stays empty";
    // Select number 2 switches reading to B_SysDat2.ini. That file has no entry for kind 1, which
    // therefore falls back to its default.
    AppContext::SetSelectNumber(S("2"));
    EXPECT_EQ(SysLib::GetFaxTemplateFile(0), S("Set2.dot"));
    EXPECT_EQ(SysLib::GetFaxTemplateFile(1), S("Fax_K.docx"));
}

TEST_F(FormHelpers, BrokerCounts)
{
    cDatabase db(MainDb::Acquire());
    EXPECT_EQ(SysLib::GetBrokerCountText(), S("<総件数：0社　元付：0社　客付：0社　オーナー：0社>"));
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別) VALUES (5, 3)"));
    EXPECT_EQ(SysLib::GetBrokerCountText(), S("<総件数：1社　元付：0社　客付：0社　オーナー：0社>"));

    // The kinds are matched by exact value here: brokers 6 and 7, with kinds 7 and 5, add to the
    // total only, as broker 5 with kind 3 does. That leaves brokers 1 and 3 as 元付, 2 as 客付 and 4
    // as オーナー, out of seven.
    const int brokers[][2] = {{1, 1}, {2, 2}, {3, 1}, {4, 4}, {6, 7}, {7, 5}};
    for (const auto &b : brokers)
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別) VALUES (?, ?)"), {b[0], b[1]});
    EXPECT_EQ(SysLib::GetBrokerCountText(), S("<総件数：7社　元付：2社　客付：1社　オーナー：1社>"));

    // Properties listed by 1, 2 and 7, owned by 4 and 7: number, class, 元付業者No, オーナーNo.
    const int props[][4] = {{1, 0, 1, 4}, {2, 0, 1, 4}, {3, 1, 1, 0}, {4, 2, 1, 0}, {5, 3, 1, 7},
                            {6, 3, 1, 0}, {7, 0, 2, 0}, {8, 2, 7, 7}, {9, 4, 1, 0}};
    for (const auto &p : props) {
        db.Execute(S("INSERT INTO B_物件 (物件番号, 物件分類, 元付業者No, オーナーNo) VALUES (?, ?, ?, ?)"),
                   {p[0], p[1], p[2], p[3]});
    }
    struct Case
    {
        qint32 no;
        qint16 kind;
        const char *text;
    };
    // Here the broker's own kind is tested by bits, and the kind asked for picks the column: 1
    // counts by 元付業者No, 4 by オーナーNo. Broker 7 has kind 5, that is 1 + 4, so both work: as owner it
    // has properties 5 and 8, as lister only 8. Classes 0 to 3 fill the four figures in order, and
    // property 9 with class 4 is not counted.
    const Case cases[] = {
        {1, 1, "通常：2件　商談中：1件　成約：1件　売止め：2件　"},
        {1, 4, "通常：0件　商談中：0件　成約：0件　売止め：0件　"}, // no owner bit
        {2, 1, "通常：0件　商談中：0件　成約：0件　売止め：0件　"}, // buyer-side only
        {2, 2, "通常：0件　商談中：0件　成約：0件　売止め：0件　"},
        {4, 4, "通常：2件　商談中：0件　成約：0件　売止め：0件　"},
        {7, 4, "通常：0件　商談中：0件　成約：1件　売止め：1件　"},
        {7, 1, "通常：0件　商談中：0件　成約：1件　売止め：0件　"},
        {99, 1, "通常：0件　商談中：0件　成約：0件　売止め：0件　"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SysLib::GetBrokerPropertyCountText(c.no, c.kind), S(c.text)) << c.no << "/" << c.kind;
}

TEST_F(FormHelpers, LatLongFlags)
{
    cDatabase db(MainDb::Acquire());
    // Property 2 has two rows, -1 and then 0, and still counts as public; -1 stands for true.
    // Property 3 has no row, which answers false to both questions.
    db.Execute(S("INSERT INTO 緯度経度マスタ (物件ID, 会員公開) VALUES (1, 0), (2, -1), (2, 0)"));
    struct Case
    {
        qint32 id;
        bool has, member;
    };
    const Case cases[] = {{1, true, false}, {2, true, true}, {3, false, false}};
    for (const Case &c : cases) {
        EXPECT_EQ(SysLib::HasLatLong(c.id), c.has) << c.id;
        EXPECT_EQ(SysLib::IsLatLongMemberPublic(c.id), c.member) << c.id;
    }
}
