// Every window the main menu and its tool menu open, as a user first meets it: on a new program folder, at its
// default size, at 96 dpi and at a scale of 1.5. No control without room, no text wider than its control, no list
// without room for a row, no caption in English letters alone and no control lying over a sibling. The windows
// come from the menu's own registration, so a window registered later is checked too.
#include "app/MenuStart.h"
#include "app/TvMain.h"
#include "app/fMainMnu.h"
#include "app/mAppSetup.h"
#include "app/mFeatureWindows.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/TvError.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"
#include "support/Windows.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Captions that are English by design, and the abbreviations an office reads as they are.
const QSet<QString> kEnglishAllowed{
    QStringLiteral("OK"),     QStringLiteral("Cancel"), QStringLiteral("List"),   QStringLiteral("MAIL"),
    QStringLiteral("Tel"),    QStringLiteral("Fax"),    QStringLiteral("Date"),   QStringLiteral("User"),
    QStringLiteral("Action"), QStringLiteral("FAX"),    QStringLiteral("TEL"),    QStringLiteral("HP"),
    QStringLiteral("URL"),    QStringLiteral("E-mail"), QStringLiteral("E-Mail"), QStringLiteral("Email"),
    QStringLiteral("PDF"),    QStringLiteral("CSV"),    QStringLiteral("JPEG"),   QStringLiteral("SNS"),
    QStringLiteral("No"),     QStringLiteral("No."),    QStringLiteral("Web"),    QStringLiteral("REINS"),
    QStringLiteral("ID"),     QStringLiteral("QR"),     QStringLiteral("EMF"),    QStringLiteral("HTML"),
    QStringLiteral("TEXT"),   QStringLiteral("RGB"),    QStringLiteral("DPI"),    QStringLiteral("dpi"),
    QStringLiteral("KB"),     QStringLiteral("MB"),     QStringLiteral("px"),     QStringLiteral("mm"),
    QStringLiteral("cm"),     QStringLiteral("pt")};

QString plain(QString caption)
{
    // A mnemonic's '&' is not drawn; "&&" draws one.
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    return caption;
}

bool englishOnly(const QString &caption)
{
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z][A-Za-z .'/&-]{2,}$"));
    const QString t = plain(caption).trimmed();
    if (!letters.match(t).hasMatch() || kEnglishAllowed.contains(t))
        return false;
    const QStringList words = t.split(u' ', Qt::SkipEmptyParts);
    return std::none_of(words.begin(), words.end(), [](const QString &w) { return kEnglishAllowed.contains(w); });
}

// Controls that Qt builds inside another control (a combo's editor, a spin box's line, a list's scroll bars) are
// the outer control's business.
bool insideCompound(const QWidget *w, const QWidget *top)
{
    for (const QWidget *p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p) ||
            qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QTabBar *>(p))
            return true;
    return false;
}

QString nameOf(const QWidget *w)
{
    QString text;
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    else if (const auto *l = qobject_cast<const QLabel *>(w))
        text = l->text();
    const QString name =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return text.isEmpty() ? name : QStringLiteral("%1 「%2」").arg(name, text);
}

// The row height a list needs to show one row.
int rowHeight(const QAbstractItemView *view)
{
    if (const auto *t = qobject_cast<const QTableView *>(view))
        return t->verticalHeader()->defaultSectionSize();
    return view->fontMetrics().height() + 2;
}

