/*
 * The fakes append their calls to one shared CallLog, so a test can check the order of steps
 * across services and not just within one. SetUp fixes the clock, opens the database, refills the
 * global master tables, hands the fakes to the context and leaves a new, empty form. From there a
 * test puts rows in with Store, brings one into the form with Read, and runs RegisterCommand or
 * DeleteCommand. Those two go from the questions to cEstStore and then to the step on its answer,
 * whose window side lands in the same log. The master tables, clock and logging switch are global
 * state, so tests depend on SetUp and TearDown to start alike.
 */
#pragma once
// Recording fakes of the services the property record's commands call, and a fixture with a property database.
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/RecordFields.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cSQLStringX.h"
#include "data/cTransaction.h"
#include "data/mLogData.h"
#include "property/cEstContext.h"
#include "property/cEstDelete.h"
#include "property/cEstDuplicateHandOff.h"
#include "property/cEstFormState.h"
#include "property/cEstRecord.h"
#include "property/cEstRegister.h"
#include "property/cEstStore.h"
#include "support/LogTest.h"
#include "support/TestSupport.h"

#include <QFile>

#include <QStringList>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stay in QString's own
// namespace, the global one, and not move into EstTest. Failed comparisons then show readable
// text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace EstTest {

using TestSupport::S;

// Five layouts and three features in both feature lists and every kind, the masters the record reads.
inline void FillSmallMasters()
{
    // The tables outlive a test, and the loops append to them; without the clearing a second SetUp
    // would double the entries.
    gMadoriTable.clear();
    // Numbers run from 1 while the name list starts at 0: number 3 is "DK".
    for (int n = 1; n <= 5; ++n)
        gMadoriTable << MadoriEntry{QString::number(n), QStringList{"R", "K", "DK", "LK", "LDK"}[n - 1]};
    gTokusenTable = {{}, {}};
    gKindTable.clear();
    // Six entries make index 5 valid, but the loop below gives items to kinds 0 to 4, so the 特色
    // list of kind 5 stays empty.
    for (int k = 0; k < 6; ++k)
        gKindTable << KindEntry{};
    for (int i = 0; i < 3; ++i) {
        MasterItem m;
        // The number is one ahead of the name: No 1 is "item0" and No 3 is "item2".
        m.No = i + 1;
        m.名称 = QStringLiteral("item%1").arg(i);
        gTokusenTable[0] << m;
        gTokusenTable[1] << m;
        for (int k = 0; k < 5; ++k)
            gKindTable[k].特色 << m;
    }
}

// Two lines of the railway table: line 1 (20) has stations 200 and 201, line 0 (10) none.
inline void FillTwoRailLines()
{
    RailLine a, b;
    a.沿線名 = S("A線");
    a.沿線番号 = 10;
    b.沿線名 = S("B線");
    b.沿線番号 = 20;
    RailStation s0, s1;
    s0.駅名 = S("b0");
    s0.駅番号 = 200;
    s1.駅名 = S("b1");
    s1.駅番号 = 201;
    b.Stations = {s0, s1};
    // Position and number differ on purpose of lookup: position 1 holds line number 20. SetUp
    // empties this table, so a test that needs the lines calls this function after it.
    gRailLines = {a, b};
}

// The four road-contact and four other-cost rows every stored property has (the list's joins need them).
inline void StoreSideRows(const cDatabase &db, qint32 no)
{
    for (int i = 0; i < 4; ++i) {
        db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, i});
        db.Execute(
            S("INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (?, ?, '', -1, '円')"),
            {no, i});
    }
}

// A row of the table with the columns given (column, value), the rest at their defaults.
inline void InsertRow(const cDatabase &db, const QString &table, QList<std::pair<QString, QVariant>> fields)
{
    // Columns, marks and values grow in step, so the nth mark is bound to the nth value. The table
    // name goes in unquoted, which lets a caller pass a qualified name such as temp.重複チェックリスト. At
    // least one field is needed, as an empty column list is not valid SQL.
    QStringList cols, marks;
    QVariantList values;
    for (const auto &[c, v] : fields) {
        cols << MainDb::QuoteName(c);
        marks << QStringLiteral("?");
        values << v;
    }
    db.Execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) +
                   QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
               values);
}

