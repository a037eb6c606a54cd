// Saving, renaming and deleting user keys: the duplicate rule, the rename into other definitions and the
// failures that leave the table as it was.
#include "FixedKeyFixture.h"
#include "data/cRowStamp.h"
#include "mail/mFixedKeyRecords.h"
#include "support/OtherComputer.h"

using TestSupport::S;

namespace {

// Runs the saving and deleting of user keys against 固定キーマスタ and checks the return value, the draft
// and the stored rows together. A draft with an empty AutoNo adds a key, and one with a number
// edits that row. Each message box has to be announced with Expect, together with its answer,
// before the call that shows it. The failure tests compare Rows() from before and after a write
// that a trigger stops, while the last test changes the row through a second connection.
class FixedKeyRecords : public FixedKeyTest::Fixture
{
protected:
    QString Definition(long autoNo)
    {
        return db.Scalar(S("SELECT 固定キー定義 FROM 固定キーマスタ WHERE オートNo=?"), {qint64(autoNo)}).toString();
    }
    // Ordered by number, so that two snapshots are equal only if each row kept all five columns.
    QStringList Rows()
    {
        QStringList out;
        cRecordset rs = db.OpenRecordset(S("SELECT * FROM 固定キーマスタ ORDER BY オートNo"));
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Text(S("オートNo")) + u'|' + rs.Text(S("固定キー")) + u'|' + rs.Text(S("固定キー名称")) + u'|' +
                       rs.Text(S("モード")) + u'|' + rs.Text(S("固定キー定義"));
        return out;
    }
    // Installs a trigger that makes the matching writes fail.
    void FailOn(const char *event, const QString &when = QStringLiteral("1"))
    {
        // RAISE(ABORT) undoes only the statement that failed, so earlier writes of the same save
        // remain unless the code under test rolls them back. The trigger is temporary and goes
        // with its connection. Its name comes from the event, so each event can be set up once per
        // test.
        db.Execute(S("CREATE TEMP TRIGGER 失敗%1 BEFORE %1 ON main.固定キーマスタ WHEN %2 BEGIN SELECT RAISE(ABORT, "
                     "'障害'); END")
                       .arg(S(event), when));
    }
};

TEST_F(FixedKeyRecords, NamesTakenByUserBuiltInAndColumnKeys)
{
    // User keys are compared without regard to case, so ABC is taken. The built-in Email is
    // compared exactly, which leaves email free.
    AddKey(S("[[ %abc% ]]"), 2, S("x"));
    struct Case
    {
        const char *name;
        bool taken;
    } cases[] = {
        {"ABC", true},    {"本日", true},   {"会社名", true},     {"新着全物件数", true}, {"物件名", true},
        {"email", false}, {"Price", false}, {"諸費用名1", false}, {"新規", false},
    };
    for (const Case &c : cases) {
        cFixedKeyDraft d{{}, S("名"), S(c.name), 2, S("t")};
        TestSupport::Script().Expect(c.taken ? S("固定キー重複") : S("固定キー生成完了"), Mb::OK);
        EXPECT_EQ(mFixedKeyRecords::SaveFixedKey(d), c.taken ? -1 : 0) << c.name;
        // A successful save of a new key writes its number into the draft; a refused one leaves it
        // empty.
        EXPECT_EQ(d.AutoNo.isEmpty(), c.taken) << c.name;
    }
    const auto &seen = TestSupport::Script().History();
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first().text, S("既に同じ名前の固定キーが生成されています。\r\n固定キーを変更してください。"));
    EXPECT_EQ(mFixedKeyRecords::StripForbidden(S("a/b:c")), S("abc"));
    // Brackets and percent signs are the marks a stored key is wrapped in, so they may not occur
    // in its name. The blank is kept.
    EXPECT_EQ(mFixedKeyRecords::StripForbidden(S("会社(本店)[]!;\\\"#$&%~|`{}*<>?'^+ x")), S("会社本店 x"));
}