QStringList faultsOf(QWidget *window)
{
    QStringList faults;
    const QString windowName = window->objectName().isEmpty() ? window->windowTitle() : window->objectName();
    auto fault = [&](const QWidget *w, const QString &what) {
        faults << QStringLiteral("%1 / %2: %3").arg(windowName, nameOf(w), what);
    };
    QList<QWidget *> shown;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isWindow() && w->isVisibleTo(window) && !insideCompound(w, window))
            shown << w;
    }
    for (QWidget *w : std::as_const(shown)) {
        const QFontMetrics fm = w->fontMetrics();
        const QSize size = w->size();
        // A control fixed smaller than a line of text by design (a focus holder) is left as it was made.
        const bool designedSmall = w->maximumHeight() < fm.height() || w->maximumWidth() < fm.height();
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                             qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
                             qobject_cast<QTabBar *>(w) ||
                             (qobject_cast<QLabel *>(w) && !static_cast<QLabel *>(w)->text().isEmpty());
        if (control && !designedSmall && (size.width() <= 0 || size.height() <= 0 || size.height() < fm.height())) {
            fault(w, QStringLiteral("squashed (%1x%2)").arg(size.width()).arg(size.height()));
            continue;
        }
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty()) {
            if (l->wordWrap() ? l->heightForWidth(l->width()) > l->height() : l->sizeHint().width() > l->width() + 1)
                fault(w, QStringLiteral("text wider than the label (%1 > %2)")
                             .arg(l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().width())
                             .arg(l->wordWrap() ? l->height() : l->width()));
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            if (w->sizeHint().width() > w->width() + 1)
                fault(w,
                      QStringLiteral("text wider than the box (%1 > %2)").arg(w->sizeHint().width()).arg(w->width()));
        } else if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty()) {
            const bool icon =
                !b->icon().isNull() && !(qobject_cast<QToolButton *>(b) &&
                                         static_cast<QToolButton *>(b)->toolButtonStyle() == Qt::ToolButtonTextOnly);
            int need = 0;
            for (const QString &line : plain(b->text()).split(u'\n'))
                need = qMax(need, fm.horizontalAdvance(line));
            need += 4 + (icon ? b->iconSize().width() + 4 : 0);
            if (need > b->width())
                fault(w, QStringLiteral("text wider than the button (%1 > %2)").arg(need).arg(b->width()));
        } else if (auto *t = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                if (!t->isTabVisible(i))
                    continue;
                const int need = fm.horizontalAdvance(plain(t->tabText(i)));
                if (t->tabRect(i).width() < need || t->tabRect(i).height() < fm.height())
                    fault(w, QStringLiteral("tab 「%1」 without room (%2x%3)")
                                 .arg(t->tabText(i))
                                 .arg(t->tabRect(i).width())
                                 .arg(t->tabRect(i).height()));
                if (englishOnly(t->tabText(i)))
                    fault(w, QStringLiteral("tab 「%1」 in English letters alone").arg(t->tabText(i)));
            }
        } else if (auto *g = qobject_cast<QGroupBox *>(w); g && !g->title().isEmpty()) {
            if (fm.horizontalAdvance(plain(g->title())) + 8 > g->width())
                fault(w, QStringLiteral("title wider than the frame"));
        } else if (auto *v = qobject_cast<QAbstractItemView *>(w); v && !qobject_cast<QHeaderView *>(w)) {
            if (v->viewport()->height() < rowHeight(v))
                fault(w, QStringLiteral("no room for a row (%1 < %2)").arg(v->viewport()->height()).arg(rowHeight(v)));
        }
        QString caption;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            caption = b->text();
        else if (auto *l = qobject_cast<QLabel *>(w))
            caption = l->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            caption = g->title();
        if (englishOnly(caption))
            fault(w, QStringLiteral("caption in English letters alone"));
        if (auto *t = qobject_cast<QTableView *>(w)) {
            const QAbstractItemModel *m = t->model();
            for (int c = 0; m && c < m->columnCount(); ++c) {
                const QString header = m->headerData(c, Qt::Horizontal).toString();
                if (!t->isColumnHidden(c) && englishOnly(header))
                    fault(w, QStringLiteral("column 「%1」 in English letters alone").arg(header));
            }
        }
    }
    // Siblings over each other. Aside: overlays placed on purpose (the drop-down editor over a box, the progress
    // gauge, the outline shapes that mark a choice), controls stacked in one place of which one is drawn over the
    // other (a caption under its button), edges that meet within a pixel or two as placed in twips, the parts of
    // Qt's own compound controls, and the property master's operator bar, whose buttons are placed each at the
    // previous one's width.
    QHash<QWidget *, QList<QWidget *>> byParent;
    for (QWidget *w : std::as_const(shown)) {
        QWidget *p = w->parentWidget();
        if (qobject_cast<QAbstractScrollArea *>(p) || qobject_cast<QSplitterHandle *>(w) ||
            qobject_cast<QProgressBar *>(w) || w->objectName().contains(QStringLiteral("DropDown")) ||
            w->objectName().startsWith(QStringLiteral("qt_")) || w->objectName().startsWith(QStringLiteral("shp")) ||
            (window->objectName() == QLatin1String("fEstMastEx") &&
             w->objectName().startsWith(QStringLiteral("pbOperator("))))
            continue;
        byParent[p] << w;
    }
    for (auto it = byParent.cbegin(); it != byParent.cend(); ++it) {
        const QList<QWidget *> &siblings = it.value();
        for (int i = 0; i < siblings.size(); ++i)
            for (int j = i + 1; j < siblings.size(); ++j) {
                const QRect a = siblings[i]->geometry(), b = siblings[j]->geometry();
                const QRect over = a.intersected(b);
                if (a != b && over.width() > 2 && over.height() > 2)
                    fault(siblings[i], QStringLiteral("lies over %1").arg(nameOf(siblings[j])));
            }
    }
    return faults;
}

