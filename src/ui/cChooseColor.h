#pragma once
#include <QList>
#include <QString>

class QWidget;

// The colour chooser with the sixteen custom colours every colour choice of the program shares, kept in an INI
// file (B_SysInf.ini [ChooseColor], keys CustColor(0) to CustColor(15)). Colours are 0x00BBGGRR.
class cChooseColor
{
public:
    cChooseColor();

    quint32 Color() const { return m_color; }
    void SetColor(quint32 c) { m_color = c; }
    QList<quint32> CustColors() const { return m_cust; }
    void SetCustColors(const QList<quint32> &colors);
    qint32 Flags() const { return m_flags; }
    void SetFlags(qint32 f) { m_flags = f; }
    QString FileName() const { return m_file; }
    void SetFileName(const QString &f) { m_file = f; }
    QString FileSection() const { return m_section; }
    void SetFileSection(const QString &s) { m_section = s; }
    // The chooser's caption.
    QString Title() const { return m_title; }
    void SetTitle(const QString &t) { m_title = t; }

    // True when the user confirmed a colour, which Color then holds. Unless keepOutOfFile, the custom colours
    // come from the file first and go back to it afterwards, confirmed or not; a missing file or section name
    // shows "パラメータが不足しています" and answers false without a chooser.
    bool ShowColor(QWidget *owner, bool keepOutOfFile = false);

    // The grey of step 0..15: red, green and blue all 16 x step + 15.
    static quint32 GrayShade(int step);

private:
    // Both answer true on failure.
    bool LoadCustColors();
    bool SaveCustColors();

    quint32 m_color = 0;
    QList<quint32> m_cust;
    qint32 m_flags = 0;
    QString m_file;
    QString m_section = QStringLiteral("ChooseColor");
    QString m_title = QStringLiteral("色の設定");
};
