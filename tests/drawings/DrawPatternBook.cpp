// The print patterns as the pattern editor works on them: catalogues, stored names, the commands with their
// checks, the seeding, the grid edits and the transactions of every change.
#include "core/SysFile.h"
#include "core/TvError.h"
#include "data/cRowStamp.h"
#include "drawings/DrawViewKit.h"
#include "drawings/IDrawViewOwner.h"
#include "drawings/cDrawPatternBook.h"
#include "support/LogTest.h"
#include "support/OtherComputer.h"

namespace {
using TestSupport::S;

struct DrawPatterns : DrawViewKit::Fixture
{
    void SetUp() override
    {
        DrawViewKit::Fixture::SetUp();
        gLoggingEnabled = true;
        gTrainName = S("沿線");
        gStationName = S("駅");
        // A factory default and a second factory row of kind 0, one factory default of kind 1.
        addPattern(0, true, true, S("種目|価格||所在地|沿線･駅名"), S("||所在地|交通"), 0, QStringLiteral("2"),
                   S("標準"));
        addPattern(0, true, false, S("価格||特色"), S("||特色"), 1, QStringLiteral("1"), S("工場2"));
        addPattern(1, true, true, S("種目||建物面積|地上階"), S("||専有面積|所在階"), 0, QStringLiteral("1"),
                   S("標準"));
    }
    void TearDown() override
    {
        cDrawPatternBook::SetWriteFault({});
        gLoggingEnabled = false;
    }
    qint32 addUser(int kind, const QString &name, bool isDefault, const QString &items = S("種目||所在地"),
                   const QString &captions = S("||所在地"))
    {
        addPattern(kind, false, isDefault, items, captions, 0, QStringLiteral("1"), name);
        return qint32(db.Scalar(QStringLiteral("SELECT MAX(パターン) FROM 図面マスタ")).toInt());
    }
    QStringList defaults(int kind) const
    {
        QStringList out;
        for (cRecordset rs = db.OpenRecordset(S("SELECT パターン名 FROM 図面マスタ WHERE マスタ=0 AND 既定<>0 AND "
                                                "種別=? ORDER BY パターン"),
                                              {kind});
             !rs.Eof(); rs.MoveNext())
            out << rs.Text(S("パターン名"));
        return out;
    }
    QString field(qint32 number, const char *column) const
    {
        return db.Scalar(S("SELECT %1 FROM 図面マスタ WHERE パターン=?").arg(S(column)), {number}).toString();
    }
    long rows() const { return db.Scalar(S("SELECT COUNT(*) FROM 図面マスタ")).toInt(); }
    // A book opened on the kind as the editor opens it.
    std::unique_ptr<cDrawPatternBook> open(int kind)
    {
        auto book = std::make_unique<cDrawPatternBook>();
        book->ChooseKind(kind);
        return book;
    }
};

TEST_F(DrawPatterns, CataloguesAndStoredNames)
{
    const int sizes[] = {63, 62, 54, 69, 82};
    for (int kind = 0; kind <= 4; ++kind) {
        const QStringList small = cDrawPatternBook::SmallCatalogue(kind);
        const QStringList big = cDrawPatternBook::BigCatalogue(kind);
        EXPECT_EQ(small.size(), sizes[kind]) << kind;
        EXPECT_EQ(big.size(), sizes[kind] - 1) << kind;
        EXPECT_EQ(small.mid(0, 4), QStringList({QStringLiteral(" "), S("種別"), S("種目"), S("沿線･駅")}));
        EXPECT_FALSE(big.contains(S("沿線･駅")));
        EXPECT_EQ(small.last(), S("物件担当者"));
    }
    EXPECT_TRUE(cDrawPatternBook::SmallCatalogue(3).contains(S("現状・予想")));
    EXPECT_TRUE(cDrawPatternBook::SmallCatalogue(5).isEmpty());

    struct Case
    {
        const char *shown;
        int kind;
        const char *stored;
    };
    const Case cases[] = {{"専有面積", 1, "建物面積"}, {"所在階", 1, "地上階"},     {"建物面積", 0, "建物面積"},
                          {"地上階", 0, "地上階"},     {"沿線･駅", 2, "沿線･駅名"}, {"特色", 1, "特色"}};
    for (const Case &c : cases) {
        EXPECT_EQ(cDrawPatternBook::ToStoredItemName(S(c.shown), c.kind), S(c.stored)) << c.shown;
        EXPECT_EQ(cDrawPatternBook::ToShownItemName(S(c.stored), c.kind), S(c.shown)) << c.stored;
    }
}

TEST_F(DrawPatterns, AKindWithoutUserRowsIsSeededFromItsFactoryDefault)
{
    TestSupport::Script().Expect(S("設定未検出"), Mb::OK);
    auto book = open(1);
    ASSERT_EQ(book->S.patterns.size(), 1);
    EXPECT_EQ(book->S.patterns[0].name, S("標準"));
    EXPECT_EQ(defaults(1), QStringList({S("標準")}));
    EXPECT_TRUE(book->S.isDefault);
    EXPECT_TRUE(book->S.loadedIsDefault);
    EXPECT_EQ(book->S.loadedKind, 1);
    // Kind 1 shows its stored names in their shown form; the captions stay as stored.
    EXPECT_EQ(book->S.big[0], S("種目"));
    EXPECT_EQ(book->S.small.mid(0, 3), QStringList({S("専有面積"), S("所在階"), QString()}));
    EXPECT_EQ(book->S.captions[0], S("専有面積"));
    // Saved back unchanged, the kind's names are stored again.
    book->S.typedName = S("標準");
    TestSupport::Script().Expect(S("の設定を保存します"), Mb::OK);
    book->Save();
    EXPECT_EQ(field(book->S.loadedNumber, "設定項目"), S("種目||建物面積|地上階"));
    EXPECT_TRUE(book->S.refresh);
}

TEST_F(DrawPatterns, SavingTheDefaultLeavesOnlyThisRowAndRefusesToLeaveNone)
{
    addUser(0, S("A"), true);
    const qint32 b = addUser(0, S("B"), false, S("||所在地"), S("||所在地"));
    auto book = open(0);
    book->ChoosePattern(1);
    ASSERT_EQ(book->S.loadedNumber, b);
    // Unticked while no other row... there is one (A): accepted.
    book->S.isDefault = false;
    TestSupport::Script().Expect(S("の設定を保存します"), Mb::OK);
    book->Save();
    EXPECT_EQ(defaults(0), QStringList({S("A")}));
    // Ticked: B alone.
    book->S.isDefault = true;
    TestSupport::Script().Expect(S("の設定を保存します"), Mb::OK);
    book->Save();
    EXPECT_EQ(defaults(0), QStringList({S("B")}));
    // Now unticked with no other default: refused, nothing written.
    book->S.isDefault = false;
    TestSupport::Script().Expect(S("既定パターン未検出"), Mb::OK);
    book->Save();
    EXPECT_EQ(defaults(0), QStringList({S("B")}));
    // A name another row has is refused.
    book->S.typedName = S(" A ");
    TestSupport::Script().Expect(S("重複パターン名検出"), Mb::OK);
    book->Save();
    EXPECT_EQ(field(b, "パターン名"), S("B"));
}

// Another computer saved (or deleted) the loaded pattern after the book read it: the save writes nothing of the older
// copy and says so, the edit stays; chosen again, the save goes through, twice in a row.
TEST_F(DrawPatterns, AnotherComputersSaveOfTheLoadedPatternStands)
{
    addUser(0, S("A"), true);
    const qint32 b = addUser(0, S("B"), false);
    cDatabase other = TestSupport::OtherComputer();
    auto book = open(0);
    book->ChoosePattern(1);
    ASSERT_EQ(book->S.loadedNumber, b);
    book->S.split = QStringLiteral("3");
    book->S.changed = true;
    other.Execute(S("UPDATE 図面マスタ SET 設定項目表示名='||交通' WHERE パターン=?"), {b});
    TestSupport::Script().Expect(S("の設定を保存します"), Mb::OK);
    TestSupport::Script().Expect(S("他のコンピュータ"), Mb::OK);
    book->Save();
    EXPECT_EQ(TestSupport::Script().Texts().last(),
              cRowStamp::ChangedText(S("この印刷パターン"), S("保存"), S("印刷パターンを選択し直して")));
    EXPECT_EQ(field(b, "設定項目表示名"), S("||交通"));
    EXPECT_EQ(field(b, "項目分割"), S("1"));
    EXPECT_EQ(book->S.split, S("3"));
    EXPECT_TRUE(book->S.changed);
    // Moving to another pattern with the save: refused the same way, and the book stays on this pattern.
    TestSupport::Script().Expect(S("印刷設定が変更されています"), Mb::OK);
    TestSupport::Script().Expect(S("他のコンピュータ"), Mb::OK);
    book->ChoosePattern(0);
    EXPECT_EQ(TestSupport::Script().Texts().last(),
              cRowStamp::ChangedText(S("この印刷パターン"), S("保存"), S("印刷パターンを選択し直して")));
    EXPECT_EQ(book->S.loadedNumber, b);
    EXPECT_EQ(book->S.selected, 1);
    EXPECT_EQ(book->S.split, S("3"));
    EXPECT_TRUE(book->S.changed);

    book->S.changed = false;
    book->ChoosePattern(1);
    EXPECT_EQ(book->S.captions.value(0), S("交通"));
    for (const char *split : {"3", "2"}) {
        book->S.split = S(split);
        TestSupport::Script().Expect(S("の設定を保存します"), Mb::OK);
        book->Save();
        EXPECT_EQ(field(b, "項目分割"), S(split));
        EXPECT_EQ(field(b, "設定項目表示名"), S("||交通"));
    }

    // Deleted meanwhile: the save does not bring it back.
    other.Execute(S("DELETE FROM 図面マスタ WHERE パターン=?"), {b});
    TestSupport::Script().Expect(S("の設定を保存します"), Mb::OK);
    TestSupport::Script().Expect(S("他のコンピュータ"), Mb::OK);
    book->Save();
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 図面マスタ WHERE パターン=?"), {b}).toInt(), 0);
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(DrawPatterns, BlankCellsAreNotStoredAndTheRestCloseUp)
{
    const qint32 a = addUser(0, S("A'1"), true);
    auto book = open(0);
    book->S.big = QStringList({QStringLiteral("  "), S("価格")});
    book->S.small = QStringList(20, QString());
    book->S.captions = QStringList(20, QString());
    book->S.small[2] = S("沿線･駅");
    book->S.captions[2] = S("交通");
    book->S.small[5] = QStringLiteral("   ");
    book->S.small[7] = S("特色");
    book->S.captions[7] = S("特色");
    TestSupport::Script().Expect(S("の設定を保存します"), Mb::OK);
    book->Save();
    EXPECT_EQ(field(a, "設定項目"), S("価格||沿線･駅名|特色"));
    EXPECT_EQ(field(a, "設定項目表示名"), S("||交通|特色"));
    // No items at all: the breaks alone, and they load back empty.
    book->S.big = QStringList(2, QString());
    book->S.small = QStringList(20, QString());
    TestSupport::Script().Expect(S("の設定を保存します"), Mb::OK);
    book->Save();
    EXPECT_EQ(field(a, "設定項目"), QStringLiteral("||"));
    EXPECT_EQ(field(a, "設定項目表示名"), QStringLiteral("||"));
    EXPECT_EQ(book->S.typedName, S("A'1"));
    EXPECT_EQ(book->S.small, QStringList(20, QString()));
}

TEST_F(DrawPatterns, DeleteRefusesTheLastAndTheLoadedDefault)
{
    addUser(0, S("A"), true);
    auto book = open(0);
    TestSupport::Script().Expect(S("全パターン削除不可"), Mb::OK);
    book->Command(2);
    addUser(0, S("B"), false);
    book->FillPatternList();
    // The default box unticked after loading does not make the default deletable.
    book->S.isDefault = false;
    TestSupport::Script().Expect(S("既定パターン削除不可"), Mb::OK);
    book->Command(2);
    EXPECT_EQ(rows(), 5);
    // Another pattern goes, and the kind's default is loaded.
    book->ChoosePattern(1);
    TestSupport::Script().Expect(S("パターン名 【B】 を削除してもよろしいですか？"), Mb::OK);
    book->Command(2);
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(book->S.typedName, S("A"));
    EXPECT_EQ(TestSupport::LogRows().value(0), S("削除|図面表示設定|B"));
}

TEST_F(DrawPatterns, AddingAnExistingNameWritesNothingAndLoadsThatPattern)
{
    addUser(0, S("A"), true);
    const qint32 b = addUser(0, S("B"), false, S("価格||特色"), S("||特色"));
    auto book = open(0);
    book->S.typedName = S("B");
    TestSupport::Script().Expect(S("を追加しますか？"), Mb::OK);
    TestSupport::Script().Expect(S("パターン名重複"), Mb::OK);
    book->Command(0);
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(book->S.loadedNumber, b);
    EXPECT_EQ(book->S.big[0], S("価格"));
    // A new name is added with the whole state and loaded.
    book->S.typedName = S("C");
    book->S.isDefault = true;
    TestSupport::Script().Expect(S("パターン名 【C】 を追加しますか？"), Mb::OK);
    book->Command(0);
    EXPECT_EQ(rows(), 6);
    EXPECT_EQ(defaults(0), QStringList({S("C")}));
    EXPECT_EQ(book->S.typedName, S("C"));
    EXPECT_NE(book->S.loadedNumber, b);
    // An empty name is refused before the confirmation.
    book->S.typedName = QStringLiteral("  ");
    TestSupport::Script().Expect(S("パターン名未入力"), Mb::OK);
    book->Command(0);
    EXPECT_EQ(rows(), 6);
}

TEST_F(DrawPatterns, RenamingAcceptsAnEmptyNameAndLoadsTheDefault)
{
    addUser(0, S("A"), true);
    const qint32 b = addUser(0, S("B"), false);
    auto book = open(0);
    book->ChoosePattern(1);
    book->S.typedName.clear();
    TestSupport::Script().Expect(S("パターン名【B】を 【】に変更してもよろしいですか？"), Mb::OK);
    book->Command(1);
    EXPECT_EQ(field(b, "パターン名"), QString());
    EXPECT_EQ(book->S.typedName, S("A"));
}

TEST_F(DrawPatterns, RightsAreCheckedAndLogged)
{
    struct Deny : IDrawViewSession
    {
        bool CheckBukkenOnlyAuthority() override { return false; }
        bool CheckFormAccessAuthority() override { return false; }
    } deny;
    addUser(0, S("A"), true);
    cDrawPatternBook book(&deny);
    book.ChooseKind(0);
    book.S.typedName = S("X");
    TestSupport::Script().Expect(S("追加する権限がありません。"), Mb::OK);
    book.Command(0);
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(TestSupport::Script().History().last().title, S("図面表示設定追加"));
    EXPECT_EQ(TestSupport::LogRows().value(0), S("追加|図面表示設定|"));
    // The unsaved-changes prompt is refused the same way, and the mark goes.
    book.S.changed = true;
    TestSupport::Script().Expect(S("保存する権限がありません。"), Mb::OK);
    book.ConfirmUnsavedChanges();
    EXPECT_FALSE(book.S.changed);
}

TEST_F(DrawPatterns, AFailingWriteLeavesTheTableAsItWas)
{
    const qint32 a = addUser(0, S("A"), true);
    const qint32 b = addUser(0, S("B"), false);
    auto book = open(0);
    book->ChoosePattern(1);
    book->S.isDefault = true;
    book->S.big[0] = S("価格");
    cDrawPatternBook::SetWriteFault([] { throw TvError(3022, S("書けません"), QString()); });
    TestSupport::Script().Expect(S("の設定を保存します"), Mb::OK);
    TestSupport::Script().Expect(S("パターン保存エラー"), Mb::OK);
    book->Save();
    // The other default was not cleared either.
    EXPECT_EQ(defaults(0), QStringList({S("A")}));
    EXPECT_EQ(field(b, "設定項目"), S("種目||所在地"));
    // Add and delete likewise.
    book->S.typedName = S("C");
    TestSupport::Script().Expect(S("を追加しますか？"), Mb::OK);
    TestSupport::Script().Expect(S("パターン新規エラー"), Mb::OK);
    book->Command(0);
    book->S.selected = 1;
    book->S.loadedIsDefault = false;
    TestSupport::Script().Expect(S("を削除してもよろしいですか？"), Mb::OK);
    TestSupport::Script().Expect(S("パターン削除エラー"), Mb::OK);
    book->Command(2);
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(field(a, "パターン名"), S("A"));
}

TEST_F(DrawPatterns, TheViewersChoiceLeavesOneDefaultOrKeepsThePrevious)
{
    addUser(0, S("A"), true);
    addUser(0, S("B"), false);
    addUser(1, S("K1"), true);
    // Two defaults left by an older program: one remains.
    addUser(0, S("C"), true);
    EXPECT_TRUE(cDrawPatternBook::SetDefaultPattern(db, 0, S("B")));
    EXPECT_EQ(defaults(0), QStringList({S("B")}));
    EXPECT_EQ(defaults(1), QStringList({S("K1")}));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 図面マスタ WHERE マスタ<>0 AND 既定<>0")).toInt(), 2);
    // No row of that name: the kind keeps its default.
    EXPECT_FALSE(cDrawPatternBook::SetDefaultPattern(db, 0, S("gone")));
    EXPECT_EQ(defaults(0), QStringList({S("B")}));
    // The update failing: the same.
    cDrawPatternBook::SetWriteFault([] { throw TvError(3022, S("書けません"), QString()); });
    EXPECT_THROW(cDrawPatternBook::SetDefaultPattern(db, 0, S("A")), TvError);
    EXPECT_EQ(defaults(0), QStringList({S("B")}));
}

TEST_F(DrawPatterns, GridEditsAndMoves)
{
    addUser(0, S("A"), true, S("種目||所在地|特色"), S("||所在地|特色"));
    auto book = open(0);
    cDrawPatternBook::State &s = book->S;
    // The same item above or below in the grid is refused and emptied, with its caption.
    s.small[5] = S("所在地");
    TestSupport::Script().Expect(S("追加済"), Mb::OK);
    book->SmallItemEdited(5);
    EXPECT_EQ(s.small[5], QString());
    EXPECT_FALSE(s.changed);
    s.small[0] = S("特色");
    TestSupport::Script().Expect(S("追加済"), Mb::OK);
    book->SmallItemEdited(0);
    EXPECT_EQ(s.captions[0], QString());
    // A new item takes its name as caption.
    s.small[0] = S("価格");
    book->SmallItemEdited(0);
    EXPECT_EQ(s.captions[0], S("価格"));
    EXPECT_TRUE(s.changed);
    // A caption of bars takes the item's name; bars go from others.
    s.captions[0] = QStringLiteral("||");
    book->CaptionEdited(0);
    EXPECT_EQ(s.captions[0], S("価格"));
    s.captions[1] = S("特|色");
    book->CaptionEdited(1);
    EXPECT_EQ(s.captions[1], S("特色"));
    // The blank entry empties the caption; in the big grid it leaves the pattern unmarked.
    s.small[1] = QStringLiteral(" ");
    book->SmallItemEdited(1);
    EXPECT_EQ(s.captions[1], QString());
    EXPECT_FALSE(book->CanEditCaption(1));
    s.changed = false;
    s.big[1] = QStringLiteral(" ");
    book->BigItemEdited(1);
    EXPECT_FALSE(s.changed);
    s.big[1] = S("種目");
    TestSupport::Script().Expect(S("追加済"), Mb::OK);
    book->BigItemEdited(1);
    EXPECT_EQ(s.big[1], QString());
    // Moves swap item and caption, without a mark; the edges stay.
    EXPECT_EQ(book->MoveSmallItem(0, 1), 1);
    EXPECT_EQ(s.small[1], S("価格"));
    EXPECT_EQ(s.captions[1], S("価格"));
    EXPECT_FALSE(s.changed);
    EXPECT_EQ(book->MoveSmallItem(19, 1), 19);
    EXPECT_EQ(book->MoveSmallItem(0, -1), 0);
    TestSupport::Script().Expect(S("移動項目未選択"), Mb::OK);
    EXPECT_EQ(book->MoveSmallItem(-1, 1), -1);
}

TEST_F(DrawPatterns, AChangeIsOfferedForTheLoadedPatternBeforeAnotherIsChosen)
{
    const qint32 a = addUser(0, S("A"), true);
    const qint32 b = addUser(0, S("B"), false);
    addUser(2, S("L"), true);
    auto book = open(0);
    book->S.small[3] = S("特色");
    book->SmallItemEdited(3);
    TestSupport::Script().Expect(S("印刷設定が変更されています。変更を保存しますか？"), Mb::OK);
    book->ChooseKind(2);
    EXPECT_EQ(field(a, "設定項目"), S("種目||所在地|特色"));
    EXPECT_EQ(field(b, "設定項目"), S("種目||所在地"));
    EXPECT_TRUE(book->S.refresh);
    EXPECT_EQ(book->S.typedName, S("L"));
    EXPECT_EQ(TestSupport::Script().History().last().title, S("変更保存確認"));
    // The factory items come back into the grids only, marked as changed.
    book->ChooseKind(0);
    TestSupport::Script().Expect(S("初期設定呼び出し確認"), Mb::OK);
    book->S.typedName = S("typed");
    book->Clear();
    EXPECT_EQ(book->S.small.mid(0, 2), QStringList({S("所在地"), S("沿線･駅")}));
    EXPECT_EQ(book->S.typedName, S("typed"));
    EXPECT_EQ(book->S.loadedNumber, a);
    EXPECT_TRUE(book->S.changed);
}
} // namespace
