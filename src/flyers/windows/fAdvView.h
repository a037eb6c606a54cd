#pragma once
#include "flyers/cFlyerLayout.h"
#include "print/cPrintDoc.h"

#include <QMainWindow>
#include <QStringList>

class IAdvViewOwner;
class cAdvTemplate;
class cMailOutlook;
class cPrintPreview;
class cToolSet;

// "印刷プレビュー": one flyer page, drawn by a built-in layout or a template, shown, changed in its fonts and
// colours, exported, mailed or printed. The flyer printing window fills the public members, reads the settings
// and calls Document_Print.
class fAdvView : public QMainWindow
{
    Q_OBJECT
public:
    explicit fAdvView(QWidget *parent = nullptr);
    ~fAdvView() override;

    void SetOwner(IAdvViewOwner *owner) { m_owner = owner; }
    // The program's keep-proportions flag of the drawing editor, handed in by the program.
    void SetKeepAspectFlag(bool *flag) { m_keepAspect = flag; }

    qint32 ViewMode = 0;
    void SetImage2_1(int i, qint32 index, const QString &name) { setImage(m_layout.mImage2_1, i, index, name); }
    void SetImage2_2(int i, qint32 index, const QString &name) { setImage(m_layout.mImage2_2, i, index, name); }
    void SetImage4_1(int i, qint32 index, const QString &name) { setImage(m_layout.mImage4_1, i, index, name); }
    void SetImage4_2(int i, qint32 index, const QString &name) { setImage(m_layout.mImage4_2, i, index, name); }
    void SetImage9(int i, qint32 index, const QString &name) { setImage(m_layout.mImage9, i, index, name); }
    void SetAdvMode(qint16 mode) { mTemplateMode = mode; }
    qint16 AdvMode() const { return mTemplateMode; }
    // Not owned; let go of after the page is drawn.
    void SetAdvTemplate(cAdvTemplate *engine) { mAdvTemplate = engine; }
    // printType 0 prints and closes, else shows the window; viewFlg -1 for a render the printing window asks for.
    virtual void Document_Print(qint32 frameType, qint32 categoryType, const QStringList &contents,
                                const QString &titleCaption, const QString &deadlineDate, qint16 printDate,
                                qint16 printType, qint16 viewFlg);
    void ReadParameter() { m_layout.ReadParameter(); }

    void StartFlyerDocument();
    void EndFlyerDocument();
    void SetupPageMargins() { m_layout.SetupPageMargins(); }
    void LoadIconFlags();
    void DrawTemplatePage();
    // Writes the face into every text item of the current band file.
    void SetBandFontFace(const QString &face);

    // --- the toolbar
    void ToolClick(const QString &id);
    void StepZoom();
    void SetZoom(int mode, int percent);
    // --- export, mail, print
    QString AskExportPath();
    // Writes the page in the format its suffix names; false with the message when nothing was written.
    bool ExportTo(const QString &path);
    void MailPage();
    // The mail attachment of a frame type: B_Temp/<PC>/チラシ<１|２|４|８>.jpg, in this computer's own folder so a
    // second computer mailing a flyer meanwhile never replaces it, under the name the customer sees.
    static QString MailAttachmentPath(int frameType);
    void PrintPage();

    cFlyerLayout &Layout() { return m_layout; }
    cPrintDoc &Document() { return m_doc; }
    cToolSet *Tools() const { return atbMenu; }
    cPrintPreview *Preview() const { return VsPreview; }
    QString BandFile() const { return mBandFile; }
    QString BandWorkFile() const { return mBandWorkFile; }
    bool Changed() const { return mChanged; }
    int ZoomStep() const { return mZoomStep; }
    QString ExportFolder() const { return mExportFolder; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The choices and the band editor, through the program's dialogs; tests put their own in.
    virtual bool chooseFace(QString &face);
    virtual void editBand(int mode);
    // The mail's subject and body from the boilerplate chooser; the mail handed to the mail program.
    virtual bool chooseMailText(QString &subject, QString &body);
    virtual bool sendMail(cMailOutlook &mail);
    // Puts the temporary copy in place of the band file.
    virtual bool replaceFile(const QString &from, const QString &to);
    // The page as a JPEG at screen resolution.
    virtual bool saveJpeg(const QString &path);
    // The recorded document through the print dialog.
    virtual bool printDocument();

private:
    static void setImage(QList<cFlyerLayout::ImageChoice> &list, int i, qint32 index, const QString &name);
    void buildTools();
    void hideTools(const QStringList &ids);
    void render();
    bool pickColor(quint32 &colour, bool preset);
    void markChanged(const QString &before, const QString &after);
    void changeColors(const QList<QString *> &colours, const QString &start, bool preset);
    void changeCompanyColor();
    void changeFont(QString &member, const QString &toolId);
    void changeAllFonts();
    void changeFontGroup(const QList<QString *> &faces);
    void changeFontColor(QString &member);
    void changeFontColorGroup(const QList<QString *> &colours);
    void renderAfterColorChange();
    void companyBand(int mode);
    bool restoreBand();

    cPrintDoc m_doc;
    cFlyerLayout m_layout{&m_doc};
    cPrintPreview *VsPreview = nullptr;
    cToolSet *atbMenu = nullptr;
    IAdvViewOwner *m_owner = nullptr;
    bool m_ownAspect = false;
    bool *m_keepAspect = &m_ownAspect;

    qint32 mFrameType = 0, mCategoryType = 0;
    QStringList mContents;
    QString mTitleCaption, mDeadlineDate;
    qint16 mPrintDate = 0;
    qint16 mTemplateMode = 0;
    cAdvTemplate *mAdvTemplate = nullptr;
    QString mBandFile, mBandWorkFile;
    bool mChanged = false;
    int mZoomStep = 0;
    QString mExportFolder;
};
