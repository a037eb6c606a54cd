#pragma once
#include <QString>

// The list-source button last pressed in a property master: 0 通常, 1 通常以外, 2 全て (the building master's list
// called from one queries the same source).
extern int gMastListSource;

// The property list's small decisions, apart from its window.
namespace cEstListRules {
// Long text columns the header click never sorts by (メモ, 特色, Webコメント, 携帯Webコメント, 備考).
bool RefusesHeaderSort(const QString &field);
// The kind a saved query names: from its first " 種別" on, the first digit; 0 without " 種別" or a digit.
qint32 GetQuerySyubetu(const QString &query);
// The vertical scroll bar's tip: "15行目 : 1234 [ 南町ハイツ ]".
QString ScrollTip(long row, const QString &key, const QString &name);
// The class filter (cSQLStringX::SourceIndex) of a list-source button 0 通常, 1 通常以外, 2 全て; also of the
// remembered list source gMastListSource.
qint32 SourceIndexOf(int button);
// A source button pressed while the list already shows its source does nothing.
bool IgnoresSourcePress(int button, qint32 sourceIndex);
// The "変更内容未登録" question before unsaved changes of the detail are lost; true for Yes (go on).
bool AskDiscardChanges();
} // namespace cEstListRules
