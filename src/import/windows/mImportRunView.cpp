/*
 * Fills an import run's result list and drives the progress box through its stages: open, show a
 * value, poll for abort, hide, close. The functions reach the same box through its single-window
 * holder, so no handle passes between them.
 */
#include "import/windows/mImportRunView.h"

#include "ui/dProgressBox.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>

namespace mImportRunView {

void AddResult(QListWidget &list, const QString &text, const QString &tag)
{
    auto *item = new QListWidgetItem(text, &list);
    item->setData(Qt::UserRole, tag);
    list.scrollToItem(item);
}

void SetResult(QListWidget &list, int index, const QString &text)
{
    // An index outside the list gives a null item, and the call then changes nothing.
    if (QListWidgetItem *item = list.item(index))
        item->setText(text);
}

void OpenProgress(QWidget *owner, const QString &message, int maximum, const QString &caption)
{
    dProgressBox &p = cSingleWindow<dProgressBox>::Get();
    p.OpenWindow(owner, message, maximum, caption, true);
    // No other window takes input while the run lasts.
    if (QDialog *w = p.Window(); w && w->windowModality() != Qt::ApplicationModal) {
        // Qt ignores a modality change on a visible window, so the box is hidden for it and then
        // put back as it was.
        const bool shown = w->isVisible();
        w->hide();
        w->setWindowModality(Qt::ApplicationModal);
        w->setVisible(shown);
    }
}

void ShowProgress(int value)
{
    cSingleWindow<dProgressBox>::Get().ShowWindow(value);
}

bool ProgressAborted()
{
    QApplication::processEvents();
    return cSingleWindow<dProgressBox>::Get().Abort();
}

void HideProgress()
{
    if (cSingleWindow<dProgressBox>::Get().IsLoaded())
        cSingleWindow<dProgressBox>::Get().HideWindow();
}

void CloseProgress()
{
    if (cSingleWindow<dProgressBox>::Get().IsLoaded())
        cSingleWindow<dProgressBox>::Get().CloseWindow();
}

} // namespace mImportRunView
