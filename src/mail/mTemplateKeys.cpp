/*
 * Offers the insertable keys of a mail template and works on template text with them.
 * MakeTemplateKeys builds the catalogue, GetTemplateMark turns a tree node into its mark, and
 * KeysFor filters the catalogue by that mark. InsertKey then puts a chosen key into the text, and
 * ReplaceColorKeys fills in the colours for display. The functions hold no state of their own; the
 * colours and the program folder come from global settings.
 */
#include "mail/mTemplateKeys.h"

#include "core/AppContext.h"
#include "core/SysFile.h"

#include <QFile>

namespace mTemplateKeys {
namespace {
QString Key(const QString &name)
{
    return QStringLiteral("[[ %") + name + QStringLiteral("% ]]");
}

// These names share one mask and follow the special keys in the catalogue. Their order here is the
// order in which KeysFor returns them.
const char16_t *const kPropertyNames[] = {
    u"住所1+2",
    u"最寄施設",
    u"引渡時期年月",
    u"間取内容",
    u"変更前価格",
    u"借地期間",
    u"借地期限",
    u"接道1",
    u"接道2",
    u"接道3",
    u"接道4",
    u"セットバック",
    u"物件分類",
    u"物件番号",
    u"Number",
    u"物件コード",
    u"Code",
    u"種別",
    u"種目",
    u"沿線",
    u"駅名",
    u"バス",
    u"徒歩",
    u"車",
    u"価格",
    u"消費税",
    u"管理費",
    u"修繕積立費",
    u"坪単価",
    u"現状・予想",
    u"利回り",
    u"年間収入",
    u"物件名",
    u"物件名フリガナ",
    u"号室",
    u"部屋数",
    u"間取",
    u"間取詳細",
    u"地番",
    u"郵便番号",
    u"住所1",
    u"住所2",
    u"築年数",
    u"和暦築年月",
    u"和暦築年月(築年数)",
    u"西暦築年月",
    u"西暦築年月(築年数)",
    u"引渡時期",
    u"引渡年月",
    u"現況",
    u"地上階",
    u"地下階",
    u"階建",
    u"階／階建",
    u"駐車場",
    u"駐車場月額",
    u"方向",
    u"建築条件",
    u"計測方法",
    u"土地面積",
    u"土地面積(坪)",
    u"建物面積",
    u"建物面積(坪)",
    u"私道面積",
    u"私道面積(坪)",
    u"バルコニ面積",
    u"バルコニ面積(坪)",
    u"建ぺい率1",
    u"容積率1",
    u"用途地域1",
    u"建ぺい率2",
    u"容積率2",
    u"用途地域2",
    u"地目",
    u"建物構造",
    u"都市計画",
    u"国土法届出",
    u"土地権利",
    u"借地料",
    u"棟総戸数",
    u"管理組合",
    u"管理形態",
    u"管理会社",
    u"HP公開",
    u"広告可",
    u"登録日",
    u"確認日",
    u"特色",
    u"小学校区",
    u"中学校区",
    u"取引態様",
    u"業者取引態様",
    u"担当者",
    u"手数料",
    u"バス停種別",
    u"バス停名",
    u"バス停手段",
    u"バス停時間",
    u"建築確認番号",
    u"沿線2",
    u"駅名2",
    u"バス2",
    u"徒歩2",
    u"車2",
    u"沿線3",
    u"駅名3",
    u"バス3",
    u"徒歩3",
    u"車3",
    u"特記事項",
    u"備考",
    u"Webコメント",
    u"区分",
    u"接道状況",
    u"管理人状況",
    u"物件担当者",
    u"地勢",
    u"最寄施設距離",
    u"小学校距離",
    u"中学校距離",
    u"確認予定日",
    u"セットバック区分",
    u"セットバック面積",
    u"セットバック面積(坪)",
    u"セットバック距離",
    u"ポータル公開",
    u"諸費用名1",
    u"諸費用名2",
    u"諸費用名3",
    u"諸費用名4",
    u"諸費用額1",
    u"諸費用額2",
    u"諸費用額3",
    u"諸費用額4",
};
} // namespace

QList<Entry> MakeTemplateKeys(bool withLinks)
{
    // A mask is searched for a mark, not indexed: cells 21 and 22 are written "|21|" and "|22|"
    // when offered but as a single "－" when not, so the string length varies. The bars keep the
    // two apart when they stand side by side as "|21||22|". A new mask must use exactly the marks
    // GetTemplateMark returns.
    const QString htmlFrames = QStringLiteral("－②－④－⑥－⑧－－－－－－－－－－－⑳－－");
    const QString htmlParts = QStringLiteral("－－－－－－－－－－－－⑬－⑮－⑰－－－－|22|");
    const QString every = QStringLiteral("①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲⑳|21||22|");
    const QString sendForm = QStringLiteral("－－－－－⑥－－－－－－－－－－－－－－－－");
    QList<Entry> c = {
        {Key(QStringLiteral("物件情報ヘッダ背景色")), htmlFrames},
        {Key(QStringLiteral("物件情報背景色")), htmlParts},
        {Key(QStringLiteral("物件情報ヘッダ文字色")), htmlFrames},
        {Key(QStringLiteral("物件情報文字色")), htmlParts},
        {Key(QStringLiteral("自メールアドレス")), every},
        {Key(QStringLiteral("送信ボタン")), sendForm},
        {Key(QStringLiteral("送信フォーム")), sendForm},
        {Key(QStringLiteral("物件情報")), QStringLiteral("①②③④⑤⑥⑦⑧⑨－－－－－－－－－⑲⑳－－")},
        {Key(QStringLiteral("沿線名ヘッダ")), every},
        {Key(QStringLiteral("駅名ヘッダ")), every},
        {Key(QStringLiteral("物件番号ヘッダ")), every},
        {Key(QStringLiteral("物件番号チェック")), QStringLiteral("－－－－－－－－－－－－－－⑮－－－－－－|22|")},
        {Key(QStringLiteral("最寄施設ヘッダ")), QStringLiteral("－－－－－－－－－－－⑫－⑭－⑯－⑱－－|21|－")},
    };
    // The link keys go between the special keys and the property names, so leaving them out does
    // not change the order of the rest.
    if (withLinks) {
        c.append({Key(QStringLiteral("動的リンクヘッダ")), QStringLiteral("－②－④－－－⑧－－－⑫－－－⑯－－－－－－")});
        c.append({Key(QStringLiteral("動的リンク")), QStringLiteral("－－－－－－－－－－－⑫⑬－－⑯⑰－－－－－")});
        c.append({Key(QStringLiteral("スマートフォンリンクヘッダ")),
                  QStringLiteral("－②－④－－－⑧－－－⑫－－－⑯－⑱－－－－")});
        c.append(
            {Key(QStringLiteral("スマートフォンリンク")), QStringLiteral("－－－－－－－－－－－⑫⑬－－⑯⑰⑱－－－－")});
    }
    const QString parts = QStringLiteral("－－－－－－－－－－－⑫⑬⑭⑮⑯⑰⑱－－|21||22|");
    for (const char16_t *name : kPropertyNames)
        c.append({Key(QString::fromUtf16(name)), parts});
    return c;
}

bool LinkSettingsExist()
{
    return QFile::exists(gAppPath + QStringLiteral("dyn_srv.ini"));
}

QStringList KeysFor(const QList<Entry> &catalogue, const QString &mark)
{
    QStringList keys;
    // The mark "⑤" keeps five keys: 物件情報 and the four whose mask is the full row. None of the
    // property names is kept, as their mask starts at "⑫". A string contains the empty string, so
    // the "" that GetTemplateMark gives for an unknown node lets the whole catalogue through.
    for (const Entry &e : catalogue)
        if (e.mask.contains(mark, Qt::CaseSensitive))
            keys << e.key;
    return keys;
}

QString GetTemplateMark(const QString &nodeKey)
{
    // The marks ① to ④, ⑨ to ⑬ and ⑱ occur in masks but belong to no node in this table.
    static const QList<QPair<QString, QString>> marks = {
        {QStringLiteral("TEXT元付業者向けフレーム"), QStringLiteral("⑤")},
        {QStringLiteral("HTML元付業者向けフレーム"), QStringLiteral("⑥")},
        {QStringLiteral("TEXT客付業者向けフレーム"), QStringLiteral("⑦")},
        {QStringLiteral("HTML客付業者向けフレーム"), QStringLiteral("⑧")},
        {QStringLiteral("TEXT元付業者向け物件情報"), QStringLiteral("⑭")},
        {QStringLiteral("HTML元付業者向け物件情報"), QStringLiteral("⑮")},
        {QStringLiteral("TEXT客付業者向け物件情報"), QStringLiteral("⑯")},
        {QStringLiteral("HTML客付業者向け物件情報"), QStringLiteral("⑰")},
        {QStringLiteral("TEXTオーナー向けフレーム"), QStringLiteral("⑲")},
        {QStringLiteral("HTMLオーナー向けフレーム"), QStringLiteral("⑳")},
        {QStringLiteral("TEXTオーナー向け物件情報"), QStringLiteral("|21|")},
        {QStringLiteral("HTMLオーナー向け物件情報"), QStringLiteral("|22|")},
    };
    // The node key must equal a table entry in full; a part of one or a different letter case
    // gives no mark.
    for (const auto &m : marks)
        if (m.first == nodeKey)
            return m.second;
    return {};
}

QString ReplaceColorKeys(const QString &text)
{
    const HomepageColors &c = gHomepageColors;
    // The keys are compared with their brackets, so 物件情報背景色 cannot match inside a longer key and
    // the order of the pairs does not matter. The four 希望条件 keys are replaced here although the
    // catalogue does not offer them.
    const QList<QPair<QString, QString>> colours = {
        {Key(QStringLiteral("物件情報ヘッダ背景色")), c.EkiTitle},
        {Key(QStringLiteral("物件情報背景色")), c.EkiEvenLine},
        {Key(QStringLiteral("希望条件ヘッダ背景色")), c.EkiTitle},
        {Key(QStringLiteral("希望条件背景色")), c.EkiOddLine},
        {Key(QStringLiteral("物件情報ヘッダ文字色")), c.EkiTitleFont},
        {Key(QStringLiteral("物件情報文字色")), c.EkiEvenLineFont},
        {Key(QStringLiteral("希望条件ヘッダ文字色")), c.EkiTitleFont},
        {Key(QStringLiteral("希望条件文字色")), c.EkiOddLineFont},
    };
    QString out = text;
    // The "#" is added here, so a configured colour must be stored without it: "FFFFFF" becomes
    // "#FFFFFF".
    for (const auto &k : colours)
        out.replace(k.first, u'#' + k.second, Qt::CaseSensitive);
    return out;
}

Inserted InsertKey(const QString &text, int start, int length, const QString &key)
{
    // The start is bounded first, because the room left for the length depends on it. In "abcdef"
    // with start 2 and length 3, a key of 9 characters replaces "cde" and the caret lands at 11. A
    // start of 10 becomes 6 and the length 0, so the key is appended; a negative start becomes 0.
    const int p = qBound(0, start, int(text.size()));
    const int s = qBound(0, length, int(text.size()) - p);
    return {text.left(p) + key + text.mid(p + s), p + int(key.size())};
}

} // namespace mTemplateKeys
