#pragma once
#include "lists/cListWorkTables.h"

#include <QString>
#include <QStringList>

class fEstPrnt;

// The list printing window's hand-offs of the marked properties to the sibling products Zandor, Oxley and the
// Hulvek portal: the questions and messages, the marks the sibling refuses, and the start of its program. What
// is written and where lies in mHandOff and mCsvOutput.
class cEstPrntHandOffs
{
public:
    explicit cEstPrntHandOffs(fEstPrnt &window) : m_w(window) {}

    void Zandor();
    void Oxley();
    void Hulvek();
    // Unmark every marked row the sibling may not take; the rows still marked.
    long FilterOxleyRows();
    long FilterHulvekRows();

private:
    void startSibling(const QString &program, const QStringList &args);
    long unmarkRefused(const cListWorkTables::Source &data, const QString &refused);
    void writeOxleyWithdrawals(const QString &root);
    void writeHulvekChanges(const cListWorkTables::Source &data);

    fEstPrnt &m_w;
};
