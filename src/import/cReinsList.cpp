/*
 * Keeps the import list as parallel per-row and per-column lists around a table of texts, with row
 * 0 as the captions. A layout starts from gReinsArea: SetupReinsListColumns splits one table text,
 * SetCols empties the old contents and sizes the column lists, and SetReinsColumn then fills one
 * column at a time and rebuilds the key index. After that, readers append rows and other code
 * finds cells by key through ColIndex. Rows are added and removed only through SetRows and
 * AppendRow, which keep texts, heights and row data equally long. Reads outside the list give
 * neutral values, while writes raise 381.
 */
#include "import/cReinsList.h"

#include "core/AppContext.h"
#include "core/SysFile.h"
#include "core/TvError.h"

namespace {

// The grid's capacity; a reader past it stops with 30006.
constexpr int kDefaultMaxRows = 1000000;

// Every layout as one table, from column 0: "caption[key]=width", the key only where it differs from the
// caption, the width in pixels, "!" for a hidden column. "@T" and "@S" stand for the railway-line and station
// columns, whose captions are the data set's own names, read when the list is laid out, under fixed keys.
const QString *Layout(short area)
{
    // The tables are static, so the returned pointer stays valid after the call. An entry's place
    // in the text is its column number, and the comma separates entries, so a caption cannot
    // contain one.
    static const QString east =
        QStringLiteral("No=30,物件番号=70,取込=30,種別=60,種目=60,価格=70,土地面積=70,坪単価=70,建物面積=70,私道面積="
                       "70,沿線番号=60,駅番号=60,住所1=260,住所2=120,"
                       "交通状況=140,バス=60,徒歩=60,建ぺい率1=60,容積率1=60,部屋数=60,間取=60,間取詳細=180,接道方向1="
                       "60,幅員1=60,接道状況=60,接道種別1=60,"
                       "位置指定1=60,接面1=60,接道方向2=60,幅員2=60,和暦築年月=70,地目=80,都市計画=90,取引態様=80,"
                       "報酬形態=80,物件名=200,管理費=70,元付業者名=200,"
                       "元付業者TEL=100,設備=200,消費税額=80,計測方法=80,現況=80,引渡時期=80,引渡年月=80,引渡旬=80,"
                       "国土法届出=70,用途地域1=160,土地権利=80,建築条件=80,"
                       "駐車場在否=70,地上階=70,地下階=70,所在階=70,総戸数=70,方向=70,建物構造=130,担当者=130,"
                       "接道方向3=60,幅員3=60,接道方向4=60,幅員4=60,メモ=160,"
                       "借地期間年=70,借地期間月=70,借地料=70,駐車場月額=70,修繕積立費=70,管理組合有無[管理組合]=80,"
                       "管理形態=70,管理会社=150,データ種類=70");
    static const QString kinki =
        QStringLiteral("No=30,物件番号=70,取込=30,種別=70,種目=70,価格=70,土地面積=70,坪単価=70,修繕積立費=70,建物面積="
                       "70,私道面積=70,@T=120,@S=120,住所1=260,"
                       "バス=60,徒歩=60,建ぺい率1=60,容積率1=60,部屋数=70,間取=70,和暦築年月=70,地目=80,地勢=70,"
                       "都市計画=90,取引態様=80,報酬形態=80,物件名=200,"
                       "管理費=70,元付業者名=200,元付業者TEL=100,元付業者FAX=100!,元付業者EMAIL=100!,元付業者住所=100!,"
                       "業者担当者=70,消費税額=80,計測方法=80,現況=80,"
                       "引渡時期=80,引渡年月=80,引渡旬=80,接道状況=80,接道方向1=80,幅員1=80,接道種別1=80,接面1=80,"
                       "位置指定1=80,接道方向2=80,幅員2=80,国土法届出=70,"
                       "用途地域1=160,土地権利=80,建築条件=80,駐車場在否=70,地上階=70,地下階=70,所在階=70,総戸数=70,"
                       "方向=70,建物構造=130,設備=200,メモ=340,"
                       "データ種類=70");
    static const QString friends =
        QStringLiteral("No=30,物件番号=70,取込=30,種別=60,種目=70,価格=70,土地面積=70,坪単価=80,建物面積=70,私道面積="
                       "70,@T=120,@S=120,住所1=150,住所2=120,"
                       "徒歩=60,最寄バス停=120!,最寄バス停名=120,バス=60!,停歩=60,バス停距離=60,小学校区=120,中学校区="
                       "120,建ぺい率1=60,容積率1=60,部屋数=80,間取=80,"
                       "間取詳細=250,和暦築年月=70,地目=80,都市計画=90,取引態様=80,物件名=200,管理費=70,元付業者名=150,"
                       "元付業者TEL=100,メモ=250,設備=250,消費税額=80,"
                       "計測方法=80,現況=80,引渡時期=80,引渡年月=80,引渡旬=70,接道方向1=70,幅員1=70,接道種別1=70,接面1="
                       "60,位置指定1=60,接道方向2=70,幅員2=70,"
                       "接道種別2=70,接面2=60,位置指定2=60,接道方向3=70,幅員3=70,接道種別3=70,接面3=60,位置指定3=60,"
                       "接道状況=80,国土法届出=80,用途地域1=160,"
                       "土地権利=60,駐車場在否=70,地上階=60,地下階=60,所在階=60,総戸数=60,方向=70,建物構造=130,借地料="
                       "70,修繕積立費=70,手数料=70,手数料率=70,建築確認=70,"
                       "特記事項=250,データ種類=80,駐車場月額=80,号室=80,バルコニ面積=80");
    // ReadNewReinsFile writes its cells by number, 0 to 89, and this text has exactly 90 entries
    // in that order: @T is 12, 築年月 is 44, データ種類 is 84. Inserting or moving an entry here means
    // renumbering the cells there.
    static const QString newReins =
        QStringLiteral("No=30,物件番号=70,取込=30,種別=60,種目=60,価格=70,利回り=70,土地面積=70,坪単価=70,建物面積=70,"
                       "私道面積=70,バルコニ面積=70,@T=60,@S=60,"
                       "住所1=260,住所2=120,交通状況=140,バス=60,徒歩=60,建ぺい率1=60,容積率1=60,部屋数=60,間取=60,"
                       "間取詳細=180,接道種別1=60,接面1=60,"
                       "位置指定1=60,接道方向1=60,幅員1=60,接道種別2=60,接面2=60,位置指定2=60,接道方向2=60,幅員2=60,"
                       "接道種別3=60,接面3=60,位置指定3=60,接道方向3=60,"
                       "幅員3=60,接道種別4=60,接面4=60,位置指定4=60,接道方向4=60,幅員4=60,築年月[西暦築年月]=70,地目="
                       "80,都市計画=90,取引態様=80,物件名=200,管理費=70,"
                       "修繕積立費=70,元付業者名=200,元付業者TEL=100,元付業者Email=100,業者メモ=130,計算方法[計測方法]="
                       "80,現況=80,引渡時期=80,引渡年月=80,引渡旬=80,"
                       "国土法届出=70,用途地域1=160,用途地域2=160,土地権利=80,建築条件=80,駐車場在否=70,駐車場月額["
                       "駐車場料金]=70,地上階=70,地下階=70,所在階=70,総戸数=70,"
                       "方向=70,建物構造=130,号室=130,メモ=160,借地期間年=70,借地期間月=70,借地料=70,管理組合有無["
                       "管理組合]=80,管理形態=70,管理会社=150,借地期限年=70,"
                       "借地期限月=70,管理人状況=70,データ種類=70,登記地目=70!,地勢=70,セットバック区分=60,"
                       "セットバック距離=70,セットバック面積=70");
    // Areas 0 and 1, and negative ones, share the first table, and 3 and 4 share another. From 6
    // upwards there is no table, and the caller then leaves its columns as they are.
    if (area <= 1)
        return &east;
    switch (area) {
    case 2:
        return &kinki;
    case 3:
    case 4:
        return &friends;
    case 5:
        return &newReins;
    default:
        return nullptr;
    }
}

} // namespace

