/*
 * Counts the properties of one kind with a grouped query, adds the groups up per class and formats
 * the totals as one line. The overall total also takes rows whose class is null, not numeric or
 * outside 0 to 3, so the four classes can add up to less than it.
 */
#include "property/cEstListSummary.h"

#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/mShellTv.h"

cEstListSummary cEstListSummary::Count(int kind)
{
    cEstListSummary s;
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    // Grouped by the publication columns as well: they split the rows but not the totals.
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 物件分類,HP公開,公開オプション,COUNT(*) AS サマリ FROM "
                                                    "B_物件 WHERE 種別=? GROUP BY 物件分類,HP公開,公開オプション"),
                                     {kind});
    for (; !rs.Eof(); rs.MoveNext()) {
        // One class can come in several rows: groups of 4 and 3 with class 0 make normal 7.
        const long n = rs.Field(QStringLiteral("サマリ")).toLongLong();
        s.all += n;
        const QVariant cls = rs.Field(QStringLiteral("物件分類"));
        if (cls.isNull())
            continue;
        bool ok = false;
        // Compared as a number, so 1 and "1.0" fall in the same class.
        const double c = cls.toDouble(&ok);
        if (!ok)
            continue;
        if (c == 0)
            s.normal += n;
        else if (c == 1)
            s.shoudan += n;
        else if (c == 2)
            s.seiyaku += n;
        else if (c == 3)
            s.uridome += n;
    }
    mShellTv::CloseObjects(db, rs);
    return s;
}

QString cEstListSummary::Text() const
{
    // The arguments follow the text, not the class numbers: 売止め (3) comes second.
    return QStringLiteral("総物件数 %1 件 < 通常 %2 ： 売止め %3 ： 商談中 %4 ： 成約 %5 >")
        .arg(all)
        .arg(normal)
        .arg(uridome)
        .arg(shoudan)
        .arg(seiyaku);
}
