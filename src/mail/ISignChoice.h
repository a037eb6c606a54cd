#pragma once
#include <QString>

// The boilerplate and signature chooser as the mail helpers drive it: the settings are written before SubLoad,
// which returns the subject, "||||" and the body, or "" when the user cancelled.
class ISignChoice
{
public:
    virtual ~ISignChoice() = default;
    virtual void SetActionNo(qint16 value) = 0;
    virtual void SetPhMode(qint16 value) = 0;
    virtual void SetAddContents(const QString &value) = 0;
    virtual void SetHeader(const QString &value) = 0;
    virtual void SetCustMode(qint16 value) = 0;
    virtual void SetRegulationOnly(bool value) = 0;
    virtual void SetSignNo(qint16 value) = 0;
    virtual void SetTemplateNo(qint16 value) = 0;
    virtual QString SubLoad() = 0;
};
