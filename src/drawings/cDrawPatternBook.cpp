/*
 * Edits the print patterns stored in 図面マスタ through one shared state, S, that the editor copies in
 * and out. Loading turns a row's bar-separated item lists into grid rows, and saving turns the
 * non-blank rows back into that form. The button handlers check rights and rules, ask for
 * confirmation, write inside a transaction, then refill the list and reload from the table. S.kind
 * follows the user's choice while S.loadedKind stays with the pattern on screen, so a late save
 * still goes to the right kind. S.changed decides whether leaving a pattern asks first, so
 * handlers clear it before they reselect.
 */
#include "drawings/cDrawPatternBook.h"

#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/MasterTables.h"
#include "data/RecordFields.h"
#include "data/cTransaction.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "drawings/IDrawViewOwner.h"

namespace {
QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const QString kCaption = U("図面表示設定");

// A function-local static exists from its first use, and one hook serves every book object as well
// as the static SetDefaultPattern.
cDrawPatternBook::WriteFault &writeFault()
{
    static cDrawPatternBook::WriteFault fault;
    return fault;
}

void beforeLastWrite()
{
    // Calling an empty std::function throws bad_function_call, so an unset hook has to be skipped
    // here.
    if (writeFault())
        writeFault()();
}

// The kind lists of the catalogues, between the head and the tail.
const char *const kKindItems[] = {
    "価格|消費税|価格(消費税)|物件名|物件名フリガナ|間取|間取詳細|郵便番号|所在地|住所1+2|和暦築年月|西暦築年月|"
    "引渡時期|現況|地上階|地下階|駐車場|計測方法|土地面積|建物面積|私道面積|建ぺい率|容積率|用途地域|地目|建物構造|"
    "都市計画|国土法届出|土地権利|借地期間|借地期限|借地料|特色|小学校区|中学校区|施設･バス停名|建築確認番号|接道状況|"
    "接道情報|セットバック|特記事項|区分|諸費用|諸費用1|諸費用2|諸費用3|諸費用4",
    "価格|消費税|価格(消費税)|管理費|修繕積立費|物件名|物件名フリガナ|号室|間取|間取詳細|郵便番号|所在地|住所1+2|"
    "和暦築年月|西暦築年月|引渡時期|現況|階建/階|階建|所在階|駐車場|方向|計測方法|専有面積|バルコニ面積|用途地域|"
    "建物構造|国土法届出|土地権利|棟総戸数|管理組合|管理形態|管理会社|管理人状況|特色|小学校区|中学校区|施設･バス停名|"
    "建築確認番号|特記事項|区分|諸費用|諸費用1|諸費用2|諸費用3|諸費用4",
    "価格|坪単価|物件名|物件名フリガナ|郵便番号|所在地|住所1+2|引渡時期|現況|建築条件|計測方法|土地面積|私道面積|"
    "建ぺい率|容積率|用途地域|地目|都市計画|国土法届出|土地権利|借地期間|借地期限|借地料|特色|小学校区|中学校区|"
    "施設･バス停名|建築確認番号|接道状況|接道情報|セットバック|特記事項|区分|諸費用|諸費用1|諸費用2|諸費用3|諸費用4",
    "価格|消費税|価格(消費税)|現状・予想|利回り|年間収入|物件名|物件名フリガナ|郵便番号|所在地|住所1+2|和暦築年月|"
    "西暦築年月|引渡時期|現況|地上階|地下階|駐車場|計測方法･土地面積|計測方法|土地面積|建物面積|私道面積|建ぺい率|"
    "容積率|用途地域|地目|建物構造･階建|建物構造|階建|都市計画|国土法届出|土地権利|借地期間|借地期限|借地料|棟総戸数|"
    "特色|小学校区|中学校区|施設･バス停名|建築確認番号|接道状況|接道情報|セットバック|特記事項|備考|区分|諸費用|"
    "諸費用1|諸費用2|諸費用3|諸費用4",
    "価格|消費税|価格(消費税)|管理費|修繕積立費|坪単価|現状・予想|利回り|年間収入|物件名|物件名フリガナ|号室|間取|"
    "間取詳細|郵便番号|所在地|住所1+2|和暦築年月|西暦築年月|引渡時期|現況|地上階|地下階|階建|駐車場|方向|建築条件|"
    "計測方法･土地面積|計測方法|土地面積|建物面積|私道面積|バルコニ面積|建ぺい率|容積率|用途地域|地目|建物構造|"
    "都市計画|"
    "国土法届出|土地権利|借地期間|借地期限|借地料|和暦築年月･棟総戸数|西暦築年月･棟総戸数|棟総戸数|管理組合|管理形態|"
    "管理会社|管理人状況|特色|小学校区|中学校区|施設･バス停名|建築確認番号|接道状況|接道情報|特記事項|備考|区分|"
    "諸費用|諸費用1|諸費用2|諸費用3|諸費用4",
};
const char *const kTail = "元付業者名|元付業者Tel|元付業者Fax|元付業者Email|客付業者名|客付業者Tel|客付業者Fax|"
                          "客付業者Email|登録日|確認日|Webコメント|物件担当者";

// Builds a drop-down list as blank entry, two common entries, the railway entry if wanted, the
// kind's own items, then the tail shared by every kind. A kind outside 0 to 4 gives an empty list,
// which also keeps the index into kKindItems in range.
QStringList catalogue(qint32 kind, bool withRailway)
{
    if (kind < 0 || kind > 4)
        return {};
    // The blank entry is one space, not an empty string. The edit handlers and the save trim cells
    // first, so choosing it counts as an empty row.
    QStringList list{QStringLiteral(" "), U("種別"), U("種目")};
    if (withRailway)
        list << cDrawPatternBook::RailwayEntry();
    list << U(kKindItems[kind]).split(QLatin1Char('|')) << U(kTail).split(QLatin1Char('|'));
    return list;
}

// QString::split on an empty string returns one empty entry, so empty text is turned into an empty
// list here.
QStringList splitPart(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('|'));
}

