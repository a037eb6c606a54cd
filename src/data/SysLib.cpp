#include "data/SysLib.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/JapaneseEra.h"
#include "core/PathGuard.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/WidthConv.h"
#include "core/cLogger.h"
#include "core/cPrivateProfile.h"
#include "data/mShellTv.h"
#include "data/mShellTvFormat.h"

#include <QDate>
#include <cmath>

namespace SysLib {

namespace {

// A number as the runtime writes it: no separators, no trailing zeros, 15 significant digits (7 for a Single).
QString NumText(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::Float)
        return QString::number(double(v.toFloat()), 'g', 7);
    if (v.metaType().id() == QMetaType::QString)
        return v.toString();
    return QString::number(v.toDouble(), 'g', 15);
}

QString NumText(double x)
{
    return NumText(QVariant(x));
}

QString Tsubo(const QString &area, bool up)
{
    const double tsubo = Vb::Val(area) * TsuboFactor();
    return NumText(up ? mShellTv::RoundUpDecimals(tsubo, 2) : mShellTv::TruncateDecimals(tsubo, 2));
}

} // namespace

double TsuboFactor()
{
    return double(0.3025f);
}

QString SquareMetersToTsubo(const QString &area)
{
    return Tsubo(area, false);
}

QString SquareMetersToTsuboUp(const QString &area)
{
    return Tsubo(area, true);
}

QString FormatAreaText(double area, qint16 unitMode, bool web)
{
    if (area < 0)
        return web ? QStringLiteral("&nbsp;") : QString();
    if (area == 0)
        return QStringLiteral("-");
    const QString unit = web ? QStringLiteral("m<sup>2</sup>") : QStringLiteral("㎡");
    const QString text = NumText(area);
    switch (unitMode) {
    case 1:
        return text + unit;
    case 2:
        return SquareMetersToTsubo(text) + u'坪';
    case 3:
        return text + unit + u'(' + SquareMetersToTsubo(text) + QStringLiteral("坪)");
    default:
        return {};
    }
}

QString FormatPriceText(double amount, const QString &columnName, bool web)
{
    if (amount < 0)
        return {};
    if (amount == 0)
        return QStringLiteral("-");
    if (columnName == QStringLiteral("私道面積"))
        return NumText(amount) + (web ? QStringLiteral("m<sup>2</sup>") : QStringLiteral("㎡"));
    const QString yen = Vb::Format(amount, QStringLiteral("###,##0"));
    return web ? u'￥' + yen : yen + u'円';
}

QString FormatBuildingAge(const QString &yearMonth)
{
    if (yearMonth.size() < 6)
        return {};
    QString text = yearMonth;
    if (text.endsWith(QStringLiteral("00")))
        text = text.left(text.size() - 2) + QStringLiteral("01");
    if (!Vb::IsDate(text))
        return {};
    const QDate from = Vb::CDateOnly(text);
    const QDate today = Clock::Today();
    const qint64 months = qint64(today.year() - from.year()) * 12 + (today.month() - from.month());
    if (months < 0)
        return QStringLiteral("未完成");
    if (months < 12)
        return QStringLiteral("築1年未満");
    return u'築' + QString::number(months / 12) + u'年';
}

QString FormatSetback(const QString &setback, float area, float distance, bool fullWidthUnit)
{
    if (setback.isEmpty())
        return {};
    if (setback == QStringLiteral("無"))
        return setback;
    if (setback == QStringLiteral("済"))
        return QStringLiteral("セットバック済");
    if (setback != QStringLiteral("有"))
        return {};
    QString out = setback;
    if (area > 0) {
        out += QStringLiteral(" 面積") + NumText(mShellTv::RoundUpDecimals(area, 2)) + QStringLiteral("㎡(") +
               SquareMetersToTsuboUp(NumText(QVariant(area))) + QStringLiteral("坪)");
    }
    if (distance > 0) {
        out += QStringLiteral(" 距離") + NumText(mShellTv::RoundUpDecimals(distance, 2)) +
               (fullWidthUnit ? QStringLiteral("ｍ") : QStringLiteral("m"));
    }
    return out;
}

