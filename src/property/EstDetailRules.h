#pragma once
#include "property/EstFieldRules.h"

#include <QString>

// The rules behind the second and third detail pages of the property master, without widgets: the room entries
// of 間取詳細, the suggestion-list queries of the ratio, management-company and broker boxes, the document folders
// of properties and the web address of a broker's home page.
namespace EstDetailRules {

// A text with its caret position.
struct Caret
{
    QString text;
    int caret = 0;
};

// One room entry: "(" floor unit ")" when both are given, then the room type and the size ("(2階)洋6").
QString RoomEntry(const QString &floor, const QString &unit, const QString &type, const QString &size);
// 詳細 with the entry added: at the end while the user has not placed the caret (marker empty and caret 0),
// first after a click at the start, else behind the entry the caret stands in.
Caret AddRoomEntry(const QString &text, int caret, bool markerSet, const QString &entry);
// 詳細 without its last entry (cut at the later of the last "," and the last "、"); a single entry empties it.
QString RemoveLastRoomEntry(const QString &text);

// The pairs of 建ぺい率 and 容積率 of both rows of every property, for the column typed in ("建ぺい率" or
// "容積率"); a non-empty value keeps the pairs whose column equals it as a number.
EstFieldRules::ListQuery KenpeiQuery(const QString &column, const QString &value);
// The distinct stored 管理会社 that contain the typed text (matched literally).
EstFieldRules::ListQuery KanriQuery(const QString &typed);
// The brokers for the box's column ("業者名", "業者Tel", "業者Fax", "業者Email", "携帯電話"): names containing the
// text, the other columns starting with it (matched literally), ordered by the typed column first. Owners (kind
// bit 4) are left out unless owners is set.
EstFieldRules::ListQuery AgentQuery(const QString &column, const QString &typed, bool owners);

// <app>B_FileManager/<number>.
QString DocumentFolder(const QString &appPath, qint64 number);
// The folder of a property number text, or "" when the text is no positive whole number (an empty number would
// name B_FileManager itself).
QString DocumentFolderOf(const QString &appPath, const QString &number);
// Copies a folder with its files and subfolders onto target, replacing files of the same name; nothing when the
// source does not exist. False with the error text when a file could not be copied.
bool CopyFolder(const QString &source, const QString &target, QString &error);
// Deletes a property's document folder: only a direct child of B_FileManager; a symbolic link is removed as a
// link. False with the error text when it could not be removed.
bool DeleteDocumentFolder(const QString &appPath, const QString &number, QString &error);

// The address a home-page button opens: http and https as they are, an address without a scheme ("www...") with
// "http://" put in front; "" for an empty address or another scheme.
QString WebAddress(const QString &stored);

} // namespace EstDetailRules
