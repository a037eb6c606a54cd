#include "data/cImageObject.h"

#include "core/AppContext.h"
#include "data/SysLib.h"

cImageObject &cImageObject::Program()
{
    static cImageObject instance;
    return instance;
}

cImageObject::cImageObject() : m_apl(folder(gAppPath)) {}

void cImageObject::SetAPLSourcePath(const QString &path)
{
    m_apl = folder(path);
}

void cImageObject::SetSymbolIndex(qint32 index)
{
    m_symbolIndex = index;
    m_symbolString = SysLib::GetSyubetuCode(index);
}

QString cImageObject::folder(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}