QString FormatFloors(qint16 syubetu, qint16 above, qint16 below, qint16 total)
{
    if (above < 1 && below < 1 && total < 1)
        return {};
    const QString totalPart = total >= 1 ? QString::number(total) + QStringLiteral("階建") : QString();
    QString floors;
    if (above >= 1) {
        if (syubetu != 0 && syubetu != 1)
            floors += QStringLiteral("地上:");
        floors += QString::number(above) + u'階';
    }
    // A 売マンション never shows its basements.
    if (syubetu != 1 && below > 0)
        floors += QStringLiteral(" 地下:") + QString::number(below) + u'階';
    if (totalPart.isEmpty())
        return floors;
    return floors.isEmpty() ? totalPart : floors + u'／' + totalPart;
}

QString FormatDeliveryTime(const QString &delivery, const QString &date)
{
    const QString text = Vb::Trim(delivery);
    if (!text.isEmpty() && text != QStringLiteral("期日指定"))
        return text;
    const QString day = Vb::Trim(date);
    if (Clock::Today().toString(QStringLiteral("yyyy/MM/dd")) > day)
        return QStringLiteral("即時");
    const QString month = day.mid(5, 2);
    return FormatEraYear(Vb::CInt(day.left(4)), Vb::CInt(month), QStringLiteral("gggee")) + u'年' + month + u'月' +
           mShellTv::DayToJun(day.mid(8, 2));
}

QString FormatDesignatedDate(const QString &delivery, const QString &date)
{
    if (delivery.isEmpty())
        return {};
    if (delivery != QStringLiteral("期日指定") || date.isEmpty())
        return delivery;
    return delivery + u'：' + date.left(4) + u'/' + date.mid(5, 2) + u'/' + mShellTv::DayToJun(date.mid(8, 2));
}

QString GetSyubetuCode(qint32 syubetu)
{
    static const char16_t letters[] = u"kmtzi";
    if (syubetu < 0 || syubetu > 4)
        return {};
    return QString(QChar(letters[syubetu]));
}

QString FormatEraYear(qint16 year, qint16 month, const QString &form)
{
    // The era a stored year-month is written in (昭和 from 1926, 令和 from 2019/05), at a day of that era in the
    // year: 10 January, or the era's first day when the era began later in the year.
    const JapaneseEra::Era &era = JapaneseEra::StoredEraOf(year, month);
    QDate day(year, 1, 10);
    if (era.start.year() == year && era.start > day)
        day = era.start;
    return Vb::Format(day, form);
}

QString ReiwaToGregorian(const QString &date, const QString &form)
{
    try {
        const QString text = Vb::Trim(date);
        QString out;
        if (!text.startsWith(u'R')) {
            if (!Vb::IsDate(text))
                return date;
            out = Vb::Format(Vb::CDate(text), QStringLiteral("yyyy/mm/dd"));
        } else {
            const QStringList parts = text.split(u'/');
            if (parts.size() != 3)
                return date;
            QString y = parts.at(0);
            y.remove(u'R');
            const qint32 year = JapaneseEra::StoredWesternYear(u'R', Vb::CLng(y));
            out = QString::number(year) + u'/' + Vb::Format(parts.at(1), QStringLiteral("00")) + u'/' +
                  Vb::Format(parts.at(2), QStringLiteral("00"));
        }
        if (form == QStringLiteral("yyyy"))
            return out.left(4);
        if (form == QStringLiteral("yyyy/mm"))
            return out.left(7);
        return out;
    } catch (const std::exception &) {
        return date;
    }
}

qint16 CountSubstring(const QString &text, const QString &part)
{
    qint16 count = 0;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype p = text.indexOf(part, from, Qt::CaseSensitive);
        if (p < 0)
            break;
        ++count;
        from = p + 1;
    }
    return count;
}

bool IsLastCharNumeric(const QString &text)
{
    return mShellTv::EndsWithDigit(text);
}

void SetProtectEntry(const QString &key, const QString &value)
{
    cPrivateProfile ini;
    ini.SetFileName(gAppPath + QStringLiteral("B_system/protect"));
    ini.SetSectionName(QStringLiteral("protect"));
    ini.SetKeyName(key);
    if (value.isEmpty())
        ini.DeleteKeyName();
    else
        ini.SetString(value);
}

