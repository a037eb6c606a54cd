/*
 * Names input boxes after the labels around them and padded buttons after their trimmed caption,
 * for screen readers. FromLabels serves label buddies first, then a Walker goes through the widget
 * tree, turns each layout row into a list of tokens and lets nameRow group the boxes under
 * captions. A box that has a name is passed over, so the earlier step wins. Buttons are handled
 * apart from that: WatchButtons installs an application-wide event filter that names them as they
 * are shown or repainted.
 */
#include "ui/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTextEdit>

namespace AccessibleNames {
namespace {
// A caption as it reads: each mnemonic & dropped, a doubled one kept as one.
QString WithoutMnemonics(const QString &caption)
{
    QString t;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            // Taking the second & here keeps it from being read as a mnemonic in the next round:
            // "R&&D" gives "R&D", "&Open" gives "Open", and a lone & at the end is dropped.
            if (i + 1 < caption.size() && caption[i + 1] == u'&')
                t += caption[++i];
            continue;
        }
        t += caption[i];
    }
    return t;
}

bool isInput(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTextEdit *>(w) ||
           qobject_cast<const QPlainTextEdit *>(w);
}

// The whole text has to be the sign, in any of three look-alike characters; "～ 円" is an ordinary
// label. Token texts come trimmed, so blanks around the sign do not matter.
bool isConnector(const QString &t)
{
    return t == u"～" || t == u"〜" || t == u"~";
}

// One control of a row in reading order: a label's caption, an input, or something else that breaks a run.
struct Token
{
    enum Kind { Label, Input, Other } kind = Other;
    QString text;
    QWidget *widget = nullptr;
};

