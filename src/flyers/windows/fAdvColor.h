#pragma once
#include <QHash>
#include <QList>
#include <QWidget>

class IAdvViewOwner;
class QLabel;
class QPushButton;
class QTabWidget;
class cTabOrder;

// "チラシ色編集": the colours of the built-in flyer layouts set on painted samples of the 2-up, 4-up and 8-up
// pages. A click on an area changes its background, a click on a text its colour; 保存 writes them to
// B_system/B_SysInf.ini.
class fAdvColor : public QWidget
{
    Q_OBJECT
public:
    explicit fAdvColor(QWidget *parent = nullptr);
    ~fAdvColor() override;

    void SetOwner(IAdvViewOwner *owner) { m_owner = owner; }
    void ReadColors();
    // Every key of the window in one replacement of the file; false, the file left as it was, when it failed.
    bool WriteColors();

    // A sample by its name ("LabCompany(1)", "lblTitle4(4)") and its colour (0x00BBGGRR).
    QLabel *Sample(const QString &name) const;
    qint64 Colour(const QString &name) const;
    void ClickSample(const QString &name);
    bool Changed() const { return mChanged; }
    QTabWidget *Tabs() const { return SSTab1; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The colour dialog: true with the colour when confirmed.
    virtual bool pickColor(qint64 &colour, bool preset);

private:
    struct SampleState
    {
        QLabel *label = nullptr;
        bool area = true;
        QString section, key; // the key it is read from
        bool writes = true;   // the sample its key is written from
        qint64 colour = 0;
    };
    QLabel *addSample(QWidget *page, const QString &base, int index, bool area, const QString &section,
                      const QString &key, bool writes, const QString &text, int x, int y, int w, int h);
    void setColour(const QString &name, qint64 colour);
    QStringList names(const QString &base) const;
    void setGroup(const QStringList &group, qint64 colour);
    void editGroup(const QStringList &group, qint64 start, bool preset);
    void onTab(int index);
    void editAll();
    void panelsAll(bool titles);
    void clearTab();
    void save();

    QTabWidget *SSTab1 = nullptr;
    QWidget *fr2 = nullptr, *fr9 = nullptr;
    QPushButton *pbEditAll = nullptr, *pbClear = nullptr, *pbOK = nullptr, *pbClose = nullptr;
    QPushButton *pbItemAll = nullptr, *pbPriceAll = nullptr, *pbBgAll = nullptr;
    QPushButton *pbTitleAll = nullptr, *pbDetailsAll = nullptr;
    QLabel *LabBG2 = nullptr, *LabBG4 = nullptr, *LabBG9 = nullptr;
    cTabOrder *m_tabOrder = nullptr;
    IAdvViewOwner *m_owner = nullptr;
    QHash<QString, SampleState> m_samples;
    QStringList m_order; // the samples in reading order
    bool mChanged = false;
};
