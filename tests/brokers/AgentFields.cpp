// The broker record's field table: every shown column read into its own field and stored back from it.
#include "brokers/cAgentFields.h"
#include "brokers/cAgentSave.h"
#include "buildings/TouFields.h"
#include "property/cEstFields.h"
#include "support/TestSupport.h"

#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"

#include <QSet>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
TEST(AgentFields, EveryShownColumnRoundTripsThroughItsOwnField)
{
    cDatabase db{MainDb::Acquire()};
    QStringList columns, marks;
    QVariantList values;
    // Each text column holds its own name, so a field wired to another column shows up.
    for (const cAgentFields::Field &f : cAgentFields::Fields())
        if (f.shown == cAgentFields::Shown::Text) {
            columns << f.Column();
            marks << S("?");
            values << f.Column();
        }
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, ") + columns.join(u',') + S(") VALUES (5, 6, ") +
                   marks.join(u',') + u')',
               values);
    cRecordset rs = db.OpenRecordset(S("SELECT * FROM 業者マスタ WHERE 業者No=5"));
    const cAgentRecord r = cAgentFields::Read(rs, 0);
    EXPECT_EQ(r.no, S("5"));
    EXPECT_EQ(r.boxes, (std::array<int, 3>{0, 1, 1}));
    EXPECT_EQ(r.homeKeitai, S("自宅携帯電話"));
    EXPECT_EQ(r.homeEmail, S("自宅Email"));

    // Stored again for an owner kind every column gets its own text back; the edit time comes last.
    const cAgentFields::Write w = cAgentFields::StoredValues(r, 6, S("2025/06/01 10:00:00"));
    ASSERT_EQ(w.columns.size(), w.values.size());
    QSet<QString> seen;
    for (qsizetype i = 0; i < w.columns.size(); ++i) {
        EXPECT_FALSE(seen.contains(w.columns[i])) << w.columns[i].toStdString();
        seen.insert(w.columns[i]);
        const QString expected = w.columns[i] == S("業者種別") ? S("6")
                                 : w.columns[i] == S("編集日") ? S("2025/06/01 10:00:00")
                                                               : w.columns[i];
        EXPECT_EQ(w.values[i].toString(), expected);
    }
    EXPECT_FALSE(seen.contains(S("業者No"))); // the key is the registration's own
    EXPECT_EQ(seen.size(), columns.size() + 2);

    // Without the owner bit the home page is stored empty; the business page is not touched by it.
    const cAgentFields::Write plain = cAgentFields::StoredValues(r, 3, {});
    for (qsizetype i = 0; i < plain.columns.size(); ++i) {
        const cAgentFields::Field *f = nullptr;
        for (const cAgentFields::Field &g : cAgentFields::Fields())
            if (g.Column() == plain.columns[i])
                f = &g;
        ASSERT_NE(f, nullptr);
        if (f->shown == cAgentFields::Shown::Text) {
            EXPECT_EQ(plain.values[i].toString(), f->home ? QString() : f->Column()) << f->Column().toStdString();
        }
    }
}

// Whether a rule's value can stand in a control of the kind (a rule that takes nothing from its control: any).
bool RuleFits(RecordFields::Rule rule, RecordControlKind k)
{
    using R = RecordFields::Rule;
    using K = RecordControlKind;
    switch (rule) {
    case R::None:
    case R::ColumnDefault:
    case R::TimeStamp:
        return true;
    case R::YesNo:
    case R::WriteYesNo:
        return k == K::CheckBox || k == K::Ribbon;
    case R::CheckList:
    case R::WriteCheckList:
        return k == K::Grid;
    default:
        return k == K::TextBox || k == K::Combo || k == K::DropList;
    }
}

// Every control a master's field names is a place of that master's table, of a kind its rules can show in, for
// every kind the field belongs to; a field without a control has no rule that needs one.
template <class Tag, class Row> void ExpectPlacesOfTheirKind(const QList<Row> &rows)
{
    for (const Row &row : rows) {
        const RecordFields::tField<Tag> &f = row;
        SCOPED_TRACE(f.Column().toStdString());
        if (!f.HasControl()) {
            EXPECT_TRUE(f.control.str().isEmpty());
        }
        for (int kind = 0; kind < RecordFields::kKindCount; ++kind) {
            if (!f.AppliesTo(kind))
                continue;
            const tRecordControl<Tag> c = f.ControlFor(kind);
            for (RecordFields::Rule rule : {f.read, f.write}) {
                if (rule == RecordFields::Rule::None)
                    continue;
                EXPECT_TRUE(RuleFits(rule, c.Valid() ? c.kind() : RecordControlKind::Label)) << "kind " << kind;
            }
        }
        if (f.altKinds) {
            ASSERT_TRUE(f.altControl.Valid());
            EXPECT_EQ(f.altControl.kind(), f.control.kind());
        }
        for (tRecordControl<Tag> c : f.controls) {
            EXPECT_TRUE(c.Valid());
        }
    }
}

// A field's control is a place of its master's table of the field's kind; the broker's edit time has none.
TEST(AgentFields, EachFieldNamesAPlaceOfItsKind)
{
    using K = cAgentFields::Widget;
    for (const cAgentFields::Field &f : cAgentFields::Fields()) {
        const std::string column = f.Column().toStdString();
        if (f.widget == K::None) {
            EXPECT_FALSE(f.HasControl()) << column;
            EXPECT_TRUE(f.control.str().isEmpty()) << column;
            continue;
        }
        ASSERT_TRUE(f.HasControl()) << column;
        const RecordControlKind expected = f.widget == K::Text    ? RecordControlKind::TextBox
                                           : f.widget == K::Combo ? RecordControlKind::Combo
                                                                  : RecordControlKind::CheckBox;
        EXPECT_EQ(f.control.kind(), expected) << column;
    }
    ExpectPlacesOfTheirKind<AgentControlTag>(cAgentFields::Fields());
    ExpectPlacesOfTheirKind<TouControlTag>(TouFields::Fields());
    for (int g = 0; g < cEstFields::GroupCount; ++g)
        ExpectPlacesOfTheirKind<EstControlTag>(cEstFields::Fields(cEstFields::Group(g)));
    for (int i = 0; i < 4; ++i) {
        ExpectPlacesOfTheirKind<EstControlTag>(cEstFields::CostRow(i));
        ExpectPlacesOfTheirKind<EstControlTag>(cEstFields::RoadRow(i));
    }
}

TEST(AgentFields, EmptyRecordAndDuplicateKeysFollowTheTable)
{
    cAgentRecord r;
    r.homeTel = S("03"); // the home page does not count
    r.url = S("http://x");
    EXPECT_TRUE(cAgentFields::IsEmpty(r));
    r.keitai = S("090");
    EXPECT_FALSE(cAgentFields::IsEmpty(r));

    r.name = S(" 東都\r\n");
    r.tel = S("03-1");
    QStringList stored;
    for (const auto &[column, value] : cAgentFields::DuplicateKeys(r, cAgentFields::SameAsStored))
        stored << column + u'=' + value;
    EXPECT_TRUE(TestSupport::SameList(stored, {S("業者名=東都"), S("業者Tel=03-1")}));
    QStringList fresh;
    for (const auto &[column, value] : cAgentFields::DuplicateKeys(r, cAgentFields::SameAsNew))
        fresh << column;
    EXPECT_TRUE(TestSupport::SameList(fresh, {S("業者名"), S("業者Email"), S("業者Tel"), S("業者Fax"), S("携帯電話")}));
}
} // namespace