QString GetBrokerCountText()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    const auto count = [&](const QString &where, qint32 value) {
        return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 業者マスタ WHERE ") + where, {value}).toLongLong();
    };
    const qint64 motozuke = count(QStringLiteral("業者種別=?"), 1);
    const qint64 kyakuzuke = count(QStringLiteral("業者種別=?"), 2);
    const qint64 owner = count(QStringLiteral("業者種別=?"), 4);
    const qint64 all = count(QStringLiteral("業者No<>?"), 0);
    mShellTv::CloseDaoObjects(&db);
    return QStringLiteral("<総件数：%1社　元付：%2社　客付：%3社　オーナー：%4社>")
        .arg(all)
        .arg(motozuke)
        .arg(kyakuzuke)
        .arg(owner);
}

QString GetBrokerPropertyCountText(qint32 gyosyaNo, qint16 gyosyaKind)
{
    const bool owner = gyosyaKind == 4;
    const QString key = owner ? QStringLiteral("オーナーNo") : QStringLiteral("元付業者No");
    const QString bits = owner ? QStringLiteral("4,5,6,7") : QStringLiteral("1,3,5,7");
    QString sql = QStringLiteral("SELECT C0.件数 AS 件数0, C1.件数 AS 件数1, C2.件数 AS 件数2, C3.件数 AS 件数3 "
                                 "FROM 業者マスタ");
    for (int c = 0; c < 4; ++c) {
        sql += QStringLiteral(" LEFT JOIN (SELECT %1 AS 業者番号, COUNT(*) AS 件数 FROM B_物件 WHERE 物件分類=%2 "
                              "GROUP BY %1) AS C%2 ON 業者マスタ.業者No = C%2.業者番号")
                   .arg(key)
                   .arg(c);
    }
    sql += QStringLiteral(" WHERE 業者マスタ.業者種別 IN (%1) AND 業者マスタ.業者No=?").arg(bits);
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    cRecordset rs = db.OpenRecordset(sql, {gyosyaNo});
    qint64 n[4] = {0, 0, 0, 0};
    if (!rs.Eof()) {
        for (int c = 0; c < 4; ++c)
            n[c] = rs.Field(QStringLiteral("件数%1").arg(c)).toLongLong();
    }
    mShellTv::CloseDaoObjects(&db, &rs);
    return QStringLiteral("通常：%1件　商談中：%2件　成約：%3件　売止め：%4件　")
        .arg(n[0])
        .arg(n[1])
        .arg(n[2])
        .arg(n[3]);
}

bool HasLatLong(qint32 bukkenId)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    const bool found =
        db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 緯度経度マスタ WHERE 物件ID=?"), {bukkenId}).toLongLong() > 0;
    db.Close();
    return found;
}

bool IsLatLongMemberPublic(qint32 bukkenId)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    const QVariant flag =
        db.Scalar(QStringLiteral("SELECT 会員公開 FROM 緯度経度マスタ WHERE 物件ID=? ORDER BY rowid"), {bukkenId});
    db.Close();
    return flag.isValid() && !flag.isNull() && flag.toLongLong() != 0;
}

QString GetFaxTemplateFile(qint32 kind)
{
    static const char16_t *const keys[] = {u"Moto",    u"Kyaku",   u"Kokyaku", u"Seiyaku",
                                           u"Syoudan", u"Uridome", u"Kakaku",  u"Owner"};
    // The documents B_Temp ships; the Word 97 templates (.dot) cannot be read.
    static const char16_t *const defaults[] = {u"Fax_M.docx", u"Fax_K.docx", u"Fax_C.docx", u"Fax_C.docx",
                                               u"Fax_C.docx", u"Fax_C.docx", u"Fax_C.docx", u"Fax_O.docx"};
    if (kind < 0 || kind > 7)
        return {};
    cPrivateProfile ini;
    ini.SetFileName(gAppPath + QStringLiteral("B_system/B_SysDat") + AppContext::SelectNumber() +
                    QStringLiteral(".ini"));
    ini.SetSectionName(QStringLiteral("YousiNini"));
    ini.SetKeyName(QString::fromUtf16(keys[kind]));
    ini.SetDefault(QString::fromUtf16(defaults[kind]));
    const QString name = ini.GetString();
    // The name is joined to B_Temp/: one that leads out of it is taken as no template.
    if (!PathGuard::StaysInside(name)) {
        cLogger::Program().WarnOut(QStringLiteral("GetFaxTemplateFile：[YousiNini] %1 の用紙名「%2」は使えません。")
                                       .arg(QString::fromUtf16(keys[kind]), name));
        return {};
    }
    return name;
}

} // namespace SysLib
