// The property field editors (cEstFieldEditors), header group: the dates, the class and the publication switches.
#include "property/windows/cEstFieldEditors.h"

#include "core/BgrColor.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/MasterTables.h"
#include "data/SysLib.h"
#include "data/mDbUtilities.h"
#include "data/mLogData.h"
#include "property/EstControls.h"
#include "property/EstFieldRules.h"
#include "property/EstUnsaved.h"
#include "property/cEstContext.h"
#include "property/cEstModes.h"
#include "property/cEstModified.h"
#include "property/cEstSettings.h"
#include "property/cEstStore.h"
#include "property/mPriceHistory.h"
#include "property/windows/cEstMastState.h"
#include "property/windows/cEstWidgets.h"
#include "property/windows/dPriceHistoryEx.h"
#include "ui/SysLibForms.h"
#include "ui/cRibbon.h"

#include <functional>

namespace R = EstFieldRules;

// ---------------------------------------------------------------------------------------------------------------
// Header: dates and class

bool cEstFieldEditors::checkDateBox(const QString &name)
{
    // The check judges the text as it stands and brings back either a refusal (message, style,
    // title) or the accepted text in c.value. A refusal leaves the box as typed, and the false
    // result tells the caller to keep the focus there.
    const R::Check c = R::CheckDateBox(text(name));
    if (!c.ok) {
        // The message box takes the focus while it is open, so m_checking marks that time for the
        // focus handling and is lowered once the user has answered.
        m_checking = true;
        Prompt::MsgBox(c.message, Mb::OKOnly | c.style, c.title);
        m_checking = false;
        return false;
    }
    // The accepted text is written back because the rule may return another form of it than the
    // one typed.
    setText(name, c.value);
    return true;
}

void cEstFieldEditors::HenshubiUpdate(bool stamp)
{
    // Works from the number shown in the window, not from a loaded record; anything below 1 ends
    // here, before the store or the list is touched.
    const qint32 no = qint32(Vb::NumberOf(text(EstCtl::txtBukkenNo)));
    if (no < 1)
        return;
    // The empty handler swallows a database error: ok becomes false, txtHDate keeps its text and
    // the list is not queried again.
    const bool ok = Err::Catch(
        [&] {
            if (const std::optional<QString> stored = cEstStore::StampEdited(qint64(no), stamp)) {
                // Only the first ten characters are parsed, so a stored "2024/03/05 14:20" shows
                // as "24/03/05". A text that does not start with such a date is shown unchanged.
                const QDate d = QDate::fromString(stored->left(10), QStringLiteral("yyyy/MM/dd"));
                setText(EstCtl::txtHDate, d.isValid() ? d.toString(QStringLiteral("yy/MM/dd")) : *stored);
            }
        },
        [](const TvError &) {});
    // ok says only that no error was raised. The list is therefore refreshed even when the store
    // had no date to return, and also when nothing was stamped.
    if (ok && m_s.form.MasterCallType == 0)
        m_host.popMenu_Refresh_Click();
}

void cEstFieldEditors::cobClass_Click()
{
    cEstFormState &f = m_s.form;
    const int index = f.ListIndex(EstCtl::cobClass);
    // The lock keeps the SetListIndex calls below from starting a second round of questions should
    // they come back here; choosing the class already in force asks nothing either.
    if (f.mEventLockClass || index == f.mBunruiIndex)
        return;
    const QString title = QStringLiteral("物件分類設定");
    if (text(EstCtl::txtBukkenNo).isEmpty()) {
        f.mEventLockClass = true;
        Prompt::MsgBox(QStringLiteral("物件番号が未設定です！！"), Mb::OKOnly | Mb::Critical, title);
        f.SetListIndex(EstCtl::cobClass, 0);
        m_host.Refresh();
        f.mEventLockClass = false;
        return;
    }
    // The colours are saved before ColourClassBox shows the new class behind the question, since a
    // No has to put back exactly what was there.
    const QColor back = f.C(EstCtl::cobClass).BackColor, fore = f.C(EstCtl::cobClass).ForeColor;
    f.ColourClassBox(index);
    m_host.Refresh();
    const int answer = Prompt::MsgBox(R::ClassQuestion(index), Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, title);
    if (answer == Mb::Yes) {
        // Only the change from class 3 to class 0 renews the registration date, and only in the
        // box; this method stores nothing.
        if (index == 0 && f.mBunruiIndex == 3)
            setText(EstCtl::txtTDate, Clock::Today().toString(QStringLiteral("yy/MM/dd")));
    } else {
        f.mEventLockClass = true;
        f.SetListIndex(EstCtl::cobClass, f.mBunruiIndex);
        f.C(EstCtl::cobClass).BackColor = back;
        f.C(EstCtl::cobClass).ForeColor = fore;
        m_host.Refresh();
        f.mEventLockClass = false;
    }
    // Read back from the form, not taken from index: after a No it is the old class again, after a
    // Yes the new one. The comparison at the top relies on it at the next choice.
    f.mBunruiIndex = qint16(f.ListIndex(EstCtl::cobClass));
}