// The row limit must be set before the body runs, because laying out the columns goes through
// SetRows, which compares against it. The layout follows gReinsArea at this moment; a later change
// of area needs SetupReinsListColumns again.
cReinsList::cReinsList() : m_maxRows(kDefaultMaxRows)
{
    SetupReinsListColumns();
}

void cReinsList::SetupReinsListColumns(bool)
{
    const short area = gReinsArea;
    m_fileTag.clear();
    if (const QString *layout = Layout(area)) {
        const QStringList items = layout->split(u',');
        // This has to come before the loop: it creates row 0 and the key, width and hidden lists
        // at their new size, which the loop then writes by index.
        SetCols(int(items.size()));
        // SetRows gives a new row the height 0, so in the other areas the caption row keeps 0.
        if (area == 5)
            m_heights[0] = kRowHeight;
        for (int c = 0; c < m_cols; ++c) {
            QString item = items.at(c);
            // The mark is cut off before the width is read, since "100!" is not a number to toInt
            // and would give 0.
            if (item.endsWith(u'!')) {
                m_hidden[c] = true;
                item.chop(1);
            }
            const qsizetype eq = item.lastIndexOf(u'=');
            const int pixels = item.mid(eq + 1).toInt();
            QString caption = item.left(eq);
            QString key;
            // The length leaves out both brackets. For "築年月[西暦築年月]" the bracket is at 3 and the
            // size is 10, so 5 characters from position 4 give the key 西暦築年月, and the caption is
            // cut to 築年月.
            if (const qsizetype b = caption.indexOf(u'['); b >= 0) {
                key = caption.mid(b + 1, caption.size() - b - 2);
                caption.truncate(b);
            }
            if (caption == QStringLiteral("@T")) {
                caption = gTrainName;
                key = kLineKey;
            } else if (caption == QStringLiteral("@S")) {
                caption = gStationName;
                key = kStationKey;
            }
            SetReinsColumn(c, pixels, caption, key);
        }
    }
}

