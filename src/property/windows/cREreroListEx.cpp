/*
 * Runs a tree list as a choice of one map program, with check boxes that act like radio buttons.
 * SetSourceListView binds and prepares the list, Refresh fills it and restores the choice in
 * m_mapCode, and both clicks and check changes end in SelectItem. m_selecting is set while the
 * code itself changes items, so that their signals do not start another selection.
 */
#include "property/windows/cREreroListEx.h"

#include "core/AppContext.h"

#include <QHeaderView>
#include <QTreeWidget>

cREreroListEx::cREreroListEx()
{
    // Drops one trailing slash: "C:/App/" becomes "C:/App".
    m_cashPath = gAppPath.endsWith(QLatin1Char('/')) ? gAppPath.chopped(1) : gAppPath;
}

// Null unbinds the list, after which Refresh and SelectItem do nothing. Entries already in a given
// list are removed.
void cREreroListEx::SetSourceListView(QTreeWidget *list)
{
    m_ListView = list;
    if (!list)
        return;
    list->clear();
    list->setColumnCount(2);
    // The name takes the list's width as the page lays it out (the list is bound before it is shown); the code
    // beside it is the list's own and never shown.
    list->header()->setStretchLastSection(true);
    list->setColumnHidden(1, true);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFrameShape(QFrame::NoFrame);
    // Selection stays visible without the focus.
    QPalette p = list->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    list->setPalette(p);
    // Answers a toggled check box. Unchecking the chosen entry checks it again through SelectItem,
    // so one entry stays chosen.
    connect(list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        if (column == 0 && !m_selecting)
            SelectItem(item);
    });
    connect(list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { SelectItem(item); });
}

void cREreroListEx::Refresh()
{
    if (!m_ListView)
        return;
    // Setting the check states of new items emits itemChanged, which would choose each item as it
    // is added.
    m_selecting = true;
    m_ListView->clear();
    auto add = [this](const QString &text, const QString &code) {
        // The constructor appends the item to the list, which then owns it.
        auto *item = new QTreeWidgetItem(m_ListView, {text, code});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        return item;
    };
    add(QStringLiteral("（使用しない）"), QString());
    if (m_register.CheckMappleInstall())
        add(QStringLiteral("スーパーマップルデジタル"), QStringLiteral("MAPPLE"));
    m_selecting = false;
    // Codes are compared in upper case, so a stored "mapple" finds the MAPPLE entry.
    const QString wanted = m_mapCode.toUpper();
    for (int i = 0; i < m_ListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_ListView->topLevelItem(i);
        if (item->text(1) == wanted) {
            SelectItem(item);
            m_ListView->scrollToItem(item);
            return;
        }
    }
    // Reached when no row has the wanted code, for example MAPPLE while CheckMappleInstall() is
    // false. The choice falls back to the first row, which is added unconditionally.
    m_mapCode.clear();
    SelectItem(m_ListView->topLevelItem(0));
}

// Unchecks every row before checking the given one, so two are never checked at once. A null item
// changes nothing.
void cREreroListEx::SelectItem(QTreeWidgetItem *item)
{
    if (!m_ListView || !item)
        return;
    m_selecting = true;
    for (int i = 0; i < m_ListView->topLevelItemCount(); ++i)
        m_ListView->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    item->setCheckState(0, Qt::Checked);
    m_ListView->setCurrentItem(item);
    item->setSelected(true);
    m_selecting = false;
    m_mapCode = item->text(1).toUpper();
    // These four are emptied at every selection, also when the same entry is chosen again or
    // Refresh restores it.
    m_normalize.clear();
    m_pinPoint.clear();
    m_address.clear();
    m_package.clear();
}