void cEstFieldEditors::cmbSyubetu_Click()
{
    cEstFormState &f = m_s.form;
    const int index = f.ListIndex(EstCtl::cmbSyubetu);
    // Besides an empty choice, this stops a repeat for the kind already shown, which is the state
    // the refusal below returns to.
    if (index < 0 || index == f.mSyubetu)
        return;
    // This must run while mEditMode still describes the record on screen, because the mode decides
    // how changes are looked for and is set to 1 further down. An unchanged record is replaced
    // without a question.
    if (cEstModified::IsRecordModified(m_s.ctx, f.mEditMode) &&
        !ConfirmUnsavedLoss(QStringLiteral("物件情報が変更されています。"))) {
        f.SetListIndex(EstCtl::cmbSyubetu, f.mSyubetu);
        m_host.Refresh();
        return;
    }
    // The new kind is recorded before the host applies it and before the form is set up for a new
    // record, so both steps find the form state already switched.
    f.mSyubetu = index;
    m_host.ApplySyubetu(-1);
    f.mEditMode = 1;
    cEstModes::SetupEditMode(m_s.ctx, -1, -1);
    m_host.Refresh();
}

// Changes the form state only; the click methods below call m_host.Refresh() afterwards to bring
// it to the screen. The texts are UTF-8 literals, hence the conversion.
void cEstFieldEditors::switchLook(cControlState &c, bool on, const char *onText, const char *offText)
{
    c.Checked = on;
    c.Text = QString::fromUtf8(on ? onText : offText);
    c.BackColor = BgrColor(on ? 0xC0C0FF : 0x80FF80);
}

void cEstFieldEditors::rbnAdPermit_Click(bool value)
{
    cEstFormState &f = m_s.form;
    switchLook(f.C(EstCtl::rbnAdPermit), value, "広告可", "広告不可");
    m_host.Refresh();
    // Withdrawing the advertisement permission also withdraws the HP publication, but only if that
    // is on. It goes through the widget, not the form state, so that the HP switch's own handling
    // runs.
    if (!value && f.Checked(EstCtl::RbnHpUp))
        if (auto *hp = m_w.As<cRibbon>(EstCtl::RbnHpUp))
            hp->SetValue(false); // its click asks the HP question
}

void cEstFieldEditors::rbnPortalUp_Click(bool value)
{
    switchLook(m_s.form.C(EstCtl::rbnPortalUp), value, "ﾎﾟｰﾀﾙ公開", "ﾎﾟｰﾀﾙ未公開");
    m_host.Refresh();
}

// value is a reference so that a No to the question can hand the switch back as on; the caller has
// to read it again after the call.
void cEstFieldEditors::RbnHpUp_Click(bool &value)
{
    cEstFormState &f = m_s.form;
    switchLook(f.C(EstCtl::RbnHpUp), value, "ＨＰ公開", "ＨＰ未公開");
    m_host.Refresh();
    // With the lock raised only the look follows the value: no question is asked and no slot
    // changes.
    if (f.mEventLockHpUp)
        return;
    // Sets the publication ribbons of the image slots that exist on the form. With skipFixed,
    // slots 0, 3, 9 and 10 keep their state, so at most seven of the eleven (1, 2 and 4 to 8) are
    // set.
    auto slotRibbons = [&](bool on, bool skipFixed) {
        for (int i = 0; i < 11; ++i) {
            const QString name = EstCtl::spHP(i);
            if (!f.Has(name) || (skipFixed && (i == 0 || i == 3 || i == 9 || i == 10)))
                continue;
            f.SetRibbon(name, on);
        }
    };
    const QString title = QStringLiteral("HP公開");
    if (!value) {
        const int answer = Prompt::MsgBox(
            QStringLiteral("この物件をＨＰ未公開にしますか？\r\n\r\n※未公開にすると画像が非公開に設定されます。"),
            Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, title);
        if (answer == Mb::Yes) {
            // Ribbons and slot flags are two separate records of the same choice and are changed
            // together, here without exceptions.
            slotRibbons(false, false);
            f.Slots.SetAllSlotPublish(false);
        } else {
            f.mEventLockHpUp = true;
            value = true;
            switchLook(f.C(EstCtl::RbnHpUp), true, "ＨＰ公開", "ＨＰ未公開");
            f.mEventLockHpUp = false;
        }
        m_host.Refresh();
        return;
    }
    // Switched on: nothing is asked when an image the property publishes is stored already.
    bool published = false;
    // Without a property number there can be no stored image to look for, so published stays false
    // and the question below is asked.
    const qint32 no = qint32(Vb::NumberOf(text(EstCtl::txtBukkenNo)));
    if (no > 0)
        Err::Catch(
            [&] {
                // Collects the slot numbers whose publication flag is set in the form: two pages
                // of two layout pictures, five photos on each photo page, and slot 10 for the
                // movie. The store then tells whether an image exists in one of them.
                QList<int> candidates;
                for (int page = 0; page < 2; ++page)
                    for (int col = 0; col < 2; ++col)
                        if (f.Slots.mMadoriKokai[page][col])
                            candidates << cImageSlots::GetMadoriSlotNumber(page, col);
                for (int page = 0; page < f.Slots.mPhotoKokai.size(); ++page)
                    for (int col = 0; col < 5; ++col)
                        if (f.Slots.mPhotoKokai[page][col])
                            candidates << cImageSlots::GetPhotoSlotNumber(page, col);
                if (f.Slots.mMovieKokai)
                    candidates << 10;
                published = cEstStore::HasImageIn(no, candidates);
            },
            [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation); });
    // A failed look-up also arrives here with published false, so its error message is followed by
    // this question. A No leaves the slots as they were and the switch on.
    if (!published && Prompt::MsgBox(QStringLiteral("全ての画像を公開に設定しますか？"),
                                     Mb::YesNo | Mb::Question | Mb::DefaultButton2, title) == Mb::Yes) {
        slotRibbons(true, true);
        f.Slots.SetAllSlotPublish(true);
    }
    m_host.Refresh();
}

