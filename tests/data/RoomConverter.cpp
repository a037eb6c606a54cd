/*
 * Checks cRoomConverter, which packs a room count and a layout number into one code and turns
 * codes, texts such as 3LDK and list selections into each other. The name lookups need the layout
 * items, which come from SetItems, from a handle or from a database path; with a path they are
 * loaded on first need. Most tests use the four layouts built by Layouts, and the last one reads a
 * small master table from a database file written on the spot. Failure shows as -1 or an empty
 * text, while LoadItems itself raises an error.
 */
#include "core/TvError.h"
#include "data/cRoomConverter.h"
#include "data/mDbFile.h"
#include "support/TestSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Keeps the entries in memory and records the index the converter sets, so a test can tell a
// selection of nothing (-1) from no call at all.
class FakeList : public IListControl
{
public:
    QStringList entries;
    int listIndex = -2; // -2: never set
    void Clear() override { entries.clear(); }
    void AddItem(const QString &text) override { entries.append(text); }
    int ListCount() const override { return int(entries.size()); }
    QString List(int index) const override { return entries.at(index); }
    void SetListIndex(int index) override { listIndex = index; }
};

// Layout numbers and names as the master holds them (names stored in any case, with blanks).
cGroupItemsPtr Layouts()
{
    auto items = std::make_shared<cGroupItems>();
    const QList<std::pair<qint32, QString>> rows = {
        {0, QStringLiteral("R")}, {1, QStringLiteral("K")}, {5, QStringLiteral("LDK")}, {99, QStringLiteral("SLDK")}};
    qint32 row = 0;
    for (const auto &[number, name] : rows) {
        // The key is the row's position, not its layout number: LDK has key 3 and number 5. A
        // lookup by key therefore must not be given a layout number.
        auto it = items->Add(QString::number(++row), name);
        it->SetNumber(number);
        it->SetOrder(row);
    }
    return items;
}

TEST(RoomConverter, CodesAndParts)
{
    struct Case
    {
        qint32 rooms, layout, code;
    };
    // The code is (rooms - 1) * 100 + layout, so 3 rooms with layout 5 give 205. Rooms start at 1
    // and layouts run from 0 to 99; anything outside gives -1, since layout 100 would run into the
    // next room count.
    for (const Case &c : {Case{1, 0, 0}, Case{1, 99, 99}, Case{2, 0, 100}, Case{3, 5, 205}, Case{0, 5, -1},
                          Case{-1, 5, -1}, Case{2, 100, -1}, Case{2, -1, -1}}) {
        EXPECT_EQ(cRoomConverter::EncodeCode(c.rooms, c.layout), c.code) << c.rooms << "/" << c.layout;
        if (c.code >= 0) {
            qint32 rooms = 0, layout = 0;
            cRoomConverter::DecodeCode(c.code, rooms, layout);
            EXPECT_EQ(rooms, c.rooms);
            EXPECT_EQ(layout, c.layout);
        }
    }
    // A negative code leaves both outputs untouched, so callers have to set them beforehand.
    qint32 rooms = 7, layout = 8;
    cRoomConverter::DecodeCode(-1, rooms, layout);
    EXPECT_EQ(rooms, 7);
    EXPECT_EQ(layout, 8);
}

TEST(RoomConverter, TextsAndCodes)
{
    cRoomConverter conv;
    conv.SetItems(Layouts());
    struct Case
    {
        const char *text;
        qint32 code, rooms;
        const char *name;
    };
    // The number must be plain ASCII digits, and text after a blank is ignored. Room count and
    // name are handed back even where no code results: 3XYZ gives 3 and XYZ, and 0K gives 0 and K.
    // The name keeps the case it was typed in.
    for (const Case &c :
         {Case{"3LDK", 205, 3, "LDK"}, Case{"2ldk", 105, 2, "ldk"}, Case{"  1R 南向き", 0, 1, "R"},
          Case{"LDK", -1, 0, ""}, Case{"3ＬＤＫ", -1, 0, ""}, Case{"４LDK", -1, 0, ""}, Case{"3XYZ", -1, 3, "XYZ"},
          Case{"0K", -1, 0, "K"}, Case{"99999999999K", -1, 0, ""}, Case{"", -1, 0, ""}}) {
        // Starting values that no case expects show that both outputs are overwritten on failure
        // too.
        qint32 rooms = -5;
        QString name = QStringLiteral("stale");
        EXPECT_EQ(conv.TextToCode(QString::fromUtf8(c.text), rooms, name), c.code) << c.text;
        EXPECT_EQ(rooms, c.rooms) << c.text;
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.text;
    }
    EXPECT_EQ(conv.CodeToText(205), QStringLiteral("3LDK"));
    // 199 splits into 1 and 99: two rooms, layout 99.
    EXPECT_EQ(conv.CodeToText(199), QStringLiteral("2SLDK"));
    EXPECT_EQ(conv.CodeToText(203), QString()); // no layout 3
    EXPECT_EQ(conv.CodeToText(-1), QString());
    // Blanks and case do not matter here: (2 - 1) * 100 + 5 = 105. SelectByName below does compare
    // exactly.
    EXPECT_EQ(conv.PartsToCode(2, QStringLiteral(" ldk ")), 105);
    EXPECT_EQ(conv.PartsToCode(0, QStringLiteral("LDK")), -1);
    EXPECT_EQ(conv.PartsToCode(2, QString()), -1);
}