// The duplicate check's scratch row as the property master writes it: this connection's TEMP row and, unless
// told otherwise, its four road and four cost rows.
inline void WriteScratchRow(const cDatabase &db, qint32 no, int kind, QList<std::pair<QString, QVariant>> fields,
                            bool sideRows = true)
{
    // Comes before the inserts because the side rows further down go into the tables prepared
    // here.
    cEstDuplicateHandOff::PrepareScratchSideTables(db);
    // Two prepends in a row, so the number ends up first, the kind second and the caller's columns
    // after them.
    fields.prepend({QStringLiteral("種別"), kind});
    fields.prepend({QStringLiteral("物件番号"), no});
    InsertRow(db, QStringLiteral("temp.重複チェックリスト"), fields);
    if (sideRows)
        for (int i = 0; i < 4; ++i) {
            db.Execute(S("INSERT INTO temp.重複チェック接道 (物件番号, 表示順) VALUES (?, ?)"), {no, i});
            db.Execute(
                S("INSERT INTO temp.重複チェック諸費用 (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (?, ?, '', -1)"),
                {no, i});
        }
}

// Every call as "Name(arg,arg)", in order.
struct CallLog
{
    QStringList calls;
    void Add(const QString &call) { calls << call; }
    // Matches by prefix, so "Delete" finds both "Delete(3,0,1)" and "DeleteDocumentFolder(3)";
    // include the bracket to mean one call alone. Count follows the same rule.
    bool Has(const QString &prefix) const
    {
        for (const QString &c : calls)
            if (c.startsWith(prefix))
                return true;
        return false;
    }
    qsizetype Count(const QString &prefix) const
    {
        qsizetype n = 0;
        for (const QString &c : calls)
            n += c.startsWith(prefix);
        return n;
    }
};

struct FakeFrame : IEstFrame
{
    CallLog &log;
    explicit FakeFrame(CallLog &l) : log(l) {}
    void popMenu_Refresh_Click() override { log.Add(QStringLiteral("popMenu_Refresh_Click")); }
    void ApplySyubetu(int refresh) override { log.Add(QStringLiteral("ApplySyubetu(%1)").arg(refresh)); }
    qint32 FindListRow(qint32 number, int makeCurrent) override
    {
        // The answer is -1, no valid row index, whatever number is asked for.
        log.Add(QStringLiteral("FindListRow(%1,%2)").arg(number).arg(makeCurrent));
        return -1;
    }
    void MaskBrokerFields() override { log.Add(QStringLiteral("MaskBrokerFields")); }
    void CloseCheckWindow() override { log.Add(QStringLiteral("CloseCheckWindow")); }
    void CloseTagSupport() override { log.Add(QStringLiteral("CloseTagSupport")); }
    void pbSizeButton_Click(int index) override { log.Add(QStringLiteral("pbSizeButton_Click(%1)").arg(index)); }
    void ShowDocumentCount() override { log.Add(QStringLiteral("ShowDocumentCount")); }
    void RefreshKakuninDateState() override { log.Add(QStringLiteral("RefreshKakuninDateState")); }
    void SetFocus(const QString &c) override { log.Add(QStringLiteral("SetFocus(%1)").arg(c)); }
    // The flag is left out of the log, so a test can check which control was entered but not how.
    void EnterFocus(const QString &c, bool) override { log.Add(QStringLiteral("EnterFocus(%1)").arg(c)); }
    void ResetCheckGridUndo() override { log.Add(QStringLiteral("ResetCheckGridUndo")); }
    void ShowWindow() override { log.Add(QStringLiteral("ShowWindow")); }
    void SetWindowEnabled(bool on) override { log.Add(QStringLiteral("SetWindowEnabled(%1)").arg(on)); }
};

// The window's half of the steps on the store's answers. A list step records the property number the form shows
// as it runs, as the list's cursor takes it.
struct FakeAnswerView : IEstAnswerView
{
    CallLog &log;
    // A reference to the live form, so each step logs what the form holds at that moment; a number
    // or kind changed just before the step shows in the entry.
    const cEstFormState &form;
    FakeAnswerView(CallLog &l, const cEstFormState &f) : log(l), form(f) {}
    void ReloadList(int cursor) override
    {
        log.Add(QStringLiteral("ReloadList(%1,%2)").arg(cursor).arg(form.Text(QStringLiteral("txtBukkenNo"))));
    }
    void RefreshList() override { log.Add(QStringLiteral("RefreshList")); }
    // The "View." prefix keeps this apart from FakeFrame's ShowWindow, which writes to the same
    // log.
    void ShowWindow() override { log.Add(QStringLiteral("View.ShowWindow")); }
    void ApplyKind() override { log.Add(QStringLiteral("ApplyKind(%1)").arg(form.mSyubetu)); }
    void SelectListRow(qint32 number) override { log.Add(QStringLiteral("SelectListRow(%1)").arg(number)); }
};

