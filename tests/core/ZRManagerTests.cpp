/*
 * Checks how ZRManager chooses between plugin and standalone mode, when it reports nothing to the
 * host, and how it is tied to its model, playhead and MIDI manager. The mode is set by scoped
 * objects, which must stay alive for as long as it is needed.
 */
#include <gtest/gtest.h>

#include "CoreTestHelpers.h"
#include "TestHelpers.h"
#include "engine/ModelTestHarness.h"

#include <optional>
#include <thread>

using namespace lumenfold::test;

TEST (ManagerRunMode, ForcedAnswerWinsAndDetectionAsksTheFramework)
{
    struct Case
    {
        std::optional<ZRManager::RunMode> forced;
        bool applicationFactorySet;
        bool expected;
    };

    // No override and "detect" both defer to the application factory; the two fixed modes are
    // tried against a factory state that says the opposite.
    const Case cases[]{
        {std::nullopt, false, false},
        {std::nullopt, true, true},
        {ZRManager::RunMode::detect, true, true},
        {ZRManager::RunMode::plugin, true, false},
        {ZRManager::RunMode::standalone, false, true},
    };

    for (const auto& c : cases)
    {
        // Optionals let a case leave out either object while keeping the ones it creates alive
        // until the check.
        std::optional<ScopedStandaloneMode> factory;
        std::optional<ZRManager::ScopedRunModeOverride> forced;

        if (c.applicationFactorySet)
            factory.emplace();

        if (c.forced)
            forced.emplace (*c.forced);

        EXPECT_EQ (ZRManager::isStandalone(), c.expected);
    }

    // Shows that the last case left neither an override nor a factory behind.
    EXPECT_FALSE (ZRManager::isStandalone());
}

TEST (ManagerHostReports, NothingIsReportedForANullParameterOrInTheStandaloneApplication)
{
    HostedModel hosted;

    {
        const ZRManager::ScopedRunModeOverride mode (ZRManager::RunMode::standalone);
        hosted.engine->manager.setExposedParameterValue (hosted.scale, 1.0f);
        std::thread ([&]
                     { hosted.engine->manager.setExposedParameterValue (hosted.scale, 1.0f); })
            .join();
        // A report from the other thread could be waiting in the queue, so it is run before the
        // mode changes.
        drainMessageQueue();
    }

    const ZRManager::ScopedRunModeOverride mode (ZRManager::RunMode::plugin);
    hosted.engine->manager.setExposedParameterValue (nullptr, 1.0f);
    std::thread ([&]
                 { hosted.engine->manager.setExposedParameterValue (nullptr, 1.0f); })
        .join();
    drainMessageQueue();

    EXPECT_TRUE (hosted.host.events.isEmpty());
    EXPECT_EQ (hosted.model.getScale(), 0);
}

TEST (ManagerConstruction, BuildsTheModelAroundTheProcessorsPlayhead)
{
    ManagedEngine harness;

    EXPECT_EQ (harness.manager.getProcessor(), nullptr);
    EXPECT_EQ (&harness.manager.getPlayhead(), &harness.playhead);
    EXPECT_EQ (&harness.model.getManager(), &harness.manager);
    EXPECT_EQ (&harness.manager.getMidiManager().manager, &harness.manager);
}
