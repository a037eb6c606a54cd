#pragma once
#include "drawings/cDrawDocBase.h"

// The brief sheet: five large tables fixed by the property kind, the number block and the company band. It takes
// the item lists and keeps none of them.
class cDrawDocBE : public cDrawDocBase
{
public:
    void SetBigContents(const QStringList &) override {}
    void SetSmallContents(const QStringList &) override {}
    void SetSmallContentsDisp(const QStringList &) override {}

    void DrawContents() override;
    void DrawContentsNumber() override;
    void DrawCompany() override;
};
