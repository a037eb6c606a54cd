/*
 * Reads a comma-separated export into memory and turns its codes into words. ReinsDataRead takes
 * the field count from the header line, then keeps each record as one text plus a fixed number of
 * spans, so Field finds a value by arithmetic instead of splitting again. Lines with more commas
 * than the header go through RejoinQuotedFields first, the others are measured in place. The Fun
 * converters are static lookups that need no file, except FunRoomDetailsEx, which reads a stored
 * record. Errors raised during the read are caught there and shown, while those of the converters
 * reach the caller.
 */
#include "import/cNewReins.h"

#include "core/Cp932.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "import/mReinsNumbers.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {

using Row = std::pair<int, const char16_t *>;

using ReinsNumbers::Literal;

// The word of a code; "" for 0 and `otherwise` for a code outside the table.
QString Word(int code, std::initializer_list<Row> rows, const QString &otherwise = QStringLiteral("不明"))
{
    // The table is searched before the code is tested for 0, so a table could give 0 a word of its
    // own. Negative codes end as `otherwise`.
    for (const Row &r : rows)
        if (r.first == code)
            return Literal(r.second);
    return code == 0 ? QString() : otherwise;
}

// Long or short word of a code.
QString Word2(int code, bool shortName,
              std::initializer_list<std::pair<int, std::pair<const char16_t *, const char16_t *>>> rows)
{
    // In each row the long word comes first and the short one second.
    for (const auto &r : rows)
        if (r.first == code)
            return Literal(shortName ? r.second.second : r.second.first);
    return code == 0 ? QString() : QStringLiteral("不明");
}

// The leading number of a text as a whole number, for the lenient text arguments.
double Lenient(const QString &text)
{
    return Vb::Val(text);
}

// A record line shorter than this is no record.
constexpr qsizetype kMinRecordPieces = 161;
// Each block takes four fields, so the room details span 28 fields from their start.
constexpr qint32 kRoomBlocks = 7;

const QString kTitle = QStringLiteral("レインズ取込");

} // namespace

QString cNewReins::GetSplitData(qint32 row, qint32 col) const
{
    // Makes a copy that stays valid after the next read, unlike the view from Field. A missing
    // field stays null and an empty one stays empty.
    return Field(row, col).toString();
}

QStringView cNewReins::Field(qint32 row, qint32 col) const
{
    // The row is checked against the stored texts, not m_slots, which is 1 even when nothing was
    // stored and may count a record whose reading failed.
    if (row < 0 || row >= m_texts.size() || col < 0 || col >= m_width)
        return {};
    // The spans of all records lie in one list, row after row: with a width of 200, field 5 of row
    // 2 is entry 405.
    const Span &s = m_spans.at(row * m_width + col);
    // A missing field reads as a null text, a present empty one as an empty text, as a list of fields holds them.
    if (s.size < 0)
        return {};
    return QStringView(m_texts.at(row)).mid(s.from, s.size);
}

void cNewReins::storeRecord(QString text, const QList<Span> &spans)
{
    // Both lists must grow together, and spans must hold exactly m_width entries, otherwise the
    // fields of every later row would shift. Spans are offsets, not pointers, so moving the text
    // does not disturb them.
    m_texts.append(std::move(text));
    m_spans.append(spans);
}

