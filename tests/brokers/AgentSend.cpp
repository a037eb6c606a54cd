// The sending side's translations of the list texts, the print captions, the property check and this computer's
// temporary drawing documents.
#include "brokers/AgentSupport.h"
#include "brokers/mAgentSend.h"
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "data/MasterTables.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
// The functions under test read process-wide globals, so SetUp gives these known values before
// each test.
class AgentSend : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};
    void SetUp() override
    {
        gKindTable.clear();
        // The order matters: the position in this table is the index that GetSyubetuIndex must
        // return, such as 1 for 戸建 and 4 for Chintai, which is also found in lower case.
        for (const char *k : {"売地", "戸建", "マンション", "事業用", "Chintai"}) {
            KindEntry e;
            e.種別 = S(k);
            gKindTable << e;
        }
        gBCodeMode = 0;
        gAddText.clear();
        gBukkenAddMode = 0;
    }
    void TearDown() override
    {
        gBCodeMode = 0;
        gAddText.clear();
    }
};

TEST_F(AgentSend, TextsOfTheListsTranslate)
{
    struct Case
    {
        const char *text;
        int classCode; // -1: nothing
        // 0 is the answer for 売地 as well as for a text that is no kind, so the index alone cannot
        // tell them apart. The symbol can: k for 売地, empty for 駐車場.
        int index;
        const char *symbol;
    };
    for (const Case &c : {Case{"通常", 0, 0, ""}, Case{"商談中", 1, 0, ""}, Case{"成約", 2, 0, ""},
                          Case{"売止め", 3, 0, ""}, Case{"その他", -1, 0, ""}, Case{"戸建", -1, 1, "m"},
                          Case{"chintai", -1, 4, "i"}, Case{"駐車場", -1, 0, ""}, Case{"売地", -1, 0, "k"}}) {
        // The result is optional because 0 is a real class (通常); -1 stands for no value just
        // within this test.
        const std::optional<int> cls = mAgentSend::GetBukkenClassCode(S(c.text));
        EXPECT_EQ(cls.value_or(-1), c.classCode) << c.text;
        EXPECT_EQ(mAgentSend::GetSyubetuIndex(S(c.text)), c.index) << c.text;
        EXPECT_EQ(mAgentSend::GetSyubetuSymbol(S(c.text)), S(c.symbol)) << c.text;
    }
}

TEST_F(AgentSend, KindNumberComesFromTheKindMaster)
{
    // Clears the table first, so that the two rows inserted next alone decide the results.
    db.Execute(S("DELETE FROM B_種別マスタ"));
    db.Execute(S("INSERT INTO B_種別マスタ (種別番号, 種別) VALUES (3, '事業用'), (7, '倉庫')"));
    EXPECT_EQ(mAgentSend::LookupSyubetuNumber(S("事業用")), 3);
    EXPECT_EQ(mAgentSend::LookupSyubetuNumber(S("倉庫")), 0); // outside 0 to 4
    EXPECT_EQ(mAgentSend::LookupSyubetuNumber(S("なし")), 0);
    // Spliced into the statement, this text would make the condition true for every row and could
    // return 3; as a plain value it matches no kind.
    EXPECT_EQ(mAgentSend::LookupSyubetuNumber(S("' OR 1=1 --")), 0);
}

TEST_F(AgentSend, CaptionsOfDrawingAndOriginalEntries)
{
    // Without a property code the caption is B, the symbol of the kind and the number: Bk12 for 売地
    // and 12. The added text joins it for an original entry (last argument true), but not for a
    // drawing.
    gBCodeMode = 1;
    gAddText = S("No.");
    gBukkenAddMode = 0;
    const mAgentSend::PrintCaption original = mAgentSend::MakePrintCaption({}, S("売地"), 12, true);
    EXPECT_EQ(original.name, S("物件番号"));
    EXPECT_EQ(original.code, S("No.Bk12"));
    const mAgentSend::PrintCaption drawing = mAgentSend::MakePrintCaption({}, S("売地"), 12, false);
    EXPECT_EQ(drawing.code, S("Bk12"));
    // With gBCodeMode at 1 an existing code is printed as it stands, without the added text.
    const mAgentSend::PrintCaption coded = mAgentSend::MakePrintCaption(S("A-7"), S("売地"), 12, true);
    EXPECT_EQ(coded.name, S("物件コード"));
    EXPECT_EQ(coded.code, S("A-7"));
    // Mode 1 puts the added text behind the number instead of in front, and with gBCodeMode at 0
    // the code A-7 is ignored in favour of the number.
    gBukkenAddMode = 1;
    gBCodeMode = 0;
    EXPECT_EQ(mAgentSend::MakePrintCaption(S("A-7"), S("戸建"), 5, true).code, S("Bm5No."));
}

TEST_F(AgentSend, OnlyThisComputersDrawingDocumentsAreDeleted)
{
    const QString temp = gAppPath + S("B_Temp/");
    QDir().mkpath(temp + S("sub"));
    const QString pc = gComputerName;
    // The second name differs in case, so both the computer name and the extension have to match
    // regardless of it.
    const QStringList mine{pc + S("_k12p3.vp"), pc.toUpper() + S("_M3P3.VP")};
    // Each name misses in one respect: another computer's prefix, a longer extension, a different
    // kind of document, or a place in a subfolder.
    const QStringList kept{S("PC2_k5p3.vp"), pc + S("_k12p3.vpx"), pc + S("_FAX.xlsx"), S("sub/") + pc + S("_k1p3.vp")};
    for (const QString &f : mine + kept) {
        QFile file(temp + f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << f.toStdString();
    }
    // A write-protected document must go too; if it were skipped, the count below would be 1.
    QFile(temp + mine[1]).setPermissions(QFileDevice::ReadOwner);
    EXPECT_EQ(mAgentSend::DeleteDrawingTempDocs(), 2);
    for (const QString &f : mine)
        EXPECT_FALSE(QFile::exists(temp + f)) << f.toStdString();
    for (const QString &f : kept)
        EXPECT_TRUE(QFile::exists(temp + f)) << f.toStdString();
    EXPECT_EQ(mAgentSend::DrawingTempDocPath(S("k"), 12), temp + pc + S("_k12p3.vp"));
}

TEST_F(AgentSend, PropertyCheckReadsTheRowOrLeavesTheOutputs)
{
    // The last two arguments are the class (2) and the kind (3) that the check reads back.
    AgentSupport::AddProperty(db, 4, 0, 0, 0, {}, 2, 3);
    db.Execute(S("UPDATE B_物件 SET 確認日='25/05/01', HP公開=-1 WHERE 物件番号=4"));
    const QString base = S("SELECT * FROM B_物件");
    mAgentSend::BukkenCheck c;
    // False means that the row was found and the outputs are filled; true means that there is no
    // such property.
    EXPECT_FALSE(mAgentSend::CheckBukkenData(base, 4, c));
    EXPECT_EQ(c.bunrui, 2);
    EXPECT_EQ(c.syubetu, 3);
    EXPECT_EQ(c.checkDate, S("25/05/01"));
    EXPECT_TRUE(c.hpPublic);
    // Starts with values the row of property 4 does not have, so that any write to bunrui or
    // syubetu would show when property 5 is not found.
    mAgentSend::BukkenCheck untouched{9, S("x"), true, 7};
    EXPECT_TRUE(mAgentSend::CheckBukkenData(base, 5, untouched));
    EXPECT_EQ(untouched.bunrui, 9);
    EXPECT_EQ(untouched.syubetu, 7);
}
} // namespace
