// A save that cannot be stored says so by the record's error convention and leaves no log row behind it.
#include "data/MainDb.h"
#include "property/cEstModes.h"
#include "property/support/EstFixture.h"
#include "support/SqliteFaults.h"

#include <sqlite3.h>

using namespace EstTest;

namespace {

class RegisterFaults : public Fixture
{
protected:
    void NewProperty()
    {
        cEstModes::SetupEditMode(ctx, -1, -1);
        form.SetText(S("txtBukken"), S("新築戸建"));
        form.SetText(S("txtKakaku"), S("2,480"));
        log.calls.clear();
    }
    QStringList Boxes() const
    {
        QStringList out;
        for (const auto &h : TestSupport::Script().History())
            out << h.text;
        return out;
    }
};

TEST_F(RegisterFaults, ReadOnlyDatabaseShowsTheErrorAndLogsNothing)
{
    Store(3, 0);
    TestSupport::SqliteFaults faults(S("B_db/Q7KapDB.db"));
    faults.ReadOnly(true);
    MainDb::CloseConnection(); // the next handle opens the file as a user without write rights would
    NewProperty();
    TestSupport::Script().Expect(S("エラー番号："), Mb::OK);
    const Store::Saved saved = RegisterCommand().saved;
    MainDb::CloseConnection();
    faults.ReadOnly(false);

    const QStringList boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
    EXPECT_TRUE(boxes.first().startsWith(S("エラー番号："))) << boxes.first().toStdString();
    EXPECT_EQ(Count("B_物件"), 1);
    EXPECT_TRUE(LogRows().isEmpty()) << LogRows().join(u'|').toStdString();
    EXPECT_EQ(saved, Store::Saved::Refused);
}

TEST_F(RegisterFaults, FailedCommitLeavesNoLogRow)
{
    NewProperty();
    sqlite3 *h = MainDb::Acquire()->Handle();
    // Only the save's own commit fails: the one that stores a property.
    static bool propertyWritten = false;
    propertyWritten = false;
    sqlite3_update_hook(
        h,
        [](void *, int op, const char *, const char *table, sqlite3_int64) {
            if (op == SQLITE_INSERT && QByteArray(table) == QByteArray("B_物件"))
                propertyWritten = true;
        },
        nullptr);
    sqlite3_commit_hook(
        h, [](void *) { return propertyWritten ? 1 : 0; }, nullptr);
    TestSupport::Script().Expect(S("エラー番号："), Mb::OK);
    EXPECT_EQ(RegisterCommand().saved, Store::Saved::Failed);
    sqlite3_commit_hook(h, nullptr, nullptr);
    sqlite3_update_hook(h, nullptr, nullptr);

    const QStringList boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
    EXPECT_TRUE(boxes.first().startsWith(S("エラー番号："))) << boxes.first().toStdString();
    EXPECT_EQ(Count("B_物件"), 0);
    EXPECT_EQ(Count("B_物件接道"), 0);
    EXPECT_TRUE(LogRows().isEmpty()) << LogRows().join(u'|').toStdString();

    // The same save once the disk holds again: stored, and logged after its commit.
    form.SetText(S("txtBukken"), S("新築戸建"));
    EXPECT_EQ(RegisterCommand().saved, Store::Saved::Done);
    EXPECT_EQ(Count("B_物件"), 1);
    EXPECT_EQ(LogRows().size(), 1) << LogRows().join(u'|').toStdString();
}
} // namespace