// Takes what follows the first double bar, the small-grid half of a stored list. "価格||所在地|現況"
// gives "所在地|現況"; text without a double bar has no small half and gives an empty string.
QString afterBreak(const QString &text)
{
    const qsizetype at = text.indexOf(QLatin1String("||"));
    return at < 0 ? QString() : text.mid(at + 2);
}

// The big-grid half: "価格||所在地|現況" gives "価格". Text without a double bar belongs wholly to the big
// grid.
QString beforeBreak(const QString &text)
{
    const qsizetype at = text.indexOf(QLatin1String("||"));
    return at < 0 ? text : text.left(at);
}

void showDbError(const TvError &e, const QString &title)
{
    Prompt::MsgBox(U("ErrNumer：%1ErrDescription：%2").arg(e.Number()).arg(e.Description()), Mb::Critical, title);
}
} // namespace

cDrawPatternBook::cDrawPatternBook(IDrawViewSession *session) : m_session(session)
{
    mShellTv::OpenMainDatabase(m_db);
}

void cDrawPatternBook::SetWriteFault(WriteFault fault)
{
    writeFault() = std::move(fault);
}

QString cDrawPatternBook::RailwayEntry()
{
    return gTrainName + U("･") + gStationName;
}

QStringList cDrawPatternBook::BigCatalogue(qint32 kind)
{
    return catalogue(kind, false);
}

QStringList cDrawPatternBook::SmallCatalogue(qint32 kind)
{
    return catalogue(kind, true);
}

// Stored names do not depend on the wording shown: the railway entry is built from two globals,
// yet is stored under one fixed name. Kind 1 also shows two items under other names, so 専有面積 is
// stored as 建物面積 and 所在階 as 地上階. A new pair must be added to ToShownItemName too, or the item will
// not come back as it was chosen.
QString cDrawPatternBook::ToStoredItemName(const QString &shown, qint32 kind)
{
    if (shown == RailwayEntry())
        return U("沿線･駅名");
    if (kind == 1 && shown == U("専有面積"))
        return U("建物面積");
    if (kind == 1 && shown == U("所在階"))
        return U("地上階");
    return shown;
}

// Exact inverse of ToStoredItemName for the catalogue entries. Kind 1's catalogue offers neither
// 建物面積 nor 地上階 itself, so the mapping back is unambiguous there.
QString cDrawPatternBook::ToShownItemName(const QString &stored, qint32 kind)
{
    if (stored == U("沿線･駅名"))
        return RailwayEntry();
    if (kind == 1 && stored == U("建物面積"))
        return U("専有面積");
    if (kind == 1 && stored == U("地上階"))
        return U("所在階");
    return stored;
}

