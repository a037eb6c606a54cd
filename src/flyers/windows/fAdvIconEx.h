#pragma once
#include "flyers/cAdvIconItems.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QPushButton;
class cGridView;

// "チラシアイコン設定": the feature icons of the four- and eight-property flyers. For one kind at a time it lists
// the features with their icons; the user ticks the features the flyers print (at most 12 a kind), gives a
// feature an icon file (the "..." button, Insert, or a dropped ".ico" file), removes it (Delete) and renames
// the feature (double-click, F2). Every edit waits in memory until the save the closing question offers.
class fAdvIconEx : public QDialog
{
    Q_OBJECT
public:
    explicit fAdvIconEx(QWidget *parent = nullptr);
    ~fAdvIconEx() override;

    // The flyer printing window opens the window through this: its category (0 居住用, 1 事業用, anything else
    // none), the position of its kind list and the operator's edit right. Modal; when the features cannot be
    // read it shows why and opens no window.
    static void ShowIconWindow(QWidget *owner, int category, int kindPosition, bool editRight);
    // The kind the category and kind position choose, -1 for none.
    static int FirstKind(int category, int kindPosition);

    // Reads the features and fills the window; false, after the error was shown, when they cannot be read.
    bool Open(int category, int kindPosition, bool editRight);

    cAdvIconItems &Items() { return m_items; }
    cGridView *List() const { return vfTokusyokuList; }
    int SelectedKind() const;

    // The list's actions on its current cell, as its keys and clicks call them.
    void ChooseIconFile();
    void RemoveIconFile();
    void ToggleFlag();
    void EditName();
    // The icon choice of the dialog and of a drop; false when not taken.
    bool AssignIcon(const QString &path, int row, int col);

    // Column positions of the list.
    enum Col { cTag = 1, cName, cVisible, cKey, cIndex, cNumber, cOrder };

public slots:
    // The close box, Escape and 閉じる: the question when something waits to be saved.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillFeatureList();
    QImage RenderIcon(const QString &path) const;
    void fitRowHeights();
    cSubItemPtr currentItem() const;
    bool ready() const;
    bool listKey(int key);
    bool listDrag(QEvent *event, bool overHeader);
    bool SaveFeatures();

    QLabel *lblSyubetu = nullptr;
    QComboBox *cboSyubetu = nullptr;
    cGridView *vfTokusyokuList = nullptr;
    QPushButton *pbClose = nullptr;
    QLabel *Picture1 = nullptr; // the 32 x 32 canvas the icons are drawn on
    cAdvIconItems m_items;
    bool m_loading = false;
    bool m_editRight = false;
};