bool cNewReins::ReinsDataRead(const QString &strFilePath)
{
    // Everything but m_saled starts afresh, so views handed out by Field before this point are no
    // longer valid.
    m_texts.clear();
    m_spans.clear();
    m_width = 0;
    m_slots = 1;
    m_notice = cLineNotice();
    bool result = false;
    if (!QFileInfo(strFilePath).isFile()) {
        Prompt::MsgBox(QStringLiteral("指定したファイルが見つかりません。\r\nErrorNo.53"), Mb::Critical, kTitle);
        return false;
    }
    const bool read = Err::Catch(
        [&] {
            Cp932::LineReader in(strFilePath);
            // The raise ends in the handler below, which shows the number 75 and makes the read
            // return false.
            if (!in.Open())
                Err::Raise(75, {}, QStringLiteral("cNewReins"));
            // A file saved as UTF-8 throughout is read so; a line saved as UTF-8 amid Shift-JIS lines stops the read.
            in.SetUtf8(Cp932::LineReader::IsUtf8File(strFilePath));
            bool headerSeen = false;
            qsizetype h = 0;
            qint32 i = 0;
            QString line;
            QList<Span> spans;
            while (in.Next(line)) {
                const qint64 lineNo = in.LineNumber();
                // Checked before the header is looked at, so the header line is held to the same
                // code page rule as the records.
                in.CheckCodePage(QStringLiteral("cNewReins"));
                if (!headerSeen) {
                    const QStringList pieces = line.split(u',');
                    headerSeen = true;
                    // h is the index of the last header field, which equals the number of commas:
                    // 200 header fields give h = 199 and m_width = 200. All records are fitted to
                    // this width.
                    h = pieces.size() - 1;
                    m_width = h + 1;
                    if (h >= 7 && Unquote(pieces.at(7)) == QStringLiteral("成約年月日"))
                        m_saled = true;
                    continue;
                }
                // Counts all commas, also those inside quotes, so a value such as "a,b" makes the
                // line look one field too long. That surplus is what sends it to
                // RejoinQuotedFields.
                const qsizetype last = line.count(u',');
                // A last line without its line break and short of the header's fields: the file was cut short.
                const bool cutShort = !in.LineEnded() && last < h;
                if (cutShort)
                    m_notice.SetCutShort(lineNo);
                // A line with 160 pieces is passed over, one with 161 is kept. Blank lines are
                // dropped without a note, and a cut-short line has its own note already.
                if (last + 1 < kMinRecordPieces) {
                    if (!cutShort && !Vb::Trim(line).isEmpty())
                        m_notice.Add(cLineNotice::Skipped, lineNo);
                    continue;
                }
                // i counts stored records, not file lines, so row numbers do not follow the line
                // numbers of the notice. The slot is taken before the fields are parsed: for the
                // third record i is 2, m_slots becomes 3 and SplitCount gives 2.
                if (i >= m_slots)
                    m_slots = i + 1;
                QStringList pieces;
                // Only a line with surplus commas is split into pieces; an empty list later tells
                // that the line can be measured in place, without a string for each field. A
                // result above 0 means that not all the surplus came from quoted commas and that
                // pieces were dropped.
                if (last > h) {
                    pieces = line.split(u',');
                    if (RejoinQuotedFields(pieces, qint32(last - h)) > 0)
                        m_notice.Add(cLineNotice::Cut, lineNo);
                } else if (last < h && !cutShort) {
                    m_notice.Add(cLineNotice::Filled, lineNo);
                }
                if (in.HadBadBytes())
                    m_notice.Add(cLineNotice::BadBytes, lineNo);
                // The list is reused from record to record and still holds the previous spans, so
                // each entry has to be written again below.
                spans.resize(m_width);
                if (!pieces.isEmpty()) {
                    // The joined fields, one after another, for the spans to point into.
                    QString joined;
                    // Never a null text, so that its empty fields read as empty, not null.
                    joined.reserve(line.size());
                    qsizetype j = 0;
                    // The span is taken before the field is appended, so that its start is the
                    // length so far: the pieces "A" and BC, the first in quotes, give the text ABC
                    // with the spans {0, 1} and {1, 2}.
                    for (; j < pieces.size() && j <= h; ++j) {
                        const QString field = Unquote(pieces.at(j));
                        spans[j] = {qint32(joined.size()), qint32(field.size())};
                        joined += field;
                    }
                    for (; j < m_width; ++j)
                        spans[j] = {};
                    storeRecord(std::move(joined), spans);
                } else {
                    // Each field without its enclosing quotes and outer blanks, in place in the line.
                    const QStringView text(line);
                    qsizetype j = 0, from = 0;
                    for (; j < m_width; ++j) {
                        qsizetype end = text.indexOf(u',', from);
                        if (end < 0)
                            end = text.size();
                        // The steps of Unquote done on positions, so that both paths give the same
                        // field. For the six characters " 12 " with their quotes, a and b go from
                        // 0 and 6 to 1 and 5, then to 2 and 4, which leaves 12.
                        qsizetype a = from, b = end;
                        if (text.mid(a, b - a).contains(u'"')) {
                            // A field that is a lone quote has no pair to take off; the error ends
                            // the whole read, as in Unquote.
                            if (b - a < 2)
                                Err::Raise(5, {}, QStringLiteral("cNewReins"));
                            ++a;
                            --b;
                        }
                        while (a < b && text[a] == u' ')
                            ++a;
                        while (b > a && text[b - 1] == u' ')
                            --b;
                        spans[j] = {qint32(a), qint32(b - a)};
                        // No comma was left, so this was the line's last field. j must step past
                        // it before the loop ends, or the fill below would mark it as missing.
                        if (end >= text.size()) {
                            ++j;
                            break;
                        }
                        from = end + 1;
                    }
                    // Fields the line did not have get size -1, which Field returns as null.
                    // Without this they would keep the spans of the record before.
                    for (; j < m_width; ++j)
                        spans[j] = {};
                    storeRecord(line, spans);
                }
                ++i;
                result = true;
            }
            // The loop also ends when reading fails, so only this check tells a broken read from
            // the end of the file.
            if (in.ReadFailed())
                Err::Raise(57, in.FailureDescription(), QStringLiteral("cNewReins"));
        },
        [&result](const TvError &e) {
            // The records read so far stay, but the file counts as unread.
            result = false;
            QString text = QStringLiteral("レインズファイル読み込み中にエラーが発生しました。\r\nErrorNo.") +
                           QString::number(e.Number());
            // A line saved as UTF-8 is named, as the CSV import names it.
            if (Cp932::LineReader::IsCodePageError(e))
                text += QStringLiteral("\r\nErrorInfo：") + e.Description();
            Prompt::MsgBox(text, Mb::Critical, kTitle);
        });
    // The notice is held back after an error, which has shown its own message, and when no record
    // was stored.
    if (read && result)
        m_notice.Show(kTitle);
    return result;
}

