#pragma once

/**
    The twelve loop lengths, in whole notes of four beats at the current tempo.
    The value indexes ZRGlobal::loopLengthStrings.
*/
enum ZRLoopLength : int
{
    loopLength1_16 = 0,
    loopLength1_8  = 1,
    loopLength1_4  = 2,
    loopLength1_2  = 3,
    loopLength1    = 4,
    loopLength2    = 5,
    loopLength4    = 6, /**< the default */
    loopLength8    = 7,
    loopLength16   = 8,
    loopLength32   = 9,
    loopLength64   = 10,
    loopLength128  = 11
};

/** The number of ZRLoopLength values. */
inline constexpr int numLoopLengths = 12;
