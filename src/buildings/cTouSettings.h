#pragma once
#include <QString>
#include <array>

// The building window's settings: read at opening, the three written back at closing.
struct cTouSettings
{
    QString SysCfg, SysDat, SysEnv, TempFolder;
    int DeletePassword = 1;
    QString Kumiai;
    int ImageAllFiles = 0;
    bool DispImageMode = false;               // chkButtonImage
    std::array<int, 3> AutoComplete{1, 1, 1}; // Bukken, Address, Kanri
    int PanelHeight = 0;
    bool PanelPin = false;

    // The paths of the current data set and computer.
    static cTouSettings Paths();
    void Read();
    void WriteImageMode() const;
    // Height only while the footer is in its normal state.
    void WritePanel(bool writeHeight, int height, bool pin) const;
    // Reads the options into a fresh object.
    static cTouSettings Load();
};

// The property master's list statement for a kind, as the building window hands it back after a kind change:
// its stored sort of the kind, the class filter (0 通常, 1 通常以外, 2 全て); sourceClass gets the builder's class.
QString TouCallerListQuery(int kind, int classFilter, int &sourceClass);
