/*
 * Checks painting, font, input-method and window-flag helpers by their visible results: pixels
 * sampled from small images, family names, widget hints and flags. The table-driven tests loop
 * over local Case rows and print the row's text on failure; the others take one widget through a
 * sequence, so their steps depend on order. Cells are painted into in-memory images, and the
 * painter is ended before a pixel is read. The tests share no variables, and the font-installation
 * checks are skipped on a machine without the Noto family.
 */
#include "support/TestSupport.h"
#include "ui/FontHelper.h"
#include "ui/cClassMarkDelegate.h"
#include "ui/cGridView.h"
#include "ui/mFolderDialog.h"
#include "ui/mImm32API.h"
#include "ui/mWin32ApiWidgets.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <gtest/gtest.h>

// The colour depends on the column key as well as the value: 2 is blue under the first key and
// black under the second. A number held as text counts like the number, an unlisted one such as 7
// still gets a black mark, and a key without marks draws nothing.
TEST(WinHelpersUi, StatusCellColours)
{
    struct Case
    {
        const char *key;
        QVariant value;
        QRgb colour; // 0 for nothing drawn
    } cases[] = {
        {"物件分類", 2, qRgb(0, 0, 255)},       {"物件分類", QStringLiteral("1"), qRgb(255, 255, 0)},
        {"画像公開", 2, qRgb(0, 0, 0)},         {"画像公開", 1, qRgb(0, 255, 255)},
        {"公開オプション", 3, qRgb(255, 0, 0)}, {"公開オプション", 0, qRgb(0, 255, 0)},
        {"公開オプション", 7, qRgb(0, 0, 0)},   {"価格", 1, 0},
    };
    for (const Case &c : cases) {
        QImage img(40, 20, QImage::Format_RGB32);
        // The white ground makes untouched pixels recognisable, both for the row that draws
        // nothing and for the ones just outside the mark.
        img.fill(Qt::white);
        QPainter p(&img);
        const bool drawn = mFolderDialog::DrawStatusCell(p, QString::fromUtf8(c.key), c.value, QRect(0, 0, 40, 20));
        p.end();
        const std::string what = std::string(c.key) + " " + c.value.toString().toStdString();
        // A black mark is not confused with "nothing drawn": qRgb sets the alpha byte, so qRgb(0,
        // 0, 0) is 0xff000000 and differs from 0.
        EXPECT_EQ(drawn, c.colour != 0) << what;
        if (!c.colour) {
            EXPECT_EQ(img.pixel(9, 10), qRgb(255, 255, 255)) << what;
            continue;
        }
        // The mark spans x 3..15 and y 2..16, framed in black.
        EXPECT_EQ(img.pixel(9, 10), c.colour) << what;
        // Two opposite corners must be black and the pixels one step outside the edges must still
        // be white, so a mark shifted or grown by a single pixel fails.
        EXPECT_EQ(img.pixel(3, 2), qRgb(0, 0, 0)) << what;
        EXPECT_EQ(img.pixel(15, 16), qRgb(0, 0, 0)) << what;
        EXPECT_EQ(img.pixel(16, 10), qRgb(255, 255, 255)) << what;
        EXPECT_EQ(img.pixel(9, 17), qRgb(255, 255, 255)) << what;
        EXPECT_EQ(img.pixel(2, 10), qRgb(255, 255, 255)) << what;
    }
}

