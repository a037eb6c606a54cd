/*
 * Copies values between the form state and the widgets in both directions. Bind matches the two by
 * control place, fills in captions and tips, connects the input signals and shows the whole state
 * once. After that the Push methods go through apply, which compares each member with the copy in
 * m_shown and touches the widget where they differ. Input comes back through pull, the ribbon's
 * click handler or the event filter, and each of these also notes or pushes what is now shown.
 * m_pushing is raised while code writes to the widgets, so that its own changes are not taken for
 * the user's.
 */
#include "property/windows/cEstBinder.h"

#include "property/windows/cEstWidgets.h"
#include "ui/cRibbon.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
using K = RecordControlKind;

// Captions are the widgets' own until the record code gives one.
QString CaptionOf(QWidget *w)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    return QString();
}
} // namespace

cEstBinder::cEstBinder(cEstFormState &form, cEstWidgets &widgets, QObject *parent)
    : QObject(parent), m_form(form), m_widgets(widgets), m_shown(std::size_t(EstCtl::kFormCount))
{}

void cEstBinder::SetBackColor(QWidget *w, const QColor &colour)
{
    // A ribbon keeps its own back colour, so it gets the value as it is, invalid included, and the
    // palette work below is skipped.
    if (auto *r = qobject_cast<cRibbon *>(w)) {
        r->SetBackColor(colour);
        return;
    }
    QPalette pal = w->palette();
    // The style's palette supplies the colour to fall back on. The widget's own palette would not
    // do, as it may still hold an earlier colour.
    const QPalette base = w->style() ? w->style()->standardPalette() : QPalette();
    // A check box is left out here, so its colour goes to the Base role like that of a text box,
    // although it is a button by class.
    const bool button = qobject_cast<QAbstractButton *>(w) && !qobject_cast<QCheckBox *>(w);
    const QPalette::ColorRole role = button ? QPalette::Button : QPalette::Base;
    pal.setColor(role, colour.isValid() ? colour : base.color(role));
    // A drop-down list draws its closed box in the button colours (the class box shows its class so).
    if (qobject_cast<QComboBox *>(w))
        pal.setColor(QPalette::Button, colour.isValid() ? colour : base.color(QPalette::Button));
    // A coloured button fills its own background; with an invalid colour the fill is turned off
    // again and the style draws the face alone.
    if (button)
        w->setAutoFillBackground(colour.isValid());
    w->setPalette(pal);
}

void cEstBinder::SetForeColor(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    const QPalette base = w->style() ? w->style()->standardPalette() : QPalette();
    // Unlike in SetBackColor, check boxes count as buttons here, because their caption is drawn as
    // button text.
    const bool button = qobject_cast<QAbstractButton *>(w) != nullptr;
    const QPalette::ColorRole role = button ? QPalette::ButtonText : QPalette::Text;
    pal.setColor(role, colour.isValid() ? colour : base.color(role));
    if (qobject_cast<QComboBox *>(w))
        pal.setColor(QPalette::ButtonText, colour.isValid() ? colour : base.color(QPalette::ButtonText));
    w->setPalette(pal);
}

void cEstBinder::Bind()
{
    for (int id = 0; id < EstCtl::kFormCount; ++id) {
        const EstCtl::Control ctl{id};
        QWidget *w = m_widgets.W(ctl);
        if (!w)
            continue;
        cControlState &c = m_form.C(ctl);
        // Without this the forced push below would write the state's empty text over the captions
        // the widgets were built with. A text already in the state wins over the caption.
        if ((c.kind == K::Button || c.kind == K::Ribbon) && c.Text.isEmpty())
            c.Text = CaptionOf(w);
        if (c.ToolTip.isEmpty())
            c.ToolTip = w->toolTip();
        connectWidget(ctl, w);
    }
    // This first push is forced: m_shown still holds default values, and a state member equal to
    // its default would otherwise look as if it were on the widget already.
    m_pushing = true;
    for (int id = 0; id < EstCtl::kFormCount; ++id)
        if (QWidget *w = m_widgets.W(EstCtl::Control{id}))
            apply(EstCtl::Control{id}, w, true);
    m_pushing = false;
}

void cEstBinder::Push()
{
    m_pushing = true;
    for (int id = 0; id < EstCtl::kFormCount; ++id)
        if (QWidget *w = m_widgets.W(EstCtl::Control{id}))
            apply(EstCtl::Control{id}, w, false);
    m_pushing = false;
}