// One walk over a widget tree. The caption handed down is the title of the nearest titled group
// box, and m_seen keeps a widget from being walked twice.
class Walker
{
public:
    void widget(QWidget *w, const QString &fallback)
    {
        if (!w || m_seen.contains(w))
            return;
        m_seen.insert(w);
        // Inputs and item views are not entered, so their inner parts, such as a spin box's own
        // line edit, get no name.
        if (isInput(w) || qobject_cast<QAbstractItemView *>(w))
            return;
        QString caption = fallback;
        if (auto *g = qobject_cast<QGroupBox *>(w); g && !CaptionText(g->title()).isEmpty())
            caption = CaptionText(g->title());
        // The layout goes before the loose children: a plain container already marked as seen
        // would no longer be opened up into the row it stands in.
        if (w->layout())
            layout(w->layout(), caption);
        // Children outside any layout (tab pages, splitter panes, stacked pages).
        for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            widget(c, caption);
    }

private:
    void layout(QLayout *l, const QString &caption)
    {
        if (auto *g = qobject_cast<QGridLayout *>(l)) {
            for (int r = 0; r < g->rowCount(); ++r) {
                QList<Token> row;
                for (int c = 0; c < g->columnCount(); ++c) {
                    QLayoutItem *item = g->itemAtPosition(r, c);
                    // A cell spanning several columns is met once.
                    int ir = 0, ic = 0, rs = 0, cs = 0;
                    if (!item)
                        continue;
                    g->getItemPosition(g->indexOf(item), &ir, &ic, &rs, &cs);
                    // itemAtPosition returns the same item for each cell it covers. A box over
                    // columns 1 and 2 of row 0 is met at both but taken at column 1, and one
                    // spanning rows belongs to its top row.
                    if (ir == r && ic == c)
                        flatten(item, caption, row);
                }
                nameRow(row, caption);
            }
            return;
        }
        if (auto *f = qobject_cast<QFormLayout *>(l)) {
            for (int r = 0; r < f->rowCount(); ++r) {
                QList<Token> row;
                for (auto role : {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                    if (QLayoutItem *item = f->itemAt(r, role))
                        flatten(item, caption, row);
                nameRow(row, caption);
            }
            return;
        }
        auto *box = qobject_cast<QBoxLayout *>(l);
        const bool vertical =
            box && (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop);
        if (box && !vertical) {
            QList<Token> row;
            for (int i = 0; i < l->count(); ++i)
                flatten(l->itemAt(i), caption, row);
            nameRow(row, caption);
            return;
        }
        // No rows here: items are walked one by one, and a nested horizontal layout forms a row of
        // its own. An input directly in a vertical box gets no name from this walk.
        for (int i = 0; i < l->count(); ++i) {
            QLayoutItem *item = l->itemAt(i);
            if (item->layout())
                layout(item->layout(), caption);
            else if (item->widget())
                widget(item->widget(), caption);
        }
    }

    // The controls of one layout cell in reading order; plain containers are looked into, group boxes and
    // anything with a vertical layout stand for themselves.
    void flatten(QLayoutItem *item, const QString &caption, QList<Token> &row)
    {
        if (QLayout *l = item->layout()) {
            auto *box = qobject_cast<QBoxLayout *>(l);
            if (box && (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft)) {
                // Spliced into the same row, so a label in the outer layout still stands next to a
                // box in the inner one.
                for (int i = 0; i < l->count(); ++i)
                    flatten(l->itemAt(i), caption, row);
            } else {
                layout(l, caption);
                row << Token{};
            }
            return;
        }
        QWidget *w = item->widget();
        // A spacer leaves no token, so a stretch between a label and its box does not part them.
        if (!w)
            return;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            m_seen.insert(w);
            row << Token{Token::Label, CaptionText(label->text()), w};
            return;
        }
        if (isInput(w)) {
            m_seen.insert(w);
            row << Token{Token::Input, {}, w};
            return;
        }
        // Compares the exact class, so a QFrame subclass with its own meta-object, such as
        // QStackedWidget, is not plain and goes through widget() instead.
        const bool plain =
            w->metaObject() == &QWidget::staticMetaObject || w->metaObject() == &QFrame::staticMetaObject;
        if (plain && w->layout() && !m_seen.contains(w)) {
            m_seen.insert(w);
            flatten(w->layout(), caption, row);
            for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                widget(c, caption);
            return;
        }
        widget(w, caption);
        row << Token{};
    }
    void flatten(QLayout *l, const QString &caption, QList<Token> &row)
    {
        auto *box = qobject_cast<QBoxLayout *>(l);
        if (box && (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft)) {
            for (int i = 0; i < l->count(); ++i)
                flatten(l->itemAt(i), caption, row);
            return;
        }
        layout(l, caption);
        row << Token{};
    }

    // Collects the runs first and names them after, since a box is known to be a lower end once
    // the connector and a box behind it have been met. The row 価格, box, ～, box, 万円 makes one
    // ranged run, giving 価格（下限） and 価格（上限）; 万円 has no box after it and is ignored.
    static void nameRow(const QList<Token> &row, const QString &fallback)
    {
        // Runs of boxes under one caption; a connector splits a run into its lower and upper end.
        struct Run
        {
            QString caption;
            QList<QWidget *> lower, upper;
            bool ranged = false;
        };
        QList<Run> runs;
        QString caption = fallback;
        bool newCaption = true;
        for (int i = 0; i < row.size(); ++i) {
            const Token &t = row[i];
            if (t.kind == Token::Label) {
                if (isConnector(t.text)) {
                    // A connector with no box before it under the current caption has no lower end
                    // and is ignored.
                    if (!runs.isEmpty() && !newCaption)
                        runs.last().ranged = true;
                    continue;
                }
                const bool beforeInput = i + 1 < row.size() && row[i + 1].kind == Token::Input;
                if (beforeInput && !t.text.isEmpty()) {
                    caption = t.text;
                    newCaption = true;
                }
                continue;
            }
            // An Other token starts no new run; it counts in the test above, where it keeps a
            // label from standing directly before a box.
            if (t.kind != Token::Input)
                continue;
            if (newCaption || runs.isEmpty()) {
                runs << Run{caption, {}, {}, false};
                newCaption = false;
            }
            Run &run = runs.last();
            (run.ranged ? run.upper : run.lower) << t.widget;
        }
        for (const Run &run : runs) {
            if (run.caption.isEmpty())
                continue;
            // Numbers follow the place in the run, counting boxes that keep a name of their own:
            // of three boxes with the first already named, the others get 2 and 3.
            const auto give = [](const QList<QWidget *> &boxes, const QString &name) {
                for (int i = 0; i < boxes.size(); ++i)
                    if (boxes[i]->accessibleName().isEmpty())
                        boxes[i]->setAccessibleName(boxes.size() == 1 ? name : name + QString::number(i + 1));
            };
            // A connector with no box after it makes no range; the boxes then share the bare
            // caption.
            if (run.ranged && !run.upper.isEmpty()) {
                give(run.lower, run.caption + QStringLiteral("（下限）"));
                give(run.upper, run.caption + QStringLiteral("（上限）"));
            } else {
                give(run.lower + run.upper, run.caption);
            }
        }
    }

    QSet<QWidget *> m_seen;
};

} // namespace

