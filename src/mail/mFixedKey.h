#pragma once

class cFixedKey;

namespace mFixedKey {
// Gives the engine the office's own data from the program-wide company settings (B_SysCfg<n>.ini [Printer]).
void SetFixedKeyCompanyInfo(cFixedKey &engine);
} // namespace mFixedKey
