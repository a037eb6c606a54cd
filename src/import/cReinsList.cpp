#include "import/cReinsList.h"

#include "core/SysFile.h"
#include "core/TvError.h"

namespace {

// The grid's capacity; a reader past it stops with 30006.
constexpr int kDefaultMaxRows = 1000000;

// Captions from column 0, "caption[key]" where the key differs; "@T" and "@S" stand for the railway-line and
// station columns, whose caption and key are the data set's own names.
const QString &Layout(short area)
{
    static const QString east = QStringLiteral(
        "No,物件番号,取込,種別,種目,価格,土地面積,坪単価,建物面積,私道面積,沿線番号,駅番号,住所1,住所2,交通状況,バス,"
        "徒歩,建ぺい率1,容積率1,部屋数,間取,間取詳細,接道方向1,幅員1,接道状況,接道種別1,位置指定1,接面1,接道方向2,"
        "幅員2,和暦築年月,地目,都市計画,取引態様,報酬形態,物件名,管理費,元付業者名,元付業者TEL,設備,消費税額,計測方法,"
        "現況,引渡時期,引渡年月,引渡旬,国土法届出,用途地域1,土地権利,建築条件,駐車場在否,地上階,地下階,所在階,総戸数,"
        "方向,建物構造,担当者,接道方向3,幅員3,接道方向4,幅員4,メモ,借地期間年,借地期間月,借地料,駐車場月額,修繕積立費,"
        "管理組合有無[管理組合],管理形態,管理会社,データ種類");
    static const QString kinki = QStringLiteral(
        "No,物件番号,取込,種別,種目,価格,土地面積,坪単価,修繕積立費,建物面積,私道面積,@T,@S,住所1,バス,徒歩,建ぺい率1,"
        "容積率1,部屋数,間取,和暦築年月,地目,地勢,都市計画,取引態様,報酬形態,物件名,管理費,元付業者名,元付業者TEL,"
        "元付業者FAX,元付業者EMAIL,元付業者住所,業者担当者,消費税額,計測方法,現況,引渡時期,引渡年月,引渡旬,接道状況,"
        "接道方向1,幅員1,接道種別1,接面1,位置指定1,接道方向2,幅員2,国土法届出,用途地域1,土地権利,建築条件,駐車場在否,"
        "地上階,地下階,所在階,総戸数,方向,建物構造,設備,メモ,データ種類");
    static const QString friends = QStringLiteral(
        "No,物件番号,取込,種別,種目,価格,土地面積,坪単価,建物面積,私道面積,@T,@S,住所1,住所2,徒歩,最寄バス停,"
        "最寄バス停名,バス,停歩,バス停距離,小学校区,中学校区,建ぺい率1,容積率1,部屋数,間取,間取詳細,和暦築年月,地目,"
        "都市計画,取引態様,物件名,管理費,元付業者名,元付業者TEL,メモ,設備,消費税額,計測方法,現況,引渡時期,引渡年月,"
        "引渡旬,接道方向1,幅員1,接道種別1,接面1,位置指定1,接道方向2,幅員2,接道種別2,接面2,位置指定2,接道方向3,幅員3,"
        "接道種別3,接面3,位置指定3,接道状況,国土法届出,用途地域1,土地権利,駐車場在否,地上階,地下階,所在階,総戸数,方向,"
        "建物構造,借地料,修繕積立費,手数料,手数料率,建築確認,特記事項,データ種類,駐車場月額,号室,バルコニ面積");
    static const QString newReins = QStringLiteral(
        "No,物件番号,取込,種別,種目,価格,利回り,土地面積,坪単価,建物面積,私道面積,バルコニ面積,@T,@S,住所1,住所2,"
        "交通状況,バス,徒歩,建ぺい率1,容積率1,部屋数,間取,間取詳細,接道種別1,接面1,位置指定1,接道方向1,幅員1,"
        "接道種別2,接面2,位置指定2,接道方向2,幅員2,接道種別3,接面3,位置指定3,接道方向3,幅員3,接道種別4,接面4,"
        "位置指定4,接道方向4,幅員4,築年月[西暦築年月],地目,都市計画,取引態様,物件名,管理費,修繕積立費,元付業者名,"
        "元付業者TEL,元付業者Email,業者メモ,計算方法[計測方法],現況,引渡時期,引渡年月,引渡旬,国土法届出,用途地域1,"
        "用途地域2,土地権利,建築条件,駐車場在否,駐車場月額[駐車場料金],地上階,地下階,所在階,総戸数,方向,建物構造,号室,"
        "メモ,借地期間年,借地期間月,借地料,管理組合有無[管理組合],管理形態,管理会社,借地期限年,借地期限月,管理人状況,"
        "データ種類,登記地目,地勢,セットバック区分,セットバック距離,セットバック面積");
    switch (area) {
    case 2:
        return kinki;
    case 3:
    case 4:
        return friends;
    case 5:
        return newReins;
    default:
        return east;
    }
}

QList<int> HiddenColumns(short area)
{
    switch (area) {
    case 2:
        return {30, 31, 32};
    case 3:
    case 4:
        return {15, 17};
    case 5:
        return {85};
    default:
        return {};
    }
}

} // namespace

cReinsList::cReinsList() : m_maxRows(kDefaultMaxRows)
{
    SetupReinsListColumns();
}

