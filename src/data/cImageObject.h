#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class cDatabase;

// Per-slot publication, indexed by slot: the publish flags (公開) and member values (画像公開, 0 for everyone).
using SlotFlags = QList<bool>;
using SlotCodes = QList<qint32>;

// The program-wide image catalogue: where the images, drawings, plans, movies, icons and temporary files of the
// program folder lie, under which names, which rows of 画像マスタ describe them, and the file operations that keep
// both in step. Folder names are relative to APLSourcePath and end with '/'.
//
// Generated names are lower case; names on disk are found without regard to letter case, since files copied from
// the Windows program keep theirs. The file operations raise TvError at the first step that fails; each writes a
// new file under a temporary name beside its target and renames it into place before it removes the old one.
class cImageObject
{
public:
    // The program-wide instance, created on first use with APLSourcePath = gAppPath and SymbolIndex -1.
    static cImageObject &Program();

    cImageObject();

    static constexpr qint32 ControlImageCount() { return 28; }

    QString APLSourcePath() const { return m_apl; }
    void SetAPLSourcePath(const QString &path);
    // The program folder app and its image folders as the program lays them out: B_Draw, B_Jpeg, B_Html (members
    // under kaiin), B_Icon, B_Temp, B_plan.
    void SetProgramFolders(const QString &app);

    // Property kind 0 to 4, or -1 for none; setting it also sets SymbolString ("k", "m", "t", "z", "i", else "").
    qint32 SymbolIndex() const { return m_symbolIndex; }
    void SetSymbolIndex(qint32 index);
    QString SymbolString() const { return m_symbolString; }

    // The highest slot the operations that walk a property's slots visit.
    qint32 MaxImageCount() const { return m_maxImageCount; }
    void SetMaxImageCount(qint32 count) { m_maxImageCount = count; }

    QString DRAWSourcePath() const { return m_draw; }
    void SetDRAWSourcePath(const QString &path) { m_draw = folder(path); }
    QString JPEGSourcePath() const { return m_jpeg; }
    void SetJPEGSourcePath(const QString &path) { m_jpeg = folder(path); }
    QString HTMLSourcePath() const { return m_html; }
    void SetHTMLSourcePath(const QString &path) { m_html = folder(path); }
    QString MEMBERSourcePath() const { return m_member; }
    void SetMEMBERSourcePath(const QString &path) { m_member = folder(path); }
    QString ICONSourcePath() const { return m_icon; }
    void SetICONSourcePath(const QString &path) { m_icon = folder(path); }
    QString TEMPSourcePath() const { return m_temp; }
    void SetTEMPSourcePath(const QString &path) { m_temp = folder(path); }
    QString PLANSourcePath() const { return m_plan; }
    void SetPLANSourcePath(const QString &path) { m_plan = folder(path); }

    // --- Slot model: 28 fixed slots in six image kinds (0 原紙, 1 間取, 2 写真, 3 図面, 4 地図, 5 動画).
    static qint32 Photo_GroupGet(qint32 slot);
    static qint16 Photo_OrderNumber(qint32 slot);
    // The slot of an image kind's order as text; empty for an unknown kind.
    static QString PictureFolder(qint32 kind, qint32 order);
    static QString ImageNumberName(qint32 kind, qint32 order);
    // Slots 0, 3 and 9 always stay in the working folder.
    static bool IsFixedSlot(qint32 slot) { return slot == 0 || slot == 3 || slot == 9; }
    static bool HasPlan(qint32 slot) { return slot == 1 || slot == 2 || slot == 11 || slot == 12; }

