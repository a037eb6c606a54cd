/*
 * Works out what a building's window shows: value ranges and the commonest price band of its live
 * members, and the paths and times of its image files. GetTouSummary runs two queries that share
 * one FROM and WHERE text; the first is generated from the kRanges table, which also says where
 * each result goes. Shown turns the numbers into text, and an error in either query discards the
 * whole summary.
 */
#include "data/BuildingAggregates.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cLogger.h"
#include "core/mShlwVB.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"

#include <QFileInfo>

namespace mShellTv {

namespace {

// Holds one placeholder, the building number, so each query using it passes touNo. The brackets
// keep the OR inside the building's condition, also when a query adds a further AND at the end.
const QString kLiveMembers =
    QStringLiteral(" FROM B_物件 INNER JOIN 棟物件 ON B_物件.物件番号 = 棟物件.物件番号 WHERE 棟物件.棟番号=? AND "
                   "(B_物件.物件分類=0 OR B_物件.物件分類=1)");

enum class Kind { Price, Layout, Plain };

// Ties a column to the two summary fields it fills. Both the query and the reading loop run over
// these entries, so a new range needs one new row in the table and no other change here.
struct Range
{
    const char16_t *column;
    Kind kind;
    QString TouSummary::*max;
    QString TouSummary::*min;
};

const Range kRanges[] = {
    {u"価格", Kind::Price, &TouSummary::MaxKakaku, &TouSummary::MinKakaku},
    {u"間取番号", Kind::Layout, &TouSummary::MaxMadori, &TouSummary::MinMadori},
    {u"土地面積", Kind::Plain, &TouSummary::MaxTochiMen, &TouSummary::MinTochiMen},
    {u"建物面積", Kind::Plain, &TouSummary::MaxTateMen, &TouSummary::MinTateMen},
    {u"建ぺい率1", Kind::Plain, &TouSummary::MaxKenpei1, &TouSummary::MinKenpei1},
    {u"建ぺい率2", Kind::Plain, &TouSummary::MaxKenpei2, &TouSummary::MinKenpei2},
    {u"容積率1", Kind::Plain, &TouSummary::MaxYouseki1, &TouSummary::MinYouseki1},
    {u"容積率2", Kind::Plain, &TouSummary::MaxYouseki2, &TouSummary::MinYouseki2},
    {u"バルコニ面積", Kind::Plain, &TouSummary::MaxBaruMen, &TouSummary::MinBaruMen},
};

// An aggregate over no members is null and counts as 0, which shows as empty. A lowest 間取番号 of -1,
// meaning no layout set, therefore leaves the minimum layout empty even when other members have
// one.
QString Shown(const QVariant &aggregate, Kind kind)
{
    const double x = aggregate.isNull() ? 0.0 : aggregate.toDouble();
    if (!(x > 0))
        return {};
    switch (kind) {
    case Kind::Price:
        return FormatAmount(x, 4);
    case Kind::Layout:
        return DecodeMadoriCode(qint32(x));
    case Kind::Plain:
        break;
    }
    // Up to 15 significant digits without trailing zeros: 60.50 shows as "60.5".
    return QString::number(x, 'g', 15);
}

void ShowAndLog(const TvError &e, const QString &source)
{
    Prompt::MsgBox(QStringLiteral("ErrNumber：%1\nErrDescription：%2").arg(e.Number()).arg(e.Description()),
                   Mb::Critical);
    // Wrapped again so that the logged error carries the given source instead of the place that
    // threw it.
    cLogger::Program().WarnOut(source, TvError(e.Number(), e.Description(), source));
}

} // namespace

TouSummary GetTouSummary(qint32 touNo)
{
    TouSummary summary;
    cDatabase db;
    // Declared outside the lambda so that they can be closed below whether the queries succeed or
    // throw.
    cRecordset rs, band;
    const bool ok = Err::Catch(
        [&] {
            OpenMainDatabase(db);
            QStringList columns;
            for (const Range &r : kRanges) {
                const QString c = QString::fromUtf16(r.column);
                columns << QStringLiteral("MAX(B_物件.%1) AS MAX%1").arg(c)
                        << QStringLiteral("MIN(B_物件.%1) AS MIN%1").arg(c);
            }
            // Without GROUP BY the query returns a row even for a building with no live members;
            // its nulls then become empty texts.
            rs = db.OpenRecordset(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + kLiveMembers,
                                  {touNo});
            if (!rs.Eof()) {
                for (const Range &r : kRanges) {
                    const QString c = QString::fromUtf16(r.column);
                    summary.*r.max = Shown(rs.Field(QStringLiteral("MAX") + c), r.kind);
                    summary.*r.min = Shown(rs.Field(QStringLiteral("MIN") + c), r.kind);
                }
            }
            // Bands 100 price units wide (3,480 in 3.4); counted in whole hundreds so no band edge is lost to
            // floating-point division.
            band = db.OpenRecordset(
                QStringLiteral("SELECT FIX(B_物件.価格/100)/10.0 AS 最多価格帯, 1000 AS 文字数, COUNT(*) AS 件数") +
                    kLiveMembers +
                    QStringLiteral(" AND FIX(B_物件.価格/100) > 0 GROUP BY FIX(B_物件.価格/100) "
                                   "ORDER BY COUNT(*) DESC, FIX(B_物件.価格/100) DESC"),
                {touNo});
            // A price of 3,480 falls in band 34, comes back as 3.4 and is multiplied by 1000 to
            // 3,400, the lower bound. The first row has the most members, and of equally common
            // bands the dearer one. With no price of 100 or more there is no row, and both fields
            // stay empty.
            if (!band.Eof()) {
                summary.SaitaKakaku = FormatAmount(band.Field(QStringLiteral("最多価格帯")).toDouble() *
                                                       band.Field(QStringLiteral("文字数")).toDouble(),
                                                   4);
                summary.SaitaCount = QString::number(band.Field(QStringLiteral("件数")).toLongLong());
            }
        },
        [&](const TvError &e) { ShowAndLog(e, QStringLiteral("GetBukkenMinMaxData")); });
    CloseDaoObjects(&db, &rs, nullptr, &band);
    // The ranges may already be filled when the band query fails, so a fresh summary is returned
    // in place of a half-filled one.
    return ok ? summary : TouSummary();
}

QString GetTouImagePath(qint32 touNo, qint32 slot, bool published)
{
    const QString s = QString::number(slot);
    // Building 12, slot 3, published: "B_Html/g/3/12p3.jpg" below the program folder.
    return mShlwVB::AddBackslash(gAppPath) + (published ? QStringLiteral("B_Html/") : QStringLiteral("B_Jpeg/")) +
           QStringLiteral("g/") + s + u'/' + QString::number(touNo) + u'p' + s + QStringLiteral(".jpg");
}

bool TouImageExists(qint32 touNo, qint32 slot, bool published)
{
    const QString path = GetTouImagePath(touNo, slot, published);
    // A folder of that name does not count as an image.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString GetFileUpdateTime(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return Clock::Stamp(info.lastModified());
}

} // namespace mShellTv
