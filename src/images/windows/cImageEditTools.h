#pragma once
#include "core/Prompt.h"
#include "images/processing/cImageEditStep.h"

#include <QImage>
#include <QMap>
#include <QStringList>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QProgressBar;
class QTimer;
class cGridView;
class cImageEditBar;
class cSpinBox;

// What the image window's editing tools hold: the image copies and the edit step, the tool panels' controls and
// the edit bar. The window owns one; its members live in dImageViewEdit.cpp
// and dImageViewEditTools.cpp.
struct cImageEditTools
{
    cImageEditStep step;
    bool spinGuard = false;
    // The selection as the tools set it (the view shows it when it has an area); the view's own changes come back
    // here unless the program itself is writing it.
    mImageProcessRules::Box selection;
    bool writingSelection = false;

    std::array<QWidget *, 10> frames{};
    // Panel 0 (the save options) is the window's own; these are panels 1 to 9.
    std::array<QProgressBar *, 10> titles{};
    std::array<QPushButton *, 4> undo{}, redo{};
    QTimer *buttonPoll = nullptr;

    // resize
    QButtonGroup *selectResize = nullptr, *aspectResize = nullptr;
    QComboBox *fixedSize = nullptr;
    cSpinBox *specWidth = nullptr, *specHeight = nullptr, *ratioSize = nullptr;
    QCheckBox *notResize = nullptr, *sourceResize = nullptr, *autoResize = nullptr;
    std::array<QLabel *, 2> labSourceSize{};
    QLabel *labResizeSize = nullptr;
    QPushButton *resizeExec = nullptr;
    QMap<int, QCheckBox *> slotBoxes; // chkGazou(slot) and chkGazou(100 + slot)

    // trimming: left, top, right, bottom
    std::array<cSpinBox *, 4> trim{};
    std::array<QPushButton *, 2> trimMouse{};
    QLabel *labTrimSize = nullptr;
    QPushButton *trimExec = nullptr;

    // rotation
    cSpinBox *rotateAngle = nullptr;
    QCheckBox *sourceRotate = nullptr, *cutRotate = nullptr;
    QFrame *rotateBackColor = nullptr;
    quint32 rotateColor = 16777215;
    std::array<QLabel *, 3> rotateColorLabels{};

    // watermark
    QLineEdit *secretString = nullptr;
    cSpinBox *secretOpacity = nullptr, *secretWidth = nullptr, *secretHeight = nullptr;
    QButtonGroup *secretBorder = nullptr, *secretAlign = nullptr, *secretAlignPos = nullptr;
    QPushButton *secretExec = nullptr;
    QCheckBox *autoSecret = nullptr;
    cFontChoice secretFont;

    // preset short comments (the window keeps them as stored and as edited)
    cGridView *commentsGrid = nullptr;
    bool gridEditing = false;

    // edit bar and stamp panel
    cImageEditBar *bar = nullptr;
    QTimer *stampTimer = nullptr;
    QImage barRollback;
    QString barFace;
    QLabel *stampPreview = nullptr;
    QFrame *transColor = nullptr;
    std::array<QLabel *, 3> transColorLabels{};
};
