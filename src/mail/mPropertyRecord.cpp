/*
 * Assembles the SELECT for one property out of prepared fragments. Sides builds the fragments
 * once, and a caller passes pointers to the ones it needs to Statement, which strings them
 * together. The fragments are written to fit by plain concatenation, so their leading commas and
 * the order of the joins matter.
 */
#include "mail/mPropertyRecord.h"

namespace mPropertyRecord {

const QList<Side> &Sides()
{
    // Built on the first call and constant until the program ends, so pointers to its elements
    // stay valid for Statement.
    static const QList<Side> sides = [] {
        QList<Side> g;
        for (int n = 1; n <= 4; ++n) {
            const QString k = QString::number(n);
            const QString q = QStringLiteral("Q_諸費用") + k;
            // For n = 2 the select part is ",Q_諸費用2.諸費用名2,Q_諸費用2.諸費用額2". The leading comma lets it
            // follow "B_物件.*" or another side directly.
            g.append({{QStringLiteral("諸費用名") + k, QStringLiteral("諸費用額") + k},
                      QStringLiteral(",%1.諸費用名%2,%1.諸費用額%2").arg(q, k),
                      QStringLiteral("LEFT JOIN %1 ON B_物件.物件番号 = %1.諸費用物件番号%2").arg(q, k)});
        }
        for (int n = 1; n <= 4; ++n) {
            const QString k = QString::number(n);
            const QString q = QStringLiteral("Q_接道") + k;
            QStringList names;
            QString select;
            for (const char16_t *c : {u"接道種別", u"位置指定", u"接道方向", u"幅員", u"接面"}) {
                names << QString::fromUtf16(c) + k;
                select += u',' + q + u'.' + QString::fromUtf16(c) + k;
            }
            g.append({names, select, QStringLiteral("LEFT JOIN %1 ON B_物件.物件番号 = %1.接道物件番号%2").arg(q, k)});
        }
        for (const char16_t *side : {u"元付業者", u"客付業者"}) {
            const QString s = QString::fromUtf16(side);
            const QString q = QStringLiteral("Q_") + s;
            QStringList names;
            QString select;
            for (const char *c : {"名", "Tel", "Fax", "Email", "URL", "携帯電話"}) {
                names << s + QString::fromUtf8(c);
                select += u',' + q + u'.' + s + QString::fromUtf8(c);
            }
            g.append({names, select, QStringLiteral("LEFT JOIN %1 ON B_物件.%2No = %1.%2番号").arg(q, s)});
        }
        return g;
    }();
    return sides;
}

QString Statement(const QList<const Side *> &sides)
{
    if (sides.isEmpty())
        return QStringLiteral("SELECT * FROM B_物件 WHERE 物件番号=?");
    QString select, brackets, joins;
    for (const Side *s : sides) {
        select += s->select;
        // Each join after the first closes a bracket around all that came before, and its opening
        // bracket is collected for the front. Sides a, b and c give "((B_物件 a) b) c", so n sides
        // need n - 1 pairs.
        if (!joins.isEmpty()) {
            brackets += u'(';
            joins += QStringLiteral(") ");
        }
        joins += s->join;
    }
    return QStringLiteral("SELECT B_物件.*") + select + QStringLiteral(" FROM ") + brackets +
           QStringLiteral("B_物件 ") + joins + QStringLiteral(" WHERE B_物件.物件番号=?");
}

} // namespace mPropertyRecord
