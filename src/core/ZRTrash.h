#pragma once

#include <JuceHeader.h>

//==============================================================================
/**
    Moves files into the user's trash, where the file manager can put them back.

    On Linux this is the freedesktop.org trash of the user's home
    ($XDG_DATA_HOME/Trash, else ~/.local/share/Trash): the file goes into its
    "files" folder and a ".trashinfo" entry in its "info" folder records where
    it came from and when. Both folders are created when missing, which is why
    this does not rely on JUCE's moveToTrash: that fails on an account that has
    never trashed anything.

    A failure leaves the file where it was.
*/
class ZRTrash
{
public:
    /** Moves file into the user's trash; false leaves it where it was. */
    static bool moveToTrash (const juce::File& file);

    /** Moves file into the given trash folder (the folder holding "files" and
        "info"), creating what is missing. */
    static bool moveToTrash (const juce::File& file, const juce::File& trashFolder);

    /** The user's home trash folder. */
    static juce::File getHomeTrashFolder();

    /** The text of a ".trashinfo" entry for a file at originalPath trashed at
        the given time: the path escaped as a URL path, the local time without
        a zone. */
    static juce::String makeTrashInfo (const juce::String& originalPath, juce::Time deletionTime);

    /** A path with every byte other than letters, digits, "-._~" and "/"
        written as %XX. */
    static juce::String escapePath (const juce::String& path);

private:
    ZRTrash() = delete;
};
