/*
 * Puts a file into a trash folder in two steps: an info entry, created exclusively, reserves a
 * name, then the file is moved to that name. The one-argument moveToTrash() picks the home trash
 * on Linux and BSD and passes it on; other platforms use JUCE's own trash. The move is a rename,
 * or a copy and delete when the trash lies on another device. When it fails, the entry is deleted
 * again, so that entries and files stay paired.
 */
#include "ZRTrash.h"

#include "core/ZRFileWriter.h"

#if JUCE_LINUX || JUCE_BSD
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
#if JUCE_LINUX || JUCE_BSD
/** Makes folder (its parents as JUCE makes them) readable by the user only,
    as the freedesktop.org trash standard asks of the trash and its two folders. */
bool makePrivateFolder (const juce::File& folder)
{
    if (folder.isDirectory())
        return true;

    if (!folder.getParentDirectory().createDirectory())
        return false;

    // Another program may create the folder after the check above; mkdir then fails, but the
    // folder is there and will do.
    return ::mkdir (folder.getFullPathName().toRawUTF8(), 0700) == 0 || folder.isDirectory();
}

/** Creates the entry only when no entry of that name exists, so two programs
    trashing files of one name at once never take the same place. */
bool writeNewFile (const juce::File& file, const juce::String& text)
{
    const auto descriptor = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0600);

    if (descriptor < 0)
        return false;

    const auto bytes = text.toStdString();
    auto written = ::write (descriptor, bytes.data(), bytes.size());
    const auto closed = ::close (descriptor) == 0;

    if (written == (ssize_t) bytes.size() && closed)
        return true;

    // A cut-off entry left here would make the caller take the failure for a name in use and try
    // the next one.
    file.deleteFile();
    return false;
}

bool moveAcrossDevices (const juce::File& file, const juce::File& target)
{
    // Never remove the original before an exact copy is in place.
    if (!ZRFileWriter::copyFile (file, target))
        return false;

    if (file.deleteFile())
        return true;

    // The original could not be removed, so the copy goes, or the file would exist in both places.
    target.deleteFile();
    return false;
}
#endif
} // namespace

//==============================================================================
juce::File ZRTrash::getHomeTrashFolder()
{
    const auto dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});

    // A relative value is not meant to be used.
    if (dataHome.isNotEmpty() && juce::File::isAbsolutePath (dataHome))
        return juce::File (dataHome).getChildFile ("Trash");

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share/Trash");
}

bool ZRTrash::moveToTrash (const juce::File& file)
{
#if JUCE_LINUX || JUCE_BSD
    return moveToTrash (file, getHomeTrashFolder());
#else
    return file.moveToTrash();
#endif
}

bool ZRTrash::moveToTrash (const juce::File& file, const juce::File& trashFolder)
{
#if JUCE_LINUX || JUCE_BSD
    // existsAsFile() follows links, so a link whose target is gone passes only by the second test.
    // A plain folder passes neither.
    if (!file.existsAsFile() && !file.isSymbolicLink())
        return false;

    const auto filesFolder = trashFolder.getChildFile ("files");
    const auto infoFolder = trashFolder.getChildFile ("info");

    if (!makePrivateFolder (trashFolder) || !makePrivateFolder (filesFolder) || !makePrivateFolder (infoFolder))
        return false;

    const auto info = makeTrashInfo (file.getFullPathName(), juce::Time::getCurrentTime());
    const auto stem = file.getFileNameWithoutExtension();
    const auto extension = file.getFileExtension();

    for (int attempt = 1; attempt < 10000; ++attempt)
    {
        // For "Lead.xml" the names tried are "Lead.xml", "Lead 2.xml", "Lead 3.xml" and so on, up
        // to 9999.
        const auto name = attempt == 1 ? file.getFileName() : stem + " " + juce::String (attempt) + extension;
        const auto target = filesFolder.getChildFile (name);
        const auto infoFile = infoFolder.getChildFile (name + ".trashinfo");

        // rename() would replace a file already there, so a taken name is skipped, a dangling link
        // included.
        if (target.exists() || target.isSymbolicLink())
            continue;

        // The entry is made first: it claims the name.
        if (!writeNewFile (infoFile, info))
        {
            // An existing entry means the name is taken, so the next is tried; otherwise writing
            // itself failed, and the move is given up.
            if (infoFile.exists())
                continue;

            return false;
        }

        if (::rename (file.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
            return true;

        // errno is read at once, before another call can overwrite it.
        const auto crossesDevices = errno == EXDEV;

        if (crossesDevices && !file.isSymbolicLink() && moveAcrossDevices (file, target))
            return true;

        infoFile.deleteFile();
        return false;
    }

    return false;
#else
    juce::ignoreUnused (trashFolder);
    return file.moveToTrash();
#endif
}

//==============================================================================
juce::String ZRTrash::makeTrashInfo (const juce::String& originalPath, juce::Time deletionTime)
{
    return "[Trash Info]\nPath=" + escapePath (originalPath) + "\nDeletionDate=" + deletionTime.formatted ("%Y-%m-%dT%H:%M:%S") + "\n";
}

juce::String ZRTrash::escapePath (const juce::String& path)
{
    juce::String escaped;
    // Works on UTF-8 bytes, so one character can give several escapes: "é" is C3 A9 and becomes
    // %C3%A9, while a space becomes %20.
    const auto utf8 = path.toStdString();

    for (const auto c : utf8)
    {
        const auto byte = (unsigned char) c;

        if (juce::CharacterFunctions::isLetterOrDigit ((char) byte) && byte < 0x80)
            escaped << (char) byte;
        else if (byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/')
            escaped << (char) byte;
        else
            escaped << "%" << juce::String::toHexString ((int) byte).toUpperCase().paddedLeft ('0', 2);
    }

    return escaped;
}
