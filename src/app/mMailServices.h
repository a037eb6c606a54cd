#pragma once

// Hands the windows that send mails the mail area's services: the boilerplate chooser of the property and broker
// masters, the broker master's property bodies and its mail list layout, and the main menu's template editor. Called
// once by mFeatureWindows::Register.
namespace mMailServices {
void Register();
} // namespace mMailServices