// Covers the colour choice first, without painting, then the delegate in its two uses: as a
// column's own painter and as an overlay on another delegate.
TEST(WinHelpersUi, ClassMarksOfTheLists)
{
    using D = cClassMarkDelegate;
    struct Case
    {
        QVariant value;
        D::Reads reads;
        D::Others others;
        // Name matches the class text only, so "1" gets no mark; Code reads a number, also from
        // text with a leading space such as " 3". What matches no class is black or unmarked, as
        // Others says.
        QColor colour; // invalid: no mark
    } cases[] = {
        {QStringLiteral("通常"), D::Reads::Name, D::Others::Black, QColor(0, 255, 0)},
        {QStringLiteral("成約"), D::Reads::Name, D::Others::Unmarked, QColor(0, 0, 255)},
        {QStringLiteral("その他"), D::Reads::Name, D::Others::Black, QColor(0, 0, 0)},
        {QStringLiteral("その他"), D::Reads::Name, D::Others::Unmarked, QColor()},
        {QStringLiteral("1"), D::Reads::Name, D::Others::Unmarked, QColor()},
        {1, D::Reads::Code, D::Others::Black, QColor(255, 255, 0)},
        {QStringLiteral(" 3"), D::Reads::Code, D::Others::Black, QColor(255, 0, 0)},
        {7, D::Reads::Code, D::Others::Black, QColor(0, 0, 0)},
        {QStringLiteral("成約"), D::Reads::Code, D::Others::Black, QColor(0, 0, 0)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(D::MarkColour(c.value, c.reads, c.others), c.colour) << c.value.toString().toStdString();

    // A list of class names: the column's own painter puts the text beside the mark; laid over the grid's own
    // painting, the mark goes only into the class column and a name that is no class adds none.
    cGridView grid;
    // Rows are addressed from 1 here, so three rows leave two for data, filled from names 0 and 1.
    grid.SetCols(3);
    grid.SetRows(3);
    grid.SetColKey(1, QStringLiteral("物件分類"));
    grid.SetColKey(2, QStringLiteral("物件名"));
    const QStringList names = {QStringLiteral("商談中"), QStringLiteral("その他")};
    for (int r = 1; r <= 2; ++r) {
        grid.SetTextMatrix(r, 1, names.at(r - 1));
        // Column 2 holds a real class name on purpose: an overlay that looked at the text without
        // checking the column key would mark it and fail the last comparison.
        grid.SetTextMatrix(r, 2, QStringLiteral("成約"));
    }
    // Paints one cell into a fresh image of fixed size, so that two delegates can be compared
    // image against image. The grid supplies the style option, which keeps palette and font the
    // same for both.
    const auto paint = [&](QAbstractItemDelegate &d, int row, int col) {
        QImage img(120, 20, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        QStyleOptionViewItem option;
        option.initFrom(&grid);
        option.rect = img.rect();
        // Grid row 1 is model row 0, and LogicalOf turns the grid's column number into the
        // model's.
        d.paint(&p, option, grid.model()->index(row - 1, grid.LogicalOf(col)));
        p.end();
        return img;
    };
    D column(D::Reads::Name, D::Others::Black, nullptr);
    const QImage own = paint(column, 1, 1);
    EXPECT_EQ(own.pixelColor(9, 10), QColor(255, 255, 0));
    EXPECT_EQ(own.pixelColor(3, 2), QColor(0, 0, 0));
    EXPECT_EQ(own.pixelColor(15, 16), QColor(0, 0, 0));
    EXPECT_EQ(own.pixelColor(16, 10), QColor(255, 255, 255)) << "the square spans 3 to 15";
    // Row 2 holds a text that is no class; with Others::Black it still gets a mark, a black one.
    EXPECT_EQ(paint(column, 2, 1).pixelColor(9, 10), QColor(0, 0, 0));

    // The grid's current delegate serves twice: as the painter under the overlay and as the
    // reference for cells that must come out unchanged.
    QAbstractItemDelegate *base = grid.itemDelegate();
    D over(D::Reads::Name, D::Others::Unmarked, base, QStringLiteral("物件分類"), nullptr);
    EXPECT_EQ(paint(over, 1, 1).pixelColor(9, 10), QColor(255, 255, 0));
    // Comparing whole images catches any stray pixel, where a sample at the mark's centre would
    // catch only a mark in the usual place.
    EXPECT_EQ(paint(over, 2, 1), paint(*base, 2, 1));
    EXPECT_EQ(paint(over, 1, 2), paint(*base, 1, 2));
}

// Gothic faces go to the Sans family and Mincho faces to the Serif one, in full-width and Latin
// spelling; a name outside the mapping comes back unchanged.
TEST(WinHelpersUi, OriginalFontNamesMapToNotoFamilies)
{
    struct Case
    {
        const char *face, *family;
    } cases[] = {
        {"ＭＳ Ｐゴシック", "Noto Sans CJK JP"}, {"ＭＳ ゴシック", "Noto Sans CJK JP"},
        {"MS PGothic", "Noto Sans CJK JP"},      {"メイリオ", "Noto Sans CJK JP"},
        {"ＭＳ 明朝", "Noto Serif CJK JP"},      {"ＭＳ Ｐ明朝", "Noto Serif CJK JP"},
        {"DejaVu Sans", "DejaVu Sans"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FontHelper::Family(QString::fromUtf8(c.face)), QString::fromUtf8(c.family)) << c.face;
    EXPECT_EQ(FontHelper::MakeFont(QStringLiteral("ＭＳ 明朝"), 10.5).families(), QStringList{"Noto Serif CJK JP"});

    // The mapping checks above need no installed font and have already run; from here on the
    // answers depend on the machine.
    if (!QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK JP")))
        GTEST_SKIP() << "Noto CJK fonts not installed";
    EXPECT_TRUE(mWin32Api::IsFontInstalled(QStringLiteral("Noto Sans CJK JP")));
    // An original face name counts as installed although the skip above has ensured only the Noto
    // family. The lookup is case-sensitive, as the lower-case name shows.
    EXPECT_TRUE(mWin32Api::IsFontInstalled(QStringLiteral("ＭＳ Ｐゴシック")));
    EXPECT_FALSE(mWin32Api::IsFontInstalled(QStringLiteral("noto sans cjk jp")));
    EXPECT_FALSE(mWin32Api::IsFontInstalled(QStringLiteral("No Such Face")));
    const QStringList list = mWin32Api::FontList();
    EXPECT_TRUE(list.contains(QStringLiteral("Noto Sans CJK JP")));
    // Names starting with "@" are the vertical variants Windows lists; U+FF20 is the full-width
    // form of the same sign.
    for (const QString &f : list)
        EXPECT_FALSE(f.startsWith(QLatin1Char('@')) || f.startsWith(QChar(0xFF20))) << f.toStdString();
}

// Plays a composition as an input method sends it: growing kana, its conversion to kanji, then the
// commit.
TEST(WinHelpersUi, ImeReadingIsTheKanaBeforeTheCommit)
{
    QLineEdit name;
    mWin32Api::TrackImeReading(&name);
    auto send = [&](const QString &preedit, const QString &commit) {
        QInputMethodEvent e(preedit, {});
        // An empty commit leaves the event a pure preedit change, so the line edit's text stays as
        // it is.
        if (!commit.isEmpty())
            e.setCommitString(commit);
        QApplication::sendEvent(&name, &e);
    };
    send(QStringLiteral("やま"), {});
    send(QStringLiteral("やまだ"), {});
    // The converted preedit holds kanji and must not replace the kana kept so far, or the reading
    // would come out as the committed text.
    send(QStringLiteral("山田"), {});
    send({}, QStringLiteral("山田"));
    EXPECT_EQ(mWin32Api::GetImeReadingString(&name), QStringLiteral("やまだ"));
    EXPECT_EQ(name.text(), QStringLiteral("山田"));
    // A reading stays until the next commit; a kana commit is its own reading.
    send(QStringLiteral("たろう"), {});
    // The new composition is still open, so the earlier reading is the one returned.
    EXPECT_EQ(mWin32Api::GetImeReadingString(&name), QStringLiteral("やまだ"));
    send({}, QStringLiteral("たろう"));
    EXPECT_EQ(mWin32Api::GetImeReadingString(&name), QStringLiteral("たろう"));
    EXPECT_EQ(mWin32Api::GetImeReadingString(nullptr), QString());
}

TEST(WinHelpersUi, ScalingComboHeightImeModeAndWindowFlags)
{
    QImage src(2, 2, QImage::Format_RGB32);
    src.fill(qRgb(10, 200, 30));
    QImage dst(40, 40, QImage::Format_RGB32);
    dst.fill(Qt::white);
    QPainter p(&dst);
    // False is expected although the block is painted, so the result does not tell whether
    // anything was drawn. A 20 x 20 target at (5, 5) spans 5 to 24: pixel 14 takes the source
    // colour and pixel 30 stays white.
    EXPECT_FALSE(mWin32Api::HalftoneStretchBlt(src, 2, 2, p, 20, 20, 5, 5));
    p.end();
    EXPECT_EQ(dst.pixel(14, 14), qRgb(10, 200, 30));
    EXPECT_EQ(dst.pixel(30, 30), qRgb(255, 255, 255));

    // 12 x 16 is 192, and 2 more make the 194 added to the first argument, 215 in all.
    EXPECT_EQ(mWin32Api::ComboDropDownHeight(21, 12, 16), 21 + 194);

    QLineEdit box;
    mImm32API::SetImeMode(&box, mImm32API::IME_CMODE_ALPHANUMERIC);
    EXPECT_TRUE(box.inputMethodHints().testFlag(Qt::ImhPreferLatin));
    mImm32API::SetImeMode(&box,
                          mImm32API::IME_CMODE_NATIVE | mImm32API::IME_CMODE_FULLSHAPE | mImm32API::IME_CMODE_ROMAN);
    // Native mode must take back the Latin hint set just before and leave the input method
    // enabled.
    EXPECT_FALSE(box.inputMethodHints().testFlag(Qt::ImhPreferLatin));
    EXPECT_TRUE(box.testAttribute(Qt::WA_InputMethodEnabled));

    QWidget w;
    w.setWindowFlags(Qt::Window);
    mWin32Api::DisableSystemMenuItem(&w, mWin32Api::SC_CLOSE);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    mWin32Api::RemoveWindowStyle(&w, mWin32Api::WS_MINIMIZEBOX | mWin32Api::WS_MAXIMIZEBOX);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    w.resize(300, 200);
    // Without forcing, the call toggles: the first one removes the title bar and the second brings
    // it back. The size must survive the change of flags.
    mWin32Api::ChangeBorderStyle(&w, false);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_EQ(w.size(), QSize(300, 200));
    mWin32Api::ChangeBorderStyle(&w, false);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowTitleHint));
    // A window without any frame changes only when asked to, and then gains a title bar.
    QWidget bare;
    bare.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    mWin32Api::ChangeBorderStyle(&bare, false);
    EXPECT_TRUE(bare.windowFlags().testFlag(Qt::FramelessWindowHint));
    mWin32Api::ChangeBorderStyle(&bare, true);
    EXPECT_FALSE(bare.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(bare.windowFlags().testFlag(Qt::WindowTitleHint));
}