QString cDrawPatternBook::StripBars(const QString &text)
{
    QString t = text;
    return t.remove(QLatin1Char('|'));
}

// Lists only user rows (マスタ=0) of S.kind, in number order. The selection is dropped because an
// index into the old list means nothing in the new one; LoadPattern or ChoosePattern sets it
// again.
void cDrawPatternBook::FillPatternList()
{
    S.patterns.clear();
    S.selected = -1;
    for (cRecordset rs = m_db.OpenRecordset(
             QStringLiteral("SELECT パターン, パターン名 FROM 図面マスタ WHERE マスタ=0 AND 種別=? ORDER BY パターン"),
             {S.kind});
         !rs.Eof(); rs.MoveNext())
        S.patterns.append(
            {rs.Text(QStringLiteral("パターン名")), qint32(Vb::NumberOf(rs.Field(QStringLiteral("パターン"))))});
}

bool cDrawPatternBook::LoadPattern(Rows rows, qint32 number, bool itemsOnly)
{
    // Kept as a lambda because the same query has to run a second time after the missing row has
    // been seeded.
    const auto read = [&]() {
        switch (rows) {
        case Rows::UserDefault:
            return m_db.OpenRecordset(QStringLiteral("SELECT * FROM 図面マスタ WHERE マスタ=0 AND 既定<>0 AND 種別=? "
                                                     "ORDER BY パターン"),
                                      {S.kind});
        case Rows::Number:
            return m_db.OpenRecordset(QStringLiteral("SELECT * FROM 図面マスタ WHERE パターン=?"), {number});
        case Rows::Factory:
            break;
        }
        return m_db.OpenRecordset(QStringLiteral("SELECT * FROM 図面マスタ WHERE マスタ<>0 AND 種別=?"), {S.kind});
    };
    cRecordset rs = read();
    if (rs.Eof()) {
        Prompt::MsgBox(U("設定が見つかりません。初期設定を呼び出します。"), Mb::Exclamation, U("設定未検出"));
        // Copies the kind's factory default into a user row by inserting with マスタ 0 and leaving
        // パターン out of the column list. If the kind has no factory default the SELECT yields
        // nothing, no row is added, and the second read decides the result.
        cTransaction t(m_db);
        m_db.Execute(
            QStringLiteral("INSERT INTO 図面マスタ (マスタ, 既定, パターン名, 設定項目, 設定項目表示名, 表示位置, "
                           "項目分割, 種別) SELECT 0, 既定, パターン名, 設定項目, 設定項目表示名, 表示位置, "
                           "項目分割, 種別 FROM 図面マスタ WHERE パターン=(SELECT パターン FROM 図面マスタ "
                           "WHERE マスタ<>0 AND 既定<>0 AND 種別=? ORDER BY パターン LIMIT 1)"),
            {S.kind});
        t.Commit();
        FillPatternList();
        rs = read();
        if (rs.Eof())
            return false;
    }
    // The stamp is taken only when a row is loaded for editing. Calling up the factory items must
    // leave it alone, because the next save still goes to the user's row and is checked against
    // that row as it was read.
    if (!itemsOnly && rows != Rows::Factory) {
        m_read.Clear();
        m_read.Keep(QString::number(qint32(Vb::NumberOf(rs.Field(QStringLiteral("パターン"))))), rs);
    }
    if (!itemsOnly) {
        S.typedName = rs.Text(QStringLiteral("パターン名"));
        // The list entry is found again by name, with the first entry as fallback and -1 for an
        // empty list. This replaces any index the caller put in S.selected.
        S.selected = S.patterns.isEmpty() ? -1 : 0;
        for (qsizetype i = 0; i < S.patterns.size(); ++i)
            if (S.patterns[i].name == S.typedName) {
                S.selected = int(i);
                break;
            }
        S.loadedNumber = qint32(Vb::NumberOf(rs.Field(QStringLiteral("パターン"))));
        S.isDefault = Vb::NumberOf(rs.Field(QStringLiteral("既定"))) != 0;
        // Remembers the flag as stored, apart from the editable S.isDefault, so that Command can
        // refuse to delete the default even after the user has unticked it.
        S.loadedIsDefault = S.isDefault;
        S.side = Vb::NumberOf(rs.Field(QStringLiteral("表示位置"))) != 0 ? 1 : 0;
        S.split = rs.Text(QStringLiteral("項目分割"));
    }
    // All grid rows are blanked first, since a stored list may be shorter than the one on screen
    // and old entries would otherwise remain below it.
    S.big = QStringList(kBigRows, QString());
    S.small = QStringList(kSmallRows, QString());
    S.captions = QStringList(kSmallRows, QString());
    const QString items = rs.Text(QStringLiteral("設定項目"));
    // Rows beyond the grids' item rows are not shown.
    const QStringList big = splitPart(beforeBreak(items));
    for (qsizetype n = 0; n < big.size() && n < kBigRows; ++n)
        S.big[n] = ToShownItemName(big[n], S.kind);
    const QStringList small = splitPart(afterBreak(items));
    for (qsizetype n = 0; n < small.size() && n < kSmallRows; ++n)
        S.small[n] = ToShownItemName(small[n], S.kind);
    // Captions are stored behind a leading double bar. The first double bar is therefore that
    // leading one, and an empty caption in the middle survives: "||A||B" yields A, an empty
    // caption and B, still in step with the items.
    const QStringList captions = splitPart(afterBreak(rs.Text(QStringLiteral("設定項目表示名"))));
    for (qsizetype n = 0; n < captions.size() && n < kSmallRows; ++n)
        S.captions[n] = captions[n];
    return true;
}

