/*
 * Lays out a list of brokers as printed pages and shows them in a modal preview window.
 * Document_Print runs the statement it is given, copies each record into a map keyed by field name
 * and hands the maps to Build. Build draws title, header row and table rows from top to bottom,
 * then returns to the finished pages for the footers, because the page total is known only then.
 * The same kind value picks the columns, their widths and the title, so it is passed unchanged
 * through all the steps. The window owns the document, and the preview works on it through a plain
 * pointer.
 */
#include "brokers/windows/fAgentPrint.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/WidthConv.h"
#include "core/cPrivateProfile.h"
#include "core/cWaitCursor.h"
#include "data/CodeValues.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/mShellTv.h"
#include "print/cPrintDoc.h"
#include "print/windows/cPrintPreview.h"
#include "ui/SysLibForms.h"
#include "ui/ToolBarKeys.h"
#include "ui/dProgressBox.h"
#include "ui/mVSFlex.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Document units in one millimetre: 10 * kMm is 567 units. Margins and column widths are passed as
// "mm" texts instead and need no factor.
constexpr double kMm = 56.7;
// Shared by all windows of this class. While it is empty, Document_Print takes the modal path.
fAgentPrint::ShownHook s_shownHook;

// Count columns are those named in the code table; the answer decides both the 13 mm width and the
// 件 suffix.
bool isCount(const QString &column)
{
    return Code::BunruiNames().contains(column);
}

// Three columns have a short printed name but a longer field name in the record. The layout file
// is searched with the longer name as well.
QString fieldOf(const QString &column)
{
    if (column == QStringLiteral("No"))
        return QStringLiteral("業者No");
    if (column == QStringLiteral("Tel"))
        return QStringLiteral("業者Tel");
    if (column == QStringLiteral("Fax"))
        return QStringLiteral("業者Fax");
    return column;
}

// tableRow and pageHeader change margins, font size and alignment and leave them changed, so this
// runs again after them. Without it the next title would be placed from the 10 mm margin instead
// of 7.5 mm.
void pageDefaults(cPrintDoc &doc)
{
    doc.SetMarginLeft("7.5mm");
    doc.SetMarginRight("7.5mm");
    doc.SetMarginTop("12.5mm");
    doc.SetMarginBottom("5mm");
    doc.SetFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    doc.SetFontSize(9);
    doc.SetTextAlign(0);
    doc.SetPenWidth("0.05mm");
}

// One table row of the printed columns at the current position, 10 mm from both edges.
void tableRow(cPrintDoc &doc, const QStringList &columns, int kind, const QStringList &texts)
{
    doc.SetMarginLeft("10mm");
    doc.SetMarginRight("10mm");
    doc.SetFontSize(9);
    // For kind 0 in the fixed order the format begins "<10mm|<59.5mm|<25mm|<25mm|<8mm".
    QStringList format;
    for (const QString &c : columns)
        format << u'<' + QString::number(cAgentListPrint::ColumnWidthMm(c, kind)) + QStringLiteral("mm");
    doc.StartTable();
    doc.SetTableBorder(1);
    // The body consists of separators alone: eight columns take seven, which makes one row of
    // eight empty cells.
    doc.AddTable(format.join(u'|'), QString(), QString(columns.size() - 1, u'|'));
    // Each text is set on its own cell, so a text holding the separator stays whole.
    for (int c = 0; c < texts.size(); ++c)
        doc.TableCell(cPrintDoc::tcText, 1, c + 1, texts[c]);
    doc.EndTable();
}

// Expects the default margins on entry, since the title's place is reckoned from them: 7.5 + 20 =
// 27.5 mm from the left and 12.5 + 5 = 17.5 mm from the top.
void pageHeader(cPrintDoc &doc, const QStringList &columns, int kind)
{
    const QString title = cAgentListPrint::Title(kind);
    const double x = doc.MarginLeft() + 20 * kMm, y = doc.MarginTop() + 5 * kMm;
    doc.SetFontSize(20);
    doc.SetTextAlign(0);
    doc.DrawText(x, y, title);
    // Measured while the title's size 20 is still set; after the change to 9 the lines would no
    // longer fit the title.
    const double w = doc.TextWidth(title), h = doc.TextHeight(title);
    // A double line above and another below the title, each reaching 10 mm past the text on both
    // sides.
    for (double at : {y - 1.25 * kMm, y - 1.5 * kMm, y + h + 1.25 * kMm, y + h + 1.5 * kMm})
        doc.DrawLine(x - 10 * kMm, at, x + w + 10 * kMm, at);
    doc.SetFontSize(9);
    doc.SetCurrentY(30 * kMm);
    QStringList headers;
    for (const QString &c : columns)
        headers << cAgentListPrint::HeaderText(c);
    tableRow(doc, columns, kind, headers);
    pageDefaults(doc);
}
} // namespace

