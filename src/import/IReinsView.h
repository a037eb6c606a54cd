#pragma once
#include <QString>
#include <QStringList>

class cReinsList;

// What the reading half of the REINS import does to the window's controls; the import window implements it.
class IReinsView
{
public:
    virtual ~IReinsView() = default;
    // On: hourglass, list disabled, redraw off. Off: redraw on, list enabled, default pointer.
    virtual void SetBusy(bool on) = 0;
    // Fills the grid from the rows just read (cells, heights, row data, colours, hidden columns).
    virtual void ShowList(const cReinsList &list) = 0;
    // Restores the saved column layout of a section of the per-computer layout file with the given code.
    virtual void LoadGridLayout(const QString &section, const QString &code) = 0;
    // Sizes every column from column 1 on to its contents.
    virtual void FitColumns() = 0;
    // Shows the file-name box's text.
    virtual void ShowFileName(const QString &name) = 0;
    // The result list.
    virtual void ClearResults() = 0;
    virtual void AddResult(const QString &text) = 0;
    virtual void ScrollToLastResult() = 0;
    virtual QStringList Results() const = 0;
};

class IDupHandBack;

// The duplicate view: the rule settings (from the settings button) or the comparison of the incoming record with
// stored ones (from a choice box's information button).
class IRepeatConfirm
{
public:
    virtual ~IRepeatConfirm() = default;
    // 0 REINS import, 1 CSV import.
    virtual void SetMode(int mode) = 0;
    virtual void SetReinsArea(short area) = 0;
    // 1 properties, 2 customers, 3 brokers.
    virtual void SetAppearMode(int mode) = 0;
    // Comma list of stored numbers to compare; empty shows only the rules.
    virtual void SetTavroNo(const QString &numbers) = 0;
    // The window the view hands the class of the record it showed last back to; not owned.
    virtual void SetOwner(IDupHandBack *) {}
    // Shows the window modally; returns, when it closes, the number of the stored record it showed last ("" when
    // none).
    virtual QString SubLoad() = 0;
};