void cEstFieldEditors::rbnBukkenKoukai_Click(int index, bool value)
{
    cEstFormState &f = m_s.form;
    // The level is recorded even when the click switched it off. index also picks from chosen
    // below, so it must be 0 to 3.
    f.mAfterKoukaiOption = index;
    static const quint32 chosen[] = {0x00FF00, 0x00FFFF, 0xFFFF00, 0x0000FF};
    // All four ribbons first return to the neutral look, and the chosen one is coloured
    // afterwards. With value false the Checked flags are left alone and nothing after the loop but
    // the refresh happens.
    for (int i = 0; i < 4; ++i) {
        cControlState &r = f.C(EstCtl::rbnBukkenKoukai(i));
        if (value && i != index)
            r.Checked = false; // one level of the group at a time
        r.BackColor = BgrColor(0xC0FFC0);
        r.ForeColor = QColor(Qt::black);
    }
    if (value) {
        cControlState &r = f.C(EstCtl::rbnBukkenKoukai(index));
        r.Checked = true;
        r.BackColor = BgrColor(chosen[index]);
        if (index == 3)
            r.ForeColor = QColor(Qt::white);
        // Runs act on the ribbons of one array, passing over slots that this form does not have.
        auto each = [&](EstCtl::ControlArray ribbons, const std::function<void(const QString &)> &act) {
            for (int i = 0; i < 11; ++i)
                if (const QString name = ribbons(i); f.Has(name))
                    act(name);
        };
        // Level 2 marks every slot for members. Level 3 takes the member marks and the publication
        // away. Levels 0 and 1 keep the marks and only make the member ribbons usable.
        if (index == 2) {
            each(EstCtl::spKaiin, [&](const QString &n) { f.SetRibbon(n, true); });
            f.Slots.SetAllSlotKaiin(true);
        } else if (index == 3) {
            each(EstCtl::spKaiin, [&](const QString &n) { f.SetRibbon(n, false); });
            f.Slots.SetAllSlotKaiin(false);
            each(EstCtl::spHP, [&](const QString &n) {
                if (f.C(n).Enabled)
                    f.SetRibbon(n, false);
            });
            f.Slots.SetAllSlotPublish(false);
        } else {
            each(EstCtl::spKaiin, [&](const QString &n) { f.C(n).Enabled = true; });
        }
    }
    m_host.Refresh();
}

void cEstFieldEditors::pbTDate_Click()
{
    setText(EstCtl::txtTDate, Clock::Today().toString(QStringLiteral("yy/MM/dd")));
}

