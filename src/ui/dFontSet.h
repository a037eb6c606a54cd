#pragma once
#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

// "フォントの設定": picks one installed Japanese face by name, with a sample drawn in it.
class dFontSet : public QDialog
{
    Q_OBJECT
public:
    using FaceSource = std::function<QStringList()>;
    // The faces offered; by default the font database's Japanese families. An empty source restores it.
    static void SetFaceSource(FaceSource source);
    static QStringList Faces();

    explicit dFontSet(QWidget *parent = nullptr);
    // 0 with sFont set to the chosen face; -1 (sFont unchanged) on Cancel or the close box.
    short OpenDlg(QString &sFont, const QString &sDefault);

private:
    void loadFaces();
    void showSample();

    QListWidget *ListView1 = nullptr;
    QLabel *labSample = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;
    QString m_font;
    QString m_default;
    short m_result = -1;
};
