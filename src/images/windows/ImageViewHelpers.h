#pragma once
// Small pieces the image window's parts share: its caption, the title of its save errors, and the filling of a
// comment box.
#include <QLineEdit>
#include <QString>

namespace ImageViewHelpers {

inline const QString kCaption = QStringLiteral("画像表示");
inline const QString kSaveError = QStringLiteral("ファイルセーブエラー");

// A comment from the row or a preset goes into its box whole: the box's limit holds for what the user types, and a
// line edit would cut a longer text as it is set, which would count as an edit and store the cut text.
inline void fillComment(QLineEdit *box, const QString &text)
{
    box->setMaxLength(qMax(box->property("limit").toInt(), int(text.size())));
    box->setText(text);
}

} // namespace ImageViewHelpers
