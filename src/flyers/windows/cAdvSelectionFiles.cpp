/*
 * Writes the places, options and template name of the flyer window's visible page to an .adv file,
 * and puts such a file back into the window's controls. Save collects the control values into a
 * mAdvPrint::Selection for WriteSelection; Load gets one from ReadSelection and replays it in the
 * order category, mode, tab, places, so that the places land on the page already chosen. A TvError
 * raised while writing or reading is logged and shown, not passed on.
 */
#include "flyers/windows/cAdvSelectionFiles.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/cLogger.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "flyers/mAdvPrint.h"
#include "flyers/windows/AdvPrintPlaces.h"
#include "flyers/windows/fAdvPrint.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

void cAdvSelectionFiles::Save(fAdvPrint *w)
{
    using namespace AdvPlaces;
    if (w->m_saveFolder.isEmpty())
        w->m_saveFolder = gAppPath + QStringLiteral("B_Output/");
    const QString path =
        Prompt::Get()->ChooseSaveFile(QStringLiteral("保存"), w->m_saveFolder, QStringLiteral("チラシファイル(*.adv)"));
    // The dialog may move the process's current folder, so it is set back before the cancel check,
    // and a cancelled dialog restores it too.
    QDir::setCurrent(gAppPath);
    if (path.isEmpty())
        return;
    Hourglass wait;
    // Only a name with no suffix gets one: flyers becomes flyers.adv, while flyers.2 already has
    // the suffix 2 and stays as typed.
    const QString file = QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".adv") : path;
    w->m_saveFolder = QFileInfo(file).absolutePath() + u'/';
    mAdvPrint::Selection s;
    const int t = w->SelectedTab();
    s.standard = !w->TemplateMode();
    // Tabs count from 1. On the built-in pages tab 1 has no group and saves no places, so the loop
    // below never reaches kGroups[-1]; tab 3 takes kGroups[1]. On the template pages tab 1 takes
    // kFrames[0].
    s.places = s.standard ? (t == 1 ? 0 : UsablePlaces(kGroups[t - 2])) : kFrames[t - 1];
    s.secondImage = s.standard && t != 4;
    s.category = w->optCategory[0]->isChecked() ? 0 : 1;
    s.title = w->txtTitleCaption->text();
    for (int i = 0; i < s.places; ++i) {
        mAdvPrint::SelectionPlace p;
        QLineEdit *box = s.standard ? w->Box(kGroups[t - 2], i) : w->BoxEx(t - 1, i);
        // The number comes from the first item of the box's tag and the code from its visible
        // text; Load tries the number first and may fall back on the code.
        p.number = mShellTv::GetCommaItem(Tag(box), 1);
        p.code = box->text();
        if (s.standard) {
            const int group = kGroups[t - 2];
            p.disp = Val(w->NameFlag(group, i)) ? 1 : 0;
            p.image1 = w->ImageSelect(group, i, false)->currentIndex();
            if (QComboBox *c = w->ImageSelect(group, i, true))
                p.image2 = c->currentIndex();
        }
        s.items << p;
    }
    s.address2 = w->chkAddress2->isEnabled() ? Val(w->chkAddress2) : 0;
    s.advMode = s.standard ? 0 : 1;
    s.templateName = w->cmbAdvMode->currentText();
    Err::Catch(
        [&] {
            mAdvPrint::WriteSelection(file, s);
            mLogData::WriteLog(gLoggingEnabled, QStringLiteral("保存"), kAdvCaption,
                               QString::number(s.places) + QStringLiteral("画面"), QFileInfo(file).fileName());
        },
        [](const TvError &e) {
            TvError logged(e.Number(), e.Description(), gComputerName + QStringLiteral(".fAdvPrint.pbSave_Click"));
            cLogger::Program().WarnOut(QStringLiteral("pbSave_Click"), logged);
            Prompt::MsgBox(QStringLiteral("ErrNo：") + QString::number(e.Number()) +
                               QStringLiteral("\r\nErrDescription：") + e.Description(),
                           Mb::OKOnly | Mb::Critical, QStringLiteral("エラー情報"));
        });
}

// Sets one built-in place back: the number goes into the box and is looked up through
// ReadComaBukken, then the images are chosen. If the lookup fails and gBCodeMode is 1, the saved
// code replaces the number; in other modes the number stays. An empty number is not looked up.
void cAdvSelectionFiles::restoreStdComa(fAdvPrint *w, int group, int place, const QString &number, const QString &code,
                                        int disp, int image1, int image2)
{
    using namespace AdvPlaces;
    QLineEdit *box = w->Box(group, place);
    box->setText(number);
    SetVal(w->NameFlag(group, place), disp ? 1 : 0);
    if (!box->text().isEmpty() && !w->ReadComaBukken(box, 0, w->Picture(group, place)) && gBCodeMode == 1)
        box->setText(code);
    // Saved positions are held between -1 and 25, so 40 becomes 25 and -7 becomes -1, which in a
    // combo box means nothing chosen.
    w->ImageSelect(group, place, false)->setCurrentIndex(qBound(-1, image1, 25));
    if (QComboBox *c = w->ImageSelect(group, place, true))
        c->setCurrentIndex(qBound(-1, image2, 25));
}