    // --- Names and paths (with the letter of SymbolIndex). Paths are APLSourcePath followed by the folder.
    // The folder a file of this publication lives in: the working folder unless class 0 and published.
    QString PublishFolder(qint32 cls, bool hp, qint32 member) const;
    QString ImageName(qint32 no, qint32 slot) const;
    QString ImagePath(qint32 no, qint32 slot, qint32 cls, bool hp, qint32 member) const;
    QString PlanName(qint32 no, qint32 slot) const;
    QString PlanPath(qint32 no, qint32 slot) const;
    QString DrawName(qint32 no) const;
    QString DrawPath(qint32 no) const;
    // The slot's folder without a trailing '/'; slot 10's is "a".
    QString PhotoFolderPath(qint32 no, qint32 slot, qint32 cls, bool hp, qint32 member) const;
    // The target of a movie (and of its browse page) taken from source: its extension in lower case.
    QString MakeMoviePath(const QString &source, qint32 no, qint32 cls, bool hp, qint32 member) const;
    QString MovieName(qint32 no, qint32 cls, bool hp, qint32 member) const;
    QString MoviePath(qint32 no, qint32 cls, bool hp, qint32 member) const;
    QString MakeBrowsePath(const QString &source, qint32 no, qint32 cls, bool hp, qint32 member) const;
    QString BrowseName(qint32 no, qint32 cls, bool hp, qint32 member) const;
    QString BrowsePath(qint32 no, qint32 cls, bool hp, qint32 member) const;
    QString MatchImageName(qint32 no, qint32 slot) const;
    QString MatchImagePath(qint32 no, qint32 slot, qint32 cls, bool hp, qint32 member) const;
    bool MatchCheck(qint32 no, qint32 slot, qint32 cls, bool hp, qint32 member) const;

    // The file on disk that a generated path names, found without regard to letter case; empty when none.
    static QString Existing(const QString &path);

    // --- Rows of 画像マスタ. Each opens its own handle; a caller's transaction covers the writes.
    // A row as the image windows show it; an empty 公開 or 画像公開 reads as 0.
    struct ImageRow
    {
        qint32 Kind = 0, Order = 0;
        bool Hp = false;
        qint32 Member = 0;
        QString Comment, EasyComment;
    };
    // The property's rows of an image kind in 表示順 order, with last above 0 only those from first to last; all
    // read before the statement closes. A failure raises.
    static QList<ImageRow> KindRows(qint32 no, qint32 kind, qint32 first = 0, qint32 last = 0);
    // The row of an image kind's order; none when it is not stored. A failure raises.
    static std::optional<ImageRow> OrderRow(qint32 no, qint32 kind, qint32 order);
    // The highest 表示順 of the property's rows of an image kind (on db, or on a handle of its own); none without a
    // row. A failure raises.
    static std::optional<qint32> HighestOrder(const cDatabase &db, qint32 no, qint32 kind);
    static std::optional<qint32> HighestOrder(qint32 no, qint32 kind);
    bool Photo_KokaiReturn(const cDatabase &db, qint32 no, bool &general, bool &members) const;
    // True when the slot has a row; without one the flag is true and the member value 0.
    bool Photo_SelectDataReturn(qint32 no, qint32 slot, bool &hp, qint32 &member) const;
    // Sets MaxImageCount; fills the arrays (from B_物件's defaults and the rows) only when rows exist.
    bool Photo_DataReturn(qint32 no, SlotFlags &hp, SlotCodes &member);
    // As Photo_DataReturn, but always fills the caller's arrays with at least the defaults, and shows nothing.
    bool Photo_KokaiDataSet(qint32 no, SlotFlags &hp, SlotCodes &member);
    // As Photo_DataReturn for a writer that fails as a whole: a failure raises, nothing shown.
    bool Photo_ReadSlots(qint32 no, SlotFlags &hp, SlotCodes &member);
    qint32 Photo_CountRecord(qint32 no) const;
    bool Photo_DataFind(qint32 no, qint32 kind, qint32 order) const;
    bool Photo_DataOneFind(qint32 no) const;
    // Writes 公開 and 画像公開 of every existing row of a slot in the arrays; false (message shown) on an error.
    bool Photo_DBTroku_ALL(qint32 no, const SlotFlags &hp, const SlotCodes &member) const;
    // The same, raising its failure.
    void Photo_WriteAll(qint32 no, const SlotFlags &hp, const SlotCodes &member) const;
    // A slot's row as a window read it: its edit is written only while the row is still stored so.
    struct PhotoRowAsRead
    {
        bool hp = false;
        qint32 member = 0;
        QString comment, shortComment;
    };
    // Writes a slot's publication and comments. With asRead, a row another computer changed or deleted since it was
    // read is left as it is: changed is set, nothing is written and nothing shown, and false is returned.
    bool PhotoData_DBEditTroku(qint32 no, qint32 slot, const QString &comment, const QString &shortComment, bool hp,
                               qint32 member, const PhotoRowAsRead *asRead = nullptr, bool *changed = nullptr) const;
    // 0 when the slot has a row; otherwise asks whether to register it: 6 (row inserted) or 7.
    int PhotoRecord_Check(qint32 no, bool hp, qint32 member, qint32 slot) const;
    bool PhotoData_DBTroku(qint32 no, bool hp, qint32 member, qint32 slot) const;
    void PhotoData_EasyCommentSet();
    QString EasyComment(qint32 slot) const;
    bool PhotoData_SelectALLDelete(qint32 no, qint32 kind) const;
    bool PhotoData_DBDelete(qint32 no, qint32 slot) const;
    bool PhotoData_DBCopy(qint32 source, qint32 target) const;
    // The next free order of an image kind; 0 with cancelled set when the four floor plans are taken.
    qint32 PhotoIndexSrch(const cDatabase &db, qint32 no, qint32 kind, bool &cancelled) const;