void cReinsList::SetCols(int cols)
{
    m_cols = cols;
    // The old rows go first because SetRows only adds the rows that are lacking: a row left over
    // would keep the old number of cells. The colours go too, as their keys are computed from the
    // column count.
    m_cells.clear();
    m_heights.clear();
    m_rowData.clear();
    m_colours.clear();
    SetRows(1);
    ClearReinsList();
    m_keys = QStringList(m_cols);
    m_keyIndex.clear();
    ++m_layoutSerial;
    m_widths = QList<int>(m_cols, 0);
    m_hidden = QList<bool>(m_cols, false);
    m_order.clear();
    for (int c = 0; c < m_cols; ++c)
        m_order << c;
    // Header captions from column 1: centred, at the bottom.
    m_headerAlign = QList<int>(m_cols, 5);
    // Column 0 is the exception with code 0; the test keeps a layout without columns from writing
    // into an empty list.
    if (m_cols > 0)
        m_headerAlign[0] = 0;
}

void cReinsList::SetReinsColumn(int col, int pixels, const QString &caption, const QString &key)
{
    checkCell(0, col);
    m_cells[0][col] = caption;
    m_keys[col] = key.isEmpty() ? caption : key;
    m_widths[col] = pixels * gPixelUnit;
    // The first column of a key wins, as a lookup from the left would find it.
    m_keyIndex.clear();
    // Running from the right lets a column further left overwrite a later one with the same key,
    // because insert replaces the value. Columns not set yet share the empty key.
    for (int c = int(m_keys.size()) - 1; c >= 0; --c)
        m_keyIndex.insert(m_keys.at(c), c);
    // The serial rises once in SetCols and once per column, so laying out 90 columns adds 91.
    // Callers should compare it for difference, not for a step of one.
    ++m_layoutSerial;
}

QString cReinsList::GetReinsCell(int row, const QString &key) const
{
    return GetReinsCellAt(row, ColIndex(key));
}

QString cReinsList::GetReinsCellAt(int row, int col) const
{
    if (col < 0)
        return {};
    QString text = TextMatrix(row, col);
    qsizetype from = 0;
    qsizetype to = text.size();
    // Only the ASCII blank is cut, so full-width spaces stay. The mark cell "  □" is read as "□",
    // and a cell of blanks alone ends with from equal to to and gives an empty text.
    while (from < to && text.at(from) == u' ')
        ++from;
    while (to > from && text.at(to - 1) == u' ')
        --to;
    return text.mid(from, to - from);
}

int cReinsList::ColWidth(int col) const
{
    return col >= 0 && col < m_widths.size() ? m_widths.at(col) : 0;
}

int cReinsList::HeaderAlignment(int col) const
{
    return col >= 0 && col < m_headerAlign.size() ? m_headerAlign.at(col) : 0;
}

