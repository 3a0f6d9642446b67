/*
 * Checks the settings panel in both run modes: where its blocks sit, what closes it, how the
 * update and alerts buttons react, and how it paints. Most tests build a fresh SettingsRig, act on
 * the panel directly or through a posted click, drain the message queue and compare the manager's
 * flags or the widgets with a table. The update server address and the default file outlive a
 * single rig, so the tests that depend on them set them up first. The update tests need their
 * server in place before the rig, because the manager sends its first check as soon as it is
 * built.
 */
#include <gtest/gtest.h>

#include "SettingsRig.h"
#include "TestHelpers.h"
#include "core/LoopbackServer.h"
#include "core/ZRStorage.h"
#include "editor/EditorFrameRig.h"
#include "support/Painting.h"

#include <vector>

using namespace lumenfold::test;

namespace
{
using RunMode = ZRManager::RunMode;

//==============================================================================
struct PlacedBlock
{
    const char* name;
    juce::Rectangle<int> expected;
};

// Maps a table row's name to the live bounds of that block. An unknown name gives an empty
// rectangle, so a misspelt row fails its comparison. "audio" and "inputs" may only be asked for in
// standalone mode, since the plug-in's panel returns null for both and they are dereferenced here.
juce::Rectangle<int> boundsOf (ZRSettingsPanel& panel, const juce::String& name)
{
    if (name == "close")
        return panel.getCloseButton().getBounds();
    if (name == "autoFit")
        return panel.getAutoFitButton().getBounds();
    if (name == "title")
        return panel.getTitleLabel().getBounds();
    if (name == "output")
        return panel.getMidiOutputComponent().getBounds();
    if (name == "toggles")
        return panel.getDisplayToggles().getBounds();
    if (name == "update")
        return panel.getUpdateButton().getBounds();
    if (name == "alerts")
        return panel.getAlertsButton().getBounds();
    if (name == "audio")
        return panel.getAudioDeviceComponent()->getBounds();
    if (name == "inputs")
        return panel.getMidiInputComponent()->getBounds();
    return {};
}

// A 900 x 810 window: a 855 x 648 card at (22, 81), 68 px icons, a 38 px title
// and a 36 px margin; the output block is 381 wide beside a 382 px column.
TEST (SettingsPanel, AppLayoutPlacesEveryBlockOnTheCard)
{
    SettingsRig rig (RunMode::standalone);
    // The card takes 95% of the width and 80% of the height and is centred, with halves dropped:
    // (900 - 855) / 2 = 22.5 gives x 22, and (810 - 648) / 2 gives y 81.
    EXPECT_EQ (ZRSettingsPanel::cardBounds (900, 810, true), juce::Rectangle<int> (22, 81, 855, 648));

    // The icons are packed from the card's right edge: 22 + 855 - 68 = 809, then 809 - 68 = 741.
    // Content starts at 22 + 36 = 58 and 81 + 38 + 36 = 155. The right column leaves gaps of 18
    // px, and its last row ends at 647 + 46 = 693, level with the output block's 155 + 538.
    const PlacedBlock table[] = {
        {"close", {809, 81, 68, 68}},
        {"autoFit", {741, 81, 68, 68}},
        {"title", {22, 81, 855, 38}},
        {"output", {58, 155, 381, 538}},
        {"audio", {459, 155, 382, 103}},
        {"inputs", {459, 276, 382, 141}},
        {"toggles", {459, 435, 382, 194}},
        {"update", {459, 647, 229, 46}},
        {"alerts", {688, 647, 153, 46}},
    };

    for (const auto& row : table)
        EXPECT_EQ (boundsOf (*rig.panel, row.name), row.expected) << row.name;

    EXPECT_EQ (rig.panel->getUpdateButton().textMarginX, 15);
    EXPECT_EQ (rig.panel->getAlertsButton().textMarginX, 15);
}

// The buttons' 15 px text margin shrinks with a window below the default
// height, so "UPDATE ALERTS ACTIVE" still fits on two lines.
TEST (SettingsPanel, ButtonTextMarginShrinksOnlyBelowTheDefaultHeight)
{
    // The margin is 15 times height / 810, rounded and capped at 15: 405 gives 7.5 and so 8, 540
    // gives 10, and 1296 stays at 15.
    const std::pair<juce::Point<int>, int> table[] = {
        {{450, 405}, 8}, {{600, 540}, 10}, {{900, 810}, 15}, {{1440, 1296}, 15}};

    for (const auto& [size, margin] : table)
    {
        SettingsRig rig (RunMode::standalone, size.x, size.y);
        EXPECT_EQ (rig.panel->getAlertsButton().textMarginX, margin) << size.toString();
    }
}

// The plug-in's card is 495 x 729 at (202, 40); the output block is 433 high
// and starts 24 px above the content's top, the toggles are 172 high and the
// button row 43.
TEST (SettingsPanel, PluginLayoutStacksOneColumn)
{
    SettingsRig rig (RunMode::plugin);
    // Here the card takes 55% of the width and 90% of the height; the centred 202.5 and 40.5 lose
    // their halves.
    EXPECT_EQ (ZRSettingsPanel::cardBounds (900, 810, false), juce::Rectangle<int> (202, 40, 495, 729));
    EXPECT_EQ (rig.panel->getAudioDeviceComponent(), nullptr);
    EXPECT_EQ (rig.panel->getMidiInputComponent(), nullptr);

    // The content's top would be 40 + 38 + 36 = 114, and 24 px less gives the output block's 90.
    // The toggles follow without a gap at 90 + 433 = 523, while the button row comes 8 px below
    // them, at 523 + 172 + 8 = 703. The two buttons share the full column: 253 + 170 = 423.
    const PlacedBlock table[] = {
        {"close", {658, 40, 39, 39}},
        {"autoFit", {619, 40, 39, 39}},
        {"title", {202, 40, 495, 38}},
        {"output", {238, 90, 423, 433}},
        {"toggles", {238, 523, 423, 172}},
        {"update", {238, 703, 253, 43}},
        {"alerts", {491, 703, 170, 43}},
    };

    for (const auto& row : table)
        EXPECT_EQ (boundsOf (*rig.panel, row.name), row.expected) << row.name;
}

TEST (SettingsPanel, LayoutStaysOnTheCardAtTheSmallestAndLargestSizes)
{
    for (const auto mode : {RunMode::standalone, RunMode::plugin})
    {
        for (const auto size : {juce::Point<int> (450, 405), juce::Point<int> (1440, 1296)})
        {
            SettingsRig rig (mode, size.x, size.y);
            const auto card = ZRSettingsPanel::cardBounds (size.x, size.y, mode == RunMode::standalone);

            // Walks the actual children instead of a list of names, so a block added later is
            // covered too. The whole rectangle must fit, not just its corner.
            for (auto* child : rig.panel->getChildren())
                EXPECT_TRUE (card.contains (child->getBounds())) << child->getBounds().toString() << " in " << card.toString();
        }
    }
}

//==============================================================================
struct Release
{
    const char* where;
    // In the panel's own coordinates, not the card's.
    juce::Point<int> at;
    bool closes;
};

// The card covers x 22..876 and y 81..728: its right and bottom edges lie outside.
TEST (SettingsPanel, ReleaseOutsideTheCardClosesAndInsideDoesNot)
{
    // Rectangles exclude their right and bottom edges: 22 + 855 = 877 and 81 + 648 = 729 are the
    // first coordinates outside, while 22 on the left is still inside.
    const Release table[] = {
        {"right edge", {877, 300}, true},
        {"one pixel inside the right edge", {876, 300}, false},
        {"bottom edge", {400, 729}, true},
        {"one pixel inside the bottom edge", {400, 728}, false},
        {"left of the card", {21, 300}, true},
        {"left edge", {22, 300}, false},
        {"above the card", {400, 80}, true},
        {"on the title", {400, 100}, false},
    };

    for (const auto& row : table)
    {
        // A new rig for each row, since a release that closes the panel clears the flag the next
        // row relies on.
        SettingsRig rig (RunMode::standalone);
        // getComponentAt() finds nothing in a hidden component, so the title check below needs the
        // panel visible.
        rig.panel->setVisible (true);
        // The flag has to be set first, or a row that expects closing would pass without anything
        // having happened.
        rig.manager.setShowSettingsPanel (true);

        // The title lets clicks through, so a release on it reaches the window.
        if (rig.panel->getTitleLabel().getBounds().contains (row.at))
        {
            EXPECT_EQ (rig.panel->getComponentAt (row.at), rig.panel.get());
        }

        rig.panel->mouseUp (mouseEventAt (*rig.panel, row.at));
        EXPECT_EQ (!rig.manager.showSettingsPanel.load(), row.closes) << row.where;
    }
}

TEST (SettingsPanel, CloseIconClosesAndAutoFitAsksTheEditor)
{
    // Declared before the rig so that it outlives the manager, which holds a plain pointer to it
    // until it is removed at the end.
    struct FitCounter : ZRManager::Listener
    {
        void autoFitWindowButtonChanged() override { ++fits; }
        int fits = 0;
    } counter;

    SettingsRig rig (RunMode::plugin);
    rig.manager.listeners.add (&counter);
    rig.manager.setShowSettingsPanel (true);

    // triggerClick() only posts the click, so the handler runs while the queue drains.
    rig.panel->getAutoFitButton().triggerClick();
    drainMessageQueueUntil ([&]
                            { return counter.fits > 0; });
    EXPECT_EQ (counter.fits, 1);
    // Fitting the window must not close the settings as a side effect.
    EXPECT_TRUE (rig.manager.showSettingsPanel.load());
    EXPECT_EQ (rig.panel->getAutoFitButton().getComponentID(), "Auto_Fit_Window");

    rig.panel->getCloseButton().triggerClick();
    drainMessageQueueUntil ([&]
                            { return !rig.manager.showSettingsPanel.load(); });
    EXPECT_FALSE (rig.manager.showSettingsPanel.load());
    rig.manager.listeners.remove (&counter);
}

TEST (SettingsPanel, DestroyingTheEditorClearsTheSettingsFlag)
{
    EditorFrameRig rig (RunMode::plugin);
    rig.openEditor();
    rig.manager.setShowSettingsPanel (true);

    rig.closeEditor();
    // The manager outlives its editor, so the flag would otherwise stay set with no panel left to
    // show.
    EXPECT_FALSE (rig.manager.showSettingsPanel.load());
}

//==============================================================================
/** Points the update check of the managers built while it lives at a server. */
struct ScopedUpdateServer
{
    // Create this before the manager, which would otherwise send its first check to the previous
    // address. The version is captured by value because the handler runs after the constructor's
    // argument may be gone; it gives the same answer for any path.
    explicit ScopedUpdateServer (const juce::String& latestVersion)
        : server ([latestVersion] (const juce::String&)
                  { return LoopbackServer::answer (200, R"({"latest_version":")" + latestVersion + R"(","download_url":"https://lumenfold.app/get"})"); })
    {
        previous = ZRManager::getUpdateServerAddress();
        ZRManager::setUpdateServerAddress (server.getAddress());

        // With no default file update alerts are on, so the next manager checks
        // at once, whatever an earlier test in this process switched.
        ZRStorage::getInstance().dataFolder.getChildFile ("pluginDefault.zrx").deleteFile();
    }

    // The address is static and shared by every manager in the process, so it is put back while
    // the server member still exists.
    ~ScopedUpdateServer() { ZRManager::setUpdateServerAddress (previous); }

    LoopbackServer server;
    juce::String previous;
};

TEST (SettingsPanel, CurrentVersionDisablesTheUpdateButtonAtHalfOpacity)
{
    ScopedUpdateServer update ("1.3.1");
    SettingsRig rig (RunMode::plugin);

    // Waits for the manager's first check to come back; 15000 is only the upper limit, as the wait
    // ends once the flag is set.
    ASSERT_TRUE (drainMessageQueueUntil ([&]
                                         { return rig.manager.versionIsUptoDate.load(); },
                                         15000));
    auto& button = rig.panel->getUpdateButton();
    EXPECT_EQ (button.getButtonText(), "YOU'RE ON THE LATEST VERSION");
    EXPECT_FALSE (button.isEnabled());
    EXPECT_NEAR (button.getAlpha(), 0.5f, 0.01f);

    // Clicking it starts no further check.
    button.onClick();
    // onClick was called directly because a disabled button ignores triggerClick(), so the handler
    // itself has to refuse. The 200 ms give an unwanted request time to reach the server; the one
    // counted below is the manager's first check.
    drainMessageQueue (200);
    EXPECT_EQ (update.server.getRequestedPaths().size(), 1u);
}

TEST (SettingsPanel, UpdateButtonChecksAgainWhileNotUpToDate)
{
    ScopedUpdateServer update ("1.4");
    SettingsRig rig (RunMode::plugin);

    auto& button = rig.panel->getUpdateButton();
    // The caption stays empty until the first check has been dealt with, so its appearance marks
    // the point from which requests can be counted.
    ASSERT_TRUE (drainMessageQueueUntil ([&]
                                         { return button.getButtonText().isNotEmpty(); },
                                         15000));
    EXPECT_EQ (button.getButtonText(), "CHECK FOR UPDATES");
    EXPECT_TRUE (button.isEnabled());
    EXPECT_NEAR (button.getAlpha(), 1.0f, 0.01f);
    EXPECT_EQ (update.server.getRequestedPaths().size(), 1u);

    button.triggerClick();
    // One request came from the manager's start and the second from this click.
    EXPECT_TRUE (drainMessageQueueUntil ([&]
                                         { return update.server.getRequestedPaths().size() == 2; },
                                         15000));
    EXPECT_EQ (button.getButtonText(), "CHECK FOR UPDATES");
}

TEST (SettingsPanel, EachAlertsClickRewritesTheDefaultFile)
{
    SettingsRig rig (RunMode::plugin);
    auto& alerts = rig.panel->getAlertsButton();
    const auto file = rig.manager.pluginDefaultFile;
    // Removed so that the file's existence below proves that the click wrote it.
    file.deleteFile();

    rig.panel->updateAlertActiveChanged (true);
    EXPECT_EQ (alerts.getButtonText(), "UPDATE ALERTS ACTIVE");
    EXPECT_TRUE (alerts.getToggleState());

    // Parses the file afresh on each call. "missing" stands for a file that does not parse or
    // lacks the child element, which keeps that case apart from an absent attribute, read as an
    // empty string.
    const auto readSwitch = [&file]
    {
        const auto xml = juce::parseXML (file);
        const auto* child = xml != nullptr ? xml->getChildByName ("pluginDefaultStateXML") : nullptr;
        return child != nullptr ? child->getStringAttribute ("updateAlertActive") : juce::String ("missing");
    };

    alerts.triggerClick();
    drainMessageQueueUntil ([&]
                            { return file.existsAsFile(); });
    EXPECT_FALSE (rig.manager.updateAlertActive.load());
    EXPECT_EQ (alerts.getButtonText(), "UPDATE ALERTS DISABLED");
    EXPECT_FALSE (alerts.getToggleState());
    EXPECT_EQ (readSwitch(), "0");

    // Without this the wait below would end at once on the file from the first click, and the old
    // "0" could be read.
    file.deleteFile();
    alerts.triggerClick();
    drainMessageQueueUntil ([&]
                            { return file.existsAsFile(); });
    EXPECT_TRUE (rig.manager.updateAlertActive.load());
    EXPECT_EQ (alerts.getButtonText(), "UPDATE ALERTS ACTIVE");
    EXPECT_EQ (readSwitch(), "1");
}

//==============================================================================
int distance (juce::Colour a, juce::Colour b)
{
    // The largest difference in any one channel, with alpha ignored: (10, 20, 30) against (12, 20,
    // 25) gives 5.
    return juce::jmax (std::abs ((int) a.getRed() - (int) b.getRed()), std::abs ((int) a.getGreen() - (int) b.getGreen()),
                       std::abs ((int) a.getBlue() - (int) b.getBlue()));
}

struct LayoutSnapshot
{
    RunMode mode;
    int width, height;
    const char* name;
};

// The veil over the editor, the card in the look's background, its outline
// in the main colour, and the look's colours reaching every block.
TEST (SettingsPanel, SnapshotShowsTheVeiledCardInTheLook)
{
    const LayoutSnapshot table[] = {
        {RunMode::standalone, 900, 810, "settings_app_900x810"},
        {RunMode::plugin, 900, 810, "settings_plugin_900x810"},
        {RunMode::standalone, 450, 405, "settings_app_450x405"},
        {RunMode::standalone, 1440, 1296, "settings_app_1440x1296"},
    };

    for (const auto& row : table)
    {
        SettingsRig rig (row.mode, row.width, row.height);
        // Both states are handed to the panel directly, so the picture does not depend on an
        // update check finishing.
        rig.panel->updateAlertActiveChanged (true);
        rig.panel->versionIsUptoDateChanged (false);

        juce::Image image (juce::Image::ARGB, row.width, row.height, true);
        {
            juce::Graphics g (image);
            // The veil is translucent, so it needs an opaque backdrop of known colour for its
            // blended result to be predictable.
            g.fillAll (juce::Colours::black);
            // Paints the panel with all its children into the image, so no desktop window is
            // needed.
            rig.panel->paintEntireComponent (g, false);
        }
        keepSnapshot (image, row.name);

        const auto card = ZRSettingsPanel::cardBounds (row.width, row.height, row.mode == RunMode::standalone);
        // The main colour at 26 / 255, about 10%, over black: a channel of 200 comes out near 20.
        const auto veil = juce::Colours::black.interpolatedWith (settingsMain, 26.0f / 255.0f);

        // Pixel (2, 2) lies outside the card at each size in the table. The tolerance of 2 absorbs
        // rounding in the blend.
        EXPECT_LE (distance (image.getPixelAt (2, 2), veil), 2) << row.name;
        // A spot in the card's left margin, clear of the blocks: in the 900 x 810 app it is (27,
        // 699), while the content starts at x 58 and ends at y 693.
        EXPECT_LE (distance (image.getPixelAt (card.getX() + 5, card.getBottom() - 30), settingsBackground), 2) << row.name;
        // The outline's inner half: the main colour at about half strength.
        const auto outline = image.getPixelAt (card.getCentreX(), card.getY());
        // At half strength the pixel is about half as far from the main colour as the background
        // is. The two-thirds limit leaves room for blending yet fails without an outline: with a
        // background distance of 90, about 45 is expected and 60 is the limit.
        EXPECT_LT (distance (outline, settingsMain), distance (settingsBackground, settingsMain) * 2 / 3) << row.name;
        EXPECT_EQ (rig.panel->getTitleLabel().findColour (juce::Label::textColourId), settingsMain);
        EXPECT_EQ (rig.panel->getAlertsButton().mainColour, settingsMain);
        EXPECT_EQ (rig.panel->getDisplayToggles().getNotesButton().backgroundColour, settingsBackground);
    }
}
} // namespace
