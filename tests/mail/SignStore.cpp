// The boilerplate and signature store: numbering, the default rule, load, delete and the order swap.
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "mail/cSignStore.h"
#include "support/OtherComputer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;

namespace {

class SignStore : public ::testing::Test
{
protected:
    cDatabase db;
    void SetUp() override { db = cDatabase(MainDb::Acquire()); }
    static SignRow New(const QString &title, bool isDefault, qint16 action = 1, qint16 kind = 1, qint16 phMode = 1)
    {
        SignRow r;
        r.kind = kind;
        r.action = kind == 2 ? -1 : action;
        r.phMode = phMode;
        r.title = title;
        r.subject = title + S("件名");
        r.body = title + S("本文");
        r.isDefault = isDefault;
        return r;
    }
    QStringList Defaults(qint16 kind, qint16 action, qint16 phMode)
    {
        QStringList t;
        for (const SignRow &r : cSignStore::List(kind, action, phMode))
            if (r.isDefault)
                t << r.title;
        return t;
    }
};

TEST_F(SignStore, NewRowsTakeTheirNumbersInsideTheRegistration)
{
    EXPECT_EQ(cSignStore::NextNumber(), 1);
    const SignRow first = cSignStore::Save(New(S("一"), true));
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.order, 0);
    EXPECT_EQ(first.actionIndex, 1);
    EXPECT_GT(first.id, 0);
    // Numbers run over the whole table; order and action index per list.
    const SignRow sign = cSignStore::Save(New(S("署"), true, 1, 2));
    EXPECT_EQ(sign.number, 2);
    EXPECT_EQ(sign.order, 0);
    EXPECT_EQ(sign.action, -1);
    const SignRow second = cSignStore::Save(New(S("二"), false));
    EXPECT_EQ(second.number, 3);
    EXPECT_EQ(second.order, 1);
    EXPECT_EQ(second.actionIndex, 2);
    EXPECT_EQ(cSignStore::NextNumber(), 4);
    // A signature list is every signature of the mail type.
    EXPECT_EQ(cSignStore::List(2, -1, 1).size(), 1);
    EXPECT_EQ(cSignStore::List(1, -1, 0).size(), 2);
}

// An entry another computer saved after this window loaded it is left as saved there; loaded again, the edit is
// written.
TEST_F(SignStore, AnotherComputersSaveOfTheLoadedEntryStands)
{
    cDatabase other = TestSupport::OtherComputer();
    const SignRow saved = cSignStore::Save(New(S("一"), true));
    SignRow loaded = *cSignStore::Load(1, -1, saved.id, 0, 0);
    other.Execute(S("UPDATE %1 SET 本体='別の本文' WHERE ID=?").arg(cSignStore::TableName()), {saved.id});
    SignRow edit = loaded;
    edit.title = S("一改");
    bool changed = false;
    cSignStore::Save(edit, &loaded, &changed);
    EXPECT_TRUE(changed);
    SignRow stored = *cSignStore::Load(1, -1, saved.id, 0, 0);
    EXPECT_EQ(stored.title, S("一"));
    EXPECT_EQ(stored.body, S("別の本文"));

    loaded = stored;
    edit = loaded;
    edit.title = S("一改");
    changed = false;
    cSignStore::Save(edit, &loaded, &changed);
    EXPECT_FALSE(changed);
    stored = *cSignStore::Load(1, -1, saved.id, 0, 0);
    EXPECT_EQ(stored.title, S("一改"));
    EXPECT_EQ(stored.body, S("別の本文"));
}

TEST_F(SignStore, OneDefaultPerKindActionAndMailType)
{
    const SignRow a = cSignStore::Save(New(S("A"), true));
    cSignStore::Save(New(S("M"), true, 1, 1, 2)); // the mobile list keeps its own default
    const SignRow b = cSignStore::Save(New(S("B"), true));
    EXPECT_EQ(Defaults(1, 1, 1), QStringList{S("B")});
    EXPECT_EQ(Defaults(1, 1, 2), QStringList{S("M")});
    EXPECT_TRUE(cSignStore::HasDefault(1, 1, 1));
    EXPECT_FALSE(cSignStore::HasDefault(1, 1, 1, b.id));
    // Registering the default again changes nothing else; an edit keeps number and order.
    SignRow edit = b;
    edit.title = S("B2");
    const SignRow stored = cSignStore::Save(edit);
    EXPECT_EQ(stored.number, b.number);
    EXPECT_EQ(stored.order, b.order);
    EXPECT_EQ(Defaults(1, 1, 1), QStringList{S("B2")});
    // A failing insert rolls the cleared default back.
    db.Execute(S("CREATE TEMP TRIGGER fail BEFORE INSERT ON 雛形署名マスタ BEGIN SELECT RAISE(ABORT, 'x'); END"));
    EXPECT_THROW(cSignStore::Save(New(S("C"), true)), TvError);
    db.Execute(S("DROP TRIGGER fail"));
    EXPECT_EQ(Defaults(1, 1, 1), QStringList{S("B2")});
    EXPECT_EQ(cSignStore::List(1, 1, 1).size(), 2);
    // An edited row deleted meanwhile.
    SignRow gone = a;
    EXPECT_TRUE(cSignStore::Delete(a.id));
    EXPECT_FALSE(cSignStore::Delete(a.id));
    EXPECT_THROW(cSignStore::Save(gone), TvError);
}

TEST_F(SignStore, LoadByNumberOrIdWithinTheListAndSwapOrder)
{
    const SignRow a = cSignStore::Save(New(S("A"), false, 6));
    const SignRow b = cSignStore::Save(New(S("B"), false, 6));
    const SignRow c = cSignStore::Save(New(S("C"), false, 6));
    EXPECT_EQ(cSignStore::Load(1, b.number, -1, 6, 1)->title, S("B"));
    // A number stored only under another action is not found there.
    EXPECT_FALSE(cSignStore::Load(1, b.number, -1, 1, 1).has_value());
    EXPECT_EQ(cSignStore::Load(1, -1, c.id, 0, 0)->title, S("C"));
    cSignStore::SwapOrder(c.id, b.id);
    QStringList titles;
    for (const SignRow &r : cSignStore::List(1, 6, 1))
        titles << r.title;
    EXPECT_EQ(titles, QStringList({S("A"), S("C"), S("B")}));
    (void)a;
}

} // namespace
