#include "library/ZRFolderRevealer.h"

#include <algorithm>
#include <memory>
#include <vector>

bool ZRFolderRevealer::startWithoutShell (const juce::StringArray& arguments)
{
    // Each process is kept until it has ended, so that it is reaped rather
    // than left as a zombie; asking whether it still runs reaps it.
    static std::vector<std::unique_ptr<juce::ChildProcess>> started;

    started.erase (std::remove_if (started.begin(), started.end(), [] (const auto& p)
                                   { return !p->isRunning(); }),
                   started.end());

    auto process = std::make_unique<juce::ChildProcess>();

    // No stream is wanted: the child's output goes to /dev/null.
    if (!process->start (arguments, 0))
        return false;

    started.push_back (std::move (process));
    return true;
}

ZRFolderRevealer::ProcessStarter& ZRFolderRevealer::processStarter()
{
    static ProcessStarter current = startWithoutShell;
    return current;
}

bool ZRFolderRevealer::revealInFileBrowser (const juce::File& file)
{
    const auto folder = file.isDirectory() ? file : file.getParentDirectory();

    if (file.getFullPathName().isEmpty() || !folder.isDirectory())
        return false;

    const auto& start = processStarter();
    return start != nullptr && start (juce::StringArray{"xdg-open", folder.getFullPathName()});
}

ZRFolderRevealer::ScopedProcessStarter::ScopedProcessStarter (ProcessStarter replacement)
    : previous (std::exchange (processStarter(), std::move (replacement)))
{
}

ZRFolderRevealer::ScopedProcessStarter::~ScopedProcessStarter()
{
    processStarter() = std::move (previous);
}
