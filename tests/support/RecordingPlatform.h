#pragma once

#include "core/utils/KeepAwake.h"
#include "core/utils/WindowControl.h"

// A window control without a window: keeps a full-screen state that tests read.
class RecordingWindowControl : public WindowControl
{
public:
    bool fullScreen = false;
    int fullScreenChanges = 0;

    void initialize() override {}
    bool isFullScreen() const override { return fullScreen; }
    void setFullScreen(bool on) override
    {
        fullScreen = on;
        ++fullScreenChanges;
    }
    void setTitleBarHidden(bool, bool) override {}
    void show() override {}
    void focus() override {}
};

// A keep-awake service that counts how often it is held.
class RecordingKeepAwake : public KeepAwake
{
public:
    int held = 0;
    void enable() override { ++held; }
    void disable() override { --held; }
};
