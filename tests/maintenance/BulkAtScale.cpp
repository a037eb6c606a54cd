// The bulk delete over 100,000 properties with their side rows, in sets inside the run's transaction.
#include "maintenance/cDBDelRun.h"
#include "maintenance/mDBDelBulk.h"
#include "support/OfficeScale.h"
#include "support/TestSupport.h"

#include "core/AppContext.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"

#include <gtest/gtest.h>

using TestSupport::S;

namespace {
// Abort answers false throughout, so no stop can cut the run short and the done count can be held
// against the full number of properties.
struct NoProgress : IDBDelProgress
{
    void OpenWindow(const QString &, qint32, const QString &) override {}
    void ShowWindow(qint32) override {}
    bool Abort() const override { return false; }
    void CloseWindow() override {}
};
} // namespace

TEST(BulkDeleteAtScale, EveryPropertyAndItsSideRowsGo)
{
    TAVRO_SKIP_AT_SANITIZER_SCALE();
    cDatabase db(MainDb::Acquire());
    OfficeScale::Fill(db);
    QList<qint32> keys;
    // Property numbers run from 1 to kProperties inclusive, the same figure the done count is
    // compared with below.
    for (qint32 i = 1; i <= OfficeScale::kProperties; ++i)
        keys << i;
    NoProgress progress;
    cDBDelRun run(progress, S("物件一括削除"), QString(), S("件の物件は、"), S("削除"));
    TestSupport::AllowUnexpectedPrompts(); // the closing report
    // Collected once before the run and captured by reference in both callbacks, so it has to
    // outlive the Run call.
    const QSet<qint32> withFiles = mDBDelBulk::PropertiesWithFiles(cImageObject::Program());
    const cDBDelRun::Outcome out = run.Run(
        keys,
        [&withFiles](const cDatabase &d, qint32 n) {
            mDBDelBulk::DeleteBukken(d, n, cImageObject::Program(), &withFiles);
        },
        {},
        [&withFiles](const cDatabase &d, const QList<qint32> &set) {
            mDBDelBulk::DeleteBukkenSet(d, set, cImageObject::Program(), &withFiles);
        });
    EXPECT_EQ(out.done, OfficeScale::kProperties);
    EXPECT_EQ(out.failed, 0) << out.errorDescription.toStdString();
    // Counts whole tables and not single keys, so one side row left behind by any property is
    // enough to fail, and the message names its table.
    for (const char *table : {"B_物件", "B_物件接道", "諸費用マスタ", "画像マスタ", "棟物件"})
        EXPECT_EQ(OfficeScale::Count(db, S("SELECT COUNT(*) FROM ") + S(table)), 0) << table;
}
