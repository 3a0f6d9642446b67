/*
 * Constructs a processor on its own and checks its name.
 */
#include "core/ZRProcessor.h"

#include <gtest/gtest.h>

TEST (Processor, ReportsProductName)
{
    ZRProcessor processor;
    EXPECT_EQ (processor.getName(), juce::String ("Lumenfold"));
}