// Puts back together fields that were split at a comma inside quotes, until the surplus is used
// up. With a surplus of 1, the pieces 1 | "a | b" | 2 become 1 | "a,b" | 2: the second piece opens
// a quote without closing it, takes in the third, and the fourth moves up. Works on raw pieces,
// since the quotes it goes by are taken off later by Unquote.
qint32 cNewReins::RejoinQuotedFields(QStringList &fields, qint32 surplus)
{
    if (surplus <= 0)
        return 0;
    qint32 remaining = surplus;
    const qsizetype count = fields.size();
    // Stops one short of the last piece, because a join reads the piece at p + 1.
    const qsizetype limit = count - 2;
    // Joined pieces leave the list's length as it was: the freed slot at its end reads empty.
    const auto shiftFrom = [&fields, count](qsizetype from) {
        for (qsizetype k = from; k < count - 1; ++k)
            fields[k] = std::move(fields[k + 1]);
        fields[count - 1].clear();
    };
    qsizetype p = 0;
    while (p <= limit) {
        const QString &f = fields.at(p);
        if (f.isEmpty()) {
            ++p;
            continue;
        }
        const bool starts = f.startsWith(u'"');
        const bool ends = f.endsWith(u'"');
        // p stays where it is after a join, so a value with two commas is picked up again: "a
        // takes in b, still lacks its closing quote, and then takes in c".
        if (starts && !ends) {
            fields[p] = fields.at(p) + u',' + fields.at(p + 1);
            shiftFrom(p + 1);
        } else if (ends && !starts) {
            // A closing piece belongs to the one before it, and the first piece has none. After
            // the join p again stays, since the next piece has moved into this place.
            if (p == 0)
                Err::Raise(9, {}, QStringLiteral("cNewReins"));
            fields[p - 1] = fields.at(p - 1) + u',' + fields.at(p);
            shiftFrom(p);
        } else {
            // A piece with quotes at both ends or at neither is taken as complete, and so is a
            // single quote character, which counts as both start and end.
            ++p;
            continue;
        }
        // Stops as soon as the field count fits the header, leaving the later pieces as they are.
        if (--remaining == 0)
            break;
    }
    // Always cuts to the header's count. With five pieces, a surplus of 2 and one join, the last
    // slot is the freed empty one and the slot before it a real piece; both go, and the returned 1
    // reports the lost piece.
    fields.resize(count - surplus);
    return remaining;
}

