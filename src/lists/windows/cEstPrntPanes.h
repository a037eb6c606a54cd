#pragma once
#include <QFrame>

class QComboBox;
class QLabel;
class QPushButton;
class cRibbon;

// The two panes of the list printing window. Each makes its controls with their object names, captions and
// layout, in the order the focus walks them; the window wires their signals.

// frmBotton: the list-kind ribbons, the broker ribbons with the owner export, the kind, the pages taken and the
// broker sort.
class cEstPrntKindBar : public QFrame
{
public:
    explicit cEstPrntKindBar(QWidget *parent);

    cRibbon *opt[7] = {}; // OptPrint(0), (1), (2) and (6)
    cRibbon *gyousya[2] = {};
    QFrame *frAgent = nullptr, *frNukitori = nullptr, *frGyosya = nullptr;
    QPushButton *owner = nullptr;
    QLabel *ssSyubetu = nullptr;
    QComboBox *syubetu = nullptr, *nuki = nullptr, *gyosyaSort = nullptr, *sortMode = nullptr;
};

// frmCommand: the counts, the mark-all ribbon, the paper, pattern and title, and the command buttons.
class cEstPrntCommandPane : public QFrame
{
public:
    explicit cEstPrntCommandPane(QWidget *parent);

    QLabel *marked = nullptr, *count = nullptr, *csvSet = nullptr;
    cRibbon *chkGet = nullptr;
    QComboBox *paper = nullptr, *patternBox = nullptr, *title = nullptr;
    QPushButton *deleteTitle = nullptr, *kensaku = nullptr, *reset = nullptr, *preView = nullptr, *print = nullptr,
                *printSet = nullptr, *csvEx = nullptr, *setCsv = nullptr, *csvIn = nullptr, *oxley = nullptr,
                *hulvek = nullptr, *zandor = nullptr, *close = nullptr;
};
