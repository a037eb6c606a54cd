/*
 * Keeps the description of the tables, columns, indexes and views in one catalogue and turns it
 * into the SQL that creates them. The catalogue is built once, on first use, and then stays
 * unchanged, so the pointers from FindTable and FindColumn remain valid while the program runs.
 * Lookups by table name also accept a data set's copy, whose name is the base name plus digits.
 * CreateDatabase makes a whole database in one transaction, from tables to first rows to version
 * number, and CreateDataSetTables adds the copies for one data set.
 */
#include "data/Schema.h"

#include "core/TvError.h"
#include "data/CodeValues.h"
#include "data/MainDb.h"
#include "data/SchemaTables.h"
#include "data/SqlFunctions.h"

#include "data/cStatement.h"
#include "data/cTransaction.h"

#include <QHash>

namespace Schema {
namespace {
// The collation of the text and memo columns. SQLite refuses a column whose collation the
// connection does not know, so it has to be registered before the tables are created.
constexpr const char *kCollation = kJapaneseCollation;

ColumnDef Column(const QString &name, const char *type, int size)
{
    ColumnDef c;
    c.name = name;
    c.type = QString::fromLatin1(type);
    c.size = size;
    return c;
}

struct Catalogue
{
    QList<TableDef> tables;
    QList<ViewDef> views;
    QHash<QString, qsizetype> byName;
    QList<QHash<QString, qsizetype>> columnsByName; // per table: a column's place by its exact name
};

const Catalogue &TheCatalogue()
{
    static const Catalogue cat = [] {
        Catalogue c;
        c.tables = Build::PropertyTables();
        // CustomerTables works from the first property table, so the property tables must be in
        // the list, and not be empty, before this line.
        c.tables << Build::MasterTables() << Build::SettingTables() << Build::CustomerTables(c.tables.first());
        c.views = Build::PropertyViews();
        for (qsizetype i = 0; i < c.tables.size(); ++i) {
            c.byName.insert(c.tables[i].name, i);
            QHash<QString, qsizetype> &cols = c.columnsByName.emplace_back();
            const QList<ColumnDef> &defs = c.tables[i].columns;
            // Where a column name occurs twice the first one counts, as in a search from the
            // start.
            for (qsizetype k = 0; k < defs.size(); ++k)
                if (!cols.contains(defs[k].name))
                    cols.insert(defs[k].name, k);
        }
        return c;
    }();
    return cat;
}

// A static inside the function, so the list exists at its first use even when a seeder is
// registered while other statics are still being set up.
QList<std::pair<QString, Seeder>> &Seeders()
{
    static QList<std::pair<QString, Seeder>> list;
    return list;
}

QString Quote(const QString &identifier)
{
    QString s = identifier;
    s.replace(u'"', u"\"\""_qs);
    return u'"' + s + u'"';
}

// A name with a schema prefix ("temp.x") quotes only the table part, so TEMP copies land in the temp schema.
QString QuoteTableName(const QString &name, QString *schemaPrefix = nullptr)
{
    for (const QString &schema : {u"temp"_qs, u"main"_qs}) {
        if (name.startsWith(schema + u'.', Qt::CaseInsensitive)) {
            if (schemaPrefix)
                *schemaPrefix = name.left(schema.size() + 1);
            return name.left(schema.size() + 1) + Quote(name.mid(schema.size() + 1));
        }
    }
    return Quote(name);
}

// A value as it stands in a DEFAULT clause. ColumnSql leaves out a Null default beforehand, since
// Null has no form of its own here.
QString Literal(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::Bool:
        // True is -1, the same value the WriteYesNo rule stores.
        return v.toBool() ? u"-1"_qs : u"0"_qs;
    default: {
        QString s = v.toString();
        s.replace(u'\'', u"''"_qs);
        return u'\'' + s + u'\'';
    }
    }
}

const IndexDef *PrimaryKey(const TableDef &t)
{
    for (const IndexDef &ix : t.indexes) {
        if (ix.primary)
            return &ix;
    }
    return nullptr;
}

void Exec(cConnection &conn, const QString &sql)
{
    conn.ExecRaw(sql, cConnection::Access::Write);
}

// sqlite_master lists the main schema alone, so a TEMP table is not found here.
bool TableExists(cConnection &conn, const QString &name)
{
    cStatement q(conn, u"SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"_qs, {name});
    return q.Next();
}

void CreateTable(cConnection &conn, const TableDef &t, const QString &name = {})
{
    Exec(conn, CreateTableSql(t, name));
    for (const QString &sql : CreateIndexSql(t, name))
        Exec(conn, sql);
}

// The project's transaction guard over a connection the caller owns: one level, all of it or nothing, also inside
// the caller's transaction.
cTransaction TransactionOn(cConnection &conn)
{
    // The shared pointer has an empty owner and merely points at conn, so letting it go never
    // deletes the connection. conn must outlive the transaction.
    return cTransaction(std::shared_ptr<cConnection>(std::shared_ptr<cConnection>(), &conn));
}

// The factory FAX layouts of the sheet kinds 0 (listing brokers), 1 (buyer-side brokers) and 3 (owners), each
// within the sheet's 160 mm. Pattern 0 is no pattern of the office's, so restoring one and saving it adds a new
// pattern instead of overwriting the office's pattern 1.
void SeedFaxLayouts(cConnection &conn)
{
    // The three texts run in parallel, with the n-th position and width belonging to the n-th
    // item, so their counts must agree. Kind 0 has six of each, and its widths add up to 18 + 16 +
    // 36 + 40 + 20 + 30 = 160.
    struct Layout
    {
        int kind;
        const char16_t *items;
        const char16_t *positions;
        const char16_t *widths;
    };
    const Layout layouts[] = {
        {0, u"物件番号|種別|物件名|住所1|価格|物件状況", u"中央寄せ|中央寄せ|左寄せ|左寄せ|右寄せ|中央寄せ",
         u"18|16|36|40|20|30"},
        {1, u"物件番号|種別|住所1|駅名|徒歩|価格|間取|土地面積|建物面積",
         u"中央寄せ|中央寄せ|左寄せ|左寄せ|右寄せ|右寄せ|中央寄せ|右寄せ|右寄せ", u"16|14|34|20|12|20|16|14|14"},
        {3, u"物件番号|物件名|住所1|価格|物件分類|確認日", u"中央寄せ|左寄せ|左寄せ|右寄せ|中央寄せ|中央寄せ",
         u"18|40|46|22|16|18"},
    };
    cStatement q(conn,
                 u"INSERT INTO 業者FAXマスタ (パターン, 区分, 既定, パターン名, タイトルフォント, 物件フォント, "
                 u"タイトルフォントサイズ, 物件フォントサイズ, 設定項目, 設定項目位置, 設定項目幅, 設定項目名) "
                 u"VALUES (0, ?, 0, ?, ?, ?, '10', '8', ?, ?, ?, ?)"_qs,
                 {}, cStatement::Access::Write);
    for (const Layout &l : layouts) {
        const QString items = QString::fromUtf16(l.items);
        // The headings are the fields' names.
        q.Bind({l.kind, u"標準"_qs, u"ＭＳ Ｐゴシック"_qs, u"ＭＳ Ｐゴシック"_qs, items,
                QString::fromUtf16(l.positions), QString::fromUtf16(l.widths), items});
        q.Exec();
    }
}

void SeedRows(cConnection &conn)
{
    // The counter row Numbering::TakeCounter works on. It hands out the stored number and then
    // raises it, so the first number given is 1; without this row it would give -1 and nothing
    // could be saved.
    Exec(conn, u"INSERT INTO 共通定義マスタ (物件番号, 顧客番号, 棟番号, 沿線オートNo) VALUES (1, 1, 1, 1)"_qs);
    cStatement q(conn, u"INSERT INTO B_種別マスタ (種別番号, 種別) VALUES (?, ?)"_qs, {}, cStatement::Access::Write);
    for (int kind = 0; kind < Code::kSyubetuCount; ++kind) {
        q.Bind({kind, Code::DefaultSyubetuName(kind)});
        q.Exec();
    }
    SeedFaxLayouts(conn);
    Build::SeedMasterRows(conn);
}
} // namespace

