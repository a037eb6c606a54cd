// Draws the FAX sheet templates that resources/B_Temp ships. The workbooks Fax_Template.xlsx (元付業者向け,
// 客付業者向け) and FaxTemplate_Owner.xlsx (オーナー向け), each sheet with its twin that leaves out the bus and
// walking times: A4 landscape, a title with the office logo, the header markers in frames, the column captions and
// one marker row, which stays the last row so the rows written below it overwrite nothing. The Word documents
// Fax_M.docx, Fax_K.docx, Fax_O.docx and Fax_C.docx: a cover with the seven bookmarks, the property table follows
// when a FAX is made. Run by hand; the output is committed:
//   tavro-fax-templates resources/B_Temp resources/B_Icon/Logo.bmp
#include "brokers/cOoxmlPackage.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <vector>
#include <xlsxwriter.h>

namespace {

// One column of a sheet's table, giving its caption, its marker and its width.
struct Column
{
    const char *caption; // the caption above the rows area; a "**H" marker sets it from the settings
    const char *item;    // the print item whose marker stands in the marker row
    // In Excel's character units, as worksheet_set_column takes it.
    double width;
    // The default lets the tables in main leave the flag out for ordinary columns.
    bool walk = false; // a bus or walking column, left out of the twin
};

// One sheet to be written twice, in full and as a twin, from the same column list.
struct Sheet
{
    // The twin appends nine characters to this name, and Excel allows 31 in all; the six-character
    // names used here come to 15.
    const char *name;
    const char *title;
    const char *note; // the line under the title
    std::vector<Column> columns;
};

// The cell formats of one workbook, shared by its sheets. The workbook owns them and frees them
// when it closes, so each book needs a set of its own.
struct Formats
{
    lxw_format *title, *note, *label, *value, *frameValue, *caption, *marker, *date;
};

// Must be called with the workbook whose sheets will use the result.
Formats MakeFormats(lxw_workbook *wb)
{
    // Sets face and size, then hands the format back so that creation and font fit in one line.
    auto font = [](lxw_format *f, double size) {
        format_set_font_name(f, "ＭＳ Ｐゴシック");
        format_set_font_size(f, size);
        return f;
    };
    Formats f{};
    f.title = font(workbook_add_format(wb), 20);
    format_set_bold(f.title);
    format_set_align(f.title, LXW_ALIGN_LEFT);
    format_set_align(f.title, LXW_ALIGN_VERTICAL_CENTER);
    f.note = font(workbook_add_format(wb), 10);
    f.label = font(workbook_add_format(wb), 11);
    format_set_bold(f.label);
    format_set_align(f.label, LXW_ALIGN_VERTICAL_CENTER);
    format_set_bottom(f.label, LXW_BORDER_THIN);
    f.value = font(workbook_add_format(wb), 11);
    format_set_align(f.value, LXW_ALIGN_VERTICAL_CENTER);
    format_set_bottom(f.value, LXW_BORDER_THIN);
    f.frameValue = font(workbook_add_format(wb), 11);
    format_set_align(f.frameValue, LXW_ALIGN_VERTICAL_CENTER);
    format_set_text_wrap(f.frameValue);
    format_set_border(f.frameValue, LXW_BORDER_MEDIUM);
    f.caption = font(workbook_add_format(wb), 10);
    format_set_bold(f.caption);
    format_set_align(f.caption, LXW_ALIGN_CENTER);
    format_set_align(f.caption, LXW_ALIGN_VERTICAL_CENTER);
    // The thin border sets all four sides, so it has to come before the top and bottom that
    // replace two of them.
    format_set_border(f.caption, LXW_BORDER_THIN);
    format_set_top(f.caption, LXW_BORDER_MEDIUM);
    format_set_bottom(f.caption, LXW_BORDER_DOUBLE);
    format_set_bg_color(f.caption, 0xCCFFFF);
    format_set_pattern(f.caption, LXW_PATTERN_SOLID);
    f.marker = font(workbook_add_format(wb), 10);
    format_set_align(f.marker, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(f.marker, LXW_BORDER_THIN);
    f.date = font(workbook_add_format(wb), 11);
    format_set_align(f.date, LXW_ALIGN_RIGHT);
    return f;
}

// Lays out one sheet in fixed rows: title 0, note and date 1, addresses 3 to 6, subject 8,
// captions 10, markers 11. Columns are placed relative to the number left after the twin's filter.
// At least six must remain, since the company name is merged from column 1 to mid - 1 and a merge
// needs more than one cell.
void WriteSheet(lxw_workbook *wb, const Formats &f, const Sheet &s, bool twin, const QByteArray &logo)
{
    // The twin drops the walk columns before anything is measured, so the positions below close up
    // by themselves: 13 columns become 11, and last goes from 12 to 10.
    std::vector<Column> cols;
    for (const Column &c : s.columns)
        if (!(twin && c.walk))
            cols.push_back(c);
    const QByteArray name = QByteArray(s.name) + (twin ? QByteArray("（バス徒歩非表示）") : QByteArray());
    lxw_worksheet *ws = workbook_add_worksheet(wb, name.constData());
    const lxw_col_t last = lxw_col_t(cols.size() - 1);
    for (lxw_col_t c = 0; c <= last; ++c)
        worksheet_set_column(ws, c, c, cols[c].width, nullptr);

    worksheet_set_landscape(ws);
    worksheet_set_paper(ws, 9); // A4
    worksheet_set_margins(ws, 0.4, 0.4, 0.5, 0.5);
    worksheet_center_horizontally(ws);
    // One page wide and as many pages high as the rows need, so added rows lengthen the printout
    // instead of shrinking it.
    worksheet_fit_to_pages(ws, 1, 0);
    // Centred page number and page count.
    worksheet_set_footer(ws, "&C&P / &N");

    // Title and logo.
    worksheet_set_row(ws, 0, 36, nullptr);
    // The title stops three columns short of the last so that the logo has room: with last = 12 it
    // covers 0 to 9 and the logo starts at 10.
    worksheet_merge_range(ws, 0, 0, 0, last > 3 ? last - 3 : last, s.title, f.title);
    // Without image data the sheet is still written, just with no logo.
    if (!logo.isEmpty()) {
        lxw_image_options o{};
        o.x_scale = 0.5;
        o.y_scale = 0.5;
        // The picture moves with its cells but keeps its size when they are resized.
        o.object_position = LXW_OBJECT_MOVE_DONT_SIZE;
        worksheet_insert_image_buffer_opt(ws, 0, last > 2 ? last - 2 : 0,
                                          reinterpret_cast<const unsigned char *>(logo.constData()),
                                          size_t(logo.size()), &o);
    }
    worksheet_merge_range(ws, 1, 0, 1, last > 3 ? last - 3 : last, s.note, f.note);
    // The note's merge ends at last - 3, so the date's cell lies outside it.
    worksheet_write_string(ws, 1, last, "**日付", f.date);

    // Recipient on the left, sender on the right, each in its frame of label and value rows.
    const lxw_col_t mid = lxw_col_t(cols.size() / 2);
    // Writes one label and marker between two columns, with an optional suffix in the last. For
    // from 0, to 5 and a suffix, the label is in 0, the marker is merged over 1 to 4 and the
    // suffix is in 5; without a suffix the marker reaches 5.
    auto pair = [&](lxw_row_t r, lxw_col_t from, lxw_col_t to, const char *label, const char *marker,
                    const char *suffix) {
        worksheet_write_string(ws, r, from, label, f.label);
        // The suffix takes the last column away from the value. If one cell is left for the marker
        // it is written directly, because the library refuses to merge a single cell.
        const lxw_col_t valueEnd = suffix ? to - 1 : to;
        if (valueEnd > from + 1)
            worksheet_merge_range(ws, r, from + 1, r, valueEnd, marker, f.value);
        else
            worksheet_write_string(ws, r, from + 1, marker, f.value);
        if (suffix)
            worksheet_write_string(ws, r, to, suffix, f.label);
    };
    for (lxw_row_t r = 3; r <= 6; ++r)
        worksheet_set_row(ws, r, 20, nullptr);
    // The left block ends at mid - 1 and the right one starts at mid, so their merged ranges never
    // overlap. For 13 columns mid is 6, for the owner's twin with 9 it is 4.
    pair(3, 0, mid - 1, "送付先", "**送付先", "御中");
    pair(4, 0, mid - 1, "FAX", "**ToFAX番号", nullptr);
    pair(5, 0, mid - 1, "TEL", "**To電話番号", nullptr);
    pair(3, mid, last, "発信元", "**発信元", nullptr);
    pair(4, mid, last, "住所", "**住所", nullptr);
    pair(5, mid, last, "TEL", "**From電話番号", nullptr);
    pair(6, mid, last, "FAX", "**FromFAX番号", nullptr);
    worksheet_write_string(ws, 6, 0, "会社名", f.label);
    worksheet_merge_range(ws, 6, 1, 6, mid - 1, "**会社名", f.value);

    // The tall row gives the subject room for several lines; its format wraps the text.
    worksheet_set_row(ws, 8, 42, nullptr);
    worksheet_write_string(ws, 8, 0, "ご用件", f.label);
    worksheet_merge_range(ws, 8, 1, 8, last, "**要件", f.frameValue);

    // Column captions, then the marker row: the rows area, kept last.
    const lxw_row_t captionRow = 10, markerRow = 11;
    worksheet_set_row(ws, captionRow, 24, nullptr);
    worksheet_set_row(ws, markerRow, 18, nullptr);
    for (lxw_col_t c = 0; c <= last; ++c) {
        worksheet_write_string(ws, captionRow, c, cols[c].caption, f.caption);
        // The marker is "**" plus the item, so the item 住所1 stands in the sheet as **住所1. The
        // caption goes in unchanged, including one that is itself a "**H" marker.
        worksheet_write_string(ws, markerRow, c, (QByteArray("**") + cols[c].item).constData(), f.marker);
    }
    // Repeats the captions on every printed page, which matters once the rows run past the first.
    worksheet_repeat_rows(ws, captionRow, captionRow);
    worksheet_print_area(ws, 0, 0, markerRow, last);
}

// Writes each sheet followed directly by its twin, so two entries give four sheets. Returns false
// if the workbook cannot be created or closed without error.
bool WriteBook(const QString &path, const std::vector<Sheet> &sheets, const QByteArray &logo)
{
    lxw_workbook *wb = workbook_new(path.toLocal8Bit().constData());
    if (!wb)
        return false;
    lxw_doc_properties props{};
    // The property struct has non-const char pointers; the library copies the strings and does not
    // change them.
    props.title = const_cast<char *>("ＦＡＸ用紙");
    props.company = const_cast<char *>("Tavro-Mizen");
    workbook_set_properties(wb, &props);
    const Formats f = MakeFormats(wb);
    for (const Sheet &s : sheets) {
        WriteSheet(wb, f, s, false, logo);
        WriteSheet(wb, f, s, true, logo);
    }
    // The file is written only here, so a folder that cannot be written to shows up in this result
    // and not in workbook_new. The call also frees the workbook and its formats.
    return workbook_close(wb) == LXW_NO_ERROR;
}

// One paragraph of label runs and bookmarks: ("送付先：", "To") writes the label, then an empty bookmark.
QString Paragraph(const QList<std::pair<QString, QString>> &parts, const QString &align = {}, int size = 0,
                  bool bold = false)
{
    // Static, so the numbers run on through all documents: seven bookmarks take 0 to 6 in the
    // first and 7 to 13 in the second. Within a document each number must be unique.
    static int id = 0;
    QString rPr;
    // Word measures font size in half-points, so 14 becomes 28. With neither bold nor a size, the
    // run properties stay out and the document's defaults apply.
    if (bold || size > 0)
        rPr = QStringLiteral("<w:rPr>") + (bold ? QStringLiteral("<w:b/>") : QString()) +
              (size > 0 ? QStringLiteral("<w:sz w:val=\"%1\"/><w:szCs w:val=\"%1\"/>").arg(size * 2) : QString()) +
              QStringLiteral("</w:rPr>");
    QString p = QStringLiteral("<w:p>");
    // Paragraph properties have to be the first element in the paragraph, ahead of any run.
    if (!align.isEmpty())
        p += QStringLiteral("<w:pPr><w:jc w:val=\"%1\"/></w:pPr>").arg(align);
    for (const auto &[label, bookmark] : parts) {
        // The label goes into the XML as it is, so it must not contain characters such as & or <.
        // The space attribute keeps blanks at its ends.
        if (!label.isEmpty())
            p += QStringLiteral("<w:r>") + rPr + QStringLiteral("<w:t xml:space=\"preserve\">") + label +
                 QStringLiteral("</w:t></w:r>");
        if (!bookmark.isEmpty()) {
            p += QStringLiteral("<w:bookmarkStart w:id=\"%1\" w:name=\"%2\"/>").arg(id).arg(bookmark);
            // The empty run between the two tags carries the same formatting as the label.
            p += QStringLiteral("<w:r>") + rPr + QStringLiteral("<w:t></w:t></w:r>");
            // The number moves on only after the end tag, since start and end are paired by the
            // same id.
            p += QStringLiteral("<w:bookmarkEnd w:id=\"%1\"/>").arg(id++);
        }
    }
    return p + QStringLiteral("</w:p>");
}

// Builds a small Word package of four parts: content types, relationships, core properties and the
// document. The documents differ only in the greeting, which goes into the XML unescaped through
// Paragraph.
bool WriteDocument(const QString &path, const QString &greeting)
{
    cOoxmlPackage doc;
    // The override names must match the part names set below, with a leading slash; without its
    // override the document would count as plain XML.
    doc.SetPart(QStringLiteral("[Content_Types].xml"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Types "
                "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
                "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default "
                "Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                "<Override PartName=\"/docProps/core.xml\" "
                "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/></Types>");
    // Leads a reader from the package to its main document and its properties; the targets are
    // relative to the package root.
    doc.SetPart(QStringLiteral("_rels/.rels"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
                "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                "Target=\"word/document.xml\"/><Relationship Id=\"rId2\" "
                "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
                "Target=\"docProps/core.xml\"/></Relationships>");
    doc.SetPart(QStringLiteral("docProps/core.xml"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<cp:coreProperties "
                "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>ＦＡＸ送信票</dc:title>"
                "<dc:creator>Tavro-Mizen</dc:creator></cp:coreProperties>");
    // Entries with an empty bookmark write text only, as the heading and the greeting do. Company
    // and Address have an empty label, so nothing but the bookmark stands in their line.
    const QString body = Paragraph({{QStringLiteral("ＦＡＸ送信票"), {}}}, QStringLiteral("center"), 20, true) +
                         Paragraph({{QStringLiteral("送付先："), QStringLiteral("To")}}, {}, 14, true) +
                         Paragraph({{QStringLiteral("TEL："), QStringLiteral("Tel")},
                                    {QStringLiteral("　　FAX："), QStringLiteral("Fax")}}) +
                         Paragraph({{QStringLiteral("発信元："), QStringLiteral("From")}}, QStringLiteral("right")) +
                         Paragraph({{QString(), QStringLiteral("Company")}}, QStringLiteral("right"), 12, true) +
                         Paragraph({{QString(), QStringLiteral("Address")}}, QStringLiteral("right")) +
                         Paragraph({{QStringLiteral("件名："), QStringLiteral("Subject")}}, {}, 12, true) +
                         Paragraph({{greeting, {}}});
    // Lengths are in twentieths of a point: 16838 x 11906 is A4 landscape, 297 x 210 mm, with
    // margins of 1134, about 20 mm. The section properties have to be the last element of the
    // body.
    doc.SetPart(QStringLiteral("word/document.xml"),
                (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document "
                                "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>") +
                 body +
                 QStringLiteral("<w:sectPr><w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/><w:pgMar "
                                "w:top=\"1134\" w:right=\"1134\" w:bottom=\"1134\" w:left=\"1134\" "
                                "w:header=\"567\" w:footer=\"567\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>"))
                    .toUtf8());
    return doc.Write(path);
}

} // namespace

// Exits with 2 for wrong arguments, 1 when a file could not be written and 0 on success.
int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <B_Temp folder> <logo image>\n", argv[0]);
        return 2;
    }
    // Set before the application object is created, because Qt picks its platform plugin there;
    // the tool then runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QByteArray logo;
    QImage image(QString::fromLocal8Bit(argv[2]));
    // An image that cannot be loaded leaves logo empty; the sheets then come out without a picture
    // and the run still succeeds.
    if (!image.isNull()) {
        QBuffer buf(&logo);
        buf.open(QIODevice::WriteOnly);
        // Encoded again as PNG, so the sheet code gets one format whatever the file was.
        image.save(&buf, "PNG");
    }

    // Shared by both broker sheets: 13 columns, 11 in the twin.
    const std::vector<Column> broker = {
        {"**H物件番号", "物件番号", 9},  {"種別", "種別", 9},          {"物件名", "物件名", 20},
        {"所在地", "住所1", 20},         {"番地", "住所2", 9},         {"**H駅名", "駅名", 12},
        {"徒歩", "徒歩", 7, true},       {"バス", "バス", 7, true},    {"価格", "価格", 11},
        {"土地面積", "土地面積", 10},    {"建物面積", "建物面積", 10}, {"間取", "間取", 9},
        {"物件状況", "物件状況(+)", 12},
    };
    // 11 columns, 9 in the twin.
    const std::vector<Column> owner = {
        {"**H物件番号", "物件番号", 9},
        {"物件名", "物件名", 22},
        {"所在地", "住所1", 22},
        {"**H駅名", "駅名", 12},
        {"徒歩", "徒歩", 7, true},
        {"バス", "バス", 7, true},
        {"価格", "価格", 11},
        {"物件状況", "物件状況", 10},
        {"チラシ", "広告チラシ掲載", 9},
        {"ホームページ", "ホームページ掲載", 11},
        {"ポータル", "ポータルサイト掲載", 10},
    };
    // The second workbook is tried only if the first was written.
    const bool ok =
        WriteBook(folder + QStringLiteral("/Fax_Template.xlsx"),
                  {{"元付業者向け", "物件確認のお願い",
                    "下記物件の現況をご確認のうえ、ご返信くださいますようお願い申し上げます。", broker},
                   {"客付業者向け", "物件のご紹介",
                    "下記物件をご紹介いたします。ご検討のほど、よろしくお願い申し上げます。", broker}},
                  logo) &&
        WriteBook(folder + QStringLiteral("/FaxTemplate_Owner.xlsx"),
                  {{"オーナー向け", "ご所有物件のご報告", "お預かりしている物件の販売状況をご報告いたします。", owner}},
                  logo);
    const std::pair<const char *, const char *> documents[] = {
        {"Fax_M.docx", "下記物件の現況をご確認のうえ、ご返信くださいますようお願い申し上げます。"},
        {"Fax_K.docx", "下記物件をご紹介いたします。ご検討のほど、よろしくお願い申し上げます。"},
        {"Fax_O.docx", "お預かりしている物件の成約状況をご報告いたします。"},
        {"Fax_C.docx", "下記物件についてご案内申し上げます。"}};
    bool written = ok;
    // After a failure the remaining documents are skipped; files written before it stay in the
    // folder.
    for (const auto &[name, greeting] : documents)
        written = written && WriteDocument(folder + u'/' + QString::fromUtf8(name), QString::fromUtf8(greeting));
    if (!written) {
        std::fprintf(stderr, "cannot write the templates into %s\n", qPrintable(folder));
        return 1;
    }
    return 0;
}