TEST_F(FixedKeyRecords, EditAndRenameIntoOtherDefinitions)
{
    const QChar sp(0x3000);
    const long a = AddKey(S("[[ %A% ]]"), 0, S("SELECT 1"), S("甲"));
    const long f = AddKey(S("[[ %式% ]]"), 1, sp + S("[[ %A% ]]") + sp + QChar(0xFF0B) + sp + S("[[ %A% ]]"));
    // AB begins with the name that is changed below. It must survive, so the rename has to match
    // the whole bracketed key and not just the letter A.
    const long t = AddKey(S("[[ %文% ]]"), 2, S("[[ %A% ]]と[[ %AB% ]]"));
    // Unchanged name: no duplicate message, nothing rewritten.
    TestSupport::Script().Expect(S("固定キー編集完了"), Mb::OK);
    cFixedKeyDraft same{QString::number(a), S("甲2"), S("A"), 0, S("SELECT 2")};
    EXPECT_EQ(mFixedKeyRecords::SaveFixedKey(same), 0);
    EXPECT_EQ(Definition(t), S("[[ %A% ]]と[[ %AB% ]]"));

    TestSupport::Script().Expect(S("固定キー編集完了"), Mb::OK);
    cFixedKeyDraft renamed{QString::number(a), S("乙"), S("B"), 0, S("SELECT 2")};
    EXPECT_EQ(mFixedKeyRecords::SaveFixedKey(renamed), 0);
    EXPECT_EQ(Definition(f), sp + S("[[ %B% ]]") + sp + QChar(0xFF0B) + sp + S("[[ %B% ]]"));
    EXPECT_EQ(Definition(t), S("[[ %B% ]]と[[ %AB% ]]"));
    EXPECT_EQ(renamed.AutoNo, QString::number(a));

    // A key whose row was deleted meanwhile goes back to the list.
    TestSupport::Script().Expect(S("固定キー未検出"), Mb::OK);
    cFixedKeyDraft gone{S("999"), S("x"), S("X"), 2, S("")};
    // 0 comes back although no row was written: it tells the caller that editing is over, not that
    // the key was stored.
    EXPECT_EQ(mFixedKeyRecords::SaveFixedKey(gone), 0);
    EXPECT_EQ(gone.AutoNo, S("999"));
}

TEST_F(FixedKeyRecords, FailedWritesLeaveTheTableAsItWas)
{
    const long a = AddKey(S("[[ %A% ]]"), 2, S("a"));
    const long t = AddKey(S("[[ %文% ]]"), 2, S("[[ %A% ]]"));
    const QStringList before = Rows();
    // Only the row that mentions the key fails. The edited row itself can be written, so the save
    // must undo that write too when the rename in the other definition fails.
    FailOn("UPDATE", S("OLD.オートNo=%1").arg(t));
    TestSupport::Script().Expect(S("固定キー生成失敗"), Mb::OK);
    cFixedKeyDraft edit{QString::number(a), S("新"), S("B"), 2, S("b")};
    EXPECT_EQ(mFixedKeyRecords::SaveFixedKey(edit), -1);
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(edit.AutoNo, QString::number(a));
    EXPECT_EQ(TestSupport::Script().History().last().text, S("固定キーの生成に失敗しました。"));

    FailOn("INSERT");
    TestSupport::Script().Expect(S("固定キー生成失敗"), Mb::OK);
    cFixedKeyDraft fresh{{}, S("新"), S("C"), 2, S("c")};
    // Starts as true so that the check below proves the call itself set it to false.
    bool stored = true;
    EXPECT_EQ(mFixedKeyRecords::SaveFixedKey(fresh, &stored), -1);
    EXPECT_FALSE(stored);
    EXPECT_TRUE(fresh.AutoNo.isEmpty());
    EXPECT_EQ(Rows(), before);

    FailOn("DELETE");
    // Two boxes in the order they appear: the question, answered with OK, and then the failure.
    TestSupport::Script().Expect(S("固定キー削除確認"), Mb::OK);
    TestSupport::Script().Expect(S("固定キー削除失敗"), Mb::OK);
    EXPECT_FALSE(mFixedKeyRecords::DeleteFixedKey(QString::number(a)));
    EXPECT_EQ(TestSupport::Script().History().last().text, S("固定キーの削除に失敗しました。"));
    EXPECT_EQ(Rows(), before);
}