namespace Build {
ColumnDef Text(const QString &name, int size)
{
    ColumnDef c = Column(name, kText, size);
    c.collation = QString::fromLatin1(kCollation);
    return c;
}
ColumnDef Memo(const QString &name)
{
    ColumnDef c = Column(name, kMemo, 0);
    c.collation = QString::fromLatin1(kCollation);
    return c;
}
ColumnDef Long(const QString &name)
{
    return Column(name, kLong, 4);
}
ColumnDef Integer(const QString &name)
{
    return Column(name, kInteger, 2);
}
ColumnDef Double(const QString &name)
{
    return Column(name, kDouble, 8);
}
ColumnDef YesNo(const QString &name)
{
    ColumnDef c = Column(name, kYesNo, 1);
    c.defaultValue = Code::kFalse;
    return c;
}
ColumnDef DateTime(const QString &name)
{
    return Column(name, kDateTime, 8);
}
ColumnDef AutoNumber(const QString &name)
{
    return Column(name, kAutoNumber, 4);
}
ColumnDef WithDefault(ColumnDef column, const QVariant &value)
{
    column.defaultValue = value;
    return column;
}

// Gives a default by type to the columns that have none; one set earlier, as YesNo does, is kept.
// Dates and AutoNumbers are passed over, or they would fall to the last branch and default to 0.
QList<ColumnDef> WithTypeDefaults(QList<ColumnDef> columns)
{
    for (ColumnDef &c : columns) {
        if (c.defaultValue.isValid() || c.type == QLatin1String(kDateTime) || c.type == QLatin1String(kAutoNumber))
            continue;
        if (c.type == QLatin1String(kText) || c.type == QLatin1String(kMemo))
            c.defaultValue = QString(u""_qs);
        else if (c.type == QLatin1String(kSingle) || c.type == QLatin1String(kDouble) ||
                 c.type == QLatin1String(kCurrency))
            c.defaultValue = 0.0;
        else
            c.defaultValue = 0;
    }
    return columns;
}

IndexDef Index(const QString &name, const QStringList &columns, bool unique)
{
    return IndexDef{name, columns, unique, false};
}

TableDef Table(const QString &name, QList<ColumnDef> columns, const QStringList &primaryKey, QList<IndexDef> indexes,
               bool perDataSet)
{
    TableDef t;
    t.name = name;
    t.perDataSet = perDataSet;
    // SQLite lets Null into most primary key columns unless they are declared NOT NULL, so key
    // columns become required here. An AutoNumber is left out because the engine supplies its
    // value.
    for (ColumnDef &c : columns) {
        if (primaryKey.contains(c.name) && c.type != QLatin1String(kAutoNumber))
            c.required = true;
    }
    t.columns = std::move(columns);
    if (!primaryKey.isEmpty())
        t.indexes << IndexDef{u"PrimaryKey"_qs, primaryKey, true, true};
    t.indexes << indexes;
    return t;
}
} // namespace Build

