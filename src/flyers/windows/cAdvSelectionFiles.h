#pragma once
#include <QString>

class fAdvPrint;

// The flyer printing window's selection files (*.adv): the places, options and template of the page in view
// saved to a file the user names, and set back from one.
struct cAdvSelectionFiles
{
    static void Save(fAdvPrint *w);
    static void Load(fAdvPrint *w);

private:
    static void restoreStdComa(fAdvPrint *w, int group, int place, const QString &number, const QString &code, int disp,
                               int image1, int image2);
};
