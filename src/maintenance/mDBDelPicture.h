#pragma once
#include <QList>
#include <QString>

class IDBDelProgress;
class cImageObject;

// The image check of the data maintenance window: for every property, slot by slot, the rows of 画像マスタ and the
// image files are brought into line. A row whose file is found nowhere goes, a file without a row gets one, and
// a file lying in another folder than its row and class call for is moved there. A property's rows change in one
// transaction; its files move only after that commit, so a failed rewrite moves none of them.
namespace mDBDelPicture {

enum class Action { Keep, Add, Delete };
struct Entry
{
    qint16 kind = 0;
    qint32 order = 0;
    bool hp = false;
    qint16 member = 0;
    Action action = Action::Keep;
};

// Not empty, and every character an ASCII digit.
bool IsDigitsOnly(const QString &text);
// Slots 0 to 27, then the numbered sub-folders above 27 of B_Html/, B_Html/kaiin/ and B_Jpeg/ (each folder's in
// name order), each number once. A missing one of those folders raises.
QList<qint32> SlotList(const QString &appPath);

// One property: its rows are compared with the files of every slot; the new and deleted rows are written in one
// transaction, then the files are moved. True when its rows changed.
bool CheckProperty(cImageObject &images, const QList<qint32> &slotNumbers, qint32 no, qint32 cls, qint32 kind,
                   qint32 publishOption);

// The whole run over B_物件 with its progress window and "中止"; a failure ends it with its box.
void GazoCheck(IDBDelProgress &progress, cImageObject &images);

} // namespace mDBDelPicture
