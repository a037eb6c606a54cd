// The building record's control table and field table: every name comes back to its own place, and the field
// table accounts for every column of the building row.
#include "buildings/TouFields.h"
#include "buildings/TouControls.h"
#include "buildings/cTouForm.h"
#include "property/cEstFields.h"
#include "support/TouFixture.h"

#include <QSet>

using namespace TouTest;

TEST(TouControlTable, NamesComeBackToTheirPlacesAndOnlyThey)
{
    QSet<QString> seen;
    for (int id = 0; id < TouCtl::kCount; ++id) {
        const QString name = TouControlTag::Table().Name(id);
        ASSERT_FALSE(name.isEmpty()) << id;
        EXPECT_TRUE(!seen.contains(name)) << name.toStdString();
        seen.insert(name);
        const auto back = TouCtl::Control::Find(name);
        ASSERT_TRUE(back) << name.toStdString();
        EXPECT_EQ(back->id, id) << name.toStdString();
    }
    EXPECT_EQ(TouCtl::txtTrain(2).str(), S("txtTrain(2)"));
    EXPECT_EQ(TouCtl::picGazou(4).str(), S("picGazou(4)"));
    EXPECT_EQ(TouCtl::labTou(60).str(), S("lab棟(60)"));
    EXPECT_TRUE(TouCtl::picGazou.Holds(TouCtl::picGazou(8)));
    EXPECT_FALSE(TouCtl::picGazou.Holds(TouCtl::spHP(4)));
    EXPECT_EQ(TouCtl::picGazou.IndexOf(S("picGazou(6)")), 6);
    EXPECT_EQ(TouCtl::picGazou.IndexOf(TouCtl::spHP(6)), -1);
    // An element outside its array is no control, not its neighbour's place.
    EXPECT_FALSE(TouCtl::txtTrain(3).Valid());
    EXPECT_TRUE(TouCtl::txtTrain(3).str().isEmpty());
    for (const char *wrong : {"txtTouno", "picGazou(3)", "txtTrain(3)", "lab棟(30)", ""})
        EXPECT_FALSE(TouCtl::Control::Find(S(wrong))) << wrong;

    // A name the table lacks reads empty and takes nothing.
    cTouForm f;
    f.SetText(S("txtTouno"), S("12"));
    EXPECT_FALSE(f.texts.contains(S("txtTouno")));
    EXPECT_TRUE(f.Text(S("txtTouno")).isEmpty());
    EXPECT_TRUE(f.Text(TouCtl::txtTouNo).isEmpty());
}

TEST(TouFieldTable, EveryColumnOfTheBuildingRowHasOneField)
{
    cDatabase db = Db();
    cRecordset rs = db.OpenRecordset(S("SELECT * FROM 棟マスタ WHERE 棟番号=0"));
    QStringList columns;
    for (int i = 0; i < rs.FieldCount(); ++i)
        columns << rs.FieldName(i);
    QStringList fields;
    for (const TouFields::Field &f : TouFields::Fields()) {
        EXPECT_FALSE(fields.contains(f.column)) << f.column.toStdString();
        fields << f.column;
        EXPECT_EQ(TouFields::ByColumn(f.column), &f);
        // A field the reader shows or the check compares names a box or combo of the record.
        if (f.HasControl()) {
            const RecordControlKind k = f.control.kind();
            EXPECT_TRUE(k == RecordControlKind::TextBox || k == RecordControlKind::Combo) << f.column.toStdString();
        }
    }
    // The registration date is written by a new building's insert alone.
    columns.removeAll(S("登録日"));
    std::sort(columns.begin(), columns.end());
    std::sort(fields.begin(), fields.end());
    EXPECT_EQ(fields, columns);
    EXPECT_EQ(TouFields::ByColumn(S("登録日")), nullptr);
}

// The one kind rule of the masters' fields: a field of every kind belongs to any kind, even one outside 0-4 (a kind
// box with no entry gives -1); a field of some kinds only to those; the flat's own box stands in only for its kinds.
TEST(TouFieldTable, KindsOfAFieldAreTheSameRuleInEveryMaster)
{
    const TouFields::Field *postal = TouFields::ByColumn(S("郵便番号"));
    const TouFields::Field *plan = TouFields::ByColumn(S("都市計画"));
    const cEstFields::Field *area = cEstFields::Find(S("建物面積"));
    ASSERT_TRUE(postal && plan && area);
    struct Case
    {
        int kind;
        bool postal, plan, area;
        EstCtl::Control areaBox;
    };
    const Case cases[] = {
        {-1, true, false, false, EstCtl::txtTateMen}, {0, true, true, true, EstCtl::txtTateMen},
        {1, true, false, true, EstCtl::txtSenyuuMen}, {2, true, true, false, EstCtl::txtTateMen},
        {4, true, true, true, EstCtl::txtTateMen},    {5, true, false, false, EstCtl::txtTateMen},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(postal->AppliesTo(c.kind), c.postal) << c.kind;
        EXPECT_EQ(plan->AppliesTo(c.kind), c.plan) << c.kind;
        EXPECT_EQ(area->AppliesTo(c.kind), c.area) << c.kind;
        EXPECT_EQ(area->ControlFor(c.kind), c.areaBox) << c.kind;
    }
}
