/*
 * Answers lookups for typed text and reads the two completion switches, holding no state between
 * calls. PropertyNames and Brokers each open the main database, bind the text as a JETLIKE
 * parameter and copy the rows into a plain list, so nothing of the recordset outlives the call.
 * Brokers passes each stored kind through KindLabel, so its callers get a label and not the
 * number.
 */
#include "maintenance/mDBDelCompletion.h"

#include "core/Cp932.h"
#include "core/VbCompat.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"

namespace mDBDelCompletion {

QList<PropertyName> PropertyNames(const QString &text, bool *noRows)
{
    QList<PropertyName> out{PropertyName{}};
    cDatabase db(MainDb::Acquire());
    const QString head = QStringLiteral("SELECT DISTINCT 物件名,物件名フリガナ FROM B_物件");
    const QString tail = QStringLiteral(" ORDER BY 物件名");
    cRecordset rs = text.isEmpty() ? db.OpenRecordset(head + tail)
                                   : db.OpenRecordset(head + QStringLiteral(" WHERE JETLIKE(物件名, ?)") + tail,
                                                      {QStringLiteral("*") + text + QStringLiteral("*")});
    // Read before the loop: rows whose name is empty count as found here although they are skipped
    // below, so noRows can be false while the list holds just its blank entry.
    if (noRows)
        *noRows = rs.Eof();
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString name = rs.Text(QStringLiteral("物件名"));
        if (name.isEmpty())
            continue;
        out << PropertyName{name, rs.Text(QStringLiteral("物件名フリガナ"))};
    }
    return out;
}

QString KindLabel(const QVariant &kind)
{
    static const char *const labels[] = {"元付", "客付", "元+客", "オ", "元+オ", "客+オ", "元+客+オ"};
    if (kind.isNull() || kind.toString().trimmed().isEmpty())
        return QStringLiteral("不明");
    const double v = Vb::Val(kind.toString());
    const int k = int(v);
    // Only whole numbers from 1 to 7 index the table: "3" gives labels[2], "元+客", while "2.5"
    // fails the comparison with its truncated 2 and "8" fails the range.
    return double(k) == v && k >= 1 && k <= 7 ? QString::fromUtf8(labels[k - 1]) : QStringLiteral("不明");
}

QList<Broker> Brokers(const QString &prefix, int kind)
{
    // The kind is a sum of bits, 1 for 元付, 2 for 客付 and 4 for オ, so each list names the four
    // values holding the wanted bit. A kind other than 1 is treated as 0.
    const QString kinds = kind == 1 ? QStringLiteral("(業者種別=2 OR 業者種別=3 OR 業者種別=6 OR 業者種別=7)")
                                    : QStringLiteral("(業者種別=1 OR 業者種別=3 OR 業者種別=5 OR 業者種別=7)");
    cDatabase db(MainDb::Acquire());
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 業者No,業者種別,業者名,業者Tel,業者Email FROM 業者マスタ "
                                                    "WHERE JETLIKE(業者名, ?) AND ") +
                                         kinds,
                                     {prefix + QStringLiteral("*")});
    QList<Broker> out;
    for (; !rs.Eof(); rs.MoveNext())
        out << Broker{rs.Text(QStringLiteral("業者No")), KindLabel(rs.Field(QStringLiteral("業者種別"))),
                      rs.Text(QStringLiteral("業者名")), rs.Text(QStringLiteral("業者Tel")),
                      rs.Text(QStringLiteral("業者Email"))};
    return out;
}

QString AppendFurigana(const QString &furigana, const QString &text, int maxBytes)
{
    // All or nothing: with 8 bytes held, a limit of 10 and two double-byte characters to add, the
    // 12 bytes are refused and the old text comes back whole.
    const QString candidate = furigana + text;
    return Cp932::ByteLength(candidate) <= maxBytes ? candidate : furigana;
}

Switches LoadAutoCompleteSettings(const QString &sysEnvFile)
{
    Switches s;
    cPrivateProfile ini;
    ini.SetFileName(sysEnvFile);
    ini.SetSectionName(QStringLiteral("AutoComplete"));
    ini.SetDefault(1);
    ini.SetKeyName(QStringLiteral("Bukken"));
    s.bukken = int(ini.GetInteger());
    ini.SetKeyName(QStringLiteral("Gyousya"));
    s.gyousya = int(ini.GetInteger());
    return s;
}

} // namespace mDBDelCompletion
