#pragma once
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTextEdit;
class cGridView;
class cRibbon;

// The tabs of the data maintenance window. Each makes its controls with their object names and captions, in the
// order the focus walks them; the window wires them.

// A list tab (0 properties, 1 brokers) in a splitter: the header with the list's kind (and class) and the
// operation mode, the scrolled condition pane holding the bulk edit's settings frame, and the list pane with its
// commands and grid.
class cDBDelListTab : public QWidget
{
public:
    explicit cDBDelListTab(int tab);

    QSplitter *splitter = nullptr;
    // The property tab's class and kind; the broker tab's kind.
    QComboBox *cmbClass = nullptr, *cboSyubetu = nullptr, *cboSyubetuG = nullptr;
    QPushButton *conditionReset = nullptr;
    std::array<cRibbon *, 2> mode{}; // 0 削除, 1 編集
    QWidget *middle = nullptr, *under = nullptr;
    QScrollArea *viewPort = nullptr;
    QGroupBox *setup = nullptr;
    cRibbon *select = nullptr;
    QLabel *count = nullptr;
    QPushButton *reset = nullptr, *search = nullptr, *del = nullptr;
    cGridView *grid = nullptr;
};

// The database tab: the four tools with the image check's option, and the explanation of the tool pointed at.
class cDBDelToolsTab : public QWidget
{
public:
    cDBDelToolsTab();

    std::array<QPushButton *, 4> tools{}; // pbCompact, pbPicture, pbDBbkup, pbRestore
    QCheckBox *picturesOnly = nullptr;    // chkPict, beside 画像有無
    QTextEdit *rtfDB = nullptr;
};
