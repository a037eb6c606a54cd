#pragma once
#include <QIcon>
#include <QString>

// The pictures of the property master's command buttons, drawn in code so that they follow the screen's scale.
namespace EstIcons {
// The icon of operator button 0-12; a null icon for the buttons without a command.
QIcon Operator(int index);
// "documents", "thumbnails", "kind": the documents, thumbnail and kind-change buttons.
QIcon Command(const QString &name);
} // namespace EstIcons
