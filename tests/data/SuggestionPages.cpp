// The suggestion lists read a page at a time: every page size, and every stretch a page reads at most, gives
// the rows of the whole statement, in its order, each once, whatever runs of one name (several readings) or of empty
// and null values fall across a page's end.
#include "data/SuggestionPages.h"

#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
using TestSupport::S;

TEST(SuggestionPages, EveryPageSizeGivesTheWholeListInItsOrder)
{
    cDatabase db(MainDb::Acquire());
    struct Row
    {
        QVariant name, reading;
    };
    const QVariant null;
    int no = 0;
    for (const Row &r : {Row{null, S("ﾅｼ")}, Row{null, S("ﾅｼ2")}, Row{null, null}, Row{S(""), S("ｶﾗ")},
                         Row{S("青山ハイツ"), S("ｱｵﾔﾏ")}, Row{S("青山ハイツ"), S("ｾｲｻﾞﾝ")}, Row{S("青山ハイツ"), null},
                         Row{S("青山ハイツ"), S("ｱｵﾔﾏ")}, Row{S("ABC"), S("")}, Row{S("abc"), S("")},
                         Row{S("いろは荘"), S("ｲﾛﾊ")}, Row{S("いろは荘"), S("ｲﾛﾊｿｳ")}, Row{S("港ハイツ"), S("ﾐﾅﾄ")}})
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 物件名フリガナ) VALUES (?, 0, 0, ?, ?)"),
                   {++no, r.name, r.reading});

    struct Case
    {
        const char *condition, *param;
        bool any;
    };
    for (const Case &c :
         {Case{"", "", true}, Case{"物件名 LIKE ?", "%ハイツ%", true}, Case{"物件名 LIKE ?", "%zz%", false},
          Case{"物件名 LIKE ?", "%", true}, Case{"物件名 IS NULL OR 物件名 = ?", "", true},
          Case{"物件名 IS NULL AND ? = ''", "", true}}) {
        SuggestionPages::Source source{S("B_物件"), {S("物件名"), S("物件名フリガナ")}, S(c.condition), {}};
        if (*c.condition)
            source.params << S(c.param);
        // The whole statement, its empty values left out.
        QList<QStringList> want;
        {
            QString sql = S("SELECT DISTINCT 物件名,物件名フリガナ FROM B_物件");
            if (*c.condition)
                sql += S(" WHERE ") + S(c.condition);
            cRecordset rs = db.OpenRecordset(sql + S(" ORDER BY 物件名,物件名フリガナ"), source.params);
            for (; !rs.Eof(); rs.MoveNext())
                if (!rs.Text(S("物件名")).isEmpty())
                    want << QStringList{rs.Text(S("物件名")), rs.Text(S("物件名フリガナ"))};
        }
        // Pages read a stretch of the column at most (0: all of it), which may end within a run of one name.
        for (int scan : {0, 1, 2, 3, 7})
            for (int limit : {1, 2, 3, 5, 50}) {
                SuggestionPages::Cursor cursor;
                QList<QStringList> got;
                bool any = false;
                for (int pages = 0; !cursor.done && pages < 100; ++pages) {
                    const SuggestionPages::Page page =
                        SuggestionPages::Read(MainDb::Acquire(), source, cursor, limit, scan);
                    any = any || page.any;
                    got << page.rows;
                }
                EXPECT_TRUE(cursor.done) << c.condition << " " << limit << " " << scan;
                EXPECT_EQ(got, want) << c.condition << " " << limit << " " << scan;
                EXPECT_EQ(any, c.any) << c.condition << " " << limit << " " << scan;
            }
    }
}
} // namespace
