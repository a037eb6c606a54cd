/*
 * Holds the property window's command decisions that need no window: which list editor a button
 * opens, where a property's documents lie and how many there are, tooltip texts, and page turning
 * by key. CountFiles supplies the number that DocumentTip puts into words. Only CountFiles touches
 * the disk, and nothing is kept between calls.
 */
#include "property/cEstCommandRules.h"

#include "core/AppContext.h"
#include "data/SysLib.h"

#include <QDirIterator>
#include <QFileInfo>

namespace cEstCommandRules {

RankList CustomList(int index, int kind)
{
    auto list = [](const char *title, int mode, bool sort = false) {
        RankList r;
        r.title = QString::fromUtf8(title);
        r.mode = mode;
        r.sort = sort;
        return r;
    };
    switch (index) {
    case 0:
        return list("区分設定", 0);
    case 1:
        return list("施設・バス停名種別設定", 12);
    case 2:
        return list("小学区設定", 13, true);
    case 3: {
        // Each kind has its own list: kind 0 gives mode 6 and kind 3 gives mode 9. Kinds must stay
        // below 6, as mode 12 belongs to the list of index 1.
        RankList r = list("種目設定", 6 + kind);
        r.refillSyumoku = true;
        r.reloadMasters = true;
        return r;
    }
    case 4:
        return list("中学区設定", 14, true);
    case 5:
        return list("駐車場設定", kind == 0 ? 15 : 16);
    case 6:
        return list("バルコニー方向設定", 17);
    case 7:
        return list("建物構造設定", 18);
    case 20:
        return list("手数料単位設定", 20);
    case 21:
        return list("現況設定", kind <= 1 ? 23 : kind == 2 ? 24 : 25);
    case 29:
        return list("物件担当者設定", 29);
    case 30:
        return list("土地権利設定", 30);
    case 31:
        return list("地勢設定", 31);
    case 32: {
        RankList r = list("間取予備設定", 32);
        r.refillMadoriYobi = true;
        return r;
    }
    default:
        break;
    }
    // The four road directions share one list, and its mode 17 is also the balcony direction's, so
    // both buttons lead to the same mode under different titles.
    if (index >= 8 && index <= 11)
        return list("接道方向設定", 17);
    if (index >= 12 && index <= 15)
        return list("接道種別設定", 19);
    if (index >= 16 && index <= 19)
        return list("諸費用設定", 22);
    return RankList{};
}

QString DocumentFolder(const QString &number)
{
    return gAppPath + QStringLiteral("B_FileManager/") + number + QLatin1Char('/');
}

qint64 CountFiles(const QString &folder)
{
    // A folder not yet created counts as holding no files.
    if (!QFileInfo(folder).isDir())
        return 0;
    qint64 count = 0;
    // Hidden and system files and those in subfolders count too; the folders themselves do not.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

QString DocumentTip(qint64 count)
{
    return count > 0 ? QString::number(count) + QStringLiteral("個のファイルが保存されています")
                     : QStringLiteral("ファイルが保存されていません");
}

QString BuiltYearTip(const QString &year, const QString &month)
{
    if (year.isEmpty())
        return QString();
    // Each era letter is paired with the era's first day, so that year 1 falls inside the era: 1
    // January of H1 would still be Showa. "s60" with month "4" becomes S60/12/25 for the converter
    // and gives 1985年4月.
    const QChar era = year.at(0).toUpper();
    QString start;
    if (era == QLatin1Char('S'))
        start = QStringLiteral("/12/25");
    else if (era == QLatin1Char('H'))
        start = QStringLiteral("/01/08");
    else if (era == QLatin1Char('R'))
        start = QStringLiteral("/05/01");
    else
        return QString();
    // The converter reads the era letter in capitals only.
    const QString text = era + year.left(3).mid(1) + start;
    const QString western = SysLib::ReiwaToGregorian(text, QStringLiteral("yyyy"));
    bool isYear = false;
    western.toInt(&isYear);
    if (!isYear || western.size() != 4)
        return QString(); // no year to show for a text that is no era date
    QString tip = western + QStringLiteral("年");
    if (!month.isEmpty())
        tip += month + QStringLiteral("月");
    return tip;
}

int PageAfterKey(int current, bool forward)
{
    const int next = forward ? current + 1 : current - 1;
    // Pages run from 0 to 2 without wrapping: forward from 2 or back from 0 gives -1, meaning
    // there is no page to turn to.
    return next >= 0 && next <= 2 ? next : -1;
}

} // namespace cEstCommandRules