// Counts the user rows of the loaded kind; below 2 means that a delete would leave the kind with
// none.
bool cDrawPatternBook::IsLastUserPattern()
{
    const QVariant n =
        m_db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 図面マスタ WHERE マスタ=0 AND 種別=?"), {S.loadedKind});
    return Vb::NumberOf(n) < 2;
}

// The loaded row itself is left out of the count, so saving a pattern under its unchanged name is
// not taken for a duplicate.
bool cDrawPatternBook::IsPatternNameFree()
{
    const QVariant n = m_db.Scalar(
        QStringLiteral("SELECT COUNT(*) FROM 図面マスタ WHERE マスタ=0 AND 種別=? AND パターン<>? AND パターン名=?"),
        {S.loadedKind, S.loadedNumber, S.typedName.trimmed()});
    return Vb::NumberOf(n) == 0;
}

bool cDrawPatternBook::LacksOtherDefault()
{
    const QVariant n = m_db.Scalar(
        QStringLiteral("SELECT COUNT(*) FROM 図面マスタ WHERE マスタ=0 AND 種別=? AND パターン<>? AND 既定<>0"),
        {S.loadedKind, S.loadedNumber});
    return Vb::NumberOf(n) == 0;
}

// Writes the state as one row, updating the row with this number or inserting a new one, and
// returns the number used. Passing 0 forces an insert. A caller that passes changed asks for the
// comparison with the row as read; without it neither the check nor the new stamp takes place.
qint32 cDrawPatternBook::writePatternRow(qint32 number, bool *changed)
{
    cTransaction t(m_db);
    const auto stored = [&](qint32 n) {
        return m_db.OpenRecordset(QStringLiteral("SELECT * FROM 図面マスタ WHERE パターン=?"), {n});
    };
    // The comparison runs before the first UPDATE, so returning here leaves the table untouched
    // and only reports the conflict through changed.
    if (changed && number > 0 && m_read.Has(QString::number(number)) &&
        !m_read.Same(QString::number(number), stored(number))) {
        *changed = true;
        return number;
    }
    // The old default is cleared before this row is written with its own flag, so the kind does
    // not end up with two user defaults. Both steps share the transaction, so a failure in between
    // does not leave the kind without one.
    if (S.isDefault)
        m_db.Execute(QStringLiteral("UPDATE 図面マスタ SET 既定=0 WHERE マスタ=0 AND 既定<>0 AND 種別=?"),
                     {S.loadedKind});
    QStringList big, small, captions;
    for (const QString &item : S.big)
        if (!item.trimmed().isEmpty())
            big << ToStoredItemName(item.trimmed(), S.loadedKind);
    // Blank rows are skipped together with their captions, which keeps both lists the same length.
    // Items 所在地, blank, 現況 are stored as "所在地|現況", and after a reload 現況 stands in the second row.
    for (qsizetype n = 0; n < S.small.size(); ++n)
        if (!S.small[n].trimmed().isEmpty()) {
            small << ToStoredItemName(S.small[n].trimmed(), S.loadedKind);
            captions << S.captions.value(n);
        }
    // The order must match the placeholders of both statements below; the UPDATE adds only the
    // number at the end. A set 既定 flag is written as -1, and readers test for non-zero.
    const QVariantList values{S.typedName,
                              S.loadedKind,
                              S.isDefault ? -1 : 0,
                              big.join(QLatin1Char('|')) + QStringLiteral("||") + small.join(QLatin1Char('|')),
                              QStringLiteral("||") + captions.join(QLatin1Char('|')),
                              S.side == 0 ? 0 : 1,
                              S.split};
    beforeLastWrite();
    // A number whose row is no longer in the table falls through to the INSERT, and the pattern
    // then gets a new number.
    const bool exists =
        number > 0 &&
        !m_db.Scalar(QStringLiteral("SELECT パターン FROM 図面マスタ WHERE パターン=?"), {number}).isNull();
    if (exists) {
        QVariantList params = values;
        params << number;
        m_db.Execute(QStringLiteral("UPDATE 図面マスタ SET パターン名=?, 種別=?, 既定=?, マスタ=0, 設定項目=?, "
                                    "設定項目表示名=?, 表示位置=?, 項目分割=? WHERE パターン=?"),
                     params);
    } else {
        m_db.Execute(QStringLiteral("INSERT INTO 図面マスタ (パターン名, 種別, 既定, マスタ, 設定項目, 設定項目表示名, "
                                    "表示位置, 項目分割) VALUES (?, ?, ?, 0, ?, ?, ?, ?)"),
                     values);
        // Reads the new row's number back inside the transaction, relying on the inserted row
        // having the highest パターン.
        number = qint32(Vb::NumberOf(m_db.Scalar(QStringLiteral("SELECT MAX(パターン) FROM 図面マスタ"))));
    }
    // The stamp is renewed from the row just written, so a second save compares with this version
    // and does not mistake the book's own change for someone else's.
    if (changed) {
        m_read.Clear();
        m_read.Keep(QString::number(number), stored(number));
    }
    t.Commit();
    return number;
}

