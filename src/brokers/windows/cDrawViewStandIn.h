#pragma once
#include "contracts/AgentNeighbours.h"

#include <QList>
#include <QString>

// Until the drawing viewer renders drawing sheets for the prints: one A4 landscape page naming the property, and
// every call recorded.
class cDrawViewStandIn : public IAgentDrawView
{
public:
    struct Call
    {
        qint32 number = 0;
        int symbol = 0;
        qint32 cls = 0;
        QString edition, deadline, systemFile, colorFile, searchSettingFile;
        int sheetType = 0;
        QString path;
    };
    QString SaveDoc(const cEstDrawMembers &members, int sheetType, const QString &path) override;
    QList<Call> calls;
};
cDrawViewStandIn &DefaultDrawView();
