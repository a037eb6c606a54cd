#include "buildings/windows/TouMastService.h"

#include "buildings/windows/fTouMast.h"
#include "contracts/TouNeighbours.h"

#include <QPointer>

namespace {
// A property master that cannot be called back: the handle is no property master's, or none can be reached.
class GonePropertyMaster : public ITouCaller
{
public:
    bool IsPropertyMaster() const override { return true; }
    void ShowCaller() override {}
};

class MenuCaller : public ITouCaller
{
public:
    explicit MenuCaller(QWidget *w) : m_w(w) {}
    bool IsPropertyMaster() const override { return false; }
    void ShowCaller() override
    {
        if (m_w) {
            m_w->setEnabled(true);
            m_w->show();
        }
    }

private:
    QPointer<QWidget> m_w;
};

// The caller of the open window lives as long as the program keeps the last one.
std::unique_ptr<ITouCaller> &CurrentCaller()
{
    static std::unique_ptr<ITouCaller> caller;
    return caller;
}

class ForProperty : public IEstBuildingMaster
{
public:
    void SubLoad(qint32 ownerHandle, qint32 &bukkenNo, qint32 &touNo, int mode, const QString &listQuery) override
    {
        if (!cSingleWindow<fTouMast>::Existing()) {
            // The property master through its contract entry, which the program's wiring sets.
            const auto &caller = TouNeighbours().PropertyMasterCaller;
            CurrentCaller() = caller ? caller(ownerHandle) : nullptr;
            if (!CurrentCaller())
                CurrentCaller() = std::make_unique<GonePropertyMaster>();
        }
        fTouMast::SubLoad(CurrentCaller().get(), bukkenNo, touNo, mode, listQuery);
    }
    bool TakeSyubetuChange(int &kind) override
    {
        fTouMast *t = cSingleWindow<fTouMast>::Existing();
        if (!t || !t->SyubetuChange())
            return false;
        t->SetSyubetuChange(false);
        kind = t->Syubetu();
        return true;
    }
    bool TakeFromTou() override
    {
        fTouMast *t = cSingleWindow<fTouMast>::Existing();
        if (!t || !t->FromTou() || t->SyubetuChange())
            return false;
        t->SetFromTou(false);
        return true;
    }
};
} // namespace

namespace TouMastService {
IEstBuildingMaster &ForPropertyMaster()
{
    static ForProperty service;
    return service;
}

QWidget *OpenFromMenu(QWidget *menu)
{
    if (!cSingleWindow<fTouMast>::Existing())
        CurrentCaller() = std::make_unique<MenuCaller>(menu);
    qint32 bukkenNo = 0, touNo = 0;
    return fTouMast::SubLoad(CurrentCaller().get(), bukkenNo, touNo, 0, QString());
}
} // namespace TouMastService