bool cDrawPatternBook::ApplyPatternCommand(int command)
{
    if (command == 0) {
        const QVariant found = m_db.Scalar(
            QStringLiteral("SELECT パターン FROM 図面マスタ WHERE マスタ=0 AND 種別=? AND パターン名=? LIMIT 1"),
            {S.kind, S.typedName});
        if (!found.isNull()) {
            Prompt::MsgBox(U("既に同じパターンが存在します。パターン名を変更してください。"), Mb::Critical,
                           U("パターン名重複"));
            return false;
        }
        // Number 0 makes writePatternRow insert the whole state on screen, items and captions
        // included, as a new pattern.
        writePatternRow(0);
        return true;
    }
    // 0 stands for no usable selection, whether the index is out of range or the entry has no
    // positive number.
    const qint32 number = S.selected >= 0 && S.selected < S.patterns.size() && S.patterns[S.selected].number > 0
                              ? S.patterns[S.selected].number
                              : 0;
    cTransaction t(m_db);
    beforeLastWrite();
    // The マスタ=0 condition in both statements keeps factory rows from being renamed or deleted,
    // whatever number is passed. A rename writes the name alone, not the items on screen.
    if (command == 1)
        m_db.Execute(QStringLiteral("UPDATE 図面マスタ SET パターン名=? WHERE マスタ=0 AND 種別=? AND パターン=?"),
                     {S.typedName, S.kind, number});
    else
        m_db.Execute(QStringLiteral("DELETE FROM 図面マスタ WHERE マスタ=0 AND 種別=? AND パターン=?"),
                     {S.kind, number});
    t.Commit();
    return true;
}

