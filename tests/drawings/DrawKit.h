// What the sheet tests share: a property row, a recording owner window and a look into the recorded page.
#pragma once
#include "core/TvError.h"
#include "drawings/IDrawDocHost.h"
#include "drawings/cDrawItem.h"
#include "drawings/cDrawRow.h"
#include "print/cPrintDoc.h"

#include <QStringList>

namespace DrawKit {

// Every column the sheets read, Null, with the given values over them.
inline cDrawRow Row(const QVariantHash &values = {})
{
    // The names are UTF-8 literals, so each one is decoded with fromUtf8 before it becomes a key.
    // A column that a sheet starts to read has to be added here, or rows built without it will
    // lack the column instead of holding Null.
    static const char *const columns[] = {"物件番号",
                                          "物件コード",
                                          "物件名",
                                          "号室",
                                          "種別",
                                          "種目",
                                          "価格",
                                          "消費税",
                                          "坪単価",
                                          "年間収入",
                                          "利回り",
                                          "現状・予想",
                                          "管理費",
                                          "借地料",
                                          "修繕積立費",
                                          "駐車場月額",
                                          "駐車場",
                                          "土地面積",
                                          "建物面積",
                                          "私道面積",
                                          "バルコニ面積",
                                          "計測方法",
                                          "セットバック区分",
                                          "セットバック面積",
                                          "セットバック距離",
                                          "部屋数",
                                          "間取",
                                          "間取予備",
                                          "間取詳細",
                                          "階建",
                                          "地上階",
                                          "地下階",
                                          "建物構造",
                                          "棟総戸数",
                                          "和暦築年月",
                                          "西暦築年月",
                                          "用途地域1",
                                          "用途地域2",
                                          "建ぺい率1",
                                          "建ぺい率2",
                                          "容積率1",
                                          "容積率2",
                                          "借地期間年",
                                          "借地期間月",
                                          "借地期限年",
                                          "借地期限月",
                                          "引渡時期",
                                          "引渡年月",
                                          "住所1",
                                          "住所2",
                                          "特色",
                                          "バス停種別",
                                          "バス停名",
                                          "バス停手段",
                                          "バス停時間",
                                          "小学校区",
                                          "小学校距離",
                                          "中学校区",
                                          "中学校距離",
                                          "Webコメント",
                                          "携帯Webコメント",
                                          "現況",
                                          "取引態様",
                                          "手数料",
                                          "手数料単位",
                                          "沿線",
                                          "駅名",
                                          "バス",
                                          "徒歩",
                                          "車",
                                          "沿線2",
                                          "駅名2",
                                          "バス2",
                                          "徒歩2",
                                          "車2",
                                          "沿線3",
                                          "駅名3",
                                          "バス3",
                                          "徒歩3",
                                          "車3"};
    cDrawRow row;
    // Null goes in first, so a test names just the columns it cares about and the rest read as
    // empty database fields.
    for (const char *c : columns)
        row.Set(QString::fromUtf8(c), QVariant());
    // The numbered columns are built from seven base names and a suffix 1 to 4, which makes 28
    // keys; "幅員" with n = 2 becomes "幅員2". The suffix is an ASCII digit, as in the names listed
    // above.
    for (int n = 1; n <= 4; ++n) {
        for (const char *c : {"諸費用名", "諸費用額", "接道方向", "幅員", "接道種別", "位置指定", "接面"})
            row.Set(QString::fromUtf8(c) + QString::number(n), QVariant());
    }
    // This has to run last, since a given value replaces the Null set above. A key outside the
    // lists is added without complaint, so a mistyped column name leaves the real column Null and
    // the sheet simply shows nothing for it.
    for (auto it = values.begin(); it != values.end(); ++it)
        row.Set(it.key(), it.value());
    return row;
}

// Puts the document back to the sheet's base settings, as the viewer does, and records every call.
class Host : public IDrawDocHost
{
public:
    // Keeps a reference to the document, which must outlive this object.
    explicit Host(cPrintDoc &doc) : m_doc(doc) {}
    QString Caption() const override { return QStringLiteral("図面"); }
    void ResetPrinterMargin() override
    {
        // Margins are passed as text with their unit, while the border and pen values are plain
        // numbers. A test that depends on one of these settings has to set it after the reset, or
        // it is overwritten here.
        m_doc.SetMarginTop(QStringLiteral("7.5mm"));
        m_doc.SetMarginBottom(QStringLiteral("7.5mm"));
        m_doc.SetMarginLeft(QStringLiteral("5mm"));
        m_doc.SetMarginRight(QStringLiteral("5mm"));
        m_doc.SetTableBorder(7);
        m_doc.SetPenWidth(1);
        m_doc.SetPenStyle(0);
        // Logged after the settings are in place, and in the same list as the drawing calls, so a
        // test can see whether a reset came before or after a given image or text.
        calls << QStringLiteral("reset");
    }
    // The two unnamed sizes are ignored, and x and y stay as the caller passed them although they
    // are references.
    void DrawImageStdLocate(float &x, float &y, const QString &file, float l, float t, float, float) override
    {
        // Just the part after the last slash is kept, so the entry does not depend on the folder
        // the test runs in. The position is the sum of origin and offset: "a/b/logo.jpg" with x =
        // 10, l = 5, y = 20, t = 0 gives "image logo.jpg 15,20".
        calls << QStringLiteral("image %1 %2,%3").arg(file.section(u'/', -1)).arg(x + l).arg(y + t);
    }
    void DrawImageStdNothing(float &, float &, float, float, float, float) override
    {
        // Neither position nor size is recorded, so a test can check that the call was made and
        // when, but not where.
        calls << QStringLiteral("nothing");
    }
    void DrawTextStdLocate(float &, float &, cDrawItem &item, bool expand) override
    {
        // The flag is written as a digit: an item "ABC" with expand true gives "text ABC 1".
        calls << QStringLiteral("text %1 %2").arg(item.Text()).arg(expand);
    }
    // Public and in call order; a test may read it or clear it between two steps.
    QStringList calls;

private:
    // Not owned; the test creates the document and keeps it alive.
    cPrintDoc &m_doc;
};

// Texts come back in the order they were put on the page, with duplicates kept. The page index is
// not checked, so the document must already have that page.
inline QStringList Texts(const cPrintDoc &doc, int page = 0)
{
    QStringList out;
    for (const cPageItem &i : doc.Pages()[page].items)
        if (i.kind == cPageItem::Text)
            out << i.text;
    return out;
}

// Looks at the first page alone and needs the whole text to match. With several equal texts the
// first one wins, and nullptr means none was found, so test the result before using it. The
// pointer leads into the document's own list: do not keep it once the document is drawn again or
// gone.
inline const cPageItem *TextItem(const cPrintDoc &doc, const QString &text)
{
    for (const cPageItem &i : doc.Pages()[0].items)
        if (i.kind == cPageItem::Text && i.text == text)
            return &i;
    return nullptr;
}

// Returns copies from the first page, in page order, so the result stays usable after the document
// changes. No match gives an empty list.
inline QList<cPageItem> Items(const cPrintDoc &doc, cPageItem::Kind kind)
{
    QList<cPageItem> out;
    for (const cPageItem &i : doc.Pages()[0].items)
        if (i.kind == kind)
            out << i;
    return out;
}

constexpr double kMm = 56.7;

} // namespace DrawKit
