/*
 * Builds the menu that aligns, freezes or sizes a grid column. Alignment entries pass their code
 * to align. The other commands take the column from the menu's "Tag" property, which must be set
 * before one is chosen, then act on the grid and call saved. The grid is held by bare pointer, so
 * it must live as long as the menu can be used.
 */
#include "buildings/windows/TouColumnMenu.h"

#include "ui/cGridView.h"

#include <QMenu>

namespace TouKit {
QMenu *BuildColumnMenu(QWidget *parent, cGridView &grid, const QString &prefix, const QString &spacer,
                       std::function<void(int code)> align, std::function<void()> saved)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(prefix);
    struct Entry
    {
        const char *name, *text;
        int code;
    };
    for (const Entry &e : {Entry{"_Left", "左寄せ", 1}, Entry{"_Center", "中央寄せ", 4}, Entry{"_Right", "右寄せ", 7},
                           Entry{"_Auto", "自動", 9}}) {
        QAction *a = menu->addAction(QString::fromUtf8(e.text));
        a->setObjectName(prefix + QString::fromUtf8(e.name));
        a->setCheckable(true);
        a->setData(e.code);
        // e refers to a list that ends with the loop, so the lambda gets a copy of the number.
        const int code = e.code;
        QObject::connect(a, &QAction::triggered, menu, [align, code] { align(code); });
    }
    if (!spacer.isEmpty())
        menu->addSeparator()->setObjectName(spacer);
    auto command = [&](const char *name, const char *text, std::function<void(int col)> act) {
        QAction *a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(prefix + QString::fromUtf8(name));
        QObject::connect(a, &QAction::triggered, menu, [menu, act, saved] {
            const QString tag = menu->property("Tag").toString();
            // Without a column nothing runs, not even saved; this holds for the command on all
            // columns too.
            if (tag.isEmpty())
                return;
            act(tag.toInt());
            saved();
        });
    };
    cGridView *g = &grid;
    command("_Frozen", "固定列にする", [g](int col) { g->SetFrozenCols(col); });
    command("_Colautosize", "列幅を最適化", [g](int col) { g->AutoSizeCol(col); });
    command("_Allcolautosize", "全ての列幅を最適化", [g](int) {
        // Column 0 is left out: with four columns, 1, 2 and 3 are sized.
        for (int col = 1; col < g->Cols(); ++col)
            g->AutoSizeCol(col);
    });
    return menu;
}
} // namespace TouKit