void cEstBinder::Push(const QString &name)
{
    // A name that belongs to no control is ignored.
    if (const std::optional<EstCtl::Control> ctl = EstCtl::Control::Find(name))
        push(*ctl);
}

void cEstBinder::push(EstCtl::Control ctl)
{
    QWidget *w = m_widgets.W(ctl);
    if (!w || !m_form.Has(ctl))
        return;
    // The former value is put back instead of false, so that a push nested in another one does not
    // lower the guard too early.
    const bool was = m_pushing;
    m_pushing = true;
    apply(ctl, w, false);
    m_pushing = was;
}

void cEstBinder::apply(EstCtl::Control ctl, QWidget *w, bool force)
{
    const cControlState &c = m_form.C(ctl);
    cControlState &shown = m_shown.at(std::size_t(ctl.id));
    // Takes a pointer to a member and compares that member in the state and in the copy; a forced
    // push treats every member as changed.
    auto changed = [&](auto member) { return force || c.*member != shown.*member; };
    // Blocks the widget's signals only. Setting the Tag property below sends an event, not a
    // signal, and that one is held off by m_pushing in eventFilter.
    const QSignalBlocker block(w);

    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        // The second test matters while the user types: setText on equal text would still move the
        // cursor and drop the undo history.
        if (changed(&cControlState::Text) && e->text() != c.Text) {
            e->setText(c.Text); // text set by code is never cut to the box's width
            // A box filled while the user is elsewhere shows the start of its text, not its end.
            if (!e->hasFocus())
                e->setCursorPosition(0);
        }
        if (changed(&cControlState::Locked))
            e->setReadOnly(c.Locked);
        if (ctl == EstCtl::txtTokusyoku && changed(&cControlState::Tag) && w->property("Tag").toString() != c.Tag)
            w->setProperty("Tag", c.Tag);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        if (changed(&cControlState::Text) && p->toPlainText() != c.Text)
            p->setPlainText(c.Text);
        if (changed(&cControlState::Locked))
            p->setReadOnly(c.Locked);
    } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
        if (changed(&cControlState::List)) {
            // Refilling a combo can disturb what stands in its edit field, so the text is kept
            // across it; the state's own text is applied afterwards if it differs.
            const QString text = cb->currentText();
            cb->clear();
            cb->addItems(c.List);
            if (cb->isEditable())
                cb->setEditText(text);
        }
        if (cb->isEditable()) {
            if ((changed(&cControlState::Text) || changed(&cControlState::List)) && cb->currentText() != c.Text)
                cb->setEditText(c.Text);
            if (changed(&cControlState::Locked) && cb->lineEdit())
                cb->lineEdit()->setReadOnly(c.Locked);
        } else if (changed(&cControlState::ListIndex) || changed(&cControlState::List)) {
            // An index beyond the list selects nothing: with 3 entries, index 5 becomes -1, while
            // index 2 is used as it is.
            cb->setCurrentIndex(c.ListIndex < cb->count() ? c.ListIndex : -1);
        }
    } else if (auto *r = qobject_cast<cRibbon *>(w)) {
        if (changed(&cControlState::Checked))
            r->SetValueQuiet(c.Checked);
        if (changed(&cControlState::Text))
            r->setText(c.Text);
    } else if (auto *chk = qobject_cast<QCheckBox *>(w)) {
        // QCheckBox is itself a QAbstractButton, so it has to be tested before the general button
        // branch, which would push a caption and no check mark.
        if (changed(&cControlState::Checked))
            chk->setChecked(c.Checked);
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        if (changed(&cControlState::Text))
            b->setText(c.Text);
    }
    // frGazou stands for the frame of the slots' 公開 check boxes; here the slots' pictures share its frame, which
    // stays enabled, so its state goes to the check boxes alone: a read-only window's slots still open their files.
    const EstCtl::Control frame = EstCtl::frGazou;
    if (ctl == frame) {
        // A check box is enabled only if both the frame and its own state allow it. With the frame
        // off, a box whose own Enabled is true is still disabled.
        if (changed(&cControlState::Enabled))
            for (int i = EstCtl::chkUpGazou.first; i < EstCtl::chkUpGazou.first + EstCtl::chkUpGazou.count; ++i)
                if (QWidget *check = m_widgets.W(EstCtl::chkUpGazou(i)))
                    check->setEnabled(c.Enabled && m_form.C(EstCtl::chkUpGazou(i)).Enabled);
    } else if (changed(&cControlState::Enabled) || EstCtl::chkUpGazou.Holds(ctl)) {
        // The check boxes come here on each push, changed or not, because their result also
        // depends on the frame's state.
        w->setEnabled(c.Enabled && (!EstCtl::chkUpGazou.Holds(ctl) || m_form.C(frame).Enabled));
    }
    if (changed(&cControlState::BackColor))
        SetBackColor(w, c.BackColor);
    if (changed(&cControlState::ForeColor))
        SetForeColor(w, c.ForeColor);
    if (changed(&cControlState::ToolTip))
        w->setToolTip(c.ToolTip);
    // Only hiding comes from the state: which fields a kind shows is the window's layout.
    if (changed(&cControlState::Visible) && !c.Visible)
        w->setVisible(false);
    shown = c;
}