TEST_F(FixedKeyRecords, DeleteAsksAndKeepsTheProfile)
{
    const long a = AddKey(S("[[ %A% ]]"), 0, S("SELECT 1"));
    WriteProfile(a, 0);
    // With no number there is nothing to delete, and no box is expected.
    EXPECT_FALSE(mFixedKeyRecords::DeleteFixedKey(S("")));
    TestSupport::Script().Expect(S("固定キー削除確認"), Mb::Cancel);
    EXPECT_FALSE(mFixedKeyRecords::DeleteFixedKey(QString::number(a)));
    // The second button, Cancel, is the default, so pressing Enter does not delete the key.
    EXPECT_EQ(TestSupport::Script().History().last().style, Mb::OKCancel | Mb::Exclamation | Mb::DefaultButton2);
    TestSupport::Script().Expect(S("固定キー削除確認"), Mb::OK);
    EXPECT_TRUE(mFixedKeyRecords::DeleteFixedKey(QString::number(a)));
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM 固定キーマスタ")), 0);
    // Deleting the key removes the row but leaves its search profile on disk.
    EXPECT_TRUE(QFileInfo::exists(mFixedKeySearch::ProfileFile(a)));
    TestSupport::Script().Expect(S("固定キー未検出"), Mb::OK);
    EXPECT_FALSE(mFixedKeyRecords::DeleteFixedKey(QString::number(a)));
}

} // namespace

// A key another computer saved after the list read it is left as saved there, with a message; saves of the edit
// with nothing in between go through one after the other.
TEST_F(FixedKeyRecords, AnotherComputersSaveOfTheEditedKeyStands)
{
    cDatabase other = TestSupport::OtherComputer();
    const long a = AddKey(S("[[ %A% ]]"), 2, S("本文"), S("甲"));
    cFixedKeyDraft edit{QString::number(a), S("甲"), S("A"), 2, S("本文改")};
    // Read holds the columns as the list last saw them. The save compares them with the row as it
    // is now and refuses if they differ, which the next update brings about.
    edit.Read = {{S("固定キー名称"), S("甲")},
                 {S("固定キー"), S("[[ %A% ]]")},
                 {S("モード"), S("2")},
                 {S("固定キー定義"), S("本文")}};
    other.Execute(S("UPDATE 固定キーマスタ SET 固定キー定義='別の本文' WHERE オートNo=?"), {qint64(a)});
    TestSupport::Script().Expect(S("固定キー編集"), Mb::OK);
    bool stored = true;
    EXPECT_EQ(mFixedKeyRecords::SaveFixedKey(edit, &stored), -1);
    EXPECT_FALSE(stored);
    EXPECT_EQ(TestSupport::Script().Texts().value(0),
              cRowStamp::ChangedText(S("この固定キー"), S("登録"), S("固定キーマスタを開き直して")));
    EXPECT_EQ(Definition(a), S("別の本文"));

    // Stands for reading the list again: with the other computer's text in Read, the row matches
    // and the same edit goes through.
    edit.Read[S("固定キー定義")] = S("別の本文");
    TestSupport::Script().Expect(S("固定キー編集完了"), Mb::OK, true);
    EXPECT_EQ(mFixedKeyRecords::SaveFixedKey(edit, &stored), 0);
    EXPECT_EQ(Definition(a), S("本文改"));
    // Read is not set again here. The row now holds 本文改 from the save just before, and that must
    // not be taken for another computer's change.
    edit.Definition = S("本文改2");
    EXPECT_EQ(mFixedKeyRecords::SaveFixedKey(edit, &stored), 0);
    EXPECT_EQ(Definition(a), S("本文改2"));
}
