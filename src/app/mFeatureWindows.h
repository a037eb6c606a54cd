#pragma once

// Registers the feature windows the main menu opens and hands them the session they need: called once at
// start-up, before the main menu is shown.
namespace mFeatureWindows {
void Register();
} // namespace mFeatureWindows
