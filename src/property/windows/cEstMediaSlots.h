#pragma once
#include "contracts/EstNeighbours.h"
#include "ui/cPictureBoxEvents.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>

class cPlanRoomDraw;
class dMoviePlay;
class IEstMastHost;
class cEstWidgets;
struct cEstMastState;
class QLabel;
class QMenu;
class QDropEvent;
class QMimeData;
class QPainter;

// The eleven image boxes picGazou(0..10) of one property master: a 200 ms pass redraws every box whose file
// appeared, changed or went (at most 22 file checks a pass: a file watcher would not see files another computer
// writes into a shared program folder); the page buttons; clicks that open the viewers, editors, movie dialog
// and map launcher; drops of one image or movie; and the call-backs of the windows that change images.
class cEstMediaSlots : public QObject, public IEstMediaSlots
{
    Q_OBJECT
public:
    cEstMediaSlots(cEstWidgets &widgets, cEstMastState &state, IEstMastHost &host);
    ~cEstMediaSlots() override;

    // IEstMediaSlots
    void tmrInterval_Timer() override;
    void SetTimerEnabled(bool enabled) override;
    bool TimerActive() const { return m_timer.isActive(); }
    void UpdateGazouCode(qint32 nNumber, qint32 nIndex, qint32 nClass, const QString &sBit,
                         const QString &sAct) override;
    void UpdateGazouScroll_Add(qint32 nNumber, qint32 nIndex) override;
    void UpdateGazouScroll_Delete(qint32 nNumber, qint32 nIndex, bool ThumsFlg = false) override;
    void UpdateDragAndDropScroll_Add(int Mode, bool ActionMode, const QString &strIndex = {}) override;
    bool PlanExists(qint32 number, qint32 slot, qint32 cls, bool upload, qint32 member) override;

    void pbPicSlide_Click(int index);
    void chkButtonImage_Click();
    void rbnDrawView_Click(bool down);
    void pbPlan_Click(int index);
    // The map box drawn again from its file when it has one.
    void RefreshMapSlot();
    // Reads and deletes the map launcher's result file and sets the window's map flags from it.
    void ReadMapLauncherResult();

    QString ReadImageFolder(int slot) const;
    void SaveImageFolder(int slot, const QString &folder) const;

    // The picture a box shows now (its thumbnail or icon with the caption and marks).
    QImage BoxImage(int box) const;
    // How many times a box's thumbnail was drawn; a pass that finds nothing new draws none.
    int DrawCount(int box) const { return m_drawCount.at(std::size_t(box)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What a click or a drop works out for a box before it opens anything.
    struct Context
    {
        qint32 number = 0, cls = 0;
        int slot = 0;
        bool upload = false;
        qint32 member = 0;
        QString folder;
        bool editable = false;
        QString dispCode;
    };
    Context SlotContext(int box) const;
    int SlotOf(int box) const;
    bool HoldsFile(int box) const;
    void LocateFlags(int box, int &slot, bool &hp, qint32 &code) const;
    cEstImageViewMembers ViewerMembers(const Context &c) const;
    cEstMovieMembers MovieMembers(const Context &c) const;
    cEstDrawMembers DrawMembers(const Context &c, bool editor) const;

    void picGazou_Click(int box);
    void ClickDrawing(Context &c);
    void ClickMovie(Context &c);
    void ClickMap(Context &c);
    void ClickImage(int box, Context &c);
    QString SelectMovieFile(QString &folder);
    IEstMoviePlayer *MoviePlayer();
    void RunMapLauncher(const Context &c, bool withImage);
    bool DragAccepted(int box, const QMimeData *data) const;
    void Drop(int box, const QString &file);
    void DropEvent(int box, QDropEvent *de);
    void FocusBox(int box) const;

    void DrawSlotThumbnail(const QString &path, int box);
    void PrintSlotFileName(QPainter &p, const QString &path, int box, const QColor &colour) const;
    void DrawSlotCaption(int box, bool hasFile, qint32 code);
    void ClearBox(int box);
    void ResizePhotoRows(int lastRow, bool keep);
    void HandPictMastTables(bool photosOnly);
    void SetBusy(bool busy);
    void PushSlotState();
    void ConvertRoomDrawImage(const QString &imagePath);

    QLabel *Box(int box) const;
    QString &TagOf(int box);
    QString TagOf(int box) const;
    int PhotoPage() const;
    int PlanPage() const;
    QSize BoxSize(int box) const;

    cEstWidgets &m_w;
    cEstMastState &m_s;
    IEstMastHost &m_host;
    QTimer m_timer;
    std::unique_ptr<cPlanRoomDraw> m_plan;
    std::unique_ptr<dMoviePlay> m_movie;
    std::array<QImage, 11> m_thumb;
    std::array<QString, 11> m_captionKey;
    std::array<int, 11> m_drawCount{};
    QMenu *m_hint = nullptr; // mnuDummy, made at the first right click
    cPictureBoxEvents m_boxEvents;
};

// The drawing editor's keep-aspect flag, shared by every caller of the editor.
extern int gDrawEditAspect;