TEST(RoomConverter, ListsAndSelection)
{
    cRoomConverter conv;
    conv.SetItems(Layouts());
    FakeList list;
    list.entries = {QStringLiteral("old")};
    // The old entry goes, and true puts an empty entry in front, which moves each layout down by
    // one.
    conv.FillList(&list, true);
    EXPECT_EQ(list.entries, (QStringList{QString(), QStringLiteral("R"), QStringLiteral("K"), QStringLiteral("LDK"),
                                         QStringLiteral("SLDK")}));
    // 205 holds layout 5, LDK, which stands at index 3 behind the empty entry, R and K.
    EXPECT_EQ(conv.SelectByCode(&list, 205, true), 3);
    EXPECT_EQ(list.listIndex, 3);
    EXPECT_EQ(conv.SelectByName(&list, QStringLiteral("ldk"), true), -1); // exact comparison
    EXPECT_EQ(list.listIndex, -1);
    EXPECT_EQ(conv.SelectByName(&list, QString(), false), -1);
    EXPECT_EQ(conv.SelectByName(nullptr, QStringLiteral("K"), true), 0);
    EXPECT_EQ(conv.SelectByCode(&list, -1, false), -1);

    FakeList other;
    other.entries = {QStringLiteral("1DK"), QStringLiteral("2DK")};
    EXPECT_EQ(conv.SelectByCode(&other, 205, true), -1);
    EXPECT_EQ(other.listIndex, -1);
    FakeList empty;
    EXPECT_EQ(conv.SelectByName(&empty, QStringLiteral("K"), true), -1);
    EXPECT_EQ(empty.listIndex, -1);
}

TEST(RoomConverter, LoadsTheMasterInDisplayOrder)
{
    const QString path = TestSupport::AppDir() + QStringLiteral("madori.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE B_間取マスタ (間取番号 INTEGER, 間取 TEXT, 表示順 INTEGER)")));
        // The rows are stored out of display order, one name has blanks and small letters, and one
        // number is Null, so loading has to sort, tidy the name and read Null as 0.
        ASSERT_TRUE(
            q.exec(QStringLiteral("INSERT INTO B_間取マスタ VALUES (5, ' ldk ', 2), (1, 'K', 1), (NULL, 's', 3)")));
        db.close();
    }
    // Qt wants the QSqlDatabase and QSqlQuery objects gone before the connection is removed, hence
    // the inner block. A connection left here would also spoil the count of zero below.
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

    cRoomConverter conv;
    conv.SetDatabasePath(path);
    EXPECT_EQ(conv.CodeToText(205), QStringLiteral("3LDK")); // loads on first need
    const auto &items = conv.Items();
    ASSERT_EQ(items->Count(), 3);
    // Keys follow the display order: K with order 1 comes first although it was inserted second.
    EXPECT_EQ(items->Item(QStringLiteral("1"))->Name(), QStringLiteral("K"));
    EXPECT_EQ(items->Item(QStringLiteral("2"))->Name(), QStringLiteral("LDK"));
    EXPECT_EQ(items->Item(QStringLiteral("2"))->Order(), 2);
    EXPECT_EQ(items->Item(QStringLiteral("3"))->Number(), 0);
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), 0); // its own connection is closed again

    cDatabase given = mDbFile::OpenFile(path);
    cRoomConverter onHandle;
    onHandle.SetDatabase(given);
    onHandle.LoadItems();
    EXPECT_EQ(onHandle.Items()->Count(), 3);
    EXPECT_TRUE(given.IsOpen()); // a handle given from outside stays open
    EXPECT_EQ(given.Scalar(QStringLiteral("SELECT COUNT(*) FROM B_間取マスタ")).toInt(), 3);

    cRoomConverter noPath;
    long error = 0;
    try {
        noPath.LoadItems();
    } catch (const TvError &e) {
        error = e.Number();
    }
    EXPECT_EQ(error, 17);
    qint32 rooms = 0;
    QString name;
    // TextToCode reads the room count before it needs the layouts, so 2 arrives although loading
    // them fails.
    EXPECT_EQ(noPath.TextToCode(QStringLiteral("2LDK"), rooms, name), -1); // errors inside give -1
    EXPECT_EQ(rooms, 2);
}

} // namespace
