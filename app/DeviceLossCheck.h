#pragma once
#include "ui/windows/benchmark/TitleScreen.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CGameFrame;
class GfxDevice;

// What DOVRIN_DEVICE_LOSS asks for: "<count>[,<seed>]", a count above 0 and
// an optional seed of the frames chosen (the loss plan's default unless set).
struct DeviceLossRequest {
    uint32_t Count = 0;
    uint64_t Seed = 0;
};
std::optional<DeviceLossRequest> ParseDeviceLossRequest(const std::string& text);

// Pixels whose colour differs between two pictures of B, G, R, A bytes; two
// pictures of different sizes differ in every pixel of the larger.
uint64_t CountDifferingPixels(const std::vector<uint8_t>& a, uint32_t aWidth, uint32_t aHeight,
                              const std::vector<uint8_t>& b, uint32_t bWidth, uint32_t bHeight);

// One loss and reset as the check saw it.
struct DeviceResetResult {
    uint32_t Number = 0; // 1 for the first loss
    uint32_t Frame = 0;  // the frame presented when the device was lost
    uint64_t DifferingPixels = 0;
    bool Same() const { return DifferingPixels == 0; }
};

// The device-loss check of a long run. The device takes the losses of a
// seeded plan at the presents of random frames. For each one the frame is
// drawn again as a still frame (no time passes, no input arrives, nothing
// is counted, the camera flight is put back: the interface and the run
// advance nothing, save a step a sequence was due to take, which stands)
// before the present that loses the device, and once more
// after it, through the whole reset (every device object releases its
// resources, the device is reset, they are restored). The two pictures must
// be the same: what differs was not restored. Before the loss the still
// frame is drawn until two drawings in a row agree, and the last is kept:
// the first ones settle what the interface steps after drawing (the values
// it derives from the clocks the frame moved on, a window handing over to
// the next), which then stands still.
//
// A map load running on its thread meanwhile is held still from the first
// still drawing before the loss to the comparison after the reset (it
// applies no section of its file in between): the loading banner is placed
// by the interface's window table, which the load replaces, so a load that
// went on between the two drawings moved the banner (or took it off the
// screen) on its own, loss or not.
//
// The comparison is of two still drawings rather than of the frame as first
// drawn, because the interface advances its fades, slides and sequences by
// the frame time while it draws: a frame drawn a second time never matches
// its first drawing, loss or not. A still drawing of the same state does,
// pixel for pixel, on the same driver.
class CDeviceLossCheck {
public:
    void Request(const DeviceLossRequest& request) { m_Request = request; }
    bool Requested() const { return m_Request.Count != 0; }

    // Gives the device its loss plan (once it exists).
    void Start(GfxDevice& device);
    // Before the present of a drawn frame: when the plan takes the device at
    // this present, the frame is drawn again still and its picture kept.
    void BeforePresent(CGameFrame& frame);
    // After the present: when the device was lost at it, the still frame
    // drawn through the reset and compared. Empty when no loss was taken.
    std::optional<DeviceResetResult> AfterPresent(CGameFrame& frame);

    // Lets a map load held still since BeforePresent go on: AfterPresent
    // does it, and so must a program that ends without calling it (an error
    // in between) before it waits for the loading thread.
    void ReleaseLoad();

    uint32_t Losses() const { return m_Losses; }
    uint32_t DifferingPictures() const { return m_DifferingPictures; }
    // "device losses: <k> of <count>, pictures differing: <d>"
    std::string Summary() const;
    // What a reset costs a frame: the mean real time of the still drawing
    // through the reset, and of the same drawing without one.
    std::string CostSummary() const;

private:
    void DrawStill(CGameFrame& frame);
    // The title screen's clock shows the real time of day: from the first
    // drawing before a loss to the drawing after its reset it stands at the
    // time read first, so that a minute turning over in between is not
    // taken for a difference the reset made.
    void StopTitleClock();
    void RestartTitleClock();

    DeviceLossRequest m_Request;
    GfxDevice* m_Device = nullptr;
    bool m_Armed = false;
    // Held from the first drawing before a loss to the comparison after it.
    std::unique_lock<std::mutex> m_LoadHold;
    TitleClockSource m_TitleClock = nullptr;
    std::vector<uint8_t> m_Before;
    uint32_t m_BeforeWidth = 0;
    uint32_t m_BeforeHeight = 0;
    uint32_t m_Losses = 0;
    uint32_t m_DifferingPictures = 0;
    std::chrono::steady_clock::duration m_PlainDrawTime{};
    std::chrono::steady_clock::duration m_ResetDrawTime{};
};