void cEstFieldEditors::pbKDate_Click(int index)
{
    cEstFormState &f = m_s.form;
    const int days = m_s.settings.KakuninYotei;
    const QDate today = Clock::Today();
    const QString no = text(EstCtl::txtBukkenNo);
    if (!no.isEmpty()) {
        // Button 0 counts from today, button 1 from the check date in the box. With 14 days, on 20
        // May and a check date of 1 May, button 0 gives 3 June and button 1 gives 15 May.
        QDate next = today.addDays(days);
        if (index == 1) {
            // The two patterns differ on purpose of their readers: Qt takes lower-case mm as
            // minutes, so the parsing pattern needs MM for the month.
            const QDate from =
                QDate::fromString(SysLib::ReiwaToGregorian(text(EstCtl::txtKDate(0)), QStringLiteral("yyyy/mm/dd")),
                                  QStringLiteral("yyyy/MM/dd"));
            // Without a readable check date there is nothing to count from, so button 1 ends here
            // with nothing stored and no message.
            if (!from.isValid())
                return;
            next = from.addDays(days);
        }
        // Stays false when the store raises an error or reports no write; the boxes then keep
        // their dates and the list is not refreshed.
        bool written = false;
        Err::Catch(
            [&] {
                written = cEstStore::SaveKakuninDates(
                    qint64(Vb::NumberOf(no)),
                    index == 0 ? std::optional(today.toString(QStringLiteral("yy/MM/dd"))) : std::nullopt,
                    next.toString(QStringLiteral("yyyy/MM/dd")));
            },
            [](const TvError &e) { Prompt::MsgBox(Err::DataText(e), Mb::OKOnly | Mb::Exclamation); });
        if (written) {
            // This window's own write: its next save is no overwrite of another computer's.
            QHash<QString, QVariant> own{{QStringLiteral("確認予定日"), next.toString(QStringLiteral("yyyy/MM/dd"))}};
            if (index == 0)
                own.insert(QStringLiteral("確認日"), today.toString(QStringLiteral("yy/MM/dd")));
            f.ReadRows.Follow(QStringLiteral("B_物件"), own);
            if (index == 0)
                setText(EstCtl::txtKDate(0), today.toString(QStringLiteral("yy/MM/dd")));
            setText(EstCtl::txtKDate(1), next.toString(QStringLiteral("yy/MM/dd")));
            setText(EstCtl::txtHDate, today.toString(QStringLiteral("yy/MM/dd")));
            if (f.MasterCallType == 0)
                m_host.popMenu_Refresh_Click();
        }
        mLogData::WriteLog(gLoggingEnabled, QStringLiteral("確認日"), QStringLiteral("物件マスタ"),
                           QStringLiteral("物件No-") + no);
    } else if (f.mEditMode == 1) {
        // A new record without a number has no row to write to, so only the boxes are filled. Here
        // both buttons count from today, whatever the check date box holds.
        if (index == 0)
            setText(EstCtl::txtKDate(0), today.toString(QStringLiteral("yy/MM/dd")));
        setText(EstCtl::txtKDate(1), today.addDays(days).toString(QStringLiteral("yy/MM/dd")));
    } else {
        Prompt::MsgBox(QStringLiteral("物件番号が未設定です！！"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("物件情報登録"));
    }
    m_host.RefreshKakuninDateState();
}

void cEstFieldEditors::pbHistory_Click()
{
    cEstFormState &f = m_s.form;
    const qint32 no = qint32(std::lround(Vb::GeneralNumber(text(EstCtl::txtBukkenNo))));
    dPriceHistoryEx dialog(m_s.ctx.svc.session);
    dialog.SetBukkenNo(no);
    dialog.SetPriceAttribute(2);
    // The dialog compares two prices: the old one comes from the button's Tag, the new one from
    // the price box as it now stands, saved or not.
    dialog.SetOldPrice(mPriceHistory::PriceValue(f.C(EstCtl::pbHistory).Tag));
    dialog.SetNewPrice(mPriceHistory::PriceValue(text(EstCtl::txtKakaku)));
    dialog.SetShowMode(f.MasterCallType == 2 ? 1 : 0);
    dialog.ShowDlg();
    if (dialog.ShowResult()) {
        // A price of zero or less empties both the Tag and the box instead of showing a 0.
        const double price = dialog.NewPrice();
        // The tag takes the price in the box, so the register step offers no history row for this change.
        f.C(EstCtl::pbHistory).Tag = price > 0 ? R::PlainText(price) : QString();
        setText(EstCtl::txtKakaku, price > 0 ? mPriceHistory::PriceText(price) : QString());
        if (QWidget *box = m_w.W(EstCtl::txtKakaku))
            box->setFocus(Qt::OtherFocusReason);
    }
    // Counted again whatever the dialog returned, so the colour follows the stored rows. The 2
    // matches the price attribute given to the dialog, so only rows of that kind count.
    f.C(EstCtl::pbHistory).BackColor =
        mDbUtilities::CountPriceHistory(no, 2) > 0 ? EstColor::Yellow() : EstColor::ButtonFace();
    m_host.Refresh();
    // Passing false reads the edit date without stamping it; in the main list window this also
    // brings the list up to date.
    HenshubiUpdate(false);
}