QString cNewReins::Unquote(const QString &text)
{
    if (!text.contains(u'"'))
        return Vb::Trim(text);
    // A pair of quotes needs two characters. Two quotes alone give an empty text, and blanks
    // inside the quotes are trimmed once the quotes are off.
    if (text.size() < 2)
        Err::Raise(5, {}, QStringLiteral("cNewReins"));
    return Vb::Trim(text.mid(1, text.size() - 2));
}

QString cNewReins::FunBukkenSyubetu(short intValue, short enmSoft)
{
    static const char16_t *const sale[] = {u"売土地", u"売一戸建", u"売マンション", u"建物全部", u"建物一部"};
    static const char16_t *const rent[] = {u"賃貸土地", u"賃貸戸建", u"賃貸マンション", u"賃貸外全", u"賃貸外一"};
    // Guards the array index below. Here 0 also gives 異常, where the table lookups give an empty
    // text.
    if (intValue < 1 || intValue > 5)
        return QStringLiteral("異常");
    return Literal((enmSoft == 2 ? sale : rent)[intValue - 1]);
}

QString cNewReins::FunBukkenType(short intSyubetu, short intValue, short enmSoft)
{
    // Only 1 selects the rental words and any other value the sale words, whereas FunBukkenSyubetu
    // takes the sale words only for 2. The same code differs between the two: for kind 4, code 4
    // is 倉庫 in rentals and 事務所 in sales.
    const bool rent = enmSoft == 1;
    switch (intSyubetu) {
    case 1:
        return rent ? Word(intValue, {{1, u"居住用地"}, {2, u"事業用地"}})
                    : Word(intValue, {{1, u"売地"}, {2, u"借地権"}, {3, u"底地権"}});
    case 2:
        return rent ? Word(intValue, {{1, u"貸家"}, {2, u"テラス"}})
                    : Word(intValue, {{1, u"新築戸建"}, {2, u"中古戸建"}, {3, u"新築ﾃﾗｽ"}, {4, u"中古ﾃﾗｽ"}});
    case 3:
        return rent ? Word(intValue, {{1, u"MS"}, {2, u"AP"}, {3, u"Town"}, {4, u"間借り"}, {5, u"文化住宅"}})
                    : Word(intValue, {{1, u"新築ﾏﾝｼｮﾝ"},
                                      {2, u"中古ﾏﾝｼｮﾝ"},
                                      {3, u"新築ﾀｳﾝ"},
                                      {4, u"中古ﾀｳﾝ"},
                                      {5, u"新築リゾート"},
                                      {6, u"中古リゾート"}});
    case 4:
        return rent ? Word(intValue, {{1, u"店舗戸建"},
                                      {2, u"事務所"},
                                      {3, u"工場"},
                                      {4, u"倉庫"},
                                      {5, u"マンション一括"},
                                      {6, u"旅館等"},
                                      {7, u"寮"},
                                      {8, u"別荘"},
                                      {9, u"ビル"},
                                      {10, u"住宅付店舗戸建"},
                                      {11, u"店舗事務所"},
                                      {99, u"その他"}})
                    : Word(intValue, {{1, u"店舗"},
                                      {2, u"店舗付住宅"},
                                      {3, u"住宅付店舗"},
                                      {4, u"事務所"},
                                      {5, u"店舗事務所"},
                                      {6, u"ビル"},
                                      {7, u"工場"},
                                      {8, u"マンション"},
                                      {9, u"倉庫"},
                                      {10, u"アパート"},
                                      {11, u"寮"},
                                      {12, u"旅館"},
                                      {13, u"ホテル"},
                                      {14, u"別荘"},
                                      {15, u"リゾート"},
                                      {16, u"文化住宅"},
                                      {99, u"その他"}});
    case 5:
        return rent ? Word(intValue, {{1, u"店舗一部"},
                                      {2, u"事務所"},
                                      {3, u"店舗事務所"},
                                      {4, u"住宅付店舗一部"},
                                      {5, u"マンション一室"},
                                      {99, u"その他"}})
                    : Word(intValue, {{1, u"店舗"}, {2, u"事務所"}, {3, u"店舗事務所"}, {99, u"その他"}});
    default:
        // An unknown kind gives an empty text, while an unknown code of a known kind gives 不明.
        return {};
    }
}

