#pragma once
#include <QRect>
#include <QString>
#include <QStringList>

// The rules of the property master's eleven image boxes that need no window: which image slot a box shows on a
// page, its caption, which dropped files it takes, where the folder last used for a slot is remembered, and the
// map launcher's argument list and result file.
namespace EstSlotRules {

// The slot a photo box (4 to 8) shows on photo page p, and a floor-plan box (1 or 2) on floor-plan page p.
int GetPhotoPageSlotNumber(int page, int box);
int GetMadoriPageSlotNumber(int page, int box);
// The last photo page the tables need for the highest stored photo number: 3 below 20, else the number div 5,
// so there is always a free place after the highest photo.
int LastPhotoRowFor(int highestOrder);
// The caption of a box: 原紙, 図面, 地図, 動画, 写真<n> by the photo page, 間取<n> (図<n> for kinds 2 and 3) by
// the floor-plan page.
QString SlotCaption(int box, int photoPage, int planPage, int kind);

// The extensions a box takes by drop: the movie box its movie types, every other box the image kit's list.
QStringList DropExtensions(int box, const QString &imageExtensions);
// 0 when "." + one of the box's extensions occurs anywhere in the path (case ignored), else -1. The whole path
// counts, so a folder's name can satisfy it.
int CheckDropExtension(int box, const QString &path, const QString &imageExtensions);

// The key of [ImageFolder] a slot's folder is read from: ImgFdr<slot>, ImgFdr28 from 28 up.
QString FolderKey(int slot);
// The keys a folder chosen for a slot is written to, by FolderRegMode: 0 the slot's own, 1 its group's (the
// floor plans, the photos with ImgFdr28, else the slot's own), 2 every key, any other mode none.
QStringList FolderKeysToSave(int mode, int slot);
// The folder remembered for a slot in [ImageFolder] of the per-computer file; never empty: <app>B_Temp/ when
// none is.
QString ReadImageFolder(const QString &envFile, const QString &appPath, int slot);
// Writes the folder under the keys of the mode.
void SaveImageFolder(const QString &envFile, int mode, int slot, const QString &folder);

// The map launcher's result: its last line " 2 " turns both map flags on, "1" only the map flag; any other line
// leaves both. True when it changed them.
bool ApplyMapResult(const QString &lastLine, bool &googleMap, bool &googleMapKaiin);
// The launcher beside the program and its result file <app><PC><number as typed>.txt.
QString MapLauncherProgram(const QString &appPath);
QString MapResultPath(const QString &appPath, const QString &computerName, const QString &numberText);
// The launcher's arguments, one per switch; double quotes are taken out of the quoted texts and nothing else is
// changed (an argument list needs no quoting).
QStringList MapLauncherArguments(const QString &numberText, const QString &code, const QString &name,
                                 const QString &address1, const QString &address2, const QString &computerName,
                                 const QString &kindLetter, int bCodeMode);

// The movie's place in its picture box: as large as its proportions allow and centred; an empty rectangle for a
// movie without a size.
QRect FitMovieRect(int movieWidth, int movieHeight, int boxWidth, int boxHeight);
// The movie slider's maximum for a length in milliseconds: one step a tenth of a second, at most 32767, at
// least 1.
int MovieSliderMax(qint64 lengthMs);

} // namespace EstSlotRules
