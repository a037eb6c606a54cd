/*
 * Finds top-level windows and pick-list entries by linear search and refills combos from a rank
 * list. RefreshRankCombo reads the list before it clears the combo, so a failed read shows its
 * message and leaves the old entries in place.
 */
#include "ui/mShellTvWindows.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/RankList.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QWidget>

namespace mShellTv {

bool IsFormLoaded(const QString &formName)
{
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *w : windows) {
        if (w->objectName() == formName)
            return true;
    }
    return false;
}

QWidget *GetFormByHwnd(quintptr hwnd)
{
    if (hwnd == 0)
        return nullptr;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        // internalWinId returns 0 for a widget that has no native window yet, where winId would
        // create one merely by being asked.
        if (quintptr(w->internalWinId()) == hwnd)
            return w;
    }
    return nullptr;
}

int FindComboIndex(const QComboBox *combo, const QString &text, bool notFoundFlag)
{
    for (int i = 0; combo && i < combo->count(); ++i) {
        if (combo->itemText(i) == text)
            return i;
    }
    // Without the flag, 0 means either a match on the first entry or no match at all; a caller
    // that must tell them apart passes the flag.
    return notFoundFlag ? -1 : 0;
}

int FindListIndex(const QListWidget *list, const QString &text)
{
    for (int i = 0; list && i < list->count(); ++i) {
        if (list->item(i)->text() == text)
            return i;
    }
    return 0;
}

void FillRankCombo(QComboBox *combo, int listNumber)
{
    RefreshRankCombo(combo, listNumber, true);
}

void RefreshRankCombo(QComboBox *combo, int listNumber, bool withBlank)
{
    if (!combo)
        return;
    Err::Catch(
        [&] {
            const QList<RankList::Entry> entries = RankList::Read(listNumber);
            // Taken before clear(), which would lose the text that the selection is restored from
            // below.
            const QString previous = combo->currentText();
            combo->clear();
            if (withBlank)
                combo->addItem(QString());
            for (const auto &e : entries)
                combo->addItem(e.name, e.number);
            if (combo->isEditable())
                combo->setEditText(previous);
            else
                combo->setCurrentIndex(combo->findText(previous, Qt::MatchExactly | Qt::MatchCaseSensitive));
        },
        [](const TvError &e) {
            Prompt::MsgBox(QStringLiteral("ErrNumber：%1\nErrDescription：%2").arg(e.Number()).arg(e.Description()),
                           Mb::Critical, QStringLiteral("取得失敗"));
        });
}

} // namespace mShellTv