const QList<TableDef> &Tables()
{
    return TheCatalogue().tables;
}
const QList<ViewDef> &Views()
{
    return TheCatalogue().views;
}

QString BaseTableName(const QString &name)
{
    const Catalogue &cat = TheCatalogue();
    // The full name is tried first, so a table whose own name ends in a digit is not cut short.
    if (cat.byName.contains(name))
        return name;
    qsizetype end = name.size();
    // isDigit also accepts full-width digits; the limit of 128 keeps those as part of the name.
    while (end > 0 && name.at(end - 1).isDigit() && name.at(end - 1).unicode() < 128)
        --end;
    // The shorter name counts only if it is a table kept per data set: for such a table T, "T12"
    // gives "T". Any other name comes back as it was.
    if (end < name.size()) {
        const auto it = cat.byName.constFind(name.left(end));
        if (it != cat.byName.cend() && cat.tables[*it].perDataSet)
            return name.left(end);
    }
    return name;
}

// BaseTableName finds the way back only from a suffix of ASCII digits. An empty suffix names the
// base table itself.
QString DataSetTableName(const QString &base, const QString &suffix)
{
    return base + suffix;
}

namespace {
// The catalogue's place of a table (a data set's copy by its base name); -1 when it holds none.
qsizetype TablePlace(const QString &name)
{
    const Catalogue &cat = TheCatalogue();
    auto it = cat.byName.constFind(name);
    if (it == cat.byName.cend())
        it = cat.byName.constFind(BaseTableName(name));
    return it == cat.byName.cend() ? -1 : *it;
}
} // namespace

