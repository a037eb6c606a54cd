/*
 * Turns box numbers 0 to 10 and page numbers into image slots, captions, accepted extensions and
 * folder keys, and prepares the map launcher's call and the movie box's layout. The folder
 * functions go through an ini file; the others work on their arguments alone. SaveImageFolder
 * writes the keys chosen by FolderKeysToSave and ReadImageFolder later looks up the single key
 * given by FolderKey, so the key names and the cap at 28 must stay the same in both.
 */
#include "property/EstSlotRules.h"

#include "core/IniFile.h"
#include "data/cImageObject.h"

#include <algorithm>
#include <cmath>

namespace EstSlotRules {

int GetPhotoPageSlotNumber(int page, int box)
{
    // Boxes 4 to 8 are slots 4 to 8 on page 0; page 1 gives 13 to 17 (1 * 5 + 4 + 4 = 13). The
    // jump leaves 9 and 10 to the map and movie boxes and 11 and 12 to the second floor-plan page.
    return page == 0 ? box : page * 5 + box + 4;
}

int GetMadoriPageSlotNumber(int page, int box)
{
    // Page 1 turns boxes 1 and 2 into slots 11 and 12. Page 2 would give 16 and 17, which are
    // photo slots, so the page has to stay 0 or 1.
    return page == 0 ? box : page * 5 + box + 5;
}

int LastPhotoRowFor(int highestOrder)
{
    // Page p shows photos p * 5 + 1 to p * 5 + 5. A highest number of 24 gives page 4 with 21 to
    // 25, so 25 is free; 25 gives page 5, still empty.
    return highestOrder < 20 ? 3 : highestOrder / 5;
}

QString SlotCaption(int box, int photoPage, int planPage, int kind)
{
    switch (box) {
    case 0:
        return QStringLiteral("原紙");
    case 3:
        return QStringLiteral("図面");
    case 9:
        return QStringLiteral("地図");
    case 10:
        return QStringLiteral("動画");
    case 1:
    case 2: {
        const QString stem = kind == 2 || kind == 3 ? QStringLiteral("図") : QStringLiteral("間取");
        return stem + QString::number(box + (planPage == 0 ? 0 : 2));
    }
    // The caption counts photos, not slots: box 4 on page 1 is slot 13 but reads 写真6.
    default:
        if (box >= 4 && box <= 8)
            return QStringLiteral("写真") + QString::number(photoPage * 5 + box - 3);
        return {};
    }
}

QStringList DropExtensions(int box, const QString &imageExtensions)
{
    if (box == 10)
        return {QStringLiteral("mpg"), QStringLiteral("mpeg"), QStringLiteral("avi"), QStringLiteral("wmv"),
                QStringLiteral("egg")};
    // Empty parts are dropped because an empty extension would leave just "." to search for, and
    // nearly every path would pass.
    return imageExtensions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

int CheckDropExtension(int box, const QString &path, const QString &imageExtensions)
{
    for (const QString &ext : DropExtensions(box, imageExtensions))
        if (path.lastIndexOf(QLatin1Char('.') + ext, -1, Qt::CaseInsensitive) >= 0)
            return 0;
    return -1;
}

QString FolderKey(int slot)
{
    return QStringLiteral("ImgFdr") + QString::number(std::min(slot, 28));
}

QStringList FolderKeysToSave(int mode, int slot)
{
    QStringList keys;
    auto add = [&keys](int n) { keys << QStringLiteral("ImgFdr") + QString::number(n); };
    switch (mode) {
    case 0:
        keys << FolderKey(slot);
        break;
    case 1:
        // Slots 1, 2, 11 and 12 are the floor-plan boxes on both pages; the photo group below
        // likewise joins page 0 (4 to 8) with the later pages (13 up).
        if (slot == 1 || slot == 2 || slot == 11 || slot == 12) {
            for (int n : {1, 2, 11, 12})
                add(n);
        } else if ((slot >= 4 && slot <= 8) || slot >= 13) {
            for (int n = 4; n <= 8; ++n)
                add(n);
            for (int n = 13; n <= 28; ++n)
                add(n);
        } else {
            keys << FolderKey(slot);
        }
        break;
    case 2:
        for (int n = 0; n <= 28; ++n)
            add(n);
        break;
    default:
        break;
    }
    return keys;
}

QString ReadImageFolder(const QString &envFile, const QString &appPath, int slot)
{
    const QString folder = IniFile::ReadString(envFile, QStringLiteral("ImageFolder"), FolderKey(slot), QString());
    if (!folder.isEmpty())
        return folder;
    // An empty stored value counts as no folder. The fallback is joined without a separator, so
    // appPath must end in one.
    const QString temp = cImageObject::Program().TEMPSourcePath();
    return appPath + (temp.isEmpty() ? QStringLiteral("B_Temp/") : temp);
}

void SaveImageFolder(const QString &envFile, int mode, int slot, const QString &folder)
{
    for (const QString &key : FolderKeysToSave(mode, slot))
        IniFile::WriteString(envFile, QStringLiteral("ImageFolder"), key, folder);
}

bool ApplyMapResult(const QString &lastLine, bool &googleMap, bool &googleMapKaiin)
{
    const QString v = lastLine.trimmed();
    if (v == QLatin1String("2")) {
        googleMap = googleMapKaiin = true;
        return true;
    }
    if (v == QLatin1String("1")) {
        googleMap = true;
        googleMapKaiin = false;
        return true;
    }
    return false;
}

QString MapLauncherProgram(const QString &appPath)
{
    return appPath + QStringLiteral("q7_mapplekap");
}

QString MapResultPath(const QString &appPath, const QString &computerName, const QString &numberText)
{
    return appPath + computerName + numberText + QStringLiteral(".txt");
}

QStringList MapLauncherArguments(const QString &numberText, const QString &code, const QString &name,
                                 const QString &address1, const QString &address2, const QString &computerName,
                                 const QString &kindLetter, int bCodeMode)
{
    auto plain = [](QString s) { return s.remove(QLatin1Char('"')); };
    return {QStringLiteral("/sn:") + numberText,      QStringLiteral("/sc:") + plain(code),
            QStringLiteral("/na:") + plain(name),     QStringLiteral("/a1:") + plain(address1),
            QStringLiteral("/a2:") + plain(address2), QStringLiteral("/un:") + plain(computerName),
            QStringLiteral("/sb:") + kindLetter,      QStringLiteral("/us:") + QString::number(bCodeMode)};
}

QRect FitMovieRect(int movieWidth, int movieHeight, int boxWidth, int boxHeight)
{
    if (movieWidth <= 0 || movieHeight <= 0 || boxWidth <= 0 || boxHeight <= 0)
        return {};
    const double w0 = movieWidth, h0 = movieHeight;
    double r = 0;
    // The longer side is fitted first and the other side only if the first scale overflows. A 640
    // x 480 movie in a 200 x 100 box starts at 200 / 640, which makes it 150 high; it is refitted
    // at 100 / 480 and ends as 133 x 100 at (33, 0).
    if (movieWidth < movieHeight) {
        r = boxHeight / h0;
        if (std::nearbyint(w0 * r) > boxWidth)
            r = boxWidth / w0;
    } else {
        r = boxWidth / w0;
        if (std::nearbyint(h0 * r) > boxHeight)
            r = boxHeight / h0;
    }
    const double w = w0 * r, h = h0 * r;
    return QRect(int(std::nearbyint((boxWidth - w) / 2)), int(std::nearbyint((boxHeight - h) / 2)),
                 int(std::nearbyint(w)), int(std::nearbyint(h)));
}

int MovieSliderMax(qint64 lengthMs)
{
    // Capped while still 64-bit, so a very long movie cannot overflow the int. 65000 ms gives 650
    // steps.
    const qint64 steps = std::min<qint64>(lengthMs / 100, 0x7FFF);
    return steps > 0 ? int(steps) : 1;
}

} // namespace EstSlotRules