// Records the folder calls and touches no files.
struct FakeEditors : IEstFieldEditors
{
    CallLog &log;
    explicit FakeEditors(CallLog &l) : log(l) {}
    void CopyDocumentFolder(qint32 s, qint32 t) override
    {
        log.Add(QStringLiteral("CopyDocumentFolder(%1,%2)").arg(s).arg(t));
    }
    void DeleteDocumentFolder(const QString &n) override { log.Add(QStringLiteral("DeleteDocumentFolder(%1)").arg(n)); }
};

struct FakeImages : IEstImageCatalogue
{
    CallLog &log;
    // Makes Photo_DBTroku_ALL answer false after logging its call. The other image calls keep
    // answering true.
    bool failRows = false;
    explicit FakeImages(CallLog &l) : log(l) {}
    bool Photo_DBTroku_ALL(qint32 no, const SlotFlags &, const SlotCodes &) override
    {
        log.Add(QStringLiteral("Photo_DBTroku_ALL(%1)").arg(no));
        return !failRows;
    }
    bool PhotoData_DBCopy(qint32 s, qint32 t) override
    {
        log.Add(QStringLiteral("PhotoData_DBCopy(%1,%2)").arg(s).arg(t));
        return true;
    }
    bool Move(qint32 no, qint32 slot, qint32 oc, qint32 nc, const SlotFlags &, const SlotFlags &, const SlotCodes &,
              const SlotCodes &) override
    {
        log.Add(QStringLiteral("Move(%1,%2,%3,%4)").arg(no).arg(slot).arg(oc).arg(nc));
        return true;
    }
    bool Copy(qint32 s, qint32 t, qint32 sc, qint32 nc, const SlotFlags &, const SlotFlags &, const SlotCodes &,
              const SlotCodes &) override
    {
        log.Add(QStringLiteral("Copy(%1,%2,%3,%4)").arg(s).arg(t).arg(sc).arg(nc));
        return true;
    }
    bool Rename(qint32 no, qint32 c, const SlotFlags &, const SlotCodes &, qint32 ok, qint32 nk) override
    {
        log.Add(QStringLiteral("Rename(%1,%2,%3,%4)").arg(no).arg(c).arg(ok).arg(nk));
        return true;
    }
    bool Delete(qint32 no, qint32 slot, qint32 c, const SlotFlags &, const SlotCodes &) override
    {
        log.Add(QStringLiteral("Delete(%1,%2,%3)").arg(no).arg(slot).arg(c));
        return true;
    }
    void SetSymbolIndex(qint32 k) override { log.Add(QStringLiteral("SetSymbolIndex(%1)").arg(k)); }
};

// The authority check answers without a log entry, so only the password question shows up among
// the calls. Tests set both answers through the fields.
struct FakeSession : IEstSession
{
    CallLog &log;
    bool allowed = true;
    int password = -1;
    explicit FakeSession(CallLog &l) : log(l) {}
    bool CheckFormAccessAuthority() override { return allowed; }
    int ShowPasswordInput(int mode) override
    {
        log.Add(QStringLiteral("ShowPasswordInput(%1)").arg(mode));
        return password;
    }
};

struct FakeAgentMaster : IAgentMaster
{
    CallLog &log;
    explicit FakeAgentMaster(CallLog &l) : log(l) {}
    void SetAgentBukkenSave(bool v) override { log.Add(QStringLiteral("AgentBukkenSave(%1)").arg(v)); }
};

struct FakeWindows : IEstWindows
{
    FakeAgentMaster agent;
    qint32 agentHandle = 0;
    explicit FakeWindows(CallLog &l) : agent(l) {}
    // Gives the agent only for a positive handle equal to agentHandle. With agentHandle at 7,
    // handle 7 finds it and 8 gives null; with the default 0 even handle 0 gives null. The object
    // belongs to this fake, so callers must not delete it.
    IAgentMaster *FindAgentMaster(qint32 h) override { return h == agentHandle && h > 0 ? &agent : nullptr; }
};

