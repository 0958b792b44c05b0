#pragma once
#include "render/XMath.h"

#include <cstdint>
#include <string>
#include <vector>

class CXFrame;
class CXModel;
class XFileObject;

struct RotationKey {
    uint32_t Tick;
    Quaternion Value;
};

struct VectorKey {
    uint32_t Tick;
    Vector3 Value;
};

struct MatrixKey {
    uint32_t Tick;
    Matrix4 Value;
};

// The keys of one Animation data object and the frame they drive. Key ticks
// are sampled at 30 ticks per unit of the animation clock; every key type
// loops with the tick of its last key as period.
class CXAnimatedFrame {
public:
    // Key types of an AnimationKey.
    enum : uint32_t { kRotationKeys = 0, kScaleKeys = 1, kPositionKeys = 2, kMatrixKeys = 3 };

    void Load(const XFileObject& object, CXModel& model);
    // Writes the driven frame's local matrix for the tick (nothing when the
    // animation drives no frame).
    void Sample(uint32_t tick) const;
    // The local matrix the keys give at the tick.
    Matrix4 Evaluate(uint32_t tick) const;
    void Free();

    CXAnimatedFrame* Next = nullptr;
    CXFrame* Frame = nullptr;
    std::string Name;
    uint32_t RotationKeyCount = 0, ScaleKeyCount = 0, PositionKeyCount = 0, MatrixKeyCount = 0;
    uint32_t LastRotationTick = 0, LastScaleTick = 0, LastPositionTick = 0, LastMatrixTick = 0;
    std::vector<RotationKey> RotationKeys;
    std::vector<VectorKey> ScaleKeys;
    std::vector<VectorKey> PositionKeys;
    std::vector<MatrixKey> MatrixKeys;

private:
    bool LoadKeys(const XFileObject& object);
};

// The model's animation set: a clock and the animated frames in file order.
class CXAnimation {
public:
    CXAnimation() = default;
    ~CXAnimation() { Free(); }
    CXAnimation(const CXAnimation&) = delete;
    CXAnimation& operator=(const CXAnimation&) = delete;

    int Load(const XFileObject& object, CXModel& model);
    // clock += step, then every animated frame is sampled at the clock's tick.
    void Advance(float step);
    void Free();

    // The tick of a clock: clock / 0.033333 (that float constant, not 1/30)
    // truncated toward zero.
    static uint32_t TickOfClock(float clock);

    float Clock = 0.0f;
    std::string Name;
    CXAnimatedFrame* First = nullptr;
};
