// The key editors' looks: the input method's pre-edit and the link texts.
#include "mail/windows/cRichTextSet.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextLayout>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// Drives cRichTextSet against a real QPlainTextEdit. The pre-edit looks are read from the block's
// text layout, since pre-edit text is not part of the document, and the link looks from the
// document's character formats. Events are sent synchronously, so results can be checked right
// after each one.
TEST(RichTextSet, PreeditShowsBlackOnWhiteUnderlined)
{
    QPlainTextEdit box;
    box.show();
    box.setFocus();
    cRichTextSet set;
    set.SetRichTextBox(&box);
    set.SetRichTextBox(&box); // once is enough; twice looks the same
    QTextCharFormat im;
    im.setForeground(Qt::red);
    im.setBackground(Qt::blue);
    // Red on blue over both characters of かな, so black on white below proves that the input
    // method's own format was replaced.
    QList<QInputMethodEvent::Attribute> attrs{{QInputMethodEvent::TextFormat, 0, 2, QVariant(QTextFormat(im))}};
    QInputMethodEvent preedit(S("かな"), attrs);
    QApplication::sendEvent(&box, &preedit);
    const QTextLayout *layout = box.document()->firstBlock().layout();
    EXPECT_EQ(layout->preeditAreaText(), S("かな"));
    bool found = false;
    for (const QTextLayout::FormatRange &r : layout->formats()) {
        found = true;
        EXPECT_EQ(r.format.foreground().color(), QColor(Qt::black));
        EXPECT_EQ(r.format.background().color(), QColor(Qt::white));
        EXPECT_EQ(r.format.underlineStyle(), QTextCharFormat::SingleUnderline);
    }
    // Without this an empty format list would skip the loop and pass.
    EXPECT_TRUE(found);
    QInputMethodEvent commit;
    commit.setCommitString(S("仮名"));
    QApplication::sendEvent(&box, &commit);
    EXPECT_EQ(box.toPlainText(), S("仮名"));
}

TEST(RichTextSet, LinksByPattern)
{
    QPlainTextEdit box;
    box.setPlainText(S("見る http://a.jp/x と mail:b@c.jp"));
    cRichTextSet set;
    EXPECT_EQ(set.FuncGetLink(&box), S(""));
    // Patterns add up: the second call does not replace the first, as both links are formatted at
    // the end.
    set.SetPattern(S("(http://\\S+)"));
    set.SetPattern(S("(mail:\\S+)"));
    // The link covers positions 3 to 15, so this is 16, just past its last character.
    const qint32 end = qint32(box.toPlainText().indexOf(S(" と")));
    set.SetStartPosition(end); // the end of a match still counts
    EXPECT_EQ(set.FuncGetLink(&box), S("http://a.jp/x"));
    set.SetStartPosition(0);
    EXPECT_EQ(set.FuncGetLink(&box), S(""));
    EXPECT_EQ(set.FuncLinkSet(&box), S(""));
    const QTextBlock b = box.document()->firstBlock();
    QStringList linked;
    // A fragment is a run of equal formatting, so a correctly marked link comes out as one whole
    // piece.
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.charFormat().fontUnderline() && f.charFormat().foreground().color() == QColor(0, 0, 255))
            linked << f.text();
    }
    EXPECT_TRUE(TestSupport::SameList(linked, {S("http://a.jp/x"), S("mail:b@c.jp")}));
}

} // namespace
