#pragma once
#include <QString>
#include <QtGlobal>

class QComboBox;
class QListWidget;
class QWidget;

// The window and pick-list helpers of mShellTv; its database helpers are in mShellTv.h.
namespace mShellTv {
// True when a loaded top-level window bears that object name (case-sensitive).
bool IsFormLoaded(const QString &formName);
// The loaded top-level window with that native handle (QWidget::winId), or nullptr.
QWidget *GetFormByHwnd(quintptr hwnd);
// The first entry equal to text (whole text, case-sensitive); when none, -1 with notFoundFlag, else 0.
int FindComboIndex(const QComboBox *combo, const QString &text, bool notFoundFlag);
// The first entry equal to text; 0 when none.
int FindListIndex(const QListWidget *list, const QString &text);
// Fills the combo with the names of one selectable-name list (ランクマスタ.切替フラグ = listNumber) after an empty
// entry, each with its 番号 as item data. A drop-down list keeps the entry equal to its previous text selected
// (none when it is gone); an editable combo keeps its text. A failure is shown under "取得失敗".
void FillRankCombo(QComboBox *combo, int listNumber);
// The same fill, with or without the empty first entry: the list window's RefreshCombo.
void RefreshRankCombo(QComboBox *combo, int listNumber, bool withBlank);
} // namespace mShellTv
