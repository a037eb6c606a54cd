#pragma once
// The desktop's file-properties sheet, replaced: the paths it was asked to show.
#include "outside/ShellHandlers.h"

#include <QStringList>

class FakeProperties : public ShellHandlers::IFilePropertiesViewer
{
public:
    bool ShowProperties(const QString &path) override
    {
        shown << path;
        return true;
    }
    QStringList shown;
};
