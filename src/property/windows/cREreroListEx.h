#pragma once
#include "property/cMappleRegister.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// The choice list of the map application on a checkable list: "（使用しない）" always, "スーパーマップルデジタル"
// when Super Mapple is installed. The check boxes act as one group of option buttons: exactly one row is checked
// and selected, and MapCode is its code in capitals.
class cREreroListEx : public QObject
{
    Q_OBJECT
public:
    cREreroListEx();

    // Binds and sets up the list (two columns, the second of width 0 holding the code). Once, before Refresh.
    void SetSourceListView(QTreeWidget *list);
    QString MapCode() const { return m_mapCode; }
    void SetMapCode(const QString &code) { m_mapCode = code; }
    // Fills the rows (the installation looked up anew) and checks the row of MapCode, else the first row.
    void Refresh();

    qint32 CashSize() const { return 10000; }
    QString CashPath() const { return m_cashPath; }
    QString Normalize() const { return m_normalize; }
    QString PinPoint() const { return m_pinPoint; }
    QString Address() const { return m_address; }
    QString Package() const { return m_package; }

private:
    void SelectItem(QTreeWidgetItem *item);

    QPointer<QTreeWidget> m_ListView;
    cMappleRegister m_register;
    QString m_mapCode, m_cashPath, m_normalize, m_pinPoint, m_address, m_package;
    bool m_selecting = false;
};