const TableDef *FindTable(const QString &name)
{
    const qsizetype at = TablePlace(name);
    return at < 0 ? nullptr : &TheCatalogue().tables[at];
}

const ColumnDef *FindColumn(const QString &table, const QString &column)
{
    const qsizetype at = TablePlace(table);
    if (at < 0)
        return nullptr;
    const Catalogue &cat = TheCatalogue();
    const auto it = cat.columnsByName[at].constFind(column);
    return it == cat.columnsByName[at].cend() ? nullptr : &cat.tables[at].columns[*it];
}

// When table is an element of the catalogue itself, its place follows from its address and the
// search by table name is saved. Any other definition is looked up by its name, and the column
// returned is then the catalogue's, not the one inside table.
const ColumnDef *FindColumn(const TableDef &table, const QString &column)
{
    const Catalogue &cat = TheCatalogue();
    const TableDef *begin = cat.tables.constData();
    // std::less gives a dependable order even for pointers into different objects, where a plain <
    // leaves the result unspecified.
    const std::less<const TableDef *> before;
    if (before(&table, begin) || !before(&table, begin + cat.tables.size()))
        return FindColumn(table.name, column);
    const qsizetype at = &table - begin;
    const auto it = cat.columnsByName[at].constFind(column);
    return it == cat.columnsByName[at].cend() ? nullptr : &cat.tables[at].columns[*it];
}

bool IsYesNo(const QString &table, const QString &column)
{
    const ColumnDef *c = FindColumn(table, column);
    return c && c->type == QLatin1String(kYesNo);
}

QStringList ColumnNames(const QString &table)
{
    QStringList names;
    if (const TableDef *t = FindTable(table)) {
        for (const ColumnDef &c : t->columns)
            names << c.name;
    }
    return names;
}

int ColumnIndex(const QString &table, const QString &column)
{
    const ColumnDef *c = FindColumn(table, column);
    // Both pointers lead into the same catalogue table, so their distance is the column's place:
    // the third column gives 2.
    return c ? int(c - FindTable(table)->columns.constData()) : -1;
}

QString SqlType(const ColumnDef &c)
{
    if (c.type == QLatin1String(kText) || c.type == QLatin1String(kMemo) || c.type == QLatin1String(kDateTime))
        return u"TEXT"_qs;
    if (c.type == QLatin1String(kSingle) || c.type == QLatin1String(kDouble) || c.type == QLatin1String(kCurrency))
        return u"REAL"_qs;
    // Covers AutoNumber too: SQLite takes AUTOINCREMENT on a column declared exactly INTEGER and
    // on no other.
    return u"INTEGER"_qs;
}

QString ColumnSql(const ColumnDef &c, bool autoNumberKey)
{
    QString def = Quote(c.name) + u' ' + SqlType(c);
    if (autoNumberKey)
        def += u" PRIMARY KEY AUTOINCREMENT"_qs;
    if (c.required)
        def += u" NOT NULL"_qs;
    if (c.defaultValue.isValid() && !c.defaultValue.isNull())
        def += u" DEFAULT "_qs + Literal(c.defaultValue);
    if (!c.collation.isEmpty())
        def += u" COLLATE "_qs + c.collation;
    return def;
}

