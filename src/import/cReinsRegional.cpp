// The regional REINS readers: East-Japan and Chubu, Kinki (header and positional) and Friends/West-Japan.
#include "core/Cp932.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/WidthConv.h"
#include "data/SysLib.h"
#include "data/mShellTvFormat.h"
#include "import/cLineNotice.h"
#include "import/cReinsReaders.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

const QString kMark = QStringLiteral("  □");

// The file's lines; 53 when it is missing, 75 when it cannot be opened, 57 when a read fails. Lines holding
// bytes of no character are noted; ended tells whether the last line had its line break.
QStringList ReadLines(const QString &path, cLineNotice &notice, bool &ended)
{
    if (!QFileInfo(path).isFile())
        Err::Raise(53, Err::StandardDescription(53), QStringLiteral("cReinsReaders"));
    Cp932::LineReader in(path);
    if (!in.Open())
        Err::Raise(75, Err::StandardDescription(75), QStringLiteral("cReinsReaders"));
    QStringList lines;
    QString line;
    ended = true;
    while (in.Next(line)) {
        if (in.HadBadBytes())
            notice.Add(cLineNotice::BadBytes, in.LineNumber());
        ended = in.LineEnded();
        lines << line;
    }
    if (in.ReadFailed())
        Err::Raise(57, Err::StandardDescription(57), QStringLiteral("cReinsReaders"));
    return lines;
}

// A line passed over for its field count: noted, as the file's cut end when it is the last line and unended.
void NoteShortLine(cLineNotice &notice, const QStringList &lines, qsizetype index, bool ended)
{
    if (Vb::Trim(lines.at(index)).isEmpty())
        return;
    if (index == lines.size() - 1 && !ended)
        notice.SetCutShort(index + 1);
    else
        notice.Add(cLineNotice::Skipped, index + 1);
}

// Split at ",". A field is quoted when it opens with a quote and its closing quote ("" standing for one quote) is
// directly followed by a comma or the line's end: such a field is kept whole, commas included. Any other field
// ends at the next comma, so one stray quote never moves the fields after it.
QStringList SplitQuotedLine(const QString &line)
{
    if (!line.contains(u'"'))
        return line.split(u',');
    QStringList out;
    const qsizetype n = line.size();
    qsizetype pos = 0;
    for (;;) {
        qsizetype end = -1;
        if (pos < n && line.at(pos) == u'"') {
            for (qsizetype j = pos + 1; j < n; ++j) {
                if (line.at(j) != u'"')
                    continue;
                if (j + 1 < n && line.at(j + 1) == u'"') {
                    ++j;
                    continue;
                }
                if (j + 1 == n || line.at(j + 1) == u',')
                    end = j + 1;
                break;
            }
        }
        if (end < 0) {
            end = line.indexOf(u',', pos);
            if (end < 0)
                end = n;
        }
        out << line.mid(pos, end - pos);
        if (end >= n)
            return out;
        pos = end + 1;
    }
}

const QString &At(const QStringList &f, qint64 k)
{
    if (k < 0 || k >= f.size())
        Err::Raise(9, Err::StandardDescription(9), QStringLiteral("cReinsReaders"));
    return f.at(qsizetype(k));
}

// The leading number written back in its shortest form.
QString Leading(const QString &text)
{
    return Vb::CStr(Vb::Val(text));
}

// The leading number to the nearest integer (half to even); 6 beyond 32 bits.
QString Whole(const QString &text)
{
    return QString::number(Vb::CLng(Vb::Val(text)));
}

QString Whole16(const QString &text)
{
    return QString::number(Vb::CInt(Vb::Val(text)));
}

// Empty is 0; anything else must be a number as a whole (13).
QString Strict(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("0");
    if (!Vb::IsNumeric(text))
        Err::Raise(13, Err::StandardDescription(13), QStringLiteral("cReinsReaders"));
    return Vb::CStr(Vb::CDbl(text));
}

void ShowRegionalFailure(const TvError &e)
{
    if (e.Number() == 53)
        Prompt::MsgBox(QStringLiteral("指定したファイルが見つかりません。\r\nErrorNo.53"), Mb::Critical,
                       QStringLiteral("レインズ取込"));
    else
        Prompt::MsgBox(QStringLiteral("ErrorNo：") + QString::number(e.Number()) +
                           QStringLiteral("\r\nErrorDescription：") + e.Description(),
                       Mb::Critical, QStringLiteral("エラー情報"));
}

void CountRent(cReinsList &list)
{
    list.SetRentRowCount(Vb::CStr(Vb::Val(list.RentRowCount()) + 1));
}