// A conflict returns before S.changed is cleared, so the edits stay marked as unsaved and the user
// is asked again on leaving the pattern.
bool cDrawPatternBook::SaveCurrentPattern()
{
    bool changed = false;
    writePatternRow(S.loadedNumber, &changed);
    if (changed) {
        Prompt::MsgBox(cRowStamp::ChangedText(U("この印刷パターン"), U("保存"), U("印刷パターンを選択し直して")),
                       Mb::OKOnly | Mb::Exclamation, U("印刷設定保存"));
        return false;
    }
    S.changed = false;
    S.refresh = true;
    return true;
}

// With no session everything is permitted. A refusal is written to the log before the message is
// shown.
bool cDrawPatternBook::allowed(const QString &caption)
{
    if (!m_session || m_session->CheckFormAccessAuthority())
        return true;
    mLogData::WriteLog(gLoggingEnabled, caption, kCaption);
    Prompt::MsgBox(caption + U("する権限がありません。"), Mb::Critical, kCaption + caption);
    return false;
}

QString cDrawPatternBook::kindName() const
{
    return S.kind >= 0 && S.kind < gKindTable.size() ? gKindTable[S.kind].種別 : QString();
}

// Falls back to the first entry when no name matches. It goes through ChoosePattern, which asks
// about unsaved edits, so S.changed has to be false beforehand if no question is wanted.
void cDrawPatternBook::selectByName(const QString &name)
{
    if (S.patterns.isEmpty())
        return;
    int at = 0;
    for (qsizetype i = 0; i < S.patterns.size(); ++i)
        if (S.patterns[i].name == name) {
            at = int(i);
            break;
        }
    ChoosePattern(at);
}

void cDrawPatternBook::Command(int index)
{
    static const char *const kButtons[] = {"追加", "編集", "削除"};
    static const char *const kActions[] = {"新規", "編集", "削除"};
    if (index < 0 || index > 2)
        return;
    const QString caption = U(kButtons[index]);
    if (!allowed(caption))
        return;
    if (index == 0 && S.typedName.trimmed().isEmpty()) {
        Prompt::MsgBox(U("パターン名を入力してください。"), Mb::Critical, U("パターン名未入力"));
        return;
    }
    // These two refusals come before the confirmation, so the user is not asked about a delete
    // that cannot happen.
    if (index == 2 && IsLastUserPattern()) {
        Prompt::MsgBox(U("全ての印刷パターンを削除することはできません。\r\n他の印刷パターンを保存してから削除してくだ"
                         "さい。"),
                       Mb::Critical, U("全パターン削除不可"));
        return;
    }
    if (index == 2 && S.loadedIsDefault) {
        Prompt::MsgBox(U("「既定」の印刷パターンは削除できません。\r\n他の印刷パターンを「既定」に設定してから削除して"
                         "ください。"),
                       Mb::Critical, U("既定パターン削除不可"));
        return;
    }
    const QString selectedText =
        S.selected >= 0 && S.selected < S.patterns.size() ? S.patterns[S.selected].name : QString();
    QString text, title;
    switch (index) {
    case 0:
        text = U("パターン名 【") + S.typedName + U("】 を追加しますか？");
        title = U("パターン追加確認");
        break;
    case 1:
        text = U("パターン名【") + selectedText + U("】を 【") + S.typedName + U("】に変更してもよろしいですか？");
        title = U("パターン編集確認");
        break;
    default:
        text = U("パターン名 【") + selectedText + U("】 を削除してもよろしいですか？");
        title = U("パターン削除確認");
    }
    if (Prompt::MsgBox(text, Mb::Information | Mb::OKCancel, title) != Mb::OK)
        return;
    const QString action = U(kActions[index]);
    try {
        // Cleared before the table is touched, because selectByName below would otherwise ask
        // whether to save the edits of the pattern being left.
        S.changed = false;
        mLogData::WriteLog(gLoggingEnabled, action, kCaption, S.typedName);
        ApplyPatternCommand(index);
        FillPatternList();
        // After a delete the typed name may still be that of the removed row, so the kind's
        // default is loaded instead of searching by name.
        if (index != 2 && !S.typedName.isEmpty())
            selectByName(S.typedName);
        else
            LoadPattern(Rows::UserDefault);
    } catch (const TvError &e) {
        showDbError(e, U("パターン") + action + U("エラー"));
    }
}