namespace cAgentListPrint {

QStringList Columns(int kind)
{
    QStringList c{QStringLiteral("No"),           QStringLiteral("業者名"),   QStringLiteral("Tel"),
                  QStringLiteral("Fax"),          QStringLiteral("ランク"),   QStringLiteral("住所"),
                  QStringLiteral("メール送信日"), QStringLiteral("FAX送信日")};
    if (kind == 0)
        c << Code::BunruiNames();
    return c;
}

// Reads each column's position from the layout file and sorts by it. With No at 2, 業者名 at 1 and
// Tel missing, the result is Tel, 業者名, No.
QStringList LoadColumnOrder(const QStringList &columns)
{
    cPrivateProfile ini;
    ini.SetFileName(mVSFlex::LayoutFile(QStringLiteral("G"), false));
    ini.SetSectionName(QStringLiteral("Gyosya"));
    QList<std::pair<int, QString>> positions;
    for (const QString &c : columns) {
        // The layout spells this one key with "Fax" where the printed column says "FAX"; the other
        // keys equal the record's field names.
        const QString key = c == QStringLiteral("FAX送信日") ? QStringLiteral("Fax送信日") : fieldOf(c);
        ini.SetKeyName(key);
        ini.SetDefault(QStringLiteral("0"));
        positions << std::pair{ini.GetString().trimmed().toInt(), c};
    }
    // The sort must be stable, or columns with equal positions could change places.
    std::stable_sort(positions.begin(), positions.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList out;
    for (const auto &p : positions)
        out << p.second;
    return out;
}

// Without count columns the widths add up to 277 mm. For kind 0 the fixed columns take 225 mm, and
// each count column adds 13, so four of them reach 277 again.
double ColumnWidthMm(const QString &column, int kind)
{
    if (column == QStringLiteral("No"))
        return 10;
    if (column == QStringLiteral("Tel") || column == QStringLiteral("Fax"))
        return 25;
    if (column == QStringLiteral("業者名") || column == QStringLiteral("住所"))
        return kind == 0 ? 59.5 : 85.5;
    if (column == QStringLiteral("ランク"))
        return 8;
    if (column == QStringLiteral("メール送信日") || column == QStringLiteral("FAX送信日"))
        return 19;
    if (isCount(column))
        return 13;
    return 20;
}

QString Title(int kind)
{
    return kind == 0 ? QStringLiteral("元付業者一覧") : QStringLiteral("客付業者一覧");
}

QString HeaderText(const QString &column)
{
    return WidthConv::ToNarrow(column);
}

// An absent field counts as null. A count column then shows "0件", and other columns stay empty; a
// count of 3 becomes "3件".
QString CellText(const QString &column, const QVariantMap &record)
{
    const QVariant v = record.value(fieldOf(column));
    if (isCount(column))
        return v.isNull() || v.toString().isEmpty() ? QStringLiteral("0件") : v.toString() + QStringLiteral("件");
    return v.isNull() ? QString() : v.toString();
}

void Build(cPrintDoc &doc, const QList<QVariantMap> &records, int kind, const std::function<void(int)> &step)
{
    const QStringList columns = LoadColumnOrder(Columns(kind));
    doc.SetPaperSize(9);
    doc.SetOrientation(1);
    pageDefaults(doc);
    doc.StartDoc();
    const double limit = doc.PageHeight() - 5 * kMm - 5 * kMm;
    pageHeader(doc, columns, kind);
    // A row's height is known only once it is drawn, so the height of the row before it stands in
    // for it in the page-break test. The first row is tested with 0.
    double previous = 0;
    for (int i = 0; i < records.size(); ++i) {
        if (step)
            step(i);
        if (doc.CurrentY() + previous > limit) {
            doc.NewPage();
            pageHeader(doc, columns, kind);
        }
        QStringList texts;
        for (const QString &c : columns)
            texts << CellText(c, records[i]);
        // Taken after a possible page break, so that both positions lie on the same page.
        const double before = doc.CurrentY();
        tableRow(doc, columns, kind, texts);
        previous = doc.CurrentY() - before;
        pageDefaults(doc);
    }
    doc.EndDoc();
    // Read once, so every page carries the same minute.
    const QDateTime now = Clock::Now();
    const QString stamp = now.toString(QStringLiteral("yyyy年MM月dd日")) + u' ' + now.toString(QStringLiteral("hh:mm"));
    const int pages = doc.PageCount();
    for (int p = 1; p <= pages; ++p) {
        doc.StartOverlay(p);
        pageDefaults(doc);
        const QString number =
            QString::number(p) + QStringLiteral("  /  ") + QString::number(pages) + QStringLiteral("  ページ  ");
        const double y = doc.PageHeight() - doc.MarginBottom() - doc.TextHeight(stamp);
        doc.SetTextAlign(0);
        doc.DrawText(doc.MarginLeft() + 2.5 * kMm, y, stamp);
        doc.SetTextAlign(2);
        doc.DrawText(doc.PageWidth() - doc.MarginRight(), y, number);
        doc.SetTextAlign(0);
        doc.EndOverlay();
    }
}

} // namespace cAgentListPrint

fAgentPrint::fAgentPrint(QWidget *parent) : QDialog(parent), m_doc(std::make_unique<cPrintDoc>())
{
    setObjectName(QStringLiteral("fAgentPrint"));
    setWindowTitle(QStringLiteral("業者一覧印刷"));
    setWindowIcon(QIcon(QStringLiteral(":/property/B.png")));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbMenu"));
    QAction *print = bar->addAction(QStringLiteral("印刷"), this, [this] { PrintPreviewDocument(); });
    print->setObjectName(QStringLiteral("PRINT"));
    QAction *close = bar->addAction(QStringLiteral("閉じる"), this, [this] { this->close(); });
    close->setObjectName(QStringLiteral("CLOSE"));
    v->addWidget(bar);
    m_preview = new cPrintPreview(this);
    m_preview->setObjectName(QStringLiteral("VSPrinter1"));
    m_preview->SetDocument(m_doc.get());
    v->addWidget(m_preview, 1);
    // The bar's tools come first on Tab's round, as they stand above the preview; the preview has the focus as
    // the window opens.
    ToolBarKeys::Install({bar});
    m_preview->setFocus();
    setMinimumSize(450, 400);
}

// Defined here because the header only declares cPrintDoc, and deleting it through unique_ptr
// needs the full type.
fAgentPrint::~fAgentPrint() = default;

void fAgentPrint::SetShownHook(ShownHook hook)
{
    s_shownHook = std::move(hook);
}

void fAgentPrint::Document_Print(const mAgentQuery::BoundSql &data1, int gyosyaTab)
{
    SysLib::RestoreFormPosition(this, 13, 1000, 700);
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    QList<QVariantMap> records;
    {
        cWaitCursor wait;
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        cRecordset rs = db.OpenRecordset(data1.sql, data1.params);
        for (; !rs.Eof(); rs.MoveNext()) {
            QVariantMap r;
            for (int f = 0; f < rs.FieldCount(); ++f)
                r.insert(rs.FieldName(f), rs.Field(rs.FieldName(f)));
            records << r;
        }
        const QString title = cAgentListPrint::Title(gyosyaTab);
        dProgressBox &progress = cSingleWindow<dProgressBox>::Get();
        progress.OpenWindow(this, title + QStringLiteral("作成中・・・"), qint32(records.size()),
                            title + QStringLiteral("作成"), false);
        cAgentListPrint::Build(*m_doc, records, gyosyaTab, [&](int) {
            // Lets the progress window repaint while the layout loop holds the thread.
            QCoreApplication::processEvents();
            progress.ShowWindow(0);
        });
        progress.CloseWindow();
    }
    m_preview->SetZoomMode(cPrintPreview::ZoomWholePage);
    m_preview->Refresh();
    // The progress window took the focus from the window it disabled: the preview opens with it again.
    m_preview->setFocus();
    // The user reads and prints the list under the normal pointer, whatever waits the opening command holds.
    const cWaitCursor::UserTurn turn;
    // The hook may close the window itself, so it is closed here only if still visible.
    if (s_shownHook) {
        show();
        s_shownHook(*this);
        if (isVisible())
            close();
    } else {
        exec();
    }
}

void fAgentPrint::PrintPreviewDocument()
{
    // The document goes to the printer as it is: no temporary file in the program folder.
    cWaitCursor wait;
    m_doc->PrintDoc(true, this);
}

// Saves under the same number 13 that Document_Print restores from, before the base class hides
// the window.
void fAgentPrint::done(int result)
{
    SysLib::SaveFormPosition(this, 13);
    QDialog::done(result);
}

namespace {
struct AgentPrintOpener : IAgentPrint
{
    void Document_Print(const mAgentQuery::BoundSql &data1, int gyosyaTab) override
    {
        // The window can live on the stack because Document_Print returns only after it has been
        // closed.
        fAgentPrint w(QApplication::activeWindow());
        w.Document_Print(data1, gyosyaTab);
    }
};
} // namespace

IAgentPrint &DefaultAgentPrint()
{
    static AgentPrintOpener opener;
    return opener;
}