void cReinsList::SetupReinsListColumns(bool)
{
    const short area = gReinsArea;
    m_fileTag.clear();
    const QStringList items = Layout(area).split(u',');
    m_cols = int(items.size());
    m_cells.clear();
    m_heights.clear();
    m_rowData.clear();
    m_colours.clear();
    SetRows(1);
    ClearReinsList();
    m_keys.clear();
    m_hidden = QList<bool>(m_cols, false);
    for (int c = 0; c < m_cols; ++c) {
        QString caption = items.at(c);
        QString key = caption;
        if (const qsizetype b = caption.indexOf(u'['); b >= 0) {
            key = caption.mid(b + 1, caption.size() - b - 2);
            caption.truncate(b);
        }
        if (caption == QStringLiteral("@T"))
            caption = key = gTrainName;
        else if (caption == QStringLiteral("@S"))
            caption = key = gStationName;
        m_cells[0][c] = caption;
        m_keys << key;
    }
    for (int c : HiddenColumns(area))
        m_hidden[c] = true;
    if (area == 5)
        m_heights[0] = kRowHeight;
}

void cReinsList::ClearReinsList()
{
    m_countText = QStringLiteral("0件");
    SetRows(1);
}

void cReinsList::SetRows(int rows)
{
    if (rows > m_maxRows)
        Err::Raise(30006, QStringLiteral("これ以上物件を表示できません。"), QStringLiteral("cReinsList"));
    rows = qMax(rows, 0);
    const int old = Rows();
    if (rows < old) {
        m_cells.resize(rows);
        m_heights.resize(rows);
        m_rowData.resize(rows);
        for (auto it = m_colours.begin(); it != m_colours.end();)
            it = (it.key() / m_cols >= rows) ? m_colours.erase(it) : std::next(it);
        return;
    }
    for (int r = old; r < rows; ++r) {
        m_cells.append(QStringList(m_cols, QString()));
        m_heights.append(0);
        m_rowData.append(0);
    }
}

void cReinsList::checkCell(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= m_cols)
        Err::Raise(381, QStringLiteral("インデックスが範囲を超えています。"), QStringLiteral("cReinsList"));
}

QString cReinsList::TextMatrix(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= m_cols)
        return {};
    return m_cells.at(row).at(col);
}

void cReinsList::SetTextMatrix(int row, int col, const QString &text)
{
    checkCell(row, col);
    m_cells[row][col] = text;
}

void cReinsList::SetRowTexts(int row, QStringList texts)
{
    checkCell(row, 0);
    texts.resize(m_cols);
    m_cells[row] = std::move(texts);
}

const QStringList &cReinsList::RowTexts(int row) const
{
    checkCell(row, 0);
    return m_cells.at(row);
}

int cReinsList::ColIndex(const QString &key) const
{
    return int(m_keys.indexOf(key));
}

QString cReinsList::ColKey(int col) const
{
    return col >= 0 && col < m_keys.size() ? m_keys.at(col) : QString();
}

bool cReinsList::ColHidden(int col) const
{
    return col >= 0 && col < m_hidden.size() && m_hidden.at(col);
}

int cReinsList::RowHeight(int row) const
{
    return row >= 0 && row < Rows() ? m_heights.at(row) : 0;
}

void cReinsList::SetRowHeight(int row, int twips)
{
    checkCell(row, 0);
    m_heights[row] = twips;
}

int cReinsList::RowData(int row) const
{
    return row >= 0 && row < Rows() ? m_rowData.at(row) : 0;
}

void cReinsList::SetRowData(int row, int value)
{
    checkCell(row, 0);
    m_rowData[row] = value;
}

qint64 cReinsList::CellBackColor(int row, int col) const
{
    const auto it = m_colours.constFind(qint64(row) * m_cols + col);
    return it == m_colours.cend() ? -1 : qint64(*it);
}

void cReinsList::SetCellBackColor(int row, int col, quint32 colour)
{
    checkCell(row, col);
    m_colours.insert(qint64(row) * m_cols + col, colour);
}

void cReinsList::ShowRowCount()
{
    m_countText = QString::number(qMax(Rows() - 1, 0)) + QStringLiteral("件");
}

QString cReinsList::ChkGetCaption() const
{
    return m_chkGet ? QStringLiteral("全件解除") : QStringLiteral("全件取込");
}

QString cReinsList::MapReinsKindName(const QString &text)
{
    const auto any = [&text](std::initializer_list<const char16_t *> words) {
        for (const char16_t *w : words)
            if (text.contains(QString::fromUtf16(w)))
                return true;
        return false;
    };
    if (any({u"テラスハウス", u"一戸建"}))
        return QStringLiteral("売一戸建");
    const bool plainMansion = text == QStringLiteral("マンション") || text == QStringLiteral("リゾートマンション");
    if ((text.contains(QStringLiteral("マンション")) && !plainMansion) ||
        any({u"公団住宅", u"公社住宅", u"タウンハウス"}))
        return QStringLiteral("売マンション");
    if (any({u"売地", u"売土地", u"底地権", u"借地権"}))
        return QStringLiteral("売土地");
    if (any({u"アパート", u"ビル", u"工場", u"倉庫", u"マンション", u"リゾートマンション", u"店舗", u"事務所", u"寮",
             u"旅館", u"ホテル", u"別荘", u"分化住宅"}))
        return QStringLiteral("建物全部");
    return QStringLiteral("建物一部");
}

QString cReinsList::RemoveZenkakuSpaces(const QString &text)
{
    QString out = text;
    out.remove(QChar(0x3000));
    return out;
}