struct FakeOverlap : IEstOverlap
{
    CallLog &log;
    bool loaded = false;
    explicit FakeOverlap(CallLog &l) : log(l) {}
    bool IsLoaded() override { return loaded; }
    void SetSyubetu(int k) override { log.Add(QStringLiteral("Overlap.Syubetu(%1)").arg(k)); }
    void ShowOverlap() override { log.Add(QStringLiteral("ShowOverlap")); }
    void ShowRequiredSettings(int k) override { log.Add(QStringLiteral("ShowRequiredSettings(%1)").arg(k)); }
};

struct FakeMail : IEstMail
{
    CallLog &log;
    bool cancel = false;
    QString subject, body;
    explicit FakeMail(CallLog &l) : log(l) {}
    bool ChooseTemplateAndSign(int action, int mobile, QString &s, QString &b, const QString &, const QString &, int,
                               bool, qint32, qint32) override
    {
        log.Add(QStringLiteral("ChooseTemplateAndSign(%1,%2)").arg(action).arg(mobile));
        // A cancelled choice is still logged, but it returns before the caller's subject and body
        // are touched.
        if (cancel)
            return false;
        s = subject;
        b = body;
        return true;
    }
    void Send(const QString &s, const QString &b, const QString &a, int route) override
    {
        log.Add(QStringLiteral("Send(%1,%2,%3,%4)").arg(s, b, a).arg(route));
    }
};

struct FakeReins : IEstReinsImport
{
    CallLog &log;
    explicit FakeReins(CallLog &l) : log(l) {}
    // The third argument is not recorded, so a test sees the owner and the property number only.
    void Open(qint32 owner, qint32 no, const cSQLStringX &) override
    {
        log.Add(QStringLiteral("Reins.Open(%1,%2)").arg(owner).arg(no));
    }
};

struct FakeBuilding : IEstBuilding
{
    CallLog &log;
    explicit FakeBuilding(CallLog &l) : log(l) {}
    void MarkNoBuilding() override { log.Add(QStringLiteral("MarkNoBuilding")); }
};

// A property database with the master tables the form needs, a form with its record, a context wired to the fakes
// and to the record's reader.
class Fixture : public ::testing::Test
{
protected:
    // Must stay the first member: each fake below binds a reference to it, and members are built
    // in the order they are declared and destroyed in reverse.
    CallLog log;
    FakeFrame frame{log};
    FakeEditors editors{log};
    FakeImages images{log};
    FakeSession session{log};
    FakeWindows windows{log};
    FakeOverlap overlap{log};
    FakeMail mail{log};
    FakeReins reins{log};
    FakeBuilding building{log};
    cDatabase db;
    // Stands before record, ctx and view because their initialisers take it.
    cEstFormState form;
    cEstRecord record{form};
    cEstContext ctx{form};
    FakeAnswerView view{log, form};

