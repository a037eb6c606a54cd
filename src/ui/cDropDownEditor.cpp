/*
 * Lays a combo box over a text box, fills it with that box's choices and later returns the text.
 * Serve swaps the two in the Enter order and calls LayOver, which fills the list and ends in
 * PlaceOver. From then on the combo's Tag property holds the name of the served box, and Target
 * looks the box up from it for the key rule, Check and HandBack. The static functions do the same
 * work for combos that have no editor object.
 */
#include "ui/cDropDownEditor.h"

#include "core/Prompt.h"
#include "ui/ByteLimit.h"
#include "ui/cAsciiKeyFilter.h"
#include "ui/cTabOrder.h"
#include "ui/mShellTvControls.h"
#include "ui/mShellTvWindows.h"
#include "ui/mWin32ApiWidgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>

namespace {
// Qt asks a combo's line edit whether the input method may run and never looks at the combo's own
// WA_InputMethodEnabled: the gate answers that question from the attribute, so a combo over a digit box takes no
// input method.
class cInputMethodGate : public QObject
{
public:
    explicit cInputMethodGate(QWidget *combo) : QObject(combo) { combo->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::InputMethodQuery || !w || w->testAttribute(Qt::WA_InputMethodEnabled))
            return false;
        // The widget answers all the queries first, and only its answer to ImEnabled is then
        // replaced. The call goes through QObject because event() is protected in QWidget, and as
        // a direct call it does not come back through this filter.
        static_cast<QObject *>(w)->event(event);
        static_cast<QInputMethodQueryEvent *>(event)->setValue(Qt::ImEnabled, false);
        return true;
    }
};
} // namespace

cDropDownEditor::cDropDownEditor(QComboBox *combo, std::function<cTabOrder &()> order,
                                 std::function<QLineEdit *(const QString &)> find, KeyRule keys, QObject *parent)
    : QObject(parent), m_combo(combo), m_order(std::move(order)), m_find(std::move(find))
{
    if (!m_combo)
        return;
    // The box is looked up at each key, so this one filter follows whichever box is served; while
    // there is none, the rule is not asked.
    m_keys = new cAsciiKeyFilter(m_combo, [this, keys = std::move(keys)](cAsciiCode &a) {
        if (QLineEdit *box = Target())
            keys(a, box->objectName());
    });
    mShellTv::StripForbiddenAsTyped(m_combo);
}

void cDropDownEditor::OnEnter(std::function<void()> act)
{
    if (m_keys)
        connect(m_keys, &cAsciiKeyFilter::EnterPressed, this, [act = std::move(act)] { act(); });
}

void cDropDownEditor::Serve(QLineEdit *box, const Choices &choices)
{
    if (!box || !m_combo)
        return;
    m_order().ReplaceTab(box, m_combo);
    // The order's own Enter move would run first and leave a refused text behind: the check goes ahead of it.
    if (m_keys) {
        // Qt runs the filter installed last first, so installing it anew puts it ahead of those
        // added since.
        m_combo->removeEventFilter(m_keys);
        m_combo->installEventFilter(m_keys);
    }
    LayOver(m_combo, box, choices);
}

QLineEdit *cDropDownEditor::Target() const
{
    if (!m_combo)
        return nullptr;
    const QString name = m_combo->property("Tag").toString();
    return name.isEmpty() ? nullptr : m_find(name);
}

bool cDropDownEditor::Check(const Checker &check)
{
    QLineEdit *box = Target();
    if (!box || !m_combo)
        return true;
    const std::optional<Verdict> v = check(box->objectName(), m_combo->currentText());
    if (!v)
        return true;
    if (!v->ok) {
        // Null and empty differ here: a null value leaves the refused text standing, an empty one
        // clears it.
        if (!v->value.isNull()) {
            const QSignalBlocker block(m_combo);
            m_combo->setEditText(v->value);
        }
        // The message box takes the focus from the combo. Busy() is true meanwhile, so a window
        // can tell this from the user leaving the editor.
        m_checking = true;
        Prompt::MsgBox(v->message, Mb::OKOnly | v->style, v->title);
        m_checking = false;
        return false;
    }
    const QSignalBlocker block(m_combo);
    m_combo->setEditText(v->value);
    return true;
}

