// The record windows' shared drop-down editor: an entry chosen from its list keeps its text, what is typed, pasted
// or assigned loses the forbidden characters.
#include "support/TestSupport.h"
#include "ui/cDropDownEditor.h"
#include "ui/cTabOrder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
struct DropDownEditor : ::testing::Test
{
    QDialog form;
    QLineEdit *year = nullptr, *next = nullptr;
    QLabel *unit = nullptr;
    QComboBox *combo = nullptr;
    // Where the row's label and next box stood before the editor was laid over the year.
    QPoint unitAt, nextAt, yearAt;
    cTabOrder tabs;
    cDropDownEditor *editor = nullptr;

    void SetUp() override
    {
        TestSupport::BeginTest();
        // One row: the year box, its label, the month box.
        auto *lay = new QHBoxLayout(&form);
        year = new QLineEdit(&form);
        year->setObjectName(QStringLiteral("txtTikuY"));
        next = new QLineEdit(&form);
        next->setObjectName(QStringLiteral("txtTikuM"));
        combo = new QComboBox(&form);
        combo->setObjectName(QStringLiteral("cmbDropDown"));
        combo->setEditable(true);
        combo->hide();
        unit = new QLabel(S("年"), &form);
        lay->addWidget(year);
        lay->addWidget(unit);
        lay->addWidget(next);
        lay->addStretch();
        tabs.SetTargetForm(&form);
        tabs.AddTab(year);
        tabs.AddTab(next);
        editor = new cDropDownEditor(
            combo, [this]() -> cTabOrder & { return tabs; },
            [this](const QString &name) { return form.findChild<QLineEdit *>(name); },
            [](cAsciiCode &, const QString &) {}, &form);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        unitAt = unit->pos();
        nextAt = next->pos();
        yearAt = year->pos();
        cDropDownEditor::Choices years;
        years.items = {S("R22  | 2040"), S("R21  | 2039"), S("R20  | 2038")};
        year->setFocus();
        editor->Serve(year, years);
        ASSERT_EQ(QApplication::focusWidget(), combo);
    }
    void TearDown() override { TestSupport::EndTest(); }
};

TEST_F(DropDownEditor, ChosenEntryKeepsItsBarTypedAndAssignedTextsLoseIt)
{
    // Down and Up on the closed box choose an entry.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), S("R21  | 2039"));
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->currentText(), S("R22  | 2040"));

    // A click on an entry of the open list.
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QRect third = list->visualRect(list->model()->index(3, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(combo->currentText(), S("R20  | 2038"));

    // Typed at the end and pasted into a chosen entry: stripped at once.
    combo->lineEdit()->end(false);
    QTest::keyClicks(combo, QStringLiteral("'"));
    EXPECT_EQ(combo->currentText(), S("R20   2038"));
    combo->lineEdit()->selectAll();
    QApplication::clipboard()->setText(S("H[17|"));
    QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(combo->currentText(), S("H17"));
    // A program's assignment of an entry-like text.
    combo->setEditText(S("R21  | 2039x"));
    EXPECT_EQ(combo->currentText(), S("R21   2039x"));
}

// The covered box keeps its room: the row does not close up under the editor, which covers the box alone.
TEST_F(DropDownEditor, TheCoveredBoxKeepsItsRoomInItsRow)
{
    QApplication::processEvents();
    EXPECT_FALSE(year->isVisible());
    EXPECT_EQ(year->pos(), yearAt);
    EXPECT_EQ(unit->pos(), unitAt);
    EXPECT_EQ(next->pos(), nextAt);
    EXPECT_LE(combo->geometry().right(), year->geometry().right());
    EXPECT_FALSE(combo->geometry().intersects(unit->geometry()));
}

// The platform's input method asks the control with the focus whether it may run: the editor answers with the
// setting of the box it lies over at that opening.
TEST_F(DropDownEditor, TheEditorAnswersTheInputMethodWithItsBoxsSetting)
{
    next->setAttribute(Qt::WA_InputMethodEnabled, false);
    for (QLineEdit *box : {next, year, next}) {
        SCOPED_TRACE(box->objectName().toStdString());
        editor->HandBack([](const QString &, const QString &t) { return t; },
                         [](QLineEdit *b, const QString &t) { b->setText(t); });
        box->setFocus();
        editor->Serve(box, {});
        ASSERT_EQ(QApplication::focusObject(), combo);
        QInputMethodQueryEvent asked(Qt::ImEnabled);
        QApplication::sendEvent(QApplication::focusObject(), &asked);
        EXPECT_EQ(asked.value(Qt::ImEnabled).toBool(), box == year);
    }
}

// Laid over a box, the editor holds the box's entry as current (the empty first one for a text that is no entry):
// its list opened, or the editor left by Tab or a click, it takes no entry as chosen.
TEST_F(DropDownEditor, LaidOverABoxTheEntryOfItsTextIsCurrentAndLeavingChoosesNothing)
{
    cDropDownEditor::Choices years;
    years.items = {S("R22  | 2040"), S("R21  | 2039"), S("R20  | 2038")};
    int chosen = 0;
    QObject::connect(combo, &QComboBox::activated, &form, [&chosen] { ++chosen; });
    const struct
    {
        const char *text;
        int current;
    } cases[] = {{"R21  | 2039", 2}, {"R20  | 2038", 3}, {"H30", 0}, {"", 0}};
    for (const auto &c : cases)
        for (int leave = 0; leave < 3; ++leave) {
            SCOPED_TRACE(testing::Message() << c.text << ", leave " << leave);
            editor->HandBack([](const QString &, const QString &t) { return t; },
                             [](QLineEdit *b, const QString &t) { b->setText(t); });
            year->setText(S(c.text));
            year->setFocus();
            editor->Serve(year, years);
            ASSERT_EQ(QApplication::focusWidget(), combo);
            EXPECT_EQ(combo->currentIndex(), c.current);
            if (leave == 0) {
                combo->showPopup();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(combo->view()->window()));
                QTest::keyClick(combo->view(), Qt::Key_Escape);
                QTest::keyClick(combo, Qt::Key_Tab);
            } else if (leave == 1) {
                QTest::keyClick(combo, Qt::Key_Tab);
            } else {
                QTest::mouseClick(next, Qt::LeftButton);
            }
            QApplication::processEvents();
            EXPECT_NE(QApplication::focusWidget(), combo);
            EXPECT_EQ(chosen, 0);
            EXPECT_EQ(combo->currentText(), S(c.text));
        }
}
} // namespace
