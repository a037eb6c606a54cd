#pragma once
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/RecordFields.h"
#include "property/cEstStore.h"

class cDatabase;
class cSQLStringX;
class QVariant;

// What the flyer printing window decides without its widgets: the image choices of the built-in places and their
// stored keys, the page contents handed to the preview, the kind of a saved query, the image records of a place,
// the fitting of a picture and the selection files (.adv).
namespace mAdvPrint {

// --- image choices: 26 entries, each with its image slot of the image catalogue
constexpr int kImageChoiceCount = 26;
constexpr int kNoImageChoice = 25;
QString ImageChoiceLabel(int position);
qint32 ImageChoiceSlot(int position);
// The [IMAGE] key of a choice of place i in layout group g (2, 4 or 9); second: the "d" choice of 2 and 4.
QString ImageKey(int group, int place, bool second);
// The built-in default of a choice (used when a place is cleared and for a missing key).
int ImageDefault(int group, bool second);
// A stored value as a list position: outside -1 to 25 gives the default.
int StoredImageChoice(int value, int group, bool second);
// 種類 and 表示順 of an image record for an entry label ("写真12" gives 2 and 12, "間取3" 1 and 3).
void ImageRecordOf(const QString &label, int &kind, int &order);
// The 画像マスタ row of the image: true with its 公開 and 画像公開; false when there is none or it cannot be read.
bool GetComaImageKokai(const cDatabase &db, qint32 number, const QString &label, bool &kokai, qint32 &imageKokai);
// The same on a connection of its own; false too when the database cannot be opened.
bool GetComaImageKokai(qint32 number, const QString &label, bool &kokai, qint32 &imageKokai);

// The property whose column (物件番号 or 物件コード) holds value, read by the flyer list's statement ("lst0" of sql)
// on a connection of its own, its kind unchecked (the number box tells a bad one under its own title); an empty row
// when there is none.
RecordFields::cStoredRow ReadProperty(const cSQLStringX &sql, const QString &column, const QVariant &value);
// The property of the number read through the property's store, by the flyer list's statement: its row; No when
// there is none, BadKind after the store's box.
cEstStore::Loaded LoadProperty(cSQLStringX &sql, Store::Key number);

// --- the page contents of the print and preview commands
struct ContentPlace
{
    QString comaKey; // "<種別>,<物件番号>" or empty
    bool name = false;
};
// One element per place: "" for an empty one; template mode ",0,0,0" (",False,False,False" on the 8-frame tab),
// the standard mode the name, address-2 and tax flags.
QStringList BuildContents(bool templateMode, int tab, const QList<ContentPlace> &places, bool address2, bool tax);

// The kind of a saved query: the first digit at or after " 種別"; 0 without one.
int GetKindFromQuery(const QString &query);

// The image's drawn rectangle inside the target (twips): fitted keeping its aspect and centred.
QRectF FitImage(double imageWidth, double imageHeight, const QRectF &target);

// --- selection files
struct SelectionPlace
{
    QString number; // 物件番号 from the ComaKey, empty when none
    QString code;   // the number box as shown
    int disp = 0;
    int image1 = 0;
    int image2 = 0;
};
struct Selection
{
    int places = 0; // 1, 2, 4 or 8
    int category = 0;
    QString title;
    QList<SelectionPlace> items;
    bool standard = true; // mode 通常: Disp and Image keys
    bool secondImage = true;
    int address2 = 0;
    int advMode = 0;
    QString templateName;
};
// The file's bytes (CP932, CR LF) in the key order of the format.
QByteArray SelectionBytes(const Selection &s);
// Writes the whole file beside the target and renames it over the old one; a failure leaves the old file as it was
// and raises the error.
void WriteSelection(const QString &path, const Selection &s);
// Reads the file: the section from the first line, the place count from its next-to-last character; raises on a
// first line without that digit and on a category other than 0 and 1 (nothing else is read then).
Selection ReadSelection(const QString &path);
// Test hook run with the temporary file's path after it was written and before the rename; false fails the save.
void SetBeforeRenameHook(std::function<bool(const QString &tempPath)> hook);

} // namespace mAdvPrint
