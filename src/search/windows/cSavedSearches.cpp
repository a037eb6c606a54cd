#include "search/windows/cSavedSearches.h"

#include "core/AppContext.h"
#include "search/mSrchQuery.h"
#include "search/windows/fFindList.h"

#include <QApplication>

QString cSavedSearches::ChooseSavedSearch(const QString &conditionsFile)
{
    cFindList &list = fFindList::List();
    list.CallMode = 0;
    list.BukkenMode = true;
    list.SysPath = gAppPath + QStringLiteral("B_system/");
    list.FileName = conditionsFile;
    list.sql.clear();
    if (Choose) {
        Choose(list);
    } else {
        // Over the window the user chose from, so that a window kept on top never hides the modal list.
        fFindList w(QApplication::activeWindow());
        w.SetupWindow();
        w.exec();
    }
    if (list.sql.isEmpty() || list.Current < 0 || list.Current >= list.Rows.size())
        return {};
    // The stored SQL text is never run: the query comes from the chosen search's condition profile.
    return mSavedSearch::ListSelect(list.Rows[list.Current].number);
}