void cAdvSelectionFiles::Load(fAdvPrint *w)
{
    using namespace AdvPlaces;
    const int t0 = w->SelectedTab();
    const bool tmpl0 = w->TemplateMode();
    // The clear buttons of the page in view carry the tag LOAD from here until the loop at the
    // end, which runs after a cancel and after a caught TvError as well. Tab 1 is left out as it
    // has no group.
    if (!tmpl0 && t0 > 1)
        for (int i = 0; i < GroupPlaces(kGroups[t0 - 2]); ++i)
            SetTag(w->W<QPushButton>(Indexed(u"pbClear"_qs + QString::number(kGroups[t0 - 2]), i)),
                   QStringLiteral("LOAD"));
    if (tmpl0)
        for (int i = 0; i < kFrames[t0 - 1]; ++i)
            SetTag(w->W<QPushButton>(Indexed(u"pbClearEx"_qs + QString::number(kFrames[t0 - 1]), i)),
                   QStringLiteral("LOAD"));
    if (w->m_loadFolder.isEmpty())
        w->m_loadFolder = gAppPath + QStringLiteral("B_Output/");
    const QString path = Prompt::Get()->ChooseOpenFile(QStringLiteral("呼出"), w->m_loadFolder,
                                                       QStringLiteral("チラシファイル (*.adv)"));
    QDir::setCurrent(gAppPath);
    if (!path.isEmpty()) {
        Hourglass wait;
        Err::Catch(
            [&] {
                const mAdvPrint::Selection s = mAdvPrint::ReadSelection(path);
                w->optCategory[s.category]->setChecked(true);
                const int n = s.places;
                // A count of 1, 2, 4 or 8 gives tab 1, 2, 3 or 4. Other counts, such as the 0
                // saved from tab 1 of the built-in layouts, give 0, which leaves the tab and its
                // places alone.
                const int tab = n == 1 ? 1 : n == 2 ? 2 : n == 4 ? 3 : n == 8 ? 4 : 0;
                if (s.advMode != 0) {
                    w->optAdvMode[1]->setChecked(true);
                    if (tab > 0) {
                        w->TabStrip1->setCurrentIndex(tab - 1);
                        for (int j = 0; j < n; ++j) {
                            QLineEdit *box = w->BoxEx(tab - 1, j);
                            // value() yields an empty place past the end of the list, so a short
                            // list clears the remaining boxes.
                            box->setText(s.items.value(j).number);
                            if (!box->text().isEmpty() && !w->ReadComaBukken(box, 0, nullptr) && gBCodeMode == 1)
                                box->setText(s.items.value(j).code);
                        }
                        if (n == 4 || n == 8)
                            w->txtTitleCaption->setText(s.title);
                    }
                    const int found = w->cmbAdvMode->findText(s.templateName, Qt::MatchExactly);
                    if (found >= 0) {
                        w->mTemplateRedraw = false;
                        // A combo box reports no change when the same entry is set again, so the
                        // handler is called by hand in that case. mTemplateRedraw is off
                        // meanwhile, and the four frame clicks follow once it is on again.
                        if (w->cmbAdvMode->currentIndex() == found)
                            w->cmbAdvMode_Click();
                        else
                            w->cmbAdvMode->setCurrentIndex(found);
                        w->mTemplateRedraw = true;
                        for (int k = 0; k < 4; ++k)
                            w->frSelectEx_Click(k, w->SelectedFrame(k));
                    }
                } else {
                    w->optAdvMode[0]->setChecked(true);
                    if (tab >= 2) {
                        w->TabStrip1->setCurrentIndex(tab - 1);
                        const int group = kGroups[tab - 2];
                        for (int i = 0; i < qMin(n, UsablePlaces(group)); ++i) {
                            const mAdvPrint::SelectionPlace &p = s.items.at(i);
                            restoreStdComa(w, group, i, p.number, p.code, p.disp, p.image1, p.image2);
                        }
                        if (n >= 4)
                            w->txtTitleCaption->setText(s.title);
                    }
                }
                if (Val(w->chkAllBukken) != 0)
                    w->chkAddress2->setCheckState(s.address2 ? Qt::Checked : Qt::Unchecked);
            },
            [](const TvError &e) {
                TvError logged(e.Number(), e.Description(), gComputerName + QStringLiteral(".fAdvPrint.pbLoad_Click"));
                cLogger::Program().WarnOut(QStringLiteral("pbLoad_Click"), logged);
                Prompt::MsgBox(QStringLiteral("ErrNo：") + QString::number(e.Number()) +
                                   QStringLiteral("\r\nErrDescription：") + e.Description(),
                               Mb::OKOnly | Mb::Critical, QStringLiteral("エラー情報"));
            });
    }
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->objectName().startsWith(u"pbClear"_qs))
            SetTag(b, QString());
}