// Names of a header line to their positions; a repeated name raises 457.
void AddName(QHash<QString, qint32> &names, const QString &name, qint32 position)
{
    if (names.contains(name))
        Err::Raise(457, Err::StandardDescription(457), QStringLiteral("cReinsReaders"));
    names.insert(name, position);
}

} // namespace

QList<qint32> cReinsReaders::definitionColumns(const QString &orderColumn, const QString &fieldColumn) const
{
    QList<qint32> out;
    cRecordset rs = m_db.OpenRecordset(QStringLiteral("SELECT * FROM レインズ定義 ORDER BY ") + orderColumn +
                                       QStringLiteral(" ASC"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant v = rs.Field(fieldColumn);
        out << (v.isNull() ? -1 : Vb::CLng(v));
    }
    return out;
}

namespace {

// The definition row of a list column (from 1); a table with too few rows has no current row (3021).
qint32 DefinitionOf(const QList<qint32> &defs, int col)
{
    if (col - 1 >= defs.size())
        Err::Raise(3021, QStringLiteral("カレント レコードがありません。"), QStringLiteral("cReinsReaders"));
    return defs.at(col - 1);
}

} // namespace

// ---- East-Japan and Chubu ----

void cReinsReaders::ReadEastReinsFile(const QString &path)
{
    m_list.ClearReinsList();
    m_list.SetChkGet(false);
    qint32 rows = 0;
    cLineNotice notice;
    const bool read = Err::Catch(
        [&] {
            bool ended = true;
            const QStringList lines = ReadLines(path, notice, ended);
            QList<qint32> defs;
            bool defsRead = false;
            const int cols = m_list.Cols();
            for (qsizetype li = 0; li < lines.size(); ++li) {
                QStringList f = SplitQuotedLine(lines.at(li));
                const auto present = [&f](int k) { return k < f.size(); };
                for (int k : {1, 16, 45})
                    if (present(k))
                        f[k] = StripQuotes(f[k]);
                for (int k : {6, 7, 8, 9, 10, 68, 72, 76, 80, 97})
                    if (present(k))
                        f[k] = Leading(f[k]);
                for (int k : {18, 19, 21, 22, 24, 41, 46, 57, 58, 59, 60, 69, 73, 77, 81, 94, 98})
                    if (present(k))
                        f[k] = Whole(f[k]);
                if (f.size() - 1 < 100) {
                    NoteShortLine(notice, lines, li, ended);
                    continue;
                }
                ConvertEastRoadCodes(f[26], f[27], f[29], f[32], f[33]);
                ConvertKindAndType(f[4], f[5]);
                qint16 rooms = 0;
                QString layout;
                ConvertRoomLayout(f[23], rooms, layout);
                ConvertLandCategory(f[35]);
                ConvertCityPlan(f[36]);
                ConvertTradeForm(f[37]);
                ConvertFeeForm(f[38]);
                ConvertMeasureWay(f[4], f[47]);
                ConvertNowCondition(f[4], f[48]);
                ConvertDeliveryTime(f[49]);
                ConvertEraYearMonth(f[50]);
                ConvertEraYearMonth(f[34]);
                ConvertTenDays(f[51]);
                ConvertLandLaw(f[52]);
                ConvertUseArea(f[53]);
                ConvertLandRight(f[54]);
                ConvertStructure(f[82]);
                f[61] = ConvertReinsDirection(f[61]);
                ConvertParking(f[4], f[56]);
                ConvertBuildCondition(f[55]);
                QString years;
                QString months;
                SplitLeasePeriod(f[93], years, months);
                ConvertYesNo(f[99]);
                ConvertManagementForm(f[100]);
                ConvertSaleStop(f[3]);
                ConvertRoadState(f[28]);
                ConvertYesNo(f[30]);
                ConvertWidthText(f[31]);
                f[87] = ConvertReinsDirection(f[87]);
                f[89] = ConvertReinsDirection(f[89]);
                ConvertWidthText(f[88]);
                ConvertWidthText(f[90]);
                QString details;
                for (int b : {66, 70, 74, 78})
                    BuildRoomDetails(details, f[b], f[b + 1], f[b + 2], f[b + 3]);
                f[67] = details;

                if (!defsRead) {
                    defs = definitionColumns(QStringLiteral("東部配列No"), QStringLiteral("東部取得配列"));
                    defsRead = true;
                }
                // The cells first: a record that fails adds no row.
                QStringList c(cols);
                c[0] = QString::number(rows + 1);
                for (int col = 1; col < cols; ++col) {
                    const qint32 def = DefinitionOf(defs, col);
                    if (col == 2)
                        c[col] = kMark;
                    else if (col == 63)
                        c[col] = years;
                    else if (col == 64)
                        c[col] = months;
                    else
                        c[col] = At(f, def);
                }
                m_list.SetRows(rows + 2);
                ++rows;
                m_list.SetRowHeight(rows, cReinsList::kRowHeight);
                m_list.SetRowTexts(rows, std::move(c));
            }
        },
        ShowRegionalFailure);
    m_list.ShowRowCount();
    if (read)
        notice.Show(QStringLiteral("レインズ取込"));
}

// ---- Kinki, with a header line ----

void cReinsReaders::ReadKinkiReinsFile(const QString &path)
{
    m_list.ClearReinsList();
    m_list.SetChkGet(false);
    m_list.SetupReinsListColumns();
    qint32 n = 0;
    cLineNotice notice;
    const bool read = Err::Catch(
        [&] {
            bool ended = true;
            const QStringList lines = ReadLines(path, notice, ended);
            QHash<QString, qint32> names;
            qsizetype headerFields = 0;
            const int cols = m_list.Cols();
            for (qsizetype li = 0; li < lines.size(); ++li) {
                const QStringList f = SplitQuotedLine(lines.at(li));
                if (li == 0) {
                    for (qsizetype p = 0; p < f.size(); ++p)
                        AddName(names, StripQuotes(f.at(p)), qint32(p));
                    headerFields = f.size();
                    continue;
                }
                // Fields past the header's are never read.
                if (f.size() > headerFields)
                    notice.Add(cLineNotice::Cut, li + 1);
                else if (li == lines.size() - 1 && !ended && f.size() < headerFields)
                    notice.SetCutShort(li + 1);
                // A name the header lacks reads as empty text.
                const auto v = [&](const char16_t *name) -> QString {
                    const auto it = names.constFind(QString::fromUtf16(name));
                    return it == names.constEnd() ? QString() : StripQuotes(At(f, *it));
                };
                const auto has = [&](const char16_t *name) { return names.contains(QString::fromUtf16(name)); };
                if (v(u"データ種類") == u"賃貸物件") {
                    CountRent(m_list);
                    continue;
                }
                QString kind = v(u"物件種別");
                QString type = v(u"物件種目");
                ConvertKindAndType(kind, type);
                qint16 rooms = 0;
                QString layout;
                QString madori = v(u"間取り");
                ConvertRoomLayout(madori, rooms, layout);
                QString now = v(u"現況");
                ConvertNowCondition(kind, now);
                QString d1, w1, d2, w2;
                SplitDirectionWidth(v(u"接道方向幅員１"), v(u"接道方向幅員２"), d1, w1, d2, w2);
                QString structure = v(u"構造材質");
                ConvertStructure(structure);
                QString plan = v(u"都市計画");
                ConvertCityPlan(plan);
                QString trade = v(u"取引態様");
                ConvertTradeForm(trade);
                QString fee = v(u"報酬形態");
                ConvertFeeForm(fee);
                QString law = v(u"国土法");
                ConvertLandLaw(law);
                QString use = v(u"用途");
                ConvertUseArea(use);
                QString land = v(u"地目");
                ConvertLandCategory(land);
                QString build = v(u"建築条件／建物賃貸借区分");
                ConvertBuildCondition(build);
                const QString dataKind =
                    has(u"成約日付") && !v(u"成約日付").isEmpty() ? QStringLiteral("売止め") : QStringLiteral("通常");

                QStringList c(cols);
                c[0] = QString::number(n + 1);
                c[1] = v(u"物件番号");
                c[2] = kMark;
                c[3] = kind;
                c[4] = type;
                c[5] = Leading(v(u"価格／賃料（万円）"));
                c[6] = Leading(v(u"土地面積（平米）"));
                c[7] = Leading(v(u"坪単価（万円）"));
                c[8] = has(u"修繕積立金") ? Leading(v(u"修繕積立金")) : QStringLiteral("0");
                c[9] = Leading(v(u"建物面積／専有面積（平米）"));
                c[10] = Leading(v(u"私道面積／バルコニー面積（平米）"));
                c[11] = v(u"沿線");
                c[12] = v(u"駅");
                c[13] = v(u"所在地");
                c[14] = Leading(v(u"バス（分）"));
                c[15] = Leading(v(u"徒歩その１（分）"));
                c[16] = Leading(v(u"建ぺい率（％）"));
                c[17] = Leading(v(u"容積率（％）"));
                c[18] = QString::number(rooms);
                c[19] = layout;
                c[20] = ConvertReinsDate(v(u"築年月"));
                c[21] = land;
                c[22] = v(u"地勢");
                c[23] = plan;
                c[24] = trade;
                c[25] = fee;
                c[26] = v(u"マンション名");
                c[27] = Leading(v(u"管理費（円）"));
                c[28] = v(u"会員名");
                c[29] = v(u"ＴＥＬ");
                c[30] = v(u"FAX");
                c[31] = v(u"E-mail");
                c[32] = v(u"事務所所在地");
                c[33] = v(u"担当者");
                c[34] = Leading(v(u"消費税額"));
                c[35] = v(u"面積計測方式");
                c[36] = now;
                c[37] = v(u"引渡時期");
                c[38] = ConvertReinsDate(v(u"引渡年月"));
                c[39] = v(u"引渡旬");
                c[40] = v(u"接道状況");
                c[41] = d1;
                c[42] = w1;
                c[43] = v(u"接道種別");
                c[44] = v(u"接道接面（ｍ）");
                c[45] = v(u"接道位置指定");
                c[46] = d2;
                c[47] = w2;
                c[48] = law;
                c[49] = use;
                c[50] = v(u"土地権利／借地権利");
                c[51] = build;
                c[52] = v(u"駐車場");
                c[53] = Leading(v(u"地上階層（階）"));
                c[54] = Leading(v(u"地下階層（階）"));
                c[55] = Leading(v(u"階（階）"));
                c[56] = Leading(v(u"総戸数（戸）"));
                c[57] = v(u"バルコニー方向");
                c[58] = structure;
                c[59] = v(u"備考");
                c[60] = v(u"備考補足");
                c[61] = dataKind;
                m_list.SetRows(n + 2);
                ++n;
                m_list.SetRowHeight(n, cReinsList::kRowHeight);
                m_list.SetRowTexts(n, std::move(c));
            }
        },
        ShowRegionalFailure);
    m_list.SetCountText(QString::number(n) + QStringLiteral("件"));
    if (read)
        notice.Show(QStringLiteral("レインズ取込"));
}

// ---- Kinki, positional ----

void cReinsReaders::ReadKinkiDailyFile(const QString &path)
{
    m_list.ClearReinsList();
    m_list.SetChkGet(false);
    qint32 n = 0;
    cLineNotice notice;
    const bool read = Err::Catch(
        [&] {
            bool ended = true;
            const QStringList lines = ReadLines(path, notice, ended);
            bool daily = false;
            QList<qint32> defs[2];
            bool defsRead[2] = {false, false};
            for (qsizetype li = 0; li < lines.size(); ++li) {
                QStringList f = SplitQuotedLine(lines.at(li));
                const qsizetype last = f.size() - 1;
                if (last < 10) {
                    // Position 5 is read before the layout empties the list, so a blank line keeps the rows above it.
                    const QString title = StripQuotes(At(f, 5));
                    m_list.SetupReinsListColumns();
                    if (title == u"日報CSV")
                        daily = true;
                    continue;
                }
                if (last < (daily ? 41 : 60)) {
                    NoteShortLine(notice, lines, li, ended);
                    continue;
                }
                const QString first = StripQuotes(f.at(0));
                if (first == u"物件番号" || first == u"出力日付")
                    continue;
                if (StripQuotes(f.at(1)) == u"賃貸物件") {
                    CountRent(m_list);
                    continue;
                }
                if (f.at(0).contains(u'/'))
                    continue;

                static const QList<int> decimalStd = {7, 8, 13, 14, 15}, decimalDaily = {7, 8, 9, 10, 11};
                static const QList<int> wholeStd = {9, 20, 26, 27, 40, 41, 52, 53, 55, 56},
                                        wholeDaily = {16, 19, 20, 28, 29, 37, 38, 39};
                const QList<int> &decimals = daily ? decimalDaily : decimalStd;
                const QList<int> &wholes = daily ? wholeDaily : wholeStd;
                const int spaced = daily ? 17 : 21;
                for (qsizetype k = 0; k < last; ++k) {
                    if (decimals.contains(int(k)))
                        f[k] = Leading(f[k]);
                    else if (wholes.contains(int(k)))
                        f[k] = Whole(f[k]);
                    else if (k == spaced)
                        f[k] = cReinsList::RemoveZenkakuSpaces(StripQuotes(f[k]));
                    else
                        f[k] = StripQuotes(f[k]);
                }
                QString d1, w1, d2, w2, roadRest, roadKind, roadWidth;
                qint16 rooms = 0;
                QString layout;
                if (!daily) {
                    SplitDirectionWidth(f[45], f[46], d1, w1, d2, w2);
                    ConvertKindAndType(f[2], f[3]);
                    ConvertRoomLayout(f[54], rooms, layout);
                    ConvertLandCategory(f[37]);
                    ConvertCityPlan(f[38]);
                    ConvertTradeForm(f[34]);
                    ConvertFeeForm(f[35]);
                    ConvertNowCondition(f[2], f[30]);
                    ConvertLandLaw(f[36]);
                    ConvertUseArea(f[39]);
                    ConvertStructure(f[51]);
                    ConvertBuildCondition(f[44]);
                    f[32] = ConvertReinsDate(f[32]);
                    f[58] = ConvertReinsDate(f[58]);
                } else {
                    ConvertKindAndType(f[2], f[3]);
                    QString copy = Vb::Trim(f[36]);
                    ConvertRoomLayout(copy, rooms, layout);
                    ConvertLandCategory(f[25]);
                    ConvertCityPlan(f[26]);
                    ConvertTradeForm(f[22]);
                    ConvertFeeForm(f[23]);
                    ConvertNowCondition(f[2], f[21]);
                    ConvertLandLaw(f[24]);
                    ConvertUseArea(f[27]);
                    ConvertStructure(f[35]);
                    ConvertBuildCondition(f[32]);
                    f[41] = ConvertReinsDate(f[41]);
                    ParseDailyRoadTexts(f[33], f[34], d1, w1, roadRest, roadKind, roadWidth);
                }
                const bool sold = !daily && f.size() > 63 && !f.at(63).isEmpty() && !m_ignoreSaleStop;
                const int mode = daily ? 1 : 0;
                if (!defsRead[mode]) {
                    defs[mode] =
                        daily ? definitionColumns(QStringLiteral("近畿日報配列No"), QStringLiteral("近畿日報取得配列"))
                              : definitionColumns(QStringLiteral("近畿配列No"), QStringLiteral("近畿取得配列"));
                    defsRead[mode] = true;
                }
                const int cols = m_list.Cols();
                // The railway-line and station columns of the Kinki layout (their keys are the office's own words).
                constexpr int trainCol = 11;
                constexpr int stationCol = 12;
                QStringList c(cols);
                c[0] = QString::number(n + 1);
                for (int col = 1; col < cols; ++col) {
                    const qint32 def = DefinitionOf(defs[mode], col);
                    const QString key = m_list.ColKey(col);
                    if (col == 2) {
                        c[col] = kMark;
                    } else if (key == u"部屋数") {
                        c[col] = QString::number(rooms);
                    } else if (key == u"間取") {
                        c[col] = layout;
                    } else if (key == u"接道方向1") {
                        c[col] = d1;
                    } else if (key == u"幅員1") {
                        c[col] = w1;
                    } else if (!daily && key == u"接道方向2") {
                        c[col] = d2;
                    } else if (!daily && key == u"幅員2") {
                        c[col] = w2;
                    } else if (!daily && key == u"データ種類") {
                        c[col] = sold ? QStringLiteral("売止め") : QStringLiteral("通常");
                    } else if (daily && key == u"接道状況") {
                        c[col] = roadRest;
                    } else if (daily && key == u"接道種別1") {
                        c[col] = roadKind;
                    } else if (daily && key == u"接面1") {
                        c[col] = roadWidth;
                    } else if (!daily) {
                        c[col] = At(f, def);
                    } else {
                        QString t = StripQuotes(At(f, def));
                        const qsizetype sen = t.indexOf(u'線');
                        if (col == trainCol && sen >= 0)
                            t = t.left(sen + 1);
                        else if (col == stationCol)
                            t = sen >= 0 ? t.mid(sen + 1) : QString();
                        c[col] = t;
                    }
                }
                m_list.SetRows(n + 2);
                ++n;
                m_list.SetRowHeight(n, cReinsList::kRowHeight);
                m_list.SetRowTexts(n, std::move(c));
            }
        },
        ShowRegionalFailure);
    m_list.SetCountText(QString::number(n) + QStringLiteral("件"));
    if (read)
        notice.Show(QStringLiteral("レインズ取込"));
}

// ---- Friends and West-Japan ----

namespace {

constexpr qsizetype kFriendsFields = 101;

// Joins the pieces of quoted values that held commas, as long as the surplus of pieces lasts.
void RepairQuotes(QStringList &f)
{
    qsizetype budget = f.size() - kFriendsFields;
    const qsizetype n = f.size();
    const auto shiftFrom = [&f, n](qsizetype from) {
        for (qsizetype k = from; k < n - 1; ++k)
            f[k] = f[k + 1];
    };
    qsizetype c = 0;
    while (budget > 0 && c < n) {
        const QString &t = f.at(c);
        if (t.isEmpty()) {
            ++c;
            continue;
        }
        const bool opens = t.startsWith(u'"');
        const bool closes = t.endsWith(u'"');
        if (opens && !closes) {
            if (c + 1 >= n)
                Err::Raise(9, Err::StandardDescription(9), QStringLiteral("cReinsReaders"));
            f[c] = t + f.at(c + 1);
            shiftFrom(c + 1);
            --budget;
        } else if (closes && !opens) {
            if (c == 0)
                Err::Raise(9, Err::StandardDescription(9), QStringLiteral("cReinsReaders"));
            f[c - 1] += t;
            shiftFrom(c);
            --budget;
        } else {
            ++c;
        }
    }
}

QString MapTypeWord(const QString &type)
{
    static const QHash<QString, QString> words = [] {
        QHash<QString, QString> h;
        const auto add = [&h](std::initializer_list<const char16_t *> from, const char16_t *to) {
            for (const char16_t *f : from)
                h.insert(QString::fromUtf16(f), QString::fromUtf16(to));
        };
        add({u"中古一戸建住宅", u"中古一戸建"}, u"中古戸建");
        add({u"新築一戸建住宅", u"新築一戸建"}, u"新築戸建");
        add({u"中古公団住宅"}, u"中古公団");
        add({u"新築公団住宅"}, u"新築公団");
        add({u"中古タウンハウス"}, u"中古ﾀｳﾝﾊｳｽ");
        add({u"新築タウンハウス"}, u"新築ﾀｳﾝﾊｳｽ");
        add({u"中古マンション"}, u"中古ﾏﾝｼｮﾝ");
        add({u"新築マンション"}, u"新築ﾏﾝｼｮﾝ");
        add({u"リゾートマンション", u"新築リゾートマンション", u"中古リゾートマンション"}, u"ﾘｿﾞｰﾄﾏﾝｼｮﾝ");
        add({u"店舗（建物一部）", u"店舗（建物全部）"}, u"店舗");
        add({u"事務所（建物一部）", u"事務所（建物全部）"}, u"事務所");
        add({u"店舗・事務所", u"店舗事務所（建物全部）", u"店舗事務所（建物一部）", u"店舗事務所"}, u"店舗事務");
        add({u"店舗付住宅", u"店舗付き住宅"}, u"店付住宅");
        add({u"住宅付店舗", u"住宅付き店舗"}, u"住付店舗");
        add({u"住宅以外の建物一部その他", u"住宅以外の建物全部その他", u"文化住宅"}, u"その他");
        add({u"新築テラスハウス"}, u"新築ﾃﾗｽ");
        add({u"中古テラスハウス"}, u"中古ﾃﾗｽ");
        add({u"借地権"}, u"借地権譲渡");
        add({u"底地権"}, u"底地権譲渡");
        return h;
    }();
    return words.value(type, type);
}

QString MapStructureWord(const QString &text)
{
    static const QHash<QString, QString> words = {
        {u"ブロック"_qs, u"ブロック造"_qs},        {u"ＲＣ"_qs, u"鉄筋ｺﾝｸﾘｰﾄ造"_qs},
        {u"ＳＲＣ"_qs, u"鉄骨鉄筋ｺﾝｸﾘｰﾄ造"_qs},    {u"ＰＣ"_qs, u"ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"_qs},
        {u"ＨＰＣ"_qs, u"鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"_qs}, {u"ＡＬＣ"_qs, u"気泡ｺﾝｸﾘｰﾄ造"_qs}};
    return words.value(text, text);
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The era form of a year and a month text ("H10/03"); texts that are no numbers raise 13.
QString EraForm(const QString &year, const QString &month)
{
    return SysLib::FormatEraYear(Vb::CInt(year), Vb::CInt(month), QStringLiteral("gee")) + u'/' + month;
}

} // namespace

QString cReinsReaders::MapKindCategoryName(const QString &category)
{
    static const QHash<QString, QString> words = {{u"売一戸建て住宅等"_qs, u"売一戸建"_qs},
                                                  {u"売マンション等"_qs, u"売マンション"_qs},
                                                  {u"売土地"_qs, u"売土地"_qs},
                                                  {u"売事業用建物全部"_qs, u"建物全部"_qs},
                                                  {u"売住宅以外の建物全部"_qs, u"建物全部"_qs},
                                                  {u"売事業用建物一部"_qs, u"建物一部"_qs},
                                                  {u"売住宅以外の建物一部"_qs, u"建物一部"_qs}};
    // A category it does not know is left to the user's choice.
    return words.value(category, QStringLiteral("不明"));
}

void cReinsReaders::ReadFriendsWestReinsFile(const QString &path, short area)
{
    m_list.ClearReinsList();
    m_list.SetChkGet(false);
    qint32 n = 0;
    cLineNotice notice;
    const bool read = Err::Catch(
        [&] {
            bool ended = true;
            const QStringList lines = ReadLines(path, notice, ended);
            QHash<QString, qint32> names;
            const QString walk = QStringLiteral("徒歩（分）");
            for (qsizetype li = 0; li < lines.size(); ++li) {
                QStringList f = lines.at(li).split(u',');
                if (li == 0) {
                    int walks = 0;
                    for (qsizetype p = 0; p < f.size(); ++p) {
                        QString name = StripQuotes(f.at(p));
                        if (area == 4 && name == walk) {
                            ++walks;
                            if (walks == 2)
                                name = QStringLiteral("バス（分）");
                            else if (walks > 2)
                                continue;
                        }
                        AddName(names, name, qint32(p));
                    }
                    continue;
                }
                if (f.size() < kFriendsFields) {
                    NoteShortLine(notice, lines, li, ended);
                    continue;
                }
                if (f.size() > kFriendsFields)
                    RepairQuotes(f);
                // A name the header lacks reads as empty text.
                const auto v = [&](const char16_t *name) -> QString {
                    const auto it = names.constFind(QString::fromUtf16(name));
                    return it == names.constEnd() ? QString() : StripQuotes(At(f, *it));
                };

                QStringList c(79);
                c[0] = QString::number(n + 1);
                c[1] = v(u"物件番号");
                c[2] = kMark;
                const QString syumoku = v(u"種目");
                QString kind;
                QString type;
                if (const QStringList parts = syumoku.split(QChar(0x3000)); parts.size() >= 2) {
                    kind = MapKindCategoryName(parts.at(0));
                    type = parts.at(1);
                } else {
                    kind = cReinsList::MapReinsKindName(syumoku);
                    type = syumoku;
                }
                c[3] = Vb::Trim(kind);
                c[4] = MapTypeWord(type);
                c[5] = v(u"価格");
                c[6] = Strict(v(u"土地面積"));
                c[7] = Strict(v(u"坪単価（万円）"));
                c[8] = Strict(v(u"建物専有面積"));
                c[9] = Strict(v(u"私道面積"));
                c[10] = v(u"最寄沿線");
                c[11] = v(u"最寄駅");
                c[12] = RemoveFirstSpace(v(u"所在地名１")) + RemoveFirstSpace(v(u"所在地２"));
                c[13] = WidthConv::ToNarrow(RemoveFirstSpace(v(u"番地")));
                c[14] = v(u"徒歩（分）");
                c[15] = v(u"最寄バス");
                c[16] = v(u"最寄バス停");
                c[17] = QStringLiteral("0");
                c[18] = v(u"バス（分）");
                c[19] = v(u"バス（ｍ）");
                c[20] = v(u"学区（小学校）");
                c[21] = v(u"学区（中学校）");
                c[22] = Leading(v(u"建ぺい率"));
                c[23] = Leading(v(u"容積率"));
                QString madori = WidthConv::ToNarrow(v(u"間取り"));
                if (madori == u"1ﾜﾝﾙｰﾑ" || madori == u"ﾜﾝﾙｰﾑ")
                    madori = QStringLiteral("1R");
                else if (madori == u"0")
                    madori.clear();
                if (madori.size() >= 2) {
                    if (IsDigit(madori.at(1))) {
                        c[24] = madori.left(2);
                        c[25] = madori.mid(2);
                    } else if (IsDigit(madori.at(0))) {
                        c[24] = madori.left(1);
                        c[25] = madori.mid(1);
                    } else {
                        c[24] = QStringLiteral("0");
                        c[25] = madori;
                    }
                } else {
                    c[25] = madori;
                }
                QString details = WidthConv::ToNarrow(v(u"間取り内訳"));
                if (const qsizetype p = details.indexOf(QStringLiteral("ﾜﾝﾙｰﾑ")); p >= 0)
                    details = details.left(p);
                c[26] = details;
                const QString by = v(u"築年月（年）");
                const QString bm = v(u"築年月（月）");
                if (!(by.isEmpty() || by == u"0000" || bm.isEmpty() || bm == u"00"))
                    c[27] = EraForm(by, bm);
                c[28] = v(u"地目");
                c[29] = v(u"都市計画");
                const QString trade = v(u"取引態様");
                c[30] = trade == u"一般" || trade == u"媒介" ? QStringLiteral("一般") : trade;
                c[31] = v(u"建物名");
                qint32 fee = Vb::CLng(Vb::Val(v(u"管理費")));
                if (const qint32 common = Vb::CLng(Vb::Val(v(u"共益費"))); common != 0)
                    fee = Vb::CLng(double(fee) + double(common));
                c[32] = QString::number(fee);
                c[33] = v(u"会員商号");
                c[34] = v(u"会員電話番号");
                c[35] = v(u"備考");
                c[37] = v(u"消費税区分");
                c[38] = v(u"計測方式");
                const QString now = v(u"現況");
                c[39] =
                    now == u"所有者居住" || now == u"入居中" || now == u"所有者居住中" ? QStringLiteral("居住中") : now;
                const QString hand = v(u"引渡し");
                c[40] = hand == u"指定有り" ? QStringLiteral("期日指定") : hand;
                const QString hy = v(u"引渡し（年）");
                const QString hm = v(u"引渡し（月）");
                const QString jun = v(u"引渡し（旬）");
                if (hy.isEmpty() || hy == u"0000" || hm.isEmpty() || hm == u"00") {
                    c[41] = hy;
                    c[42] = jun;
                } else {
                    c[41] = EraForm(hy, hm);
                    c[42] = jun.isEmpty() ? QStringLiteral("下旬") : jun;
                }
                for (int k = 0; k < 3; ++k) {
                    QString road = Vb::Trim(v(k == 0 ? u"接道1" : k == 1 ? u"接道2" : u"接道3"));
                    if (road == u"0m" || road == u"m")
                        road.clear();
                    const int base = 43 + 5 * k;
                    ParseRoadText(road, c[base], c[base + 1], c[base + 2], c[base + 3], c[base + 4]);
                }
                QString state = v(u"接道状況");
                state.replace(u'（', u'(');
                if (const qsizetype p = state.indexOf(u'('); p >= 0)
                    state = state.left(p);
                state.remove(QStringLiteral("道路"));
                c[58] = state;
                c[59] = v(u"国土法");
                c[60] = v(u"用途地域");
                c[61] = v(u"土地権利");
                c[62] = v(u"駐車場有無");
                c[63] = Whole16(v(u"地上階層"));
                c[64] = Whole16(v(u"地下階層"));
                c[65] = Whole16(v(u"所在階"));
                c[66] = Whole16(v(u"戸数"));
                c[67] = v(u"バルコニー方向");
                c[68] = MapStructureWord(v(u"建物構造"));
                c[69] = Leading(v(u"借地料"));
                const QString fund = v(u"積立金");
                c[70] = fund.isEmpty() ? QStringLiteral("-1") : Whole(fund);
                const QString feeForm = v(u"報酬形態");
                const QString rate = Leading(v(u"手数料（率）"));
                const qint32 amount = Vb::CLng(Vb::Val(v(u"手数料（金額）")));
                if (!feeForm.isEmpty()) {
                    c[71] = QStringLiteral("0");
                    c[72] = feeForm;
                } else if (rate != u"0") {
                    c[71] = rate;
                    c[72] = QStringLiteral("％");
                } else if (amount != 0) {
                    c[71] = Vb::CStr(double(amount) / 10000.0);
                    c[72] = QStringLiteral("万円");
                } else {
                    c[71] = QStringLiteral("0");
                }
                c[73] = v(u"建築確認");
                QString notes = v(u"特記事項1");
                for (const char16_t *name : {u"特記事項2", u"特記事項3", u"特記事項4", u"特記事項5"}) {
                    if (!notes.isEmpty())
                        notes += QStringLiteral("\r\n");
                    notes += v(name);
                }
                c[74] = mShellTv::EncodeLineBreaks(notes);
                const bool soldMark = !v(u"成約日").isEmpty() || Vb::CLng(Vb::Val(v(u"成約価格"))) != 0;
                if (!m_ignoreSaleStop)
                    c[75] = soldMark ? QStringLiteral("売止め") : QString();
                const QString parking = v(u"駐車場料金（円）");
                c[76] = parking.isEmpty() ? QStringLiteral("-1") : Whole(parking);
                c[77] = WidthConv::ToNarrow(v(u"部屋番号"));
                c[78] = Strict(v(u"バルコニー面積"));

                m_list.SetRows(n + 2);
                ++n;
                m_list.SetRowHeight(n, cReinsList::kRowHeight);
                m_list.SetRowTexts(n, std::move(c));
            }
        },
        [this](const TvError &e) {
            QString text;
            if (e.Number() == 53)
                text = QStringLiteral("指定したファイルが見つかりません。");
            else if (e.Number() == 30006)
                text = QStringLiteral("これ以上物件を表示できません。");
            else
                text = QStringLiteral("ファイルが異常です。");
            Prompt::MsgBox(text + QStringLiteral("\r\nErrorNo.") + QString::number(e.Number()), Mb::Critical,
                           m_caption);
        });
    m_list.SetCountText(QString::number(n) + QStringLiteral("件"));
    if (read)
        notice.Show(QStringLiteral("レインズ取込"));
}
