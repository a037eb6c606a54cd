#include "mail/mFixedKey.h"

#include "core/SysFile.h"
#include "mail/cFixedKey.h"

namespace mFixedKey {

void SetFixedKeyCompanyInfo(cFixedKey &engine)
{
    engine.SetCompany(gCompanyName);
    engine.SetEmail(gCompanyEmail);
    engine.SetTEL(gCompanyTel);
    engine.SetFAX(gCompanyFax);
    engine.SetAddress(gCompanyAddress);
    engine.SetURL(gCompanyUrl);
}

} // namespace mFixedKey
