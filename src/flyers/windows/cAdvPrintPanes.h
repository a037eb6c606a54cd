#pragma once

class QWidget;
class fAdvPrint;

// Makes the flyer printing window's controls: the header row (category, kind, mode, commands and the layout tabs),
// the pages of the built-in layouts and of the templates, the options column and the property list with its
// column menu. Each control gets its object name and place, goes into the window's member of that name and is
// wired to the window's handler.
struct cAdvPrintPanes
{
    static void Build(fAdvPrint *w);
    // A built-in layout of group cells (2, 4 or 9) on its page.
    static void StandardTab(fAdvPrint *w, int group, QWidget *page);
    // The frames of template tab t (1, 2, 4 or 8 properties) with their preview.
    static void TemplateTab(fAdvPrint *w, int t, QWidget *page);
    static void List(fAdvPrint *w, QWidget *host);
};
