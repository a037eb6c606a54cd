#pragma once
#include <QString>
#include <QtGlobal>

// The window-free rules of the property master's command buttons: which selectable-name list each list editor
// button edits, the document count of a property, the built-year tool tip and the page keys.
namespace cEstCommandRules {

// The list editor behind one pbCustom button.
struct RankList
{
    QString title;
    int mode = -1; // ランクマスタ.切替フラグ; -1: the index has no editor
    bool sort = false;
    bool refillSyumoku = false;    // the editor refills cmbSyumoku afterwards
    bool refillMadoriYobi = false; // ... cmbMadoriYobi(0) and (1)
    bool reloadMasters = false;    // the master tables are loaded again afterwards
};
RankList CustomList(int index, int kind);

// "<program folder>B_FileManager/<number>/".
QString DocumentFolder(const QString &number);
// Every file in the folder and, recursively, its sub-folders; 0 when the folder does not exist.
qint64 CountFiles(const QString &folder);
// The documents button's tool tip for a count.
QString DocumentTip(qint64 count);

// The tool tip of the 築 label for the built year and month boxes: "1998年5月", "2020年", or empty when the year
// does not start with an era letter S, H or R.
QString BuiltYearTip(const QString &year, const QString &month);

// The detail page a page key leads to from the current one (Ctrl+PageDown forward, Ctrl+PageUp back); -1 when
// there is none (no wrap).
int PageAfterKey(int current, bool forward);

} // namespace cEstCommandRules