// The kind picks the table: code 1 is 更地 for kind 1 and 居住中 for all others. The kind is compared
// as a number, so "01" also counts as 1.
QString cNewReins::FunNowCondition(const QString &intSyubetu, short intValue)
{
    // A plain number reads alike through Val, without the general conversion.
    if ((ReinsNumbers::IsPlain(intSyubetu) ? Vb::Val(intSyubetu) : Vb::CDbl(intSyubetu)) == 1)
        return Word(intValue, {{1, u"更地"}, {2, u"上物有"}});
    return Word(intValue, {{1, u"居住中"}, {2, u"空家"}, {3, u"賃貸中"}, {4, u"未完成"}});
}

QString cNewReins::FunMeasureWay(const QString &intSyubetu, short intValue)
{
    // An exact text comparison, unlike the numeric one in FunNowCondition: "01" falls through to
    // the second table.
    if (intSyubetu == u"1" || intSyubetu == u"2" || intSyubetu == u"4")
        return Word(intValue, {{1, u"公簿"}, {2, u"実測"}});
    return Word(intValue, {{1, u"壁芯"}, {2, u"内法"}});
}

QString cNewReins::FunIntoSeason(short intValue, short)
{
    return Word(intValue, {{1, u"即時"}, {2, u"相談"}, {3, u"期日指定"}, {4, u"予定"}});
}

QString cNewReins::FunInSyun(short intValue)
{
    return Word(intValue, {{1, u"上旬"}, {2, u"中旬"}, {3, u"下旬"}});
}

QString cNewReins::FunRoomType(short intValue)
{
    return Word(intValue, {{1, u"R"},
                           {2, u"K"},
                           {3, u"DK"},
                           {4, u"LK"},
                           {5, u"LDK"},
                           {6, u"SK"},
                           {7, u"SDK"},
                           {8, u"SLK"},
                           {9, u"SLDK"}});
}

QString cNewReins::FunRoomLayoutType(short intValue)
{
    // Numbered differently from FunRoomType, where 5 is LDK and not L, so the two are not
    // interchangeable. RoomDetailsText relies on this table.
    return Word(
        intValue,
        {{1, u"和"}, {2, u"洋"}, {3, u"DK"}, {4, u"LDK"}, {5, u"L"}, {6, u"D"}, {7, u"K"}, {8, u"S"}, {9, u"その他"}});
}

QString cNewReins::FunUseArea(short intValue, bool blnShortName)
{
    // Code 9 is taken out before the lookup, which would otherwise answer 不明.
    if (intValue == 9)
        return {};
    return Word2(intValue, blnShortName,
                 {{1, {u"第一種低層住居専用地域", u"一低"}},
                  {2, {u"第二種中高層住居専用地域", u"二中"}},
                  {3, {u"第二種住居地域", u"二住"}},
                  {4, {u"近隣商業地域", u"近商"}},
                  {5, {u"商業地域", u"商業"}},
                  {6, {u"準工業地域", u"準工"}},
                  {7, {u"工業地域", u"工業"}},
                  {8, {u"工業専用地域", u"工専"}},
                  {10, {u"第二種低層住居専用地域", u"二低"}},
                  {11, {u"第一種中高層住居専用地域", u"一中"}},
                  {12, {u"第一種住居地域", u"一住"}},
                  {13, {u"準住居地域", u"無"}},
                  {99, {u"無指定", u"無指定"}}});
}