    // --- Files. The drawing for slot 3, the movie for slot 10, the image otherwise.
    // True when the slot's file does not exist.
    bool Check(qint32 no, qint32 slot, qint32 cls, bool hp, qint32 member) const;
    QString GetUpdateTime(qint32 no, qint32 slot, qint32 cls, bool hp, qint32 member) const;
    // Deletes the row of every slot whose file is missing; a slot whose folder cannot be reached keeps its row.
    void ImageRecord_Check(qint32 no, qint32 cls, const SlotFlags &hp, const SlotCodes &member);
    // A negative slot moves every slot's files.
    void Move(qint32 no, qint32 slot, qint32 oldCls, qint32 newCls, const SlotFlags &oldHp, const SlotFlags &newHp,
              const SlotCodes &oldMember, const SlotCodes &newMember);
    void MovingThumsData(qint32 no, qint32 slot, qint32 cls, bool newHp, qint32 newMember, bool oldHp,
                         qint32 oldMember);
    void Copy(qint32 source, qint32 target, qint32 sourceCls, qint32 targetCls, const SlotFlags &sourceHp,
              const SlotFlags &targetHp, const SlotCodes &sourceMember, const SlotCodes &targetMember);
    void Delete(qint32 no, qint32 slot, qint32 cls, const SlotFlags &hp, const SlotCodes &member);
    // Renames every file of the property to the new kind's letter; SymbolIndex is restored, also on a failure.
    void Rename(qint32 no, qint32 cls, const SlotFlags &hp, const SlotCodes &member, qint32 oldKind, qint32 newKind);
    // Code page 932 text files: 0 on success, -1 after an error box.
    static int ReadTextStream(const QString &path, QString &text);
    static int WriteTextStream(const QString &path, const QString &text, bool create);

    // The property drawing's first item naming oldPath (relative to the program folder, '\' or '/', any case)
    // is pointed at newPath.
    void UpdateDrawingImageRef(qint32 no, const QString &oldPath, const QString &newPath) const;
    // Points the browse page's Album parameter at the stored movie.
    void RewriteBrowseAlbum(qint32 no, qint32 cls, bool hp, const QString &page, qint32 member) const;

    // --- File steps shared with the image processing and the swap.
    // Copies source to target through a temporary file beside it; an existing target is replaced.
    static void PlaceCopy(const QString &source, const QString &target);
    // Moves source to target (replacing it); the source goes last.
    static void PlaceMove(const QString &source, const QString &target);
    static void RemoveFile(const QString &path);
    static void MakeFolder(const QString &path);
    // Test hook: called before every file step with its name ("copy", "rename", "remove", "mkdir") and path;
    // answering true makes the step fail.
    using FileStepHook = std::function<bool(const QString &step, const QString &path)>;
    static void SetFileStepHook(FileStepHook hook);
    static void FileStep(const QString &step, const QString &path);

private:
    // Stored names carry Windows separators; ours use '/', always with one at the end.
    static QString folder(const QString &path);
    QString slotFolder(qint32 slot, qint32 cls, bool hp, qint32 member) const;
    void moveSlotFiles(qint32 no, qint32 slot, qint32 oldCls, bool oldHp, qint32 oldMember, qint32 newCls, bool newHp,
                       qint32 newMember, bool stamp);
    void deleteSlotFiles(qint32 no, qint32 slot, qint32 cls, bool hp, qint32 member);
    bool fillSlots(qint32 no, SlotFlags &hp, SlotCodes &member);

    QString m_apl;
    qint32 m_symbolIndex = -1;
    QString m_symbolString;
    qint32 m_maxImageCount = 0;
    QString m_draw, m_jpeg, m_html, m_member, m_icon, m_temp, m_plan;
    QStringList m_easyComments;
};
