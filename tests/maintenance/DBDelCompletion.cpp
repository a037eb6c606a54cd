// Name completion of the bulk edit's settings: property names containing the text, brokers starting with it.
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "maintenance/mDBDelCompletion.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace mDBDelCompletion;
using TestSupport::S;

namespace {

// Joins name and reading so that a pair is compared as one text. The blank entry appears as a lone
// slash.
QStringList names(const QList<PropertyName> &list)
{
    QStringList out;
    for (const PropertyName &p : list)
        out << p.name + S("/") + p.reading;
    return out;
}

TEST(DBDelCompletionProperty, NamesContainingTheTextWithPatternCharactersAsTheDatabaseReadsThem)
{
    cDatabase db(MainDb::Acquire());
    int no = 0;
    for (const char *n : {"50%ハイツ", "500ハイツ", "O'Hara", "ABCマンション", "ABCマンション", "", "緑ABC"})
        db.Execute(S("INSERT INTO B_物件 (物件番号, 物件名, 物件名フリガナ) VALUES (?, ?, ?)"),
                   {++no, S(n), no == 5 ? S("ｴｰﾋﾞｰｼｰ2") : S("ﾖﾐ%1").arg(no)});
    // The percent sign is an ordinary character here, so 500ハイツ is not found.
    EXPECT_TRUE(TestSupport::SameList(names(PropertyNames(S("50%"))), {S("/"), S("50%ハイツ/ﾖﾐ1")}));
    EXPECT_TRUE(TestSupport::SameList(names(PropertyNames(S("O'H"))), {S("/"), S("O'Hara/ﾖﾐ3")}));
    // Two readings of one name give two entries; the blank entry leads.
    EXPECT_EQ(PropertyNames(S("ABC")).size(), 4);
    // The empty text lists every stored name; rows without a name are left out.
    EXPECT_EQ(PropertyNames(S("")).size(), 7);
    bool none = false;
    // The blank entry is there even without a match, so the size alone cannot say that nothing was
    // found and the flag has to.
    EXPECT_EQ(PropertyNames(S("該当なし"), &none).size(), 1);
    EXPECT_TRUE(none);
    // The database's own pattern characters keep their meaning.
    EXPECT_EQ(PropertyNames(S("50?ハ")).size(), 3);
}

TEST(DBDelCompletionBroker, KindsAndPrefixes)
{
    cDatabase db(MainDb::Acquire());
    // Broker number and kind are equal, so the numbers in the results show directly which kinds
    // were let through.
    for (int kind = 1; kind <= 7; ++kind)
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (?, ?, ?)"),
                   {kind, kind, S("東都%1").arg(kind)});
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (8, 1, '西都')"));
    QStringList listing, buying;
    // 0 asks for the kinds that include 元付, 1 for those that include 客付.
    for (const Broker &b : Brokers(S("東"), 0))
        listing << b.number + S(":") + b.kind;
    for (const Broker &b : Brokers(S("東"), 1))
        buying << b.number + S(":") + b.kind;
    listing.sort();
    buying.sort();
    EXPECT_TRUE(TestSupport::SameList(listing, {S("1:元付"), S("3:元+客"), S("5:元+オ"), S("7:元+客+オ")}));
    EXPECT_TRUE(TestSupport::SameList(buying, {S("2:客付"), S("3:元+客"), S("6:客+オ"), S("7:元+客+オ")}));
    // An empty prefix matches every name: the four above and 西都 make five, with no blank entry in
    // this list.
    EXPECT_EQ(Brokers(S(""), 0).size(), 5);
    EXPECT_EQ(KindLabel(QVariant()), S("不明"));
    EXPECT_EQ(KindLabel(9), S("不明"));
}

TEST(DBDelCompletionFurigana, AppendsWithinTheByteLimitAndReadsTheSwitches)
{
    // Two half-width letters and one more fill the three bytes exactly. ウ would make four, so the
    // text comes back unchanged.
    EXPECT_EQ(AppendFurigana(S("ｱｲ"), S("ｳ"), 3), S("ｱｲｳ"));
    EXPECT_EQ(AppendFurigana(S("ｱｲ"), S("ウ"), 3), S("ｱｲ")); // a full-width letter takes two bytes
    QDir().mkpath(TestSupport::AppDir() + S("B_system"));
    const QString file = TestSupport::AppDir() + S("B_system/PC1B_SysEnv.ini");
    // The file does not exist yet, and a missing switch reads as 1.
    EXPECT_EQ(LoadAutoCompleteSettings(file).bukken, 1);
    cPrivateProfile ini;
    ini.SetFileName(file);
    ini.SetSectionName(S("AutoComplete"));
    ini.SetKeyName(S("Gyousya"));
    ini.SetString(S("0"));
    EXPECT_EQ(LoadAutoCompleteSettings(file).gyousya, 0);
    // Writing one switch leaves the other at its default.
    EXPECT_EQ(LoadAutoCompleteSettings(file).bukken, 1);
}
} // namespace
