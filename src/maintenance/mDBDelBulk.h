#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <array>

class cDatabase;
class cImageObject;

// The bulk runs of the data maintenance window over one record each: the deletes of a property and of a broker,
// the bulk edit of a property and of a broker, and the carrying of a broker's kind into its properties. Each
// writes inside the caller's transaction and raises on a failure; files are moved and removed only after the
// commit that holds the record's change.
namespace mDBDelBulk {

// The settings of the property panel as the run reads them: a box for each chkSetup, the inputs' texts, indexes
// and captions.
struct BukkenEdit
{
    std::array<bool, 18> box{};
    int hideIndex = -1; // cmbHide: 0 通常 .. 3 売止め
    QString hideText;
    bool hpUp = false; // RbnHpUp pressed
    QString hpCaption;
    QString dayText; // cboDay: "確認日" or "登録日"
    QString date;    // txtDate, "yy/mm/dd"
    QString tokusenCode, tokusenNames, tokusenOptCaption;
    int tokusenItems = 0; // entries of the 特選 grid
    int tokusenOpt = -1;  // optSyubetu chosen: 0 追加, 1 コピー, 2 削除
    QString tokusyokuCode, tokusyokuNames, tokusyokuOptCaption;
    int tokusyokuOpt = -1;
    int trainClassIndex = 0; // cboTrainClass
    QString trainClassText;
    // The picked line's and station's places in the railway table (gRailLines and the line's stations); -1 for
    // none, the empty first item or a text that is no entry of the list.
    int trainPosition = -1;
    QString trainText;
    int stationPosition = -1;
    QString stationText;
    QString bukken, furi;
    std::array<QString, 2> gyosya, gyosyaTag; // txtGyosya(0) 元付, (1) 客付 and their Tags
    QString syougaku, chuugaku;
    int kindIndex = -1; // cmbSyubetu
    QString kindText;
    bool jisya = true; // rbnJisya(0) chosen
    QString jisyaCaption;
    QString kakunin; // txtKakunin, days
    QString tantousha;
    bool portalUp = false;
    QString portalCaption;
};

// 200 "0" characters: a code with no entry checked.
QString EmptyCode();
QString MergeCheckCode(const QString &stored, const QString &checks, bool add);
QString AddTokusyokuNames(const QString &stored, const QString &names);
QString RemoveTokusyokuNames(const QString &stored, const QString &names);

// The broker number of a broker of that name with the role ("元付", anything else 客付); 0 when none, also on an
// error.
qint32 FindGyosyaNo(const QString &name, const QString &role);
// Whether a broker of the list has the owner bit (業者種別 4 to 7).
bool AnyOwner(const QList<qint32> &brokers);

// The checks of the property bulk edit before its summary, with their messages; sets the Tags of the broker
// inputs. False ends the click.
bool ValidateBukkenEdit(BukkenEdit &s, const QString &trainName, const QString &stationName);
// The question before the property bulk edit.
QString BukkenEditSummary(const BukkenEdit &s, qint32 count, const QString &trainName, const QString &stationName);
// The question before the broker bulk edit; kinds are the captions of the checked kind boxes.
QString GyosyaEditSummary(bool kindBox, const QStringList &kinds, qint32 count);

// 沿線 and 駅 suffix of a railway slot (cboTrainClass index and text): "" for the first, "2" and "3".
QString RailSuffix(int index, const QString &text);
// The day a property is to be checked: 確認日 ("yy/mm/dd", two-digit years read by the program's rule) + days when
// that is later than today, else today + days.
QString PlannedCheckDate(const QString &checked, int days);

// One property of the bulk delete: its history rows, side rows, image rows, building link (with the building's
// stamp) and row; its image files and documents folder after the commit. A property that has gone writes nothing.
// withFiles, when given, names the only properties that have files at all (PropertiesWithFiles), so a run over
// many properties looks for none of the others' files one by one.
void DeleteBukken(const cDatabase &db, qint32 no, cImageObject &images, const QSet<qint32> *withFiles = nullptr);
// DeleteBukken for several properties at once, one statement per table over all of them, with the same rows,
// files and folders as one by one. It raises when any of them would fail, and for a set it does not take (the
// same number twice, an image row the slots cannot place), so the caller then runs them one by one.
void DeleteBukkenSet(const cDatabase &db, const QList<qint32> &keys, cImageObject &images,
                     const QSet<qint32> *withFiles = nullptr);
// The numbers of the properties that have any file in the image, drawing and plan folders (names "<letter><n>p…").
QSet<qint32> PropertiesWithFiles(const cImageObject &images);
// One broker of the bulk delete: its accounts, its number out of the properties and its row; its documents
// folder after the commit.
void DeleteGyosya(const cDatabase &db, qint32 no);
// One property of the bulk edit.
void EditBukken(const cDatabase &db, qint32 no, const BukkenEdit &s, cImageObject &images);
// One broker of the bulk edit: the new kind (and 編集日) when it differs, carried into the properties.
void EditGyosya(const cDatabase &db, qint32 no, bool kindBox, qint32 newKind);
// The stored 業者種別 of a broker; -1 when it has gone.
qint32 StoredGyosyaKind(const cDatabase &db, qint32 no);
// Carries broker no into every property that refers to it: mode 0 clears it from the three roles; any other mode
// gives it exactly the roles of newKind, noting in メモ each broker it replaces.
void UpdateGyosyaLinks(const cDatabase &db, qint32 no, int mode, qint32 newKind);

// The columns a kind change resets for the new kind (0-4).
QStringList KindResetColumns(int kind);

} // namespace mDBDelBulk
