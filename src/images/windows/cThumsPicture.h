#pragma once
#include "data/cItemStruct.h"
#include "images/thumbs/cThumbDecoder.h"

#include <QHash>
#include <QImage>
#include <QListWidget>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

// The window a thumbnail list reports to: the picture master. A list finds it by the handle it was given; with no
// window of that handle nothing is called.
class IThumsOwner
{
public:
    virtual ~IThumsOwner() = default;
    virtual void ThumsDragDrop_DataSet() {}
    virtual bool ChangeingPhotoChecked() { return true; }
    virtual void EstForm_BukkenKoshi(qint32 slot, bool fromList)
    {
        (void)slot;
        (void)fromList;
    }
    virtual void UpdateDragAndDropScroll_Add(qint16 mode, bool whole, const QString &slotList)
    {
        (void)mode;
        (void)whole;
        (void)slotList;
    }
};
namespace ThumsOwners {
void Register(qint32 hwnd, IThumsOwner *owner);
void Unregister(qint32 hwnd);
IThumsOwner *Find(qint32 hwnd);
} // namespace ThumsOwners

// The thumbnail list of a window: one entry of the bound list per image file, its picture drawn from the file
// (the decode in the thread pool, a grey placeholder until then), the selection, and the delete of the selected
// images with their files and image records.
class cThumsPicture : public QObject
{
    Q_OBJECT
public:
    explicit cThumsPicture(QObject *parent = nullptr);
    ~cThumsPicture() override;

    // Drop settings and owner.
    qint16 Thums_Mode = 0; // 1 floor plans, 2 photos
    qint32 Thums_Esthwnd = 0;
    qint32 Thums_BukkenNo = 0;
    qint16 Thums_Bunrui = 0;
    qint16 Thums_Syubetu = 0;
    qint16 Thums_Kokai = 0;
    qint16 Thums_HpKokai = 0;
    QList<bool> Thums_HpOpenSet, Thums_MadoriHpOpenSet;
    QList<qint32> Thums_PhotoOpenSet, Thums_MadoriKaiinSet;
    qint32 ThumsMast_EstOpenMode = 0; // 2 read-only

    void SourceListView(QListWidget *list);
    QListWidget *ListView() const { return m_list; }
    void SourceOwnerForm(QWidget *owner) { m_owner = owner; }

    qint32 ThumbAreaX = 80, ThumbAreaY = 60;
    QString InitPath() const { return m_initPath; }
    void SetInitPath(const QString &path);
    QString RegPath() const { return m_regPath; }
    void SetRegPath(const QString &path);
    qint32 MaxCount = 0;
    QString BackgroundFile;
    bool ThumsMode = false;
    // The page chooser of a multi-page file: the 0-based page or a negative answer for a cancel.
    std::function<int(const QString &file)> PagePicker;

    // Items.
    void DataBind(const cItemStructPtr &items) { m_items = items; }
    void DataClear();
    cItemStructPtr ThumbList() const { return m_items; }

    // Selection.
    int Count() const;
    bool IsSelected() const;
    bool IsMultiSelected() const;
    int IsMultiSelectCount() const;
    void MultiSelected(const QString &key);
    void SetSelected(const QString &key);
    QString selected() const;
    QStringList SelectedThumbs() const;
    void AllSelect();
    void ReverceSelect();

    bool Append(const QString &fileName, qint32 number, qint32 slot, const QString &caption, bool messageOn);
    bool Delete(bool messageOff);
    void Refresh(bool keepPos);
    void ThumsList_Clear();

    // Files dropped from the desktop: each into the next free slot of the list's kind through the image store,
    // then the owner told which slots changed. Nothing in read-only mode.
    void DropFiles(const QStringList &files);
    // The publication defaults of a dropped image of a slot: its order's element of the kind's arrays, else
    // 公開 from Thums_HpKokai and 画像公開 -1 for a property of publication option 2.
    bool LookupHpOpen(qint32 slot) const;
    qint32 LookupImageOpen(qint32 slot) const;

    // The picture an entry shows now (the placeholder until its decode is drawn); null for no entry.
    QImage Picture(const QString &key) const { return m_pictures.value(QStringLiteral("i") + key); }
    // Decodes not drawn yet.
    int PendingDecodes() const { return m_decoder.Pending(); }

    // Test hook: runs before each file Delete removes (its number from 1); raising there stops the delete.
    static std::function<void(int file)> &DeleteFileHook();

signals:
    void ThumbChangeCount(int count);
    void PictMastThumbClick(const QString &key, const QString &text, const QString &tag);
    void DblClick();
    void Processing();
    void ProcessComplete();
    // No decode is pending any more.
    void DecodesIdle();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Header
    {
        int page = 0;
        QSize fitted;
    };
    bool readHeader(const QString &path, int &page, bool choosePage, Header &out);
    QListWidgetItem *addListEntry(const cGroupItemPtr &item, const Header &header);
    void clearListEntries();
    QListWidgetItem *entry(const QString &key) const;
    void decoded(const QString &key, const QImage &image);
    void showFailures();
    bool isCountLimitReached() const;
    cGroupItems &items();

    QPointer<QListWidget> m_list;
    QPointer<QWidget> m_owner;
    cItemStructPtr m_items;
    QString m_initPath, m_regPath;
    QHash<QString, QImage> m_pictures;  // the image list: "i" + key
    QHash<QString, QString> m_captions; // of the entries awaiting their decode, by key
    QStringList m_failed;               // decodes that failed, told when nothing else is under way
    cThumbDecoder m_decoder;
    int m_lastButton = 0;
};
