#pragma once
#include "core/Prompt.h"
#include "images/processing/cImageCtl.h"
#include "images/processing/cJpegParams.h"

#include <QMap>
#include <QTabWidget>
#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class cSpinBox;

// The picture master's settings tabs: how new images are saved (a JPEG set for floor plans and one for photos
// beside the general set), resized and watermarked, and per slot whether that happens by itself. The tabs are
// keyed "saveoption", "resize", "autoresize", "secret" and "autosecret"; they read and write the data set's
// image settings file.
class cPictMastSettings : public QTabWidget
{
    Q_OBJECT
public:
    explicit cPictMastSettings(QWidget *parent = nullptr);
    ~cPictMastSettings() override;

    // The kind the window shows (0 none yet, 1 floor plans, 2 photos): the set a change goes to while no
    // category is pressed.
    std::function<int()> CurrentKind;

    // Reads the file into the panels and rebuilds the sets; the save-options panel keeps what it shows.
    void LoadImageSettings(const QString &ini);
    // Writes the panels and the sets; false when the file could not be written.
    bool SaveImageSettings(const QString &ini);
    // Selects the tab of a key.
    void ShowTab(const QString &key);
    // Presses the category ribbon of a kind (1 間取, 2 写真): the panel goes into the set released, then shows
    // the pressed one.
    void PressCategory(int kind);
    int SelectedSaveCategory() const;

    // The set of a category (-1 the window's kind); nullptr before the first load.
    cJpegParams *JpegParamsFor(int category);
    QString WatermarkText() const;
    QString SaveDescription() const;
    const cFontChoice &SecretFont() const { return m_font; }
    // The font button's choice (also what its click runs).
    void pbSecretFont_Click();

    // The controls, for the window's tab order and the tests.
    QButtonGroup *SavePriority() const { return m_savePriority; }
    QSlider *Quality() const { return m_quality; }
    QLineEdit *FileSize() const { return m_fileSize; }
    QCheckBox *Progressive() const { return m_progressive; }
    QButtonGroup *Subsampling() const { return m_subsamp; }
    QButtonGroup *SelectResize() const { return m_selectResize; }
    QComboBox *FixedSize() const { return m_fixedSize; }
    cSpinBox *SpecWidth() const { return m_spin[0]; }
    cSpinBox *SpecHeight() const { return m_spin[1]; }
    cSpinBox *RatioSize() const { return m_spin[2]; }
    cSpinBox *SecretOpacity() const { return m_spin[3]; }
    QLineEdit *SecretString() const { return m_secretString; }
    QCheckBox *SlotBox(int index) const { return m_slotBoxes.value(index, nullptr); }
    QList<QWidget *> TabOrderControls() const { return m_tabOrder; }

signals:
    // A panel's close button.
    void CloseRequested();

private:
    QWidget *buildSaveOption();
    QWidget *buildResize();
    QWidget *buildSlots(int base, const QString &caption);
    QWidget *buildSecret();
    cSpinBox *makeSpin(QWidget *parent, QLineEdit *&box, QWidget *&row);
    QPushButton *closeButton(QWidget *parent);
    void categoryReleased(int kind);
    void categoryPressed(int kind);
    void showJpegParams(int category);
    void jpegPanelChanged();
    bool jpegPanelDiffers(int category);
    void storeJpegPanel(int category);
    void applyPriority(int index);
    void applyResize(int index);
    void applySecretAlign();
    void collect(cImageCtl::Settings &s) const;

    QMap<QString, cJpegParams> m_sets;
    bool m_haveSets = false;
    bool m_fillingJpegPanel = false;
    int m_pressed = 0; // the category ribbon down: 0 none, 1, 2
    cFontChoice m_font;
    bool m_sourceResize = true;

    QPushButton *m_category[3] = {};
    QLabel *m_description = nullptr;
    QButtonGroup *m_savePriority = nullptr, *m_subsamp = nullptr;
    QGroupBox *m_qualityFrame = nullptr;
    QSlider *m_quality = nullptr;
    QLabel *m_qualityLabel = nullptr;
    QLineEdit *m_fileSize = nullptr;
    QCheckBox *m_progressive = nullptr;
    QButtonGroup *m_aspect = nullptr, *m_selectResize = nullptr;
    QCheckBox *m_notResize = nullptr, *m_autoResize = nullptr, *m_autoSecret = nullptr;
    QComboBox *m_fixedSize = nullptr;
    // width, height, ratio, opacity, box width, box height
    std::array<cSpinBox *, 6> m_spin{};
    std::array<QLineEdit *, 6> m_spinBox{};
    QLineEdit *m_secretString = nullptr;
    QButtonGroup *m_border = nullptr, *m_align = nullptr, *m_alignPos = nullptr;
    QPushButton *m_fontButton = nullptr;
    QMap<int, QCheckBox *> m_slotBoxes;
    QList<QWidget *> m_tabOrder;
};
