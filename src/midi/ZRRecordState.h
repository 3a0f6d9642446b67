#pragma once

/** The state of the MIDI capture, as the capture controls show it. Stored as an
    integer, so the values never change. */
enum ZRRecordState : int
{
    armedWaiting = 0,   /**< armed; no capture is running (the transport has not played since arming, or it stopped) */
    armedCapturing = 1, /**< armed and a capture is running */
    notArmed = 2        /**< not armed */
};
