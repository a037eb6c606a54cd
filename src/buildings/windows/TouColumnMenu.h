#pragma once
#include <QString>
#include <functional>

class QMenu;
class QWidget;
class cGridView;

namespace TouKit {
// The column menu of the building master's two lists: 左寄せ, 中央寄せ, 右寄せ and 自動, each handing its code to
// align, then 固定列にする, 列幅を最適化 and 全ての列幅を最適化, done on the grid and followed by saved. The column is
// the menu's "Tag" property (the last three do nothing without one). The entries are named prefix + "_Left" and so
// on, with a separator named spacer after the alignments where one is given.
QMenu *BuildColumnMenu(QWidget *parent, cGridView &grid, const QString &prefix, const QString &spacer,
                       std::function<void(int code)> align, std::function<void()> saved);
} // namespace TouKit
