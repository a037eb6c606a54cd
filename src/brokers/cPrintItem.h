#pragma once
#include <QString>

// One file of the image print list: the path to print and the caption shown with it (label and code).
class cPrintItem
{
public:
    QString Path() const { return m_path; }
    void SetPath(const QString &v) { m_path = v; }
    // "物件番号" or "物件コード".
    QString Name() const { return m_name; }
    void SetName(const QString &v) { m_name = v; }
    QString Code() const { return m_code; }
    void SetCode(const QString &v) { m_code = v; }
    qint16 Flags() const { return m_flags; }
    void SetFlags(qint16 v) { m_flags = v; }
    // Empty for an entry stored without a key.
    QString Key() const { return m_key; }
    void SetKey(const QString &v) { m_key = v; }
    // The list's running number when the entry was added.
    qint32 Index() const { return m_index; }
    void SetIndex(qint32 v) { m_index = v; }
    qint32 Action() const { return m_action; }
    void SetAction(qint32 v) { m_action = v; }
    qint32 Order() const { return m_order; }
    void SetOrder(qint32 v) { m_order = v; }

private:
    QString m_path;
    QString m_name;
    QString m_code;
    qint16 m_flags = 0;
    QString m_key;
    qint32 m_index = -1;
    qint32 m_action = -1;
    qint32 m_order = -1;
};