QString cNewReins::FunCityPlan(short intValue, bool blnShortName)
{
    return Word2(intValue, blnShortName,
                 {{1, {u"市街化区域", u"市街"}},
                  {2, {u"市街化調整区域", u"調整"}},
                  {3, {u"非線引区域", u"非線引"}},
                  {4, {u"域外", u"域外"}},
                  {5, {u"準都市", u"準都市計画区域"}}});
}

QString cNewReins::FunTradeState(short intValue, bool blnShortName)
{
    // For code 3 the long word is 専属専任媒介 and the short one 専属.
    return Word2(intValue, blnShortName,
                 {{1, {u"売主", u"売主"}},
                  {2, {u"代理", u"代理"}},
                  {3, {u"専属専任媒介", u"専属"}},
                  {4, {u"専任媒介", u"専任"}},
                  {5, {u"一般媒介", u"一般"}},
                  {6, {u"貸主", u"貸主"}},
                  {9, {u"その他", u"その他"}}});
}

QString cNewReins::FunRoadState(short intValue)
{
    return Word(intValue, {{1, u"一方"}, {2, u"角地"}, {3, u"三方"}, {4, u"四方"}, {5, u"二方"}});
}

QString cNewReins::FunDirection(short intValue)
{
    return Word(
        intValue,
        {{1, u"北"}, {2, u"北東"}, {3, u"東"}, {4, u"南東"}, {5, u"南"}, {6, u"南西"}, {7, u"西"}, {8, u"北西"}});
}

QString cNewReins::FunRoadPosition(short intValue)
{
    return Word(intValue, {{1, u"有"}, {2, u"無"}});
}

QString cNewReins::FunRoadType(short intValue)
{
    return Word(intValue, {{1, u"公道"}, {2, u"私道"}});
}