class WindowLayout : public ::testing::TestWithParam<const char *>
{
};

TEST_P(WindowLayout, EveryWindowTheMenuOpensHasRoomForItsControls)
{
    const bool scaled = QString::fromLatin1(GetParam()) == QLatin1String("Scale150");
    if (!TestSupport::IsChildRun()) {
        // A screen of 1600 by 1000 at 96 dpi, as large in points at the scale of 1.5.
        const int factor = scaled ? 3 : 2;
        const QString screens = gAppPath + QStringLiteral("screens.json");
        TestSupport::WriteBytes(screens,
                                QStringLiteral("{\"screens\":[{\"name\":\"screen\",\"x\":0,\"y\":0,\"width\":%1,"
                                               "\"height\":%2,\"logicalDpi\":96,\"logicalBaseDpi\":96}]}")
                                    .arg(800 * factor)
                                    .arg(500 * factor)
                                    .toUtf8());
        return TestSupport::RunThisTestInChild(
            {{QStringLiteral("QT_SCALE_FACTOR"), scaled ? QStringLiteral("1.5") : QString()},
             {QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QString()},
             {QStringLiteral("QT_FONT_DPI"), QString()}},
            {QStringLiteral("-platform"), QStringLiteral("offscreen:configfile=") + screens});
    }
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1600, 1000));
    mAppSetup::ApplyApplicationFont();
    TestSupport::AllowUnexpectedPrompts();
    QPointer<fMainMnu> menu = TestSupport::StartToTheMainMenu();
    ASSERT_TRUE(menu);
    QApplication::processEvents();

    QStringList faults = faultsOf(menu);
    QSet<QWidget *> checked{menu.data()};
    // Checks every window shown since the last look; one shown modal (a dialog that an opener waits for) is
    // closed again once checked, so the opener goes on.
    auto checkShown = [&](bool closeModal) {
        for (QWidget *w : TestSupport::ShownWindows()) {
            if (checked.contains(w))
                continue;
            checked.insert(w);
            faults << faultsOf(w);
            if (closeModal && w->isModal()) {
                const QPointer<QWidget> still(w);
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->reject();
                else
                    w->close();
                // Hiding ends a dialog's own event loop whatever it asks on closing.
                if (still && still->isVisible())
                    still->hide();
            }
        }
    };
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] { checkShown(true); });

    const QStringList commands = MainMenuWindows::Commands();
    EXPECT_FALSE(commands.isEmpty());
    for (const QString &command : commands) {
        SCOPED_TRACE(command.toStdString());
        const QList<QWidget *> before = TestSupport::ShownWindows();
        watch.start();
        try {
            QWidget *opened = MainMenuWindows::Find(command)(menu);
            if (opened && !opened->isVisible())
                faults << QStringLiteral("%1: the window it opened is not shown").arg(command);
        } catch (const TvError &e) {
            faults << QStringLiteral("%1: could not be opened: %2").arg(command, e.Description());
        }
        QTest::qWait(300);
        watch.stop();
        checkShown(false);
        // Put away what the command opened, so the next window starts from the menu alone.
        for (QWidget *w : TestSupport::ShownWindows()) {
            if (before.contains(w) || w == menu)
                continue;
            const QPointer<QWidget> still(w);
            w->close();
            QApplication::processEvents();
            if (still && still->isVisible())
                still->hide();
        }
        checked.clear();
        checked.insert(menu.data());
        if (menu)
            menu->show();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Resolutions, WindowLayout, ::testing::Values("Dpi96", "Scale150"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

} // namespace
