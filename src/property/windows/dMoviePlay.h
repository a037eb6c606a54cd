#pragma once
#include "contracts/EstNeighbours.h"

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <memory>

class cMciVideo;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QAction;

// "動画表示": plays a property's one movie (image slot 10) and registers, replaces or deletes it. Modal; the
// movie plays through the command-string movie control under the alias "avfile". Every change is reported to
// the owning property master's UpdateGazouCode.
class dMoviePlay : public QDialog, public IEstMoviePlayer
{
    Q_OBJECT
public:
    explicit dMoviePlay(QWidget *parent = nullptr);
    ~dMoviePlay() override;

    // IEstMoviePlayer
    void SetMembers(const cEstMovieMembers &members) override;
    QString OpenDlg(qint32 owner, const QString &path) override;
    void ViewDlg(qint32 owner, bool mayDelete) override;

    // The tool commands (ID_Open, ID_Save, ID_Delete, ID_Close).
    void Open();
    void Save();
    void Delete();
    // One status refresh: slider, play face, file name, times and mode.
    void UpdatePlayStatus();
    void pbPlay_Click();
    void pbStop_Click();
    // One step of the held forward (+2 s) or reverse (-2 s) button.
    void Step(bool forward);

    QString InitPath() const { return m_members.InitPath; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;

private:
    int PrepareMovie(const QString &path);
    QString ChooseMovieFile();
    void CheckMovieRecord();
    void FitMovieRect();
    void CallOwner(const QString &bit, const QString &action);
    void RemoveMovieCopies();
    void ShowFrame();
    void Placement();
    bool Exec();

    cEstMovieMembers m_members;
    std::unique_ptr<cMciVideo> m_mci;
    QString mSourcePath, mPlayPath, mMoviePath;
    qint32 mOwnerHwnd = 0;
    bool mRecordMissing = false;
    qint32 mMovieWidth = 0, mMovieHeight = 0;
    QTimer m_timer;
    QImage m_frame;
    QLabel *m_picture = nullptr;
    QWidget *m_length = nullptr, *m_buttons = nullptr, *m_status = nullptr;
    QSlider *m_slider = nullptr;
    QPushButton *m_play = nullptr;
    QLabel *m_labPlay = nullptr, *m_labPlayName = nullptr, *m_labTimes = nullptr, *m_labStatus = nullptr;
    QAction *m_open = nullptr, *m_save = nullptr, *m_delete = nullptr;
    bool m_shown = false;
};
