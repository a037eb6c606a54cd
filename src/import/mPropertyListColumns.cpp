/*
 * Looks a column name up first in the B_物件 catalogue and then in a table of joined columns built
 * here on first use. Find and IsJoined keep the same precedence, so a name found in both counts as
 * a B_物件 column. The table is not changed once built, which keeps the pointers Find returns valid.
 */
#include "import/mPropertyListColumns.h"

#include "data/Schema.h"

#include <QHash>

namespace {

const QHash<QString, Schema::ColumnDef> &Joined()
{
    static const QHash<QString, Schema::ColumnDef> columns = [] {
        QHash<QString, Schema::ColumnDef> c;
        const auto add = [&c](const QString &name, const char *type) {
            Schema::ColumnDef d;
            d.name = name;
            d.type = QString::fromLatin1(type);
            // Compares addresses, not characters, so add must be given the Schema constant itself;
            // text gets size 255, a single 4.
            d.size = type == Schema::kText ? 255 : 4;
            c.insert(name, d);
        };
        for (const char *side : {"元付業者", "客付業者", "オーナー"})
            for (const char *field : {"名", "Tel", "Fax", "Email", "URL", "携帯電話"})
                add(QString::fromUtf8(side) + QString::fromUtf8(field), Schema::kText);
        // These columns carry their slot number: n = 2 adds 諸費用名2, 接道種別2 and so on.
        for (int n = 1; n <= 4; ++n) {
            const QString i = QString::number(n);
            add(QStringLiteral("諸費用名") + i, Schema::kText);
            add(QStringLiteral("諸費用額") + i, Schema::kSingle);
            add(QStringLiteral("接道種別") + i, Schema::kText);
            add(QStringLiteral("位置指定") + i, Schema::kText);
            add(QStringLiteral("接道方向") + i, Schema::kText);
            add(QStringLiteral("幅員") + i, Schema::kSingle);
            add(QStringLiteral("接面") + i, Schema::kSingle);
        }
        return c;
    }();
    return columns;
}

} // namespace

namespace PropertyListColumns {

const Schema::ColumnDef *Find(const QString &column)
{
    if (const Schema::ColumnDef *c = Schema::FindColumn(QStringLiteral("B_物件"), column))
        return c;
    const auto it = Joined().constFind(column);
    return it == Joined().constEnd() ? nullptr : &it.value();
}

bool IsJoined(const QString &column)
{
    return Joined().contains(column) && !Schema::FindColumn(QStringLiteral("B_物件"), column);
}

} // namespace PropertyListColumns
