#pragma once
#include <QObject>
#include <QString>

class QMenu;
class QPoint;
class cGridView;
class cSplitter;
class cTouPaneBuilder;
class ITouMastHost;
class cTouWidgets;
struct cTouMastState;

// The building list's statement as the list last ran it (program-wide).
struct TouListQuery
{
    QString SQL, Order, Where;
};
extern TouListQuery gTouListQuery;

// The footer of the building master: the name search, the count, the icon switch, the pane size buttons and the
// building list VSFlexGrid2 with its column menu, loaded from the program-wide list statement.
class cTouListPane : public QObject
{
public:
    // Makes the footer as the splitter's pane "footer".
    cTouListPane(cTouPaneBuilder &b, cTouMastState &state, ITouMastHost &host, cSplitter *splitter);

    cGridView &Grid() const { return *m_list; }
    void DBQuery_SearchTou(const QString &number, const QString &condition, const QString &order);
    void ShowTouAlignMenu(int col, const QPoint &at);
    void SetTouColumnAlign(int code);
    void pbSearchName_Click();
    // The building's row made current (scrolled to the top for toTop); its row, or -1.
    long SelectTouRow(qint32 touNo, bool toTop);
    // The current row kept before a save or a delete, and the list scrolled back there with the shown building's
    // row made current.
    void KeepRow();
    void LocateTouInList();
    void StoreCursorPosition(int mode);
    void RestoreCursorPosition(int mode);
    void SaveLayout();

private:
    void buildBar(cTouPaneBuilder &b, QWidget *footer);
    void buildMenu();
    void connectList();

    cTouWidgets &m_w;
    cTouMastState &m_s;
    ITouMastHost &m_host;
    cGridView *m_list = nullptr;
    QMenu *m_menu = nullptr;
    int m_searchRow = 0;
    long m_keptRow = 0;
};
