#pragma once
#include <QString>

class cEstFormState;
struct cEstContext;

// The settings files of one property master window.
struct cEstSettingsPaths
{
    QString SysCfg;     // <app>B_system/B_SysCfg<n>.ini
    QString SysDat;     // <app>B_system/B_SysDat<n>.ini
    QString SysInf;     // <app>B_system/B_SysInf.ini
    QString SysEnv;     // <app>B_system/<PC>B_SysEnv.ini
    QString TempFolder; // <app>B_Temp/

    // appPath ends with '/'; selectNumber is the data-set suffix, computerName the computer's name.
    static cEstSettingsPaths Of(const QString &appPath, const QString &selectNumber, const QString &computerName);
    // The paths of the running program: gAppPath, AppContext::SelectNumber(), gComputerName.
    static cEstSettingsPaths Current();
};

// The values the property master reads once when it loads and partly writes back when it unloads. A missing
// file, section or key gives the default below.
struct cEstSettings
{
    // B_SysCfg<n>.ini [Option]
    bool InputChkMode = false; // InputChkMode: chkRequest (the missing-input check); written back
    qint32 FolderRegMode = 0;  // FolderRegMode: how the image slots remember their folders
    qint32 KakuninYotei = 14;  // KakuninYotei: days from 確認日 to the proposed 確認予定日

    // B_SysDat<n>.ini
    qint32 PanelHeight = 0;      // [Panel-1] Height: pbSizeButton(0).Tag, the list pane's height in twips;
                                 // main list window only (0 in a single window, whose tag stays empty)
    bool PanelPin = false;       // [Panel-1] Pin: rbnSizeLock down; main list window only
    bool ThumbnailState = false; // [Thumbnail] State: chkButtonImage
    QString TesuuUnit;           // [Unit] Tesuu: carried and written back unchanged
    QString KumiaiDefault;       // [Unit] Kumiai: 管理組合 of a new property
    qint32 PlanDelay = 1000;     // [Plan] Delay: milliseconds the floor-plan link waits
    qint32 AllFiles = 0;         // [ImageExtension] AllFiles: 0 lets the image viewer offer all files
    qint32 GoogleMapCopy = 0;    // [MessagePut] GoogleMapCopy: not 0 copies the map row without asking
    qint32 DeletePassword = 1;   // [MessagePut] DeletePassword: any value but 1 asks for the program password

    // <PC>B_SysEnv.ini [AutoComplete]: 0 switches a suggestion list off
    qint32 AutoCompleteBukken = 1;
    qint32 AutoCompleteAddress = 1;
    qint32 AutoCompleteGyousya = 1;
    qint32 AutoCompleteKenpei = 1;
    qint32 AutoCompleteKanri = 1;

    // Reads every value. callType 0 (main list window) reads Panel-1, the height raised to listPaneMinHeight
    // (twips); single windows (1, 2) leave PanelHeight 0 and PanelPin off.
    void Read(const cEstSettingsPaths &paths, int callType, qint32 listPaneMinHeight);
    // Writes back InputChkMode, Thumbnail State, Unit Tesuu and Kumiai, Plan Delay and ImageExtension AllFiles,
    // whether they changed or not; in the main list window also Panel-1 Pin and, while no pane-size preset is
    // active, Panel-1 Height. False when a file could not be written.
    bool Write(const cEstSettingsPaths &paths, int callType, bool presetActive) const;

    // Hands the values with a home in the logic to the form and the context (chkRequest, chkButtonImage,
    // rbnSizeLock, mDefaultKumiai, mGoogleMapCopy, mDeletePassword) and takes the current ones back for writing.
    void ApplyTo(cEstContext &ctx) const;
    void TakeFrom(const cEstFormState &form);

    bool DeleteAsksPassword() const { return DeletePassword != 1; }

    // The check lists' column counts, [CheckCols-1] of B_SysDat<n>.ini (default 0): Syubetu<flag> of the special
    // selections (flag 0 for kinds 0-2, 1 for kinds 3 and 4) and Tokusyoku<kind> of the features.
    static qint32 CheckColsSyubetu(const cEstSettingsPaths &paths, int tokusenFlag);
    static qint32 CheckColsTokusyoku(const cEstSettingsPaths &paths, int kind);
    static int TokusenFlag(int kind) { return kind >= 3 ? 1 : 0; }
};
