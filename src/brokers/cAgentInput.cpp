/*
 * Judges what is typed into the record pane and looks up what depends on it, without touching a
 * widget. The checks of number, kind and Web address work on their arguments alone. TelMatches
 * queries 業者マスタ and names each kind through KindLabel, and CountBrokerDocuments walks the broker's
 * folder on disk. Kinds are bit sums throughout: 1, 2 and 4 stand for tabs 0, 1 and 2.
 */
#include "brokers/cAgentInput.h"

#include "core/AppContext.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/mShellTv.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <cmath>

namespace cAgentInput {

// number is written for Look only and may be null. "12" and "1e1" give Look with 12 and 10, "0.0"
// gives Zero, "12.5" and "3000000000" give NoBroker; a text of blanks is NotNumber, not Empty.
NumberEntry CheckNumberEntry(const QString &text, qint32 *number)
{
    if (text.isEmpty())
        return NumberEntry::Empty;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return NumberEntry::NotNumber;
    if (v == 0)
        return NumberEntry::Zero;
    // The range is tested before the cast below, since converting a double that does not fit a
    // qint32 is undefined.
    if (v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0)
        return NumberEntry::NoBroker;
    if (number)
        *number = qint32(v);
    return NumberEntry::Look;
}

int TabForKind(int kind, int currentTab)
{
    if (kind < 1 || kind > 6)
        return currentTab;
    // Bit 1 << tab belongs to the tab. Kind 6 is 2 + 4: typed on tab 2 it stays there, typed on
    // tab 0 it moves to tab 1.
    if (currentTab >= 0 && currentTab <= 2 && (kind & (1 << currentTab)))
        return currentTab;
    for (int t = 0; t < 3; ++t)
        if (kind & (1 << t))
            return t;
    return currentTab;
}

QString KindLabel(int kind)
{
    static const char *const labels[] = {"元付", "客付", "元+客", "オーナー", "元+オ", "客+オ", "元+客+オ"};
    return kind >= 1 && kind <= 7 ? QString::fromUtf8(labels[kind - 1]) : QStringLiteral("不明");
}

QString WebAddress(const QString &typed)
{
    const QString url = typed.trimmed();
    if (url.isEmpty())
        return {};
    // A scheme is letters before a colon that no port number follows ("host:8080" is an address).
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d)"));
    const QRegularExpressionMatch m = scheme.match(url);
    if (!m.hasMatch())
        return QStringLiteral("http://") + url;
    const QString s = m.captured(1).toLower();
    return s == QStringLiteral("http") || s == QStringLiteral("https") ? url : QString();
}

QList<TelMatch> TelMatches(const QString &text, int tab)
{
    QList<TelMatch> out;
    if (text.isEmpty())
        return out;
    // Each list holds the kinds that contain the tab's bit, in tab order; a tab out of range is
    // brought to the nearest one.
    static const char *const kinds[3] = {"(1,3,5,7)", "(2,3,6,7)", "(4,5,6,7)"};
    const QString sql = QStringLiteral("SELECT 業者No,業者種別,業者名,業者Tel,業者Email FROM 業者マスタ WHERE "
                                       "JETLIKE(業者Tel, ?) AND 業者種別 IN ") +
                        QString::fromUtf8(kinds[qBound(0, tab, 2)]);
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    for (cRecordset rs = db.OpenRecordset(sql, {text + u'*'}); !rs.Eof(); rs.MoveNext())
        out.append({rs.Text(QStringLiteral("業者No")), KindLabel(rs.Value(QStringLiteral("業者種別")).toInt()),
                    rs.Text(QStringLiteral("業者名")), rs.Text(QStringLiteral("業者Tel")),
                    rs.Text(QStringLiteral("業者Email"))});
    return out;
}

int CountBrokerDocuments(const QString &numberText)
{
    bool ok = false;
    const qint64 n = numberText.trimmed().toLongLong(&ok);
    // The text must equal the number written back, so "007" and "+7" count nothing although both
    // convert to 7.
    if (!ok || n <= 0 || numberText.trimmed() != QString::number(n))
        return 0;
    int count = 0;
    QDirIterator it(gAppPath + QStringLiteral("B_Agent/") + QString::number(n),
                    QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

} // namespace cAgentInput
