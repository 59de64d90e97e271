#pragma once
// Where the program finds its own files (the program folder: data/, texte/, help) and where it
// keeps the user's data (the data folder). Folder texts end in a '/' so that callers can append
// file names, as the older code appended names to a folder ending in a backslash.
#include <QString>

namespace morvalen::platform {

class Paths {
public:
    // The installed share folder "<prefix>/share/morvalen/", found relative to the executable
    // (bin/../share/morvalen), which is also the layout of the build tree.
    static QString programFolder();
    // The default data folder: the XDG data location + "Morvalen/".
    static QString defaultDataFolder();
    // The data folder in use (set by the start-up; tests set their own).
    static QString dataFolder();
    static void setDataFolder(const QString& folder);
    static QString notesFolder();  // data folder + "Notes/"
    // The notes folder of a data folder (ending in a '/'): that folder + "Notes/".
    static QString notesFolderOf(const QString& dataFolder);
    static QString textsFolder();  // program folder + "texte/"
    // Tests point the program folder elsewhere; empty restores the default.
    static void setProgramFolder(const QString& folder);
};

// Appends the trailing '/' a folder text must have.
QString withSlash(const QString& folder);

}  // namespace morvalen::platform
