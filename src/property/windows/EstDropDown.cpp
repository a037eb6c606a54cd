/*
 * Puts a combo or suggestion list in place of a text box and works out which entry the combo's
 * text means. LayOver prepares the shared combo and ends in PlaceOver, which hides the box.
 * Nothing here shows the box again or copies the text back; that is left to the window.
 */
#include "property/windows/EstDropDown.h"

#include "ui/ByteLimit.h"
#include "ui/mShellTvWindows.h"
#include "ui/mWin32ApiWidgets.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace EstDropDown {

void LayOver(QComboBox *drop, QLineEdit *box, const EstFieldRules::DropChoices &choices)
{
    if (!drop || !box)
        return;
    QFont font = drop->font();
    font.setPointSizeF(box->font().pointSizeF());
    drop->setFont(font);
    drop->setProperty("Tag", box->objectName());
    {
        // Clearing and filling change the current entry; blocked, they don't look like a user's
        // choice.
        const QSignalBlocker block(drop);
        drop->clear();
        // Keeps index 0 for "nothing chosen", the entry ChosenEntry falls back to.
        drop->addItem(QString());
        if (choices.rankList >= 0)
            mShellTv::FillRankCombo(drop, choices.rankList);
        else
            drop->addItems(choices.items);
    }
    ByteLimit::Set(drop, choices.limit);
    mWin32Api::SetComboDropDownHeight(drop, 16);
    drop->view()->setMinimumWidth(int(box->width() * choices.widthFactor));
    PlaceOver(drop, box, -1);
}

void PlaceOver(QComboBox *combo, QLineEdit *box, int leftOffset)
{
    if (!combo || !box)
        return;
    if (QWidget *parent = combo->parentWidget()) {
        // Box and combo may have different parents, so the position goes through global
        // coordinates.
        const QPoint at = parent->mapFromGlobal(box->mapToGlobal(QPoint(0, 0)));
        combo->setGeometry(at.x() + leftOffset, at.y(), box->width(), combo->height());
    }
    // A typed text stays as typed: no completion from the list.
    if (combo->completer())
        combo->setCompleter(nullptr);
    {
        const QSignalBlocker block(combo);
        combo->setEditText(box->text());
    }
    combo->show();
    combo->raise();
    if (box->isEnabled() && combo->isEnabled())
        combo->setFocus(Qt::OtherFocusReason);
    combo->setAttribute(Qt::WA_InputMethodEnabled, box->testAttribute(Qt::WA_InputMethodEnabled));
    combo->setInputMethodHints(box->inputMethodHints());
    // Hidden last: Qt moves the focus on when a focused widget is hidden, and by now the combo has
    // it.
    box->hide();
}

int ChosenEntry(const QComboBox *combo)
{
    if (!combo)
        return 0;
    const QString value = combo->currentText();
    int index = combo->currentIndex();
    // The current index can lag behind typed text. Where two entries read alike, the selected one
    // is kept instead of the first.
    if (index < 0 || combo->itemText(index) != value)
        index = combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return index < 0 ? 0 : index;
}

void OfferList(QTreeWidget *list, const QString &boxName, bool none, bool intoList)
{
    if (!list)
        return;
    if (none && !intoList) {
        list->hide();
        return;
    }
    list->setProperty("Tag", boxName);
    list->show();
    list->raise();
    if (intoList) {
        list->setFocus(Qt::OtherFocusReason);
        // On an empty list topLevelItem(0) is null, which leaves no current item.
        list->setCurrentItem(list->topLevelItem(0));
    }
}

} // namespace EstDropDown
