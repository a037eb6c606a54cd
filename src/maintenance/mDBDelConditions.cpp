/*
 * Holds the condition panel's rules as functions that keep no state: text or a table goes in, a
 * checked value, a list or a message comes out. ValidateDate reports a refusal through its result
 * and does not throw. TrainEntries and StationEntries work as a pair, since the position kept in a
 * picked line entry is what StationEntries expects as linePosition.
 */
#include "maintenance/mDBDelConditions.h"

#include "core/VbCompat.h"
#include "core/cPrivateProfile.h"
#include "data/SysLib.h"
#include "data/mShellTv.h"

namespace mDBDelConditions {

DateCheck ValidateDate(const QString &text)
{
    DateCheck c;
    c.text = text;
    if (text.isEmpty())
        return c;
    // The slashes are counted before any conversion so that the message can name the missing part:
    // "5" asks for month and day, "5/1" for the day. In every refusal c.text keeps the input as
    // typed.
    const long slashes = mShellTv::CountOccurrences(text, QStringLiteral("/"));
    if (slashes == 0 || slashes == 1) {
        c.ok = false;
        c.message = slashes == 0 ? QStringLiteral("月、日を入力してください") : QStringLiteral("日を入力してください");
        return c;
    }
    const QString western = SysLib::ReiwaToGregorian(text, QStringLiteral("yyyy/mm/dd"));
    if (Vb::IsDate(western)) {
        c.text = Vb::CDateOnly(western).toString(QStringLiteral("yy/MM/dd"));
        return c;
    }
    c.ok = false;
    c.message = QStringLiteral("入力した文字が日付として認識できません") + QStringLiteral("\r\n") +
                QStringLiteral("西暦で入力する場合は 2005/01/01 、和暦で入力する場合は H17/01/01 としてください。");
    return c;
}

QString NormalizeDays(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString t = text;
    // Val stops at a comma, so "1,200" would read as 1 if the separators stayed. The cast then
    // drops a fraction: "12.7" becomes "12".
    t.remove(QLatin1Char(','));
    return QString::number(qint64(Vb::Val(t)));
}

int TokusenGroup(int kind)
{
    if (kind >= 0 && kind <= 2)
        return 0;
    if (kind == 3 || kind == 4)
        return 1;
    return -1;
}

int CheckColumns(const QString &sysDatFile, const QString &key)
{
    cPrivateProfile ini;
    ini.SetFileName(sysDatFile);
    ini.SetSectionName(QStringLiteral("CheckCols-1"));
    ini.SetKeyName(key);
    ini.SetDefault(0);
    return int(ini.GetInteger());
}

QList<Entry> TrainEntries(const QList<RailLine> &lines)
{
    QList<Entry> out{Entry{}};
    for (int i = 0; i < lines.size(); ++i) {
        // The position is the index in the full table, not in the list: for the names A, empty, C
        // the entries after the blank one carry 0 and 2.
        if (!lines[i].沿線名.isEmpty())
            out << Entry{lines[i].沿線名, i};
    }
    return out;
}

QList<Entry> StationEntries(const QList<RailLine> &lines, int linePosition)
{
    QList<Entry> out{Entry{}};
    // The blank line entry's position -1 ends here, as does a position past the table, and leaves
    // just the blank station.
    if (linePosition < 0 || linePosition >= lines.size())
        return out;
    const QList<RailStation> &stations = lines[linePosition].Stations;
    for (int i = 0; i < stations.size(); ++i) {
        if (!stations[i].駅名.isEmpty())
            out << Entry{stations[i].駅名, i};
    }
    return out;
}

QString KindChangeMessage()
{
    return QStringLiteral("種別の変更を行なう場合は、特選、特色の情報を設定することはできません。") +
           QStringLiteral("\r\n") +
           QStringLiteral("※種別の変更を行なうと、特選、特色のチェック状態はリセットされるのでご注意ください。");
}

QString PublishMessage(bool pressed)
{
    return pressed ? QStringLiteral("ＨＰ公開に設定すると画像も公開に設定されます。")
                   : QStringLiteral("ＨＰ未公開に設定すると画像も未公開に設定されます。");
}

QString PublishRibbonMessage(bool pressed)
{
    return pressed ? QStringLiteral("ＨＰ公開に設定すると画像の公開チェックが動画を含めて公開に設定されます。")
                   : QStringLiteral("ＨＰ未公開に設定すると画像の公開チェックが動画を含めて未公開に設定されます。");
}

} // namespace mDBDelConditions