QString cNewReins::FunBuildStructure(short intValue)
{
    return Word(intValue, {{1, u"木造"},
                           {2, u"ブロック造"},
                           {3, u"鉄骨造"},
                           {4, u"鉄筋ｺﾝｸﾘｰﾄ造"},
                           {5, u"鉄骨鉄筋ｺﾝｸﾘｰﾄ造"},
                           {6, u"ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
                           {7, u"鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
                           {8, u"軽量鉄骨造"},
                           {9, u"その他"}});
}

QString cNewReins::FunLandState(short intValue)
{
    return Word(intValue, {{1, u"宅地"}, {2, u"田"}, {3, u"畑"}, {4, u"山林"}, {5, u"雑種"}, {6, u"他"}});
}

QString cNewReins::FunParkingState(short intValue, const QString &strSyubetu)
{
    // Compares with sale words that FunBukkenSyubetu returns, so a change of wording there must be
    // made here too. Code 1 gives 有 for 売一戸建 but 空有 for 売マンション; codes 3 and 4 do not depend on the
    // kind.
    const bool house = strSyubetu == u"建物全部" || strSyubetu == u"売一戸建";
    return Word(intValue, {{1, house ? u"有" : u"空有"}, {2, house ? u"無" : u"空無"}, {3, u"近隣"}, {4, u"無"}});
}

QString cNewReins::FunLandRight(short intValue)
{
    return Word(intValue, {{1, u"所有権"},
                           {2, u"旧法地上"},
                           {3, u"旧法賃借"},
                           {4, u"普通地上"},
                           {5, u"定期地上"},
                           {6, u"普通賃借"},
                           {7, u"定期賃借"}});
}

QString cNewReins::FunContoryLaw(short intValue)
{
    return Word(intValue, {{1, u"要"}, {2, u"中"}, {3, u"不要"}});
}

QString cNewReins::FunNewOldFlg(short intValue)
{
    return Word(intValue, {{1, u"新築"}, {2, u"中古"}});
}

QString cNewReins::FunControlForm(short intValue)
{
    return Word(intValue, {{1, u"自主管理"}, {2, u"一部委託"}, {3, u"全部委託"}});
}

QString cNewReins::FunManagerState(const QString &strValue)
{
    const double v = Lenient(strValue);
    // Only exact values match: 1.5 has no word and comes back as the text it was.
    if (v == 1 || v == 2 || v == 3)
        return Word(int(v), {{1, u"常勤"}, {2, u"日勤"}, {3, u"巡回"}});
    return strValue;
}

QString cNewReins::FunChiseiState(const QString &strValue)
{
    const double v = Lenient(strValue);
    // The range test comes first, so the conversion to int stays in bounds. The last comparison
    // keeps 2.5 from being cut to 2 and read as 高台.
    if (v >= 1 && v <= 6 && v == int(v))
        return Word(int(v), {{1, u"平坦"}, {2, u"高台"}, {3, u"低地"}, {4, u"ひな段"}, {5, u"傾斜地"}, {6, u"その他"}});
    return strValue;
}

QString cNewReins::FunSetBack(const QString &strValue)
{
    // Tested first because an empty text has the value 0 and would otherwise be answered with 無.
    if (strValue.isEmpty())
        return {};
    const double v = Lenient(strValue);
    if (v == 0)
        return QStringLiteral("無");
    if (v == 1)
        return QStringLiteral("有");
    if (v == 2)
        return QStringLiteral("済");
    return {};
}

QString cNewReins::FunUpdateType(short intValue)
{
    return Word(intValue, {{1, u"新賃料"}, {2, u"旧賃料"}});
}

QString cNewReins::FunBuildingCondition(short intValue)
{
    return Word(intValue, {{1, u"条件付"}, {2, u"条件無"}});
}

// Shared by both public variants, which differ only in how a field is fetched. The accessor must
// answer any index, also one past the record's end, since all blocks are tried.
template <typename FieldAt> QString cNewReins::roomDetails(FieldAt field, qint32 start)
{
    QString result;
    for (qint32 b = 0; b < kRoomBlocks; ++b) {
        // With start 100 the third block (b = 2) begins at 108: floor 108, layout code 109, size
        // 110, count 111.
        const qint32 base = start + 4 * b;
        const QString code = field(base + 1);
        // A block without a code is skipped and the search goes on, so a gap does not hide later
        // rooms.
        if (code.isEmpty())
            continue;
        if (!result.isEmpty())
            result += u'、';
        // The count is read leniently, so an empty one becomes 0 and yields no room, while the
        // code goes through the strict conversion in RoomDetailsText.
        result += RoomDetailsText(field(base), code, field(base + 2), Vb::CInt(Vb::Val(field(base + 3))));
    }
    return result;
}

QString cNewReins::FunRoomDetails(const QStringList &strSplit, qint32 intStart)
{
    // Indexes past the list read as empty, so a short list simply yields fewer rooms.
    return roomDetails([&strSplit](qint32 i) { return i >= 0 && i < strSplit.size() ? strSplit.at(i) : QString(); },
                       intStart);
}

QString cNewReins::FunRoomDetailsEx(qint32 intRow, qint32 intStart) const
{
    // Any other row without a record is caught by Field, whose empty codes make every block be
    // skipped.
    if (intRow > SplitCount())
        return {};
    return roomDetails([this, intRow](qint32 i) { return GetSplitData(intRow, i); }, intStart);
}

QString cNewReins::RoomDetailsText(const QString &floor, const QString &code, const QString &size, short count)
{
    // Returns before the code is converted, so a code that is not a number raises nothing when the
    // size is blank.
    if (Vb::Trim(size).isEmpty())
        return {};
    const QString word = FunRoomLayoutType(Vb::CInt(code));
    QString part;
    // Writes the room once for each count: floor 2, code 2, size 6 and count 2 give (2F)洋6、(2F)洋6.
    // A count of 0 or less gives an empty text.
    for (short k = 0; k < count; ++k) {
        if (!part.isEmpty())
            part += u'、';
        if (!floor.isEmpty())
            part += u'(' + floor + QStringLiteral("F)");
        part += word + size;
    }
    return part;
}