    void SetUp() override
    {
        // Month, day, hour, minute and second are all below ten, so a missing zero pad shows up,
        // as 9:5:7 in place of 09:05:07.
        Clock::Set(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)));
        db = cDatabase(MainDb::Acquire());
        // FillSmallMasters does not touch the railway table, so lines left by an earlier test are
        // dropped here.
        gRailLines.clear();
        FillSmallMasters();
        // The pointers are matched to the services by position, so their order must follow the
        // fields of cEstServices.
        ctx.svc = cEstServices{&frame, &editors, &images, &session, &windows, &overlap, &mail, &reins, &building};
        // Reads into this fixture's record. A test may put its own function here to act in the
        // middle of a load, as long as it passes the row on and returns the result.
        ctx.Database_Read = [this](const RecordFields::cStoredRow &row) { return int(record.Database_Read(row)); };
        gLoggingEnabled = true;
        // Runs last, when the masters that the form's lists need are in place.
        NewForm(0);
    }
    void TearDown() override
    {
        // Both settings are process-wide and would otherwise carry over into tests that do not use
        // this fixture.
        gLoggingEnabled = false;
        Clock::Reset();
    }

    void NewForm(int kind)
    {
        form.mSyubetu = kind;
        form.LoadPickLists();
        form.LoadCheckLists();
        form.ClearForm();
        // Chosen after ClearForm, so that the clearing cannot undo it. Mode 1 is a new property;
        // Read sets 2 for a stored one.
        form.SetListIndex(S("cmbSyubetu"), kind);
        form.mEditMode = 1;
        ctx.mPrevEditMode = 1;
    }

    // A stored property with its four road and four cost rows.
    void Store(qint32 no, int kind, double price = 1980, int bunrui = 0)
    {
        // The code comes from the number, so property 3 gets "C3". The name is the same for every
        // row, so tests tell rows apart by number or code.
        db.Execute(S("INSERT INTO B_物件 (物件番号, 物件コード, 種別, 物件分類, 物件名, 価格, 特選コード, 特色コード, "
                     "登録日) VALUES (?, ?, ?, ?, '本町ハイツ', ?, ?, ?, '26/03/01')"),
                   {no, QStringLiteral("C%1").arg(no), kind, bunrui, price, QString(200, QLatin1Char('0')),
                    QString(200, QLatin1Char('0'))});
        StoreSideRows(db, no);
    }

    // Reads a stored property into the form in edit mode, as the list's row change does.
    void Read(qint32 no)
    {
        // The kind comes from the stored row and is set before the lists load, in the same order
        // as in NewForm.
        const int kind = db.Scalar(S("SELECT 種別 FROM B_物件 WHERE 物件番号=?"), {no}).toInt();
        form.mSyubetu = kind;
        form.LoadPickLists();
        form.LoadCheckLists();
        form.SetListIndex(S("cmbSyubetu"), kind);
        cRecordset rs =
            db.OpenRecordset(cSQLStringX().SourceQuery(QStringLiteral("mod0")) + S(" WHERE B_物件.物件番号=?"), {no});
        // A failed ASSERT returns from Read alone, and the calling test runs on. The modes below
        // are then left as they were, so edit mode is set only after a row was found and read with
        // result 0.
        ASSERT_FALSE(rs.Eof());
        form.mReadResult = cEstRecord(form).Database_Read(rs);
        ASSERT_EQ(form.mReadResult, 0);
        form.mEditMode = 2;
        ctx.mPrevEditMode = 2;
    }

    // The register and delete commands' steps as the window runs them: the questions, the store, then the step on
    // the store's answer, with the window's half (its list, its showing) recorded. The store's answer; Refused when
    // a question stopped it.
    cEstStore::Outcome RegisterCommand(bool checks = true)
    {
        // With no answer from Ask, neither Save nor TakeSaved runs: nothing is written and no view
        // step is logged.
        const std::optional<cEstStore::Asked> asked = cEstRegister::Ask(form, ctx.svc.session, checks);
        if (!asked)
            return {};
        const cEstStore::Outcome out = cEstStore::Save(record, form, *asked, ctx.svc.images);
        // Called for whatever Save answered, a failed write included, so the view steps in the log
        // belong to that answer.
        cEstRegister::TakeSaved(ctx, out, view);
        return out;
    }
    Store::Deleted DeleteCommand()
    {
        if (!cEstDelete::Ask(form, ctx.svc.session, ctx.mDeletePassword))
            return Store::Deleted::Refused;
        // The number and the images are taken from the form, so the property must have been read
        // into it or saved from it first. Both are gathered before TakeDeleted gets the context
        // and can change what the form shows.
        const Store::Deleted deleted =
            cEstStore::Delete(Store::Key(Vb::NumberOf(form.Text(QStringLiteral("txtBukkenNo")))),
                              cEstStore::ImagesOf(form), ctx.svc.images, ctx.svc.editors);
        cEstDelete::TakeDeleted(ctx, deleted, view);
        return deleted;
    }

    // Table and condition become part of the SQL text and only params are bound, as in
    // Count("B_物件", "物件番号=?", {3}). The default condition holds for each row and so counts the
    // whole table.
    qint64 Count(const char *table, const char *where = "1=1", const QVariantList &params = {})
    {
        return db.Scalar(S("SELECT COUNT(*) FROM %1 WHERE %2").arg(S(table), S(where)), params).toLongLong();
    }
    // The operation-log rows of this month as "action|detail1|detail2", oldest first.
    static QStringList LogRows() { return TestSupport::LogRows(); }
};

} // namespace EstTest
