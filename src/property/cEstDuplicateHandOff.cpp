/*
 * Lets the duplicate-check window search for what the form shows without saving the property.
 * OverlapWrite validates the form, has the normal record writer fill the scratch tables in one
 * transaction and puts the date boxes back as they were; ShowDuplicateCheck opens the window only
 * when that succeeded. The two request handlers stand apart from this path and only deal with the
 * must-fill settings.
 */
#include "property/cEstDuplicateHandOff.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cWaitCursor.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"
#include "property/cEstChecks.h"
#include "property/cEstContext.h"
#include "property/cEstFormState.h"
#include "property/cEstRecord.h"

#include <optional>

namespace cEstDuplicateHandOff {

void PrepareScratchSideTables(const cDatabase &db)
{
    const std::pair<const char *, const char *> tables[] = {
        {kScratchTable, kScratchTable}, {kScratchRoads, "B_物件接道"}, {kScratchCosts, "諸費用マスタ"}};
    for (const auto &[scratch, model] : tables) {
        const QString name = QString::fromUtf8(scratch);
        // Looked up in sqlite_temp_master because TEMP tables belong to one connection: the first
        // check on it creates them, later ones find them and only empty them.
        if (db.Scalar(QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type='table' AND name=?"), {name})
                .isNull())
            db.Execute(
                Schema::CreateTableSql(*Schema::FindTable(QString::fromUtf8(model)), QStringLiteral("temp.") + name));
        db.Execute(QStringLiteral("DELETE FROM temp.") + MainDb::QuoteName(name));
    }
}

qint16 OverlapWrite(cEstContext &ctx, cEstRecord &record)
{
    cEstFormState &f = ctx.form;
    cWaitCursor wait;
    // The boxes whose texts are taken before ValidateRecord and put back after the write, so that
    // the user finds them as typed.
    static const QStringList kept = {EstCtl::txtHikiY, EstCtl::txtHikiM,  EstCtl::cobHiki,  EstCtl::txtTikuY,
                                     EstCtl::txtTikuM, EstCtl::txtLimitY, EstCtl::txtLimitM};
    QStringList texts;
    for (const QString &k : kept)
        texts << f.Text(k);
    cEstChecks::ValidateRecord(f, 0);

    auto restore = [&] {
        for (int i = 0; i < kept.size(); ++i) {
            if (kept[i] == EstCtl::cobHiki) {
                // cobHiki is restored by list position; a text that is not in its list falls back
                // to entry 0.
                const int index = int(f.C(kept[i]).List.indexOf(texts[i]));
                f.SetListIndex(kept[i], index < 0 ? 0 : index);
            } else {
                f.SetText(kept[i], texts[i]);
            }
        }
    };
    qint16 result = -1;
    try {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        cTransaction tx(db);
        PrepareScratchSideTables(db);
        // The bare name reaches the scratch table because SQLite looks in temp before main.
        cRecordset rs = db.OpenRecordset(QString::fromUtf8(kScratchTable));
        const int written = record.Database_Write(rs, true, 0, true);
        rs.Close();
        // Done before the result is judged, so the boxes come back whether the row was written or
        // not.
        restore();
        if (written == -1) {
            tx.Rollback();
        } else {
            tx.Commit();
            result = 0;
        }
        db.Close();
    } catch (const TvError &e) {
        // An error may have come before the restore above; running it twice only sets the same
        // texts again.
        restore();
        Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation, QString());
        result = -1;
    }
    return result;
}

bool ShowDuplicateCheck(cEstContext &ctx, cEstRecord &record)
{
    if (OverlapWrite(ctx, record) == -1)
        return false;
    cWaitCursor wait;
    if (ctx.svc.overlap) {
        ctx.svc.overlap->SetSyubetu(ctx.form.mSyubetu);
        ctx.svc.overlap->ShowOverlap();
    }
    return true;
}

void chkRequest_Click(cEstContext &ctx)
{
    if (ctx.form.Has(EstCtl::pbRequest))
        ctx.form.C(EstCtl::pbRequest).Enabled = ctx.form.Checked(EstCtl::chkRequest);
}

void pbRequest_Click(cEstContext &ctx)
{
    if (ctx.svc.overlap)
        ctx.svc.overlap->ShowRequiredSettings(ctx.form.mSyubetu);
}
} // namespace cEstDuplicateHandOff