void cReinsList::MoveColumn(int from, int to)
{
    if (from < 0 || from >= m_order.size() || to < 0 || to >= m_order.size())
        Err::Raise(381, QStringLiteral("インデックスが範囲を超えています。"), QStringLiteral("cReinsList"));
    // The entry is taken out and put back at the target, shifting those between: with the order
    // 0,1,2,3 a move from 0 to 2 gives 1,2,0,3. SetCols restores the plain order.
    m_order.move(from, to);
}

int cReinsList::ColAtPosition(int position) const
{
    return position >= 0 && position < m_order.size() ? m_order.at(position) : -1;
}

void cReinsList::ClearReinsList()
{
    m_countText = QStringLiteral("0件");
    SetRows(1);
}

void cReinsList::SetRows(int rows)
{
    // Checked before anything is changed, so a refused call leaves the list as it was.
    if (rows > m_maxRows)
        Err::Raise(30006, QStringLiteral("これ以上物件を表示できません。"), QStringLiteral("cReinsList"));
    // Zero rows is allowed and takes the caption row away as well; a negative count is treated the
    // same.
    rows = qMax(rows, 0);
    const int old = Rows();
    if (rows < old) {
        m_cells.resize(rows);
        m_heights.resize(rows);
        m_rowData.resize(rows);
        // A colour's key is row times columns plus column, so dividing gives the row back: with 90
        // columns key 275 is row 3, column 5, and goes when 3 rows remain. Left behind, it would
        // colour a row added later. No colour can exist without columns, so the division never
        // meets a zero.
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

void cReinsList::AppendRow(QStringList texts, int twips)
{
    // The caption row counts towards the limit, so a limit of 1000000 leaves room for 999999
    // properties.
    if (Rows() + 1 > m_maxRows)
        Err::Raise(30006, QStringLiteral("これ以上物件を表示できません。"), QStringLiteral("cReinsList"));
    // Short rows are filled up with empty texts and long ones are cut, so that each row has m_cols
    // cells and TextMatrix can index it after checking the column alone.
    texts.resize(m_cols);
    m_cells.append(std::move(texts));
    m_heights.append(twips);
    m_rowData.append(0);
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
    // The reference points into the list itself; do not hold it across a call that adds, removes
    // or replaces rows.
    return m_cells.at(row);
}

int cReinsList::ColIndex(const QString &key) const
{
    return m_keyIndex.value(key, -1);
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
    // The wider signed type keeps -1 apart from the colours: even 0xFFFFFFFF comes back as
    // 4294967295.
    return it == m_colours.cend() ? -1 : qint64(*it);
}

void cReinsList::SetCellBackColor(int row, int col, quint32 colour)
{
    checkCell(row, col);
    m_colours.insert(qint64(row) * m_cols + col, colour);
}

void cReinsList::ShowRowCount()
{
    // The caption row is not counted, and a list with no rows at all shows 0 instead of -1.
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
    // The order of these tests decides texts that hold several words: 借地権付一戸建 is a house here and
    // never reaches the land test below.
    if (any({u"テラスハウス", u"一戸建"}))
        return QStringLiteral("売一戸建");
    // These two texts are compared whole. "中古マンション" becomes 売マンション, while a bare "マンション" passes on
    // to the 建物全部 test, which lists the word for that reason.
    const bool plainMansion = text == QStringLiteral("マンション") || text == QStringLiteral("リゾートマンション");
    if ((text.contains(QStringLiteral("マンション")) && !plainMansion) ||
        any({u"公団住宅", u"公社住宅", u"タウンハウス"}))
        return QStringLiteral("売マンション");
    if (any({u"売地", u"売土地", u"底地権", u"借地権"}))
        return QStringLiteral("売土地");
    if (any({u"アパート", u"ビル", u"工場", u"倉庫", u"マンション", u"リゾートマンション", u"店舗", u"事務所", u"寮",
             u"旅館", u"ホテル", u"別荘", u"分化住宅"}))
        return QStringLiteral("建物全部");
    // Anything unrecognised ends here, an empty text included.
    return QStringLiteral("建物一部");
}

QString cReinsList::RemoveZenkakuSpaces(const QString &text)
{
    QString out = text;
    out.remove(QChar(0x3000));
    return out;
}
