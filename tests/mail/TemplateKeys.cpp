// The template editor's key catalogue: masks, marks, the colour keys and the key insertion.
#include "core/SysFile.h"
#include "mail/mTemplateKeys.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// Wraps a bare name in the form the catalogue uses. The frame adds four characters before and four
// after, so 価格 becomes a key of 10 characters, the number the caret checks further down count
// with.
QString Key(const char *name)
{
    return S("[[ %") + QString::fromUtf8(name) + S("% ]]");
}

TEST(TemplateKeys, CatalogueAndKeysPerTemplate)
{
    // The flag decides whether the link keys are part of the catalogue: 151 entries with them, 147
    // without, so four keys depend on it.
    const auto with = mTemplateKeys::MakeTemplateKeys(true);
    const auto without = mTemplateKeys::MakeTemplateKeys(false);
    EXPECT_EQ(with.size(), 151);
    EXPECT_EQ(without.size(), 147);
    // Every mask has 22 cells: one character each, four for set cells 21 and 22.
    for (const auto &e : with) {
        // A mask with both set cells written out has 20 + 4 + 4 = 28 characters; after the two
        // replacements it has 22, one per cell. The work is done on a copy, as the entry is const.
        QString m = e.mask;
        m.replace(S("|21|"), S("x")).replace(S("|22|"), S("x"));
        EXPECT_EQ(m.size(), 22) << e.key.toStdString();
    }
    // Each row gives a template node and its number of keys with and without the links. The two
    // numbers differ in three 客付 rows: by two in the HTML frame, by four in the TEXT property page
    // and by two in the HTML one.
    const struct
    {
        const char *node;
        int withLinks, withoutLinks;
    } counts[] = {
        {"TEXT元付業者向けフレーム", 5, 5},     {"TEXT客付業者向けフレーム", 5, 5},
        {"TEXTオーナー向けフレーム", 5, 5},     {"HTML元付業者向けフレーム", 9, 9},
        {"HTML客付業者向けフレーム", 9, 7},     {"HTMLオーナー向けフレーム", 7, 7},
        {"TEXT元付業者向け物件情報", 139, 139}, {"HTML元付業者向け物件情報", 141, 141},
        {"TEXT客付業者向け物件情報", 143, 139}, {"HTML客付業者向け物件情報", 142, 140},
        {"TEXTオーナー向け物件情報", 139, 139}, {"HTMLオーナー向け物件情報", 141, 141},
    };
    for (const auto &c : counts) {
        // The mark is asserted before it is used, because KeysFor takes an empty mark as no filter
        // and would return the whole catalogue.
        const QString mark = mTemplateKeys::GetTemplateMark(QString::fromUtf8(c.node));
        ASSERT_FALSE(mark.isEmpty()) << c.node;
        EXPECT_EQ(mTemplateKeys::KeysFor(with, mark).size(), c.withLinks) << c.node;
        EXPECT_EQ(mTemplateKeys::KeysFor(without, mark).size(), c.withoutLinks) << c.node;
    }
    EXPECT_TRUE(TestSupport::SameList(
        mTemplateKeys::KeysFor(with, mTemplateKeys::GetTemplateMark(S("TEXTオーナー向けフレーム"))),
        {Key("自メールアドレス"), Key("物件情報"), Key("沿線名ヘッダ"), Key("駅名ヘッダ"), Key("物件番号ヘッダ")}));
    EXPECT_TRUE(TestSupport::SameList(
        mTemplateKeys::KeysFor(with, mTemplateKeys::GetTemplateMark(S("HTML元付業者向けフレーム"))),
        {Key("物件情報ヘッダ背景色"), Key("物件情報ヘッダ文字色"), Key("自メールアドレス"), Key("送信ボタン"),
         Key("送信フォーム"), Key("物件情報"), Key("沿線名ヘッダ"), Key("駅名ヘッダ"), Key("物件番号ヘッダ")}));
    const QStringList buyerFrame =
        mTemplateKeys::KeysFor(with, mTemplateKeys::GetTemplateMark(S("HTML客付業者向けフレーム")));
    // The two link keys stand last: the first seven of the nine are those counted for this frame
    // without links, so mid(7) leaves just the pair.
    EXPECT_EQ(buyerFrame.mid(7), QStringList({Key("動的リンクヘッダ"), Key("スマートフォンリンクヘッダ")}));
    // An empty mark lists everything; a node that is no template has no mark.
    EXPECT_EQ(mTemplateKeys::KeysFor(with, QString()).size(), 151);
    EXPECT_EQ(mTemplateKeys::GetTemplateMark(S("TEXT")), QString());
    // The exact characters of the names.
    EXPECT_TRUE(mTemplateKeys::KeysFor(with, QString()).contains(S("[[ %現状\u30FB予想% ]]")));
    // Written as an escape because the full-width slash is easily taken for the ASCII one, and a
    // key with the wrong slash would not be found.
    EXPECT_TRUE(mTemplateKeys::KeysFor(with, QString()).contains(S("[[ %階\uFF0F階建% ]]")));
}

TEST(TemplateKeys, LinkKeysFollowTheSettingsFile)
{
    // Removed first so that a file left in the folder cannot answer for the test, and removed
    // again at the end.
    const QString file = TestSupport::AppDir() + S("dyn_srv.ini");
    QFile::remove(file);
    EXPECT_FALSE(mTemplateKeys::LinkSettingsExist());
    TestSupport::WriteBytes(file, "[pc]\r\n");
    EXPECT_TRUE(mTemplateKeys::LinkSettingsExist());
    QFile::remove(file);
}

TEST(TemplateKeys, ColourKeysAndInsertion)
{
    // The colours are global, so they are put back to their defaults; the expected text below is
    // made of those defaults.
    gHomepageColors = HomepageColors{};
    // Eight colour keys, then 物件情報, which begins the names of several of them but is no colour key
    // and must stay, then one colour key again to show that a repeated key is replaced too.
    const QString text = Key("物件情報ヘッダ背景色") + Key("希望条件ヘッダ背景色") + Key("物件情報ヘッダ文字色") +
                         Key("希望条件ヘッダ文字色") + Key("物件情報背景色") + Key("希望条件背景色") +
                         Key("物件情報文字色") + Key("希望条件文字色") + Key("物件情報") + Key("物件情報背景色");
    EXPECT_EQ(mTemplateKeys::ReplaceColorKeys(text),
              S("#FF962D#FF962D#FFFFFF#FFFFFF#E6E6E6#FFFFFF#000000#000000") + Key("物件情報") + S("#E6E6E6"));
    // The inserted key takes the place of the selection and the caret lands behind it. In the
    // first case start 2 and length 3 drop "cde", and the caret is 2 + 10 = 12; the others insert
    // into an empty text and at the end of one.
    const struct
    {
        QString text;
        int start, length;
        QString expected;
        int caret;
    } cases[] = {
        {S("abcdefg"), 2, 3, S("ab") + Key("価格") + S("fg"), 2 + 10},
        {QString(), 0, 0, Key("価格"), 10},
        {S("abc"), 3, 0, S("abc") + Key("価格"), 13},
    };
    for (const auto &c : cases) {
        const auto r = mTemplateKeys::InsertKey(c.text, c.start, c.length, Key("価格"));
        EXPECT_EQ(r.text, c.expected);
        EXPECT_EQ(r.caret, c.caret);
    }
}

} // namespace