QString CreateTableSql(const TableDef &table, const QString &nameOverride)
{
    const IndexDef *pk = PrimaryKey(table);
    // An AutoNumber key is the engine's own row number; other keys are a table constraint.
    bool autoKey = false;
    QStringList parts;
    for (const ColumnDef &c : table.columns) {
        // AUTOINCREMENT needs the column to be the whole key. An AutoNumber that is one of several
        // key columns, or no key, is written as a plain INTEGER, and the key then becomes a table
        // constraint below.
        const bool key = c.type == QLatin1String(kAutoNumber) && pk && pk->columns == QStringList{c.name};
        autoKey = autoKey || key;
        parts << ColumnSql(c, key);
    }
    if (pk && !autoKey) {
        QStringList cols;
        for (const QString &col : pk->columns)
            cols << Quote(col);
        parts << u"PRIMARY KEY ("_qs + cols.join(u", "_qs) + u')';
    }
    const QString name = nameOverride.isEmpty() ? table.name : nameOverride;
    return u"CREATE TABLE "_qs + QuoteTableName(name) + u" ("_qs + parts.join(u", "_qs) + u')';
}

QStringList CreateIndexSql(const TableDef &table, const QString &nameOverride)
{
    const QString name = nameOverride.isEmpty() ? table.name : nameOverride;
    QString schema;
    QuoteTableName(name, &schema);
    const QString bare = name.mid(schema.size());
    QStringList sql;
    for (const IndexDef &ix : table.indexes) {
        if (ix.primary)
            continue;
        QStringList cols;
        for (const QString &col : ix.columns)
            cols << Quote(col);
        // SQLite wants the schema in front of the index name and the bare table name after ON.
        // Index names must be unique within a schema, so the table's name is part of them: index A
        // of T2 becomes ix_T2_A and does not clash with ix_T_A.
        sql << (ix.unique ? u"CREATE UNIQUE INDEX "_qs : u"CREATE INDEX "_qs) + schema +
                   Quote(u"ix_"_qs + bare + u'_' + ix.name) + u" ON "_qs + Quote(bare) + u" ("_qs +
                   cols.join(u", "_qs) + u')';
    }
    return sql;
}

void CreateDatabase(cConnection &conn)
{
    cTransaction tx = TransactionOn(conn);
    for (const TableDef &t : Tables())
        CreateTable(conn, t);
    for (const ViewDef &v : Views())
        Exec(conn, u"CREATE VIEW "_qs + Quote(v.name) + u" AS "_qs + v.sql);
    SeedRows(conn);
    // Seeders run in the order of the list, once the tables, views and first rows exist. A seeder
    // must not register or unregister one, as that would change the list under this loop.
    for (const auto &[name, seeder] : Seeders())
        seeder(conn);
    // user_version lives in the database file and belongs to the transaction, so the number does
    // not stand without the tables it speaks for.
    Exec(conn, u"PRAGMA user_version = "_qs + QString::number(kVersion));
    tx.Commit();
}

void CreateDataSetTables(cConnection &conn, const QString &suffix)
{
    cTransaction tx = TransactionOn(conn);
    for (const TableDef &t : Tables()) {
        const QString name = DataSetTableName(t.name, suffix);
        // Copies already present are skipped, so a second call with the same suffix adds just what
        // is missing. The new tables start without rows.
        if (t.perDataSet && !TableExists(conn, name))
            CreateTable(conn, t, name);
    }
    tx.Commit();
}

// A known name gets the new seeder at its old place in the order, so registering twice does not
// seed twice. Nothing runs until CreateDatabase is called.
void RegisterSeeder(const QString &name, Seeder seeder)
{
    for (auto &entry : Seeders()) {
        if (entry.first == name) {
            entry.second = std::move(seeder);
            return;
        }
    }
    Seeders().append({name, std::move(seeder)});
}

void UnregisterSeeder(const QString &name)
{
    Seeders().removeIf([&name](const auto &entry) { return entry.first == name; });
}

// A table of one text column without a key. The definition is merely built and returned, not added
// to the catalogue, so creating the table is up to the caller.
TableDef MarkerTableDef(const QString &name)
{
    return Build::Table(name, {Build::WithDefault(Build::Text(u"Number"_qs), QString(u""_qs))});
}
} // namespace Schema
