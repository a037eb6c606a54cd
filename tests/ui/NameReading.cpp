// A name box's reading kept as the name is typed: typed characters and the input method's readings are appended,
// the Delete and Backspace keys add none, and a commit the name box cannot take adds none either.
#include "support/TestSupport.h"
#include "ui/ByteLimit.h"
#include "ui/EstNameReading.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
struct NameReading : ::testing::Test
{
    QWidget form;
    QLineEdit *name = new QLineEdit;
    QLineEdit *reading = new QLineEdit;

    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(name);
        layout->addWidget(reading);
        ByteLimit::Set(name, 8);
        new cNameReading(
            name, [this](const QString &r) { reading->setText(reading->text() + r); }, [this] { reading->clear(); });
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        name->setFocus();
    }
    static void Settle() { QCoreApplication::processEvents(); }
    // A key with the text the X11 desktop gives it, to the focused box.
    static void Key(Qt::Key key, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
        Settle();
    }
    // The input method shows the kana, converts it and commits the conversion, into the focused box.
    static void Convert(const QString &kana, const QString &result)
    {
        for (const QString &preedit : {kana, result}) {
            QInputMethodEvent e(preedit, {});
            QApplication::sendEvent(QApplication::focusWidget(), &e);
        }
        QInputMethodEvent commit;
        commit.setCommitString(result);
        QApplication::sendEvent(QApplication::focusWidget(), &commit);
        Settle();
    }
};
} // namespace

TEST_F(NameReading, TheDeleteAndBackspaceCharactersAddNoReading)
{
    QTest::keyClicks(name, QStringLiteral("abc"));
    Settle();
    ASSERT_EQ(reading->text(), QStringLiteral("abc"));
    const struct
    {
        Qt::Key key;
        const char *text;
        int caret;
        const char *name;
    } keys[] = {{Qt::Key_Delete, "\x7f", 3, "abc"},
                {Qt::Key_Delete, "\x7f", 0, "bc"},
                {Qt::Key_Backspace, "\b", 2, "b"},
                {Qt::Key_Backspace, "\b", 0, "b"}};
    for (const auto &k : keys) {
        name->setCursorPosition(k.caret);
        Key(k.key, QString::fromLatin1(k.text));
        EXPECT_EQ(name->text(), QString::fromLatin1(k.name)) << k.caret;
        EXPECT_EQ(reading->text(), QStringLiteral("abc")) << k.caret;
    }
    // The key that empties the name empties the reading.
    name->setCursorPosition(1);
    Key(Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(reading->text(), QString());
}

TEST_F(NameReading, ACommitTheNameCannotTakeAddsNoReading)
{
    QTest::keyClicks(name, QStringLiteral("1234"));
    Settle();
    reading->clear();
    // 4 bytes and 2 × 2 fill the box's 8 bytes; another 2 do not fit.
    Convert(QStringLiteral("みなみ"), QStringLiteral("南"));
    Convert(QStringLiteral("きた"), QStringLiteral("北"));
    EXPECT_EQ(name->text(), QStringLiteral("1234南北"));
    EXPECT_EQ(reading->text(), QStringLiteral("ﾐﾅﾐｷﾀ"));
    Convert(QStringLiteral("にし"), QStringLiteral("西"));
    EXPECT_EQ(name->text(), QStringLiteral("1234南北"));
    EXPECT_EQ(reading->text(), QStringLiteral("ﾐﾅﾐｷﾀ"));
    // A conversion the box takes only in part is no reading either.
    Key(Qt::Key_Backspace, QStringLiteral("\b"));
    reading->clear();
    Convert(QStringLiteral("ひがしにし"), QStringLiteral("東西"));
    EXPECT_EQ(name->text(), QStringLiteral("1234南東"));
    EXPECT_EQ(reading->text(), QString());
}
