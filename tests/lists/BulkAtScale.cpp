// The list printing's work tables over 100,000 marked properties, inside the report run's transaction.
#include "lists/cListWorkTables.h"
#include "support/OfficeScale.h"
#include "support/TestSupport.h"

#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"

#include <gtest/gtest.h>

using namespace cListWorkTables;
using TestSupport::S;

// Fills the database at office scale, marks every property but one, and builds both work tables
// from the same list and marks, expecting each to take in exactly the marked rows.
TEST(ListWorkTablesAtScale, EveryMarkedPropertyReachesTheSelectionAndTheExtractionSheet)
{
    TAVRO_SKIP_AT_SANITIZER_SCALE();
    cDatabase db(MainDb::Acquire());
    OfficeScale::Fill(db);
    Marks marks;
    marks.all = true;
    // With all set, changed holds the exceptions: 7 is switched off, hence kProperties - 1 below.
    marks.changed.insert(S("7"), false);
    const Source list{S("SELECT * FROM B_物件"), {}};
    cTransaction outer(db);
    // Nested on the same connection, so it is committed before outer.
    cTransaction inner(db);
    long count = 0;
    QString name;
    ASSERT_NO_THROW(name = MakeDmyTable(db, S("tmpdbwk_PC"), S("09:00:00"), list, S("物件番号"), false, marks, count));
    EXPECT_EQ(count, OfficeScale::kProperties - 1);
    // Counts the rows really in the temp table, independently of the count reported back.
    EXPECT_EQ(OfficeScale::Count(db, S("SELECT COUNT(*) FROM temp.\"") + name + u'"'), OfficeScale::kProperties - 1);
    long copied = 0;
    ASSERT_NO_THROW(copied = MakeNukitoriTable(db, list, marks, 0, true, {}, {}));
    EXPECT_EQ(copied, OfficeScale::kProperties - 1);
    inner.Commit();
    outer.Commit();
}
