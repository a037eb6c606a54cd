#pragma once

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Input limits counted in bytes of code page 932 (a full-width character 2, a half-width one 1). The limit holds
// for what the user puts in: typing, pasting, dropping and input-method commits. An insertion that does not fit
// whole is cut to the characters that fit, never splitting one; one that fits not even in part is refused. Text
// set by code (setText, setEditText, a combo's choice) is never cut, and a box holding more than its limit can
// still be shortened. A line edit's own validator keeps its say: the limit cuts only what that lets through.
namespace ByteLimit {
// 0 (or less) removes the limit.
void Set(QLineEdit *box, int bytes);
// The limit of the combo's edit part; a combo that is not editable has none.
void Set(QComboBox *combo, int bytes);
// A multi-line box counts each line end as CR LF (2 bytes), as the value it edits holds it. Text set by code
// (setPlainText) is never cut; an edit of the user's that would pass the limit keeps only what fits.
void Set(QPlainTextEdit *box, int bytes);
// The limit of a line edit, of an editable combo's edit part or of a multi-line box; 0 when there is none.
int Get(const QWidget *box);
} // namespace ByteLimit