// Runs its checks from cheap to costly: rights, empty name, duplicate name, missing default, then
// the confirmation. Only after all of them does SaveCurrentPattern write, and the list is refilled
// because the name or number may have changed.
void cDrawPatternBook::Save()
{
    const QString caption = U("印刷設定保存");
    if (!allowed(caption))
        return;
    if (S.typedName.trimmed().isEmpty()) {
        Prompt::MsgBox(U("パターン名を入力してください。"), Mb::Critical, U("パターン名未入力"));
        return;
    }
    if (!IsPatternNameFree()) {
        Prompt::MsgBox(U("パターン名が重複しています。\r\nパターン名を再度設定してから保存してください。"),
                       Mb::Critical, U("重複パターン名検出"));
        return;
    }
    // A kind must keep a default. With patterns A (default) and B, unticking A finds no other
    // default and is refused; B can be saved unticked because A still counts.
    if (!S.isDefault && LacksOtherDefault()) {
        Prompt::MsgBox(U("「既定」の印刷パターンが見つかりません。\r\n他の印刷パターンを「既定」に設定してから保存して"
                         "ください。"),
                       Mb::Critical, U("既定パターン未検出"));
        return;
    }
    const QString selectedText =
        S.selected >= 0 && S.selected < S.patterns.size() ? S.patterns[S.selected].name : QString();
    if (Prompt::MsgBox(U("種別\t\t【 ") + kindName() + U(" 】\r\n印刷パターン\t【 ") + selectedText +
                           U(" 】 の設定を保存します。\r\n\r\nよろしいですか？"),
                       Mb::Information | Mb::OKCancel, caption) != Mb::OK)
        return;
    try {
        if (!SaveCurrentPattern())
            return;
        FillPatternList();
        selectByName(S.typedName.trimmed());
    } catch (const TvError &e) {
        showDbError(e, U("パターン保存エラー"));
    }
}

// Only replaces the items and captions on screen with the factory ones. Name, number and default
// flag stay, so a later save puts the factory items into the user's own row.
void cDrawPatternBook::Clear()
{
    const QString listText =
        S.selected >= 0 && S.selected < S.patterns.size() ? S.patterns[S.selected].name : QString();
    if (Prompt::MsgBox(U("種別\t\t【 ") + kindName() + U(" 】\r\n印刷パターン\t【 ") + listText +
                           U(" 】 の設定を初期設定に戻します。\r\n\r\nよろしいですか？"),
                       Mb::Question | Mb::OKCancel, U("初期設定呼び出し確認")) != Mb::OK)
        return;
    try {
        if (LoadPattern(Rows::Factory, 0, true))
            S.changed = true;
    } catch (const TvError &e) {
        showDbError(e, U("初期設定呼び出しエラー"));
    }
}

// The unsaved edits are settled first, while S.loadedKind still names the old kind, since that is
// where the save writes. S.loadedKind moves on only after the new pattern has been loaded.
void cDrawPatternBook::ChooseKind(qint32 kind)
{
    if (!ConfirmUnsavedChanges())
        return;
    S.kind = kind;
    FillPatternList();
    LoadPattern(Rows::UserDefault);
    S.loadedKind = kind;
}

// When the unsaved edits could not be saved, the selection is left as it was. An index outside the
// list is recorded but loads nothing.
void cDrawPatternBook::ChoosePattern(int index)
{
    if (!ConfirmUnsavedChanges())
        return;
    S.selected = index;
    if (index >= 0 && index < S.patterns.size())
        LoadPattern(Rows::Number, S.patterns[index].number);
}

// Returns true at once when nothing changed. If the user declines to save, or lacks the right to,
// the edits are given up: the flag is cleared and the caller goes on to load over them.
bool cDrawPatternBook::ConfirmUnsavedChanges()
{
    if (!S.changed)
        return true;
    if (!m_session || m_session->CheckFormAccessAuthority()) {
        if (Prompt::MsgBox(U("印刷設定が変更されています。変更を保存しますか？"), Mb::Exclamation | Mb::OKCancel,
                           U("変更保存確認")) == Mb::OK) {
            // A save refused or failed keeps the pattern and its values, as a refused 保存 does.
            bool saved = false;
            try {
                saved = SaveCurrentPattern();
            } catch (const TvError &e) {
                showDbError(e, U("パターン保存エラー"));
            }
            if (!saved)
                return false;
        }
    } else {
        mLogData::WriteLog(gLoggingEnabled, U("保存"), kCaption);
        Prompt::MsgBox(U("保存する権限がありません。"), Mb::Critical, kCaption + U("保存"));
    }
    S.changed = false;
    return true;
}