void cDropDownEditor::Enter(const Checker &check)
{
    if (!Check(check)) {
        m_combo->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_order().NextSetFocus(m_combo);
}

void cDropDownEditor::HandBack(const std::function<QString(const QString &box, const QString &text)> &value,
                               const std::function<void(QLineEdit *box, const QString &value)> &put)
{
    if (!m_combo)
        return;
    // Showing the box and hiding the combo can move the focus, so the flag stays set until both
    // are done.
    m_handing = true;
    if (QLineEdit *box = Target()) {
        m_order().ReturnTab(box, m_combo);
        put(box, value(box->objectName(), m_combo->currentText()));
        box->show();
    }
    m_combo->hide();
    m_handing = false;
}

void cDropDownEditor::LayOver(QComboBox *drop, QLineEdit *box, const Choices &choices)
{
    if (!drop || !box)
        return;
    QFont font = drop->font();
    font.setPointSizeF(box->font().pointSizeF());
    drop->setFont(font);
    drop->setProperty("Tag", box->objectName());
    {
        // Clearing and filling change the current entry; with signals blocked, nobody takes that
        // for a choice of the user.
        const QSignalBlocker block(drop);
        drop->clear();
        drop->addItem(QString());
        if (choices.rankList >= 0)
            mShellTv::FillRankCombo(drop, choices.rankList);
        else
            drop->addItems(choices.items);
    }
    ByteLimit::Set(drop, choices.limit);
    mWin32Api::SetComboDropDownHeight(drop, 16);
    // The fraction is cut off: a box 125 pixels wide with factor 1.5 gives 187.
    drop->view()->setMinimumWidth(int(box->width() * choices.widthFactor));
    PlaceOver(drop, box, -1);
}

void cDropDownEditor::PlaceOver(QComboBox *combo, QLineEdit *box, int leftOffset)
{
    if (!combo || !box)
        return;
    if (QWidget *parent = combo->parentWidget()) {
        // The position goes through global coordinates because box and combo may have different
        // parents. With the box at x 100 in the combo's parent and an offset of -1, the combo
        // starts at 99 and keeps its own height.
        const QPoint at = parent->mapFromGlobal(box->mapToGlobal(QPoint(0, 0)));
        combo->setGeometry(at.x() + leftOffset, at.y(), box->width(), combo->height());
    }
    // A typed text stays as typed: no completion from the list.
    if (combo->completer())
        combo->setCompleter(nullptr);
    {
        const QSignalBlocker block(combo);
        // The entry current is the one the box's text stands for (the empty first one for a text that is no
        // entry): an editable combo left, or its list opened, takes an entry equal to its text that is not current
        // as one chosen.
        if (combo->isEditable() && combo->count() > 0) {
            const int entry = combo->findText(box->text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
            combo->setCurrentIndex(std::max(entry, 0));
        }
        // This must follow setCurrentIndex, which puts the entry's text into the editor. For a box
        // text that is no entry, index 0 is made current and the text is then written back over
        // it.
        combo->setEditText(box->text());
    }
    combo->show();
    combo->raise();
    // The focus moves before the box is hidden below; Qt would otherwise pass it from the hidden
    // box to another field.
    if (box->isEnabled() && combo->isEnabled())
        combo->setFocus(Qt::OtherFocusReason);
    // A combo is laid over boxes again and again; the property keeps it to a single gate.
    if (!combo->property("inputMethodGate").toBool()) {
        new cInputMethodGate(combo);
        combo->setProperty("inputMethodGate", true);
    }
    combo->setAttribute(Qt::WA_InputMethodEnabled, box->testAttribute(Qt::WA_InputMethodEnabled));
    combo->setInputMethodHints(box->inputMethodHints());
    KeepRoom(box, true);
    box->hide();
}

void cDropDownEditor::HandBackCombo(QComboBox *combo, QLineEdit *box, cTabOrder &order, bool &handing,
                                    const cDropDownEditor *editor, const PutBack &put)
{
    // Hiding the focused combo makes it lose the focus, which may lead the caller back here. The
    // caller's flag ends such a nested call before it puts the text twice.
    if (!combo || handing || (editor && editor->Handing()))
        return;
    handing = true;
    if (box) {
        order.ReturnTab(box, combo);
        put(box, combo->currentText(), ChosenEntry(combo));
        box->show();
        KeepRoom(box, false);
    }
    combo->hide();
    handing = false;
}

bool cDropDownEditor::FocusPassedOn(const QWidget *box)
{
    return box && QApplication::focusWidget() != box;
}

void cDropDownEditor::KeepRoom(QWidget *box, bool keep)
{
    if (!box)
        return;
    QSizePolicy p = box->sizePolicy();
    if (p.retainSizeWhenHidden() == keep)
        return;
    p.setRetainSizeWhenHidden(keep);
    box->setSizePolicy(p);
}

int cDropDownEditor::ChosenEntry(const QComboBox *combo)
{
    if (!combo)
        return 0;
    // The current entry is tried first because texts may repeat: with the same text at 2 and 5 and
    // 5 selected, the result is 5, where a search alone would give 2. The search serves text that
    // was typed without selecting its entry.
    const QString value = combo->currentText();
    int index = combo->currentIndex();
    if (index < 0 || combo->itemText(index) != value)
        index = combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return index < 0 ? 0 : index;
}

void cDropDownEditor::OfferList(QTreeWidget *list, const QString &boxName, bool none, bool intoList)
{
    if (!list)
        return;
    // The list's Tag is left as it was when the list is only hidden.
    if (none && !intoList) {
        list->hide();
        return;
    }
    list->setProperty("Tag", boxName);
    list->show();
    list->raise();
    if (intoList) {
        list->setFocus(Qt::OtherFocusReason);
        list->setCurrentItem(list->topLevelItem(0));
    }
}
