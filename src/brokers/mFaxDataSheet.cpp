/*
 * Builds the FAX data sheet in memory and writes it out as an Excel workbook. BuildSheet joins the
 * layout of a cFAX with one database read per property; WriteSheet turns the resulting Sheet into
 * cells through libxlsxwriter. The workbook is first written to a temporary file beside the target
 * and renamed only after a successful close. The small conversion functions for widths, alignment,
 * fill and cell text are public so that the same rules can be applied to another rendering of the
 * Sheet. The fault hook is the one piece of state kept between calls.
 */
#include "brokers/mFaxDataSheet.h"

#include "brokers/cFAX.h"
#include "core/TvError.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/mShellTv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>
#include <cstdio>
#include <xlsxwriter.h>

namespace mFaxDataSheet {

namespace {
std::function<void(int)> s_faultHook;
}

void SetFaultHook(std::function<void(int row)> hook)
{
    s_faultHook = std::move(hook);
}

double FaxWidthToPixels(int millimetres)
{
    return millimetres * 4.1;
}

double PixelsToColumnWidth(double pixels)
{
    // Zero needs its own case because the formula for small widths would give -0.01. A layout
    // width of 3 mm is 12.3 pixels and gives 0.974; 20 mm is 82 pixels and gives 9.625.
    if (pixels == 0)
        return 0;
    return pixels < 13 ? pixels * 0.08 - 0.01 : pixels * 0.125 - 0.625;
}

QString HeaderName(const QString &displayName)
{
    if (displayName == QStringLiteral("物件状況(+)"))
        return QStringLiteral("物件状況");
    if (displayName == QStringLiteral("諸費用(全て)"))
        return QStringLiteral("諸費用");
    if (displayName == QStringLiteral("接道(全て)"))
        return QStringLiteral("接道");
    return displayName;
}

QString CellText(const QString &text)
{
    // Only one leading mark is dropped, so "''a" keeps one quote.
    QString t = text.startsWith(u'\'') ? text.mid(1) : text;
    // CR LF pairs have to go first; replacing single CRs before them would turn each pair into two
    // line feeds.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

Sheet BuildSheet(const cFAX &fax, const QString &baseQuery, const QList<qint32> &numbers, int tab)
{
    Sheet s;
    // The colour member is not set here and keeps its default of false, so a caller that wants
    // colours sets it on the returned Sheet.
    s.tickColumn = tab != 2;
    s.widths = fax.SplitWidth();
    s.positions = fax.SplitPos();
    s.titleFont = fax.TitleFont();
    s.bukkenFont = fax.BukkenFont();
    s.titleFontSize = fax.TitleFontSize();
    s.bukkenFontSize = fax.BukkenFontSize();
    const QStringList items = fax.SplitItem(), names = fax.SplitName();
    QStringList header;
    if (s.tickColumn)
        header << QStringLiteral(" ");
    // The header is as long as the item list. A missing name gives an empty heading, which keeps
    // the columns aligned with the data rows.
    for (int k = 0; k < items.size(); ++k)
        header << HeaderName(names.value(k));
    s.rows << header;
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    // One row per property, one after another: nothing is deleted afterwards, so no row can be lost.
    for (qint32 number : numbers) {
        const cRecordset rs = db.OpenRecordset(baseQuery + QStringLiteral(" WHERE 物件番号=?"), {number});
        // A property that no longer exists gives no row, so the sheet can hold fewer data rows
        // than numbers has entries. A number listed twice gives two rows.
        if (rs.Eof())
            continue;
        QStringList row;
        if (s.tickColumn)
            row << QStringLiteral("□");
        // The index k selects the same layout item as in the header loop, so both loops must run
        // over items in the same order.
        for (int k = 0; k < items.size(); ++k)
            row << fax.GetDataBaseValue(rs, k);
        s.rows << row;
    }
    return s;
}

namespace {
// Everything that makes one cell's look differ from another's. Cells with equal keys share one
// workbook format; a new visual property must be added here and in qHash, or differing cells may
// end up with the same format.
struct FormatKey
{
    bool header = false;
    int align = 0; // 0 none, 1 left, 2 centre, 3 right
    bool top = false, bottom = false, left = false, right = false, wrap = false;
    quint32 fill = 0;
    bool operator==(const FormatKey &) const = default;
};
size_t qHash(const FormatKey &k, size_t seed = 0)
{
    return ::qHash(
        QString::asprintf("%d%d%d%d%d%d%d%u", k.header, k.align, k.top, k.bottom, k.left, k.right, k.wrap, k.fill),
        seed);
}

// Closes the workbook if an exception leaves WriteSheet early. workbook_close also frees the
// workbook, so whoever closes it by hand must set wb to null at once, or this destructor would
// close it a second time.
struct Book
{
    lxw_workbook *wb = nullptr;
    ~Book()
    {
        if (wb)
            workbook_close(wb);
    }
};
} // namespace

int Alignment(const QString &word)
{
    if (word == QStringLiteral("左寄せ"))
        return 1;
    if (word == QStringLiteral("中央寄せ"))
        return 2;
    if (word == QStringLiteral("右寄せ"))
        return 3;
    return 0;
}

quint32 Fill(int row, int rows, bool colour)
{
    // Header in pale turquoise; sheet rows 3, 5, ... in pale green up to the last row but one.
    if (!colour)
        return 0;
    // The last row is never green. With 5 rows only row 2 is filled; with 6 rows, rows 2 and 4
    // are.
    return row == 0 ? 0xCCFFFF : (row % 2 == 0 && row + 1 <= rows - 1) ? 0xCCFFCC : 0;
}

void WriteSheet(const QString &path, const Sheet &sheet, const std::function<bool(const QString &)> &fontInstalled)
{
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath()))
        Err::Raise(75, QStringLiteral("パス名が無効です。"), QStringLiteral("ExportFaxSheet"));
    // The temporary file lies in the target's own folder so that the final rename stays on one
    // file system, and the UUID keeps two simultaneous writes apart.
    const QString temp = target.absolutePath() + QStringLiteral("/.") + target.fileName() + u'.' +
                         QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".tmp");
    const QByteArray tempName = QFile::encodeName(temp);
    // Removes the temporary file before raising, so a failed write leaves nothing beside the
    // target. It does not return to the caller.
    auto fail = [&](const QString &why) {
        QFile::remove(temp);
        Err::Raise(75, why, QStringLiteral("ExportFaxSheet"));
    };
    {
        // The inner block ends the workbook's life before the rename below, which needs a closed
        // file.
        Book book;
        book.wb = workbook_new(tempName.constData());
        if (!book.wb)
            fail(QStringLiteral("FAXデータシートを作成できません。"));
        lxw_worksheet *ws = workbook_add_worksheet(book.wb, nullptr);
        const int first = sheet.tickColumn ? 1 : 0;
        const int cols = sheet.rows.isEmpty() ? 0 : int(sheet.rows.first().size());
        const int rows = int(sheet.rows.size());
        const QByteArray titleFont = sheet.titleFont.toUtf8(), bukkenFont = sheet.bukkenFont.toUtf8();
        // Without a fontInstalled function no face is set and the library's default font stays;
        // the sizes are applied either way.
        const bool titleFace = !sheet.titleFont.isEmpty() && fontInstalled && fontInstalled(sheet.titleFont);
        const bool bukkenFace = !sheet.bukkenFont.isEmpty() && fontInstalled && fontInstalled(sheet.bukkenFont);
        // The formats belong to the workbook, so these pointers are valid only until
        // workbook_close.
        QHash<FormatKey, lxw_format *> formats;
        auto formatOf = [&](const FormatKey &k) {
            if (lxw_format *f = formats.value(k))
                return f;
            lxw_format *f = workbook_add_format(book.wb);
            const int size = k.header ? sheet.titleFontSize : sheet.bukkenFontSize;
            if (size > 0)
                format_set_font_size(f, size);
            if (k.header ? titleFace : bukkenFace)
                format_set_font_name(f, (k.header ? titleFont : bukkenFont).constData());
            if (k.align == 1)
                format_set_align(f, LXW_ALIGN_LEFT);
            else if (k.align == 2)
                format_set_align(f, LXW_ALIGN_CENTER);
            else if (k.align == 3)
                format_set_align(f, LXW_ALIGN_RIGHT);
            if (k.wrap)
                format_set_text_wrap(f);
            // Thick lines form the outer frame and medium ones the inner grid; the key's four
            // flags tell on which sides the cell touches the edge.
            format_set_top(f, k.top ? LXW_BORDER_THICK : LXW_BORDER_MEDIUM);
            format_set_bottom(f, k.bottom ? LXW_BORDER_THICK : LXW_BORDER_MEDIUM);
            format_set_left(f, k.left ? LXW_BORDER_THICK : LXW_BORDER_MEDIUM);
            format_set_right(f, k.right ? LXW_BORDER_THICK : LXW_BORDER_MEDIUM);
            if (k.fill) {
                format_set_bg_color(f, k.fill);
                format_set_pattern(f, LXW_PATTERN_SOLID);
            }
            formats.insert(k, f);
            return f;
        };
        // Column widths from the layout; the tick-box column as wide as its marks.
        if (sheet.tickColumn)
            worksheet_set_column(ws, 0, 0, 3.0, nullptr);
        // The widths do not count the tick-box column, hence the shift by first. A width that is
        // not a number is read as 0, and widths beyond the last column are ignored.
        for (int k = 0; k < sheet.widths.size() && first + k < cols; ++k)
            worksheet_set_column(ws, lxw_col_t(first + k), lxw_col_t(first + k),
                                 PixelsToColumnWidth(FaxWidthToPixels(sheet.widths[k].trimmed().toInt())), nullptr);
        for (int r = 0; r < rows; ++r) {
            try {
                if (s_faultHook)
                    s_faultHook(r);
            } catch (...) {
                // Closing comes before removing because libxlsxwriter writes the file during the
                // close; the other way round the file would appear again after its removal.
                workbook_close(book.wb);
                book.wb = nullptr;
                QFile::remove(temp);
                throw;
            }
            const QStringList &cells = sheet.rows[r];
            for (int c = 0; c < cols; ++c) {
                FormatKey k;
                k.header = r == 0;
                // Headings are left-aligned whatever the layout says, tick boxes are centred, and
                // only the other cells follow the layout's alignment words.
                if (r == 0)
                    k.align = 1;
                else if (sheet.tickColumn && c == 0)
                    k.align = 2;
                else
                    k.align = Alignment(sheet.positions.value(c - first));
                k.top = r == 0;
                k.bottom = r == rows - 1;
                k.left = c == 0;
                k.right = c == cols - 1;
                QString text = CellText(cells.value(c));
                // An empty cell is written as one space, so that every cell of the grid holds a
                // string.
                if (text.isEmpty())
                    text = QStringLiteral(" ");
                // Excel shows the line breaks in a cell only when wrapping is switched on.
                k.wrap = text.contains(u'\n');
                k.fill = Fill(r, rows, sheet.colour);
                const QByteArray utf8 = text.toUtf8();
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), utf8.constData(), formatOf(k));
            }
        }
        const lxw_error e = workbook_close(book.wb);
        // The workbook is freed even when the close reports an error, so wb is cleared before fail
        // raises through the Book destructor.
        book.wb = nullptr;
        if (e != LXW_NO_ERROR)
            fail(QStringLiteral("FAXデータシートを保存できません。") + QString::fromUtf8(lxw_strerror(e)));
    }
    if (std::rename(tempName.constData(), QFile::encodeName(path).constData()) != 0)
        fail(QStringLiteral("FAXデータシートを保存できません。"));
}

} // namespace mFaxDataSheet