void cEstBinder::pull(EstCtl::Control ctl, QWidget *w)
{
    // Changes made by a push end here; without this they would come back as user input and run
    // UserChanged.
    if (m_pushing)
        return;
    cControlState &c = m_form.C(ctl);
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        c.Text = e->text();
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        c.Text = p->toPlainText();
    } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
        c.Text = cb->currentText();
        // In an editable combo the index is the place of the typed text in the state's list, or -1
        // for text that is not in it.
        c.ListIndex = cb->isEditable() ? int(c.List.indexOf(c.Text)) : cb->currentIndex();
    } else if (auto *chk = qobject_cast<QCheckBox *>(w)) {
        c.Checked = chk->isChecked();
    } else {
        return;
    }
    // The widget already shows this input, so it is noted as shown and the next push does not
    // write it again.
    m_shown.at(std::size_t(ctl.id)) = c;
    if (UserChanged)
        UserChanged(ctl.str());
}

// The feature grid keeps the feature box's order marker on the widget ("Tag", set when the user clicks or types in
// the box): it goes into the state, so that a load or clearing, which empties the state's, empties the grid's too.
bool cEstBinder::eventFilter(QObject *watched, QEvent *event)
{
    // Setting a dynamic property raises this event on the widget. A Tag written by apply is
    // skipped through m_pushing, as the state already has it.
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == "Tag" && !m_pushing &&
        watched == m_widgets.W(EstCtl::txtTokusyoku)) {
        const QString tag = watched->property("Tag").toString();
        m_form.C(EstCtl::txtTokusyoku).Tag = tag;
        m_shown.at(std::size_t(EstCtl::txtTokusyoku.id)).Tag = tag;
    }
    // The event is only watched and goes on to the widget.
    return false;
}

void cEstBinder::connectWidget(EstCtl::Control ctl, QWidget *w)
{
    if (ctl == EstCtl::txtTokusyoku)
        w->installEventFilter(this);
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        connect(e, &QLineEdit::textChanged, this, [this, ctl, w] { pull(ctl, w); });
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        connect(p, &QPlainTextEdit::textChanged, this, [this, ctl, w] { pull(ctl, w); });
    } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
        if (cb->isEditable())
            connect(cb, &QComboBox::editTextChanged, this, [this, ctl, w] { pull(ctl, w); });
        else
            connect(cb, &QComboBox::currentIndexChanged, this, [this, ctl, w] { pull(ctl, w); });
    } else if (auto *r = qobject_cast<cRibbon *>(w)) {
        connect(r, &cRibbon::Click, this, [this, ctl](bool &value) {
            if (m_pushing)
                return;
            // The state takes the new value before the handler runs, so a handler that reads the
            // state sees the click.
            m_form.C(ctl).Checked = value;
            if (RibbonClick)
                RibbonClick(ctl.str(), value);
            // Set a second time because the handler may have changed value. Example: the ribbon
            // was off, the click brings true, the handler sets false; Checked ends as false, and
            // the click is undone through the reference.
            m_form.C(ctl).Checked = value;
            push(ctl);
        });
    } else if (auto *chk = qobject_cast<QCheckBox *>(w)) {
        connect(chk, &QCheckBox::toggled, this, [this, ctl, w] { pull(ctl, w); });
    }
}
