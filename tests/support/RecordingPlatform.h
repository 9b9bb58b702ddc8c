#pragma once

#include "platform/DisplayControl.h"
#include "platform/DisplayPower.h"
#include "platform/KeepAwake.h"
#include "platform/WindowControl.h"
#include "state/context/PlatformServices.h"

#include <memory>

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

// A display power that keeps the state it is asked for.
class RecordingDisplayPower : public DisplayPower
{
public:
    bool on = true;
    int changes = 0;
    bool isAvailable() const override { return true; }
    bool setOn(bool value) override
    {
        on = value;
        ++changes;
        return true;
    }
    std::optional<bool> isOn() const override { return on; }
};

// A display control that holds whenever asked, as a bare X11 display does.
class RecordingDisplayControl : public DisplayControl
{
public:
    bool held = false;
    bool on = true;
    bool hold(bool awake) override { return held = awake; }
    bool canTurnOff() const override { return true; }
    bool setOn(bool value) override
    {
        on = value;
        return true;
    }
    std::optional<bool> isOn() const override { return on; }
    QString route() const override { return QStringLiteral("x11"); }
};

// Platform services whose window control and keep-awake record what they are asked; links go
// to the desktop's handler unless `urls` is given.
struct RecordingPlatform {
    RecordingWindowControl *window = nullptr;
    RecordingKeepAwake *keepAwake = nullptr;
    std::unique_ptr<PlatformServices> services;

    explicit RecordingPlatform(std::unique_ptr<UrlHandler> urls = nullptr)
    {
        PlatformServices::Parts parts = recordingParts(&window, &keepAwake);
        parts.urls = std::move(urls);
        services = std::make_unique<PlatformServices>(std::move(parts));
    }

    TvFullscreen &fullscreen() { return services->fullscreen(); }

    // Recording parts for a context's options; the two pointers are set to them.
    static PlatformServices::Parts recordingParts(RecordingWindowControl **window,
                                                  RecordingKeepAwake **keepAwake)
    {
        PlatformServices::Parts parts;
        auto control = std::make_unique<RecordingWindowControl>();
        auto awake = std::make_unique<RecordingKeepAwake>();
        *window = control.get();
        *keepAwake = awake.get();
        parts.window = std::move(control);
        parts.keepAwake = std::move(awake);
        return parts;
    }
};