QString CaptionText(const QString &labelText)
{
    QString t = WithoutMnemonics(labelText);
    t.replace(u'\n', u' ');
    t = t.trimmed();
    // Loops because a removed colon can uncover a blank: "価格 ：" becomes "価格 " and then "価格". A
    // label of just a colon ends up empty and names nothing.
    while (!t.isEmpty() && (t.endsWith(u':') || t.endsWith(u'：') || t.back().isSpace()))
        t.chop(1);
    while (!t.isEmpty() && t.front().isSpace())
        t.remove(0, 1);
    return t;
}

void FromLabels(QWidget *root)
{
    if (!root)
        return;
    // If two labels share a buddy, the first one found names it.
    for (QLabel *l : root->findChildren<QLabel *>())
        if (QWidget *b = l->buddy(); b && b->accessibleName().isEmpty() && !CaptionText(l->text()).isEmpty())
            b->setAccessibleName(CaptionText(l->text()));
    Walker().widget(root, QString());
}

// Unlike CaptionText, this keeps a colon at the end and line breaks inside the caption.
QString ButtonName(const QString &caption)
{
    // QChar::isSpace takes the full-width blank too.
    return WithoutMnemonics(caption).trimmed();
}

namespace {

// The name this watcher gave a button, so that a name of the program's own is told from it.
constexpr char kGivenName[] = "tvCaptionName";

void nameButton(QAbstractButton *b)
{
    const QString given = b->property(kGivenName).toString();
    const QString current = b->accessibleName();
    if (!current.isEmpty() && current != given)
        return;
    const QString caption = b->text();
    // A name that is not empty proves the caption is not empty either, which front() and back()
    // below need.
    const QString name = ButtonName(caption);
    // Only a padded caption needs a name; Qt tells any other caption as it stands.
    const bool padded = !name.isEmpty() && (caption.front().isSpace() || caption.back().isSpace());
    const QString wanted = padded ? name : QString();
    // Paint events come often, so an unchanged name ends here without being set again.
    if (wanted == current)
        return;
    b->setAccessibleName(wanted);
    b->setProperty(kGivenName, wanted.isEmpty() ? QVariant() : QVariant(wanted));
}

class ButtonWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::Show:
        case QEvent::Paint: // after a change of the caption, which only repaints the button
            if (auto *b = qobject_cast<QAbstractButton *>(watched))
                nameButton(b);
            break;
        default:
            break;
        }
        // Lets each event go on to its receiver; the filter just looks on.
        return false;
    }
};

// Turns null when the application object deletes the watcher, its child, so the pointer does not
// dangle.
QPointer<ButtonWatcher> gButtonWatcher;

} // namespace

void WatchButtons()
{
    // Without an application object nothing is installed, so the call has to come after it is
    // created.
    if (gButtonWatcher || !qApp)
        return;
    gButtonWatcher = new ButtonWatcher(qApp);
    qApp->installEventFilter(gButtonWatcher);
}

} // namespace AccessibleNames
