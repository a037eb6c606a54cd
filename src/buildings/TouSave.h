#pragma once
#include "buildings/cTouForm.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class cDatabase;
class cTransaction;

namespace TouSave {
// The checks of the table's fields that have one, in its order: 0 when the save may go on, -1 when one stopped
// it. They may change the boxes they check.
int CheckFields(cTouForm &form, bool showMessages);
// 0 when the built date may be saved, -1 when the save must stop. Without messages the question counts as Yes.
// May empty or fill the year and month boxes.
int CheckBuiltDate(cTouForm &form, bool showMessages);
// "H10/05" -> "1998/05"; S 昭和, H 平成, any other letter 令和; a year that is no number reads 0.
QString EraToWesternYearMonth(const QString &eraYearMonth);
// The next building number from the counter row (taken at once: a failed save spends it), or -1 after the box.
qint32 NextTouNumber(const cDatabase &db);
// One 棟マスタ row from the form (added for isNew, else rewritten), with photos as the 写真 flags. Inside the
// caller's transaction, which a failure rolls back before the box; false after the "エラー番号：" box.
bool WriteTouFields(const cDatabase &db, cTouForm &form, bool isNew, const std::array<bool, 5> &photos,
                    const QDateTime &now, cTransaction *tx = nullptr);
// The building's 棟物件 rows brought into line with the work table's members and exclusions; false after the box.
bool WriteTouMembers(const cDatabase &db, const QString &workTable, qint32 touNo, cTransaction *tx = nullptr);
// Why the work table's members cannot be linked to the building now, inside the save's transaction: a member
// deleted since it was added (the stale-record message), or one another computer has put into another building
// meanwhile. Empty when they can.
QString MemberRefusal(const cDatabase &db, const QString &workTable, qint32 touNo);

// The photo files of a stored building moved from the folders the old flags select to those of the new flags.
// Undo puts every file back; Finish drops what the moves set aside.
class cPhotoMoves
{
public:
    ~cPhotoMoves();
    // False (with every file already put back) when a move failed.
    bool Move(qint32 touNo, const std::array<bool, 5> &oldFlags, const std::array<bool, 5> &newFlags);
    void Undo();
    void Finish();

private:
    struct Step
    {
        QString from, to, setAside; // setAside: a file that stood at to, kept under a temporary name
    };
    QList<Step> m_done;
};

// The key of a building's row in cTouForm::readRow.
QString StampKey(qint32 touNo);
// Keeps a stored building's row as the window read it (column, value), for the save's check.
void KeepRead(cTouForm &form, qint32 touNo, const QHash<QString, QVariant> &values);

// The number the save stores the form's building under, before its transaction: a new one (mInputMode 0) takes the
// next number into txtTouNo (spent even when the save fails); none after the box of a stored one without a number
// or of a number that could not be taken.
std::optional<qint32> NumberToSave(const cDatabase &db, cTouForm &form);
// Stores the form's building under touNo inside tx, which it commits: a stored one writes the publication ribbons
// as its photo flags and moves its files to match before the commit. 0 when committed (both flag sets then hold the
// ribbons), -1 when refused before any write (also, after its message, when another computer saved the building
// after the window read it), -2 when a write failed and was rolled back (after its box). Other errors are raised
// with everything put back.
int Register(const cDatabase &db, cTransaction &tx, cTouForm &form, qint32 touNo, const QString &workTable,
             const std::array<bool, 5> &ribbons, const QDateTime &now);

// 更新日時 of a stored building set to now and the log row of the image change; errors are raised.
void StampTou(qint32 touNo, qint32 imageNo, const QString &action, const QDateTime &now);

// The file rename the moves use; tests replace it to make one fail.
std::function<bool(const QString &from, const QString &to)> &RenameFile();
} // namespace TouSave