// An item may stand only once in the big grid. Names are compared trimmed, and on a match the row
// just edited is cleared while the earlier one stays.
void cDrawPatternBook::BigItemEdited(int row)
{
    if (row < 0 || row >= S.big.size())
        return;
    const QString item = S.big[row].trimmed();
    if (item.isEmpty())
        return;
    for (qsizetype n = 0; n < S.big.size(); ++n)
        if (n != row && S.big[n].trimmed() == item) {
            Prompt::MsgBox(U("既に追加されています。"), Mb::Critical, U("追加済"));
            S.big[row].clear();
            return;
        }
    S.changed = true;
}

void cDrawPatternBook::SmallItemEdited(int row)
{
    if (row < 0 || row >= S.small.size())
        return;
    const QString item = S.small[row].trimmed();
    // Item and caption are cleared together, because a caption without an item would have nothing
    // to label.
    if (item.isEmpty()) {
        S.small[row].clear();
        S.captions[row].clear();
        S.changed = true;
        return;
    }
    for (qsizetype n = 0; n < S.small.size(); ++n)
        if (n != row && S.small[n].trimmed() == item) {
            Prompt::MsgBox(U("既に追加されています。"), Mb::Critical, U("追加済"));
            S.small[row].clear();
            S.captions[row].clear();
            return;
        }
    // A newly chosen item starts with its own name as caption, replacing any text typed for the
    // row's previous item.
    S.captions[row] = S.small[row];
    S.changed = true;
}

void cDrawPatternBook::CaptionEdited(int row)
{
    if (row < 0 || row >= S.captions.size())
        return;
    // The bar separates captions in the stored text, so one typed by the user would split a
    // caption in two on the next load. "A|B" becomes "AB", and a lone bar becomes empty and falls
    // back to the item name below.
    S.captions[row] = StripBars(S.captions[row]);
    if (S.captions[row].isEmpty())
        S.captions[row] = S.small[row];
    S.changed = true;
}

// A caption can be edited only beside a chosen item; writePatternRow would drop the caption of a
// blank row.
bool cDrawPatternBook::CanEditCaption(int row) const
{
    return row >= 0 && row < S.small.size() && !S.small[row].trimmed().isEmpty();
}

int cDrawPatternBook::MoveSmallItem(int row, int step)
{
    if (row < 0 || row >= S.small.size()) {
        Prompt::MsgBox(U("移動させる項目を選択してください。"), Mb::Critical, U("移動項目未選択"));
        return -1;
    }
    const int to = row + step;
    // A move past either end leaves everything in place and returns the same row: row 0 with step
    // -1 gives -1 and so stays at 0.
    if (to < 0 || to >= S.small.size())
        return row;
    // Items and captions are paired by row index alone, so both lists must be swapped together.
    S.small.swapItemsAt(row, to);
    S.captions.swapItemsAt(row, to);
    return to;
}

// Takes the caller's database handle and needs no book object. The old default is cleared before
// the name is looked up, so the early return must leave without Commit for that clearing to be
// undone. If several rows share the name, the lowest number is marked.
bool cDrawPatternBook::SetDefaultPattern(const cDatabase &db, qint32 kind, const QString &name)
{
    cTransaction t(db);
    db.Execute(QStringLiteral("UPDATE 図面マスタ SET 既定=0 WHERE マスタ=0 AND 既定<>0 AND 種別=?"), {kind});
    beforeLastWrite();
    const QVariant number = db.Scalar(
        QStringLiteral("SELECT パターン FROM 図面マスタ WHERE マスタ=0 AND 種別=? AND パターン名=? ORDER BY パターン "
                       "LIMIT 1"),
        {kind, name});
    // Without the row the kind keeps the default it had.
    if (number.isNull())
        return false;
    db.Execute(QStringLiteral("UPDATE 図面マスタ SET 既定=-1 WHERE パターン=?"), {number});
    t.Commit();
    return true;
}
