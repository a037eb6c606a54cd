#pragma once

// Whether the outside digital-map product Super Mapple is installed, as its keys in the registry stand-in say:
// a sub-key of HKEY_LOCAL_MACHINE\Software\Super Mapple whose name holds "Version" (letter case counts) and
// whose Mapple\App values "path" and "exe" name an existing program.
class cMappleRegister
{
public:
    bool CheckMappleInstall() const;
};
