#pragma once
// The weather and fireworks particles: one pool of up to 12,000 particles
// (rain drops, snow flakes, fountain sparks, shell sparks and the sparkle
// trail of event slot 10), turned once per running frame into a ring buffer
// of coloured points followed by line segments (the rain streaks).
//
// Rain and snow keep a fixed phase inside a 180 x 80 x 180 box that travels
// with the camera; their world positions are recomputed every frame from
// the box corner, so drops wrap from the bottom of the box to its top.
// Fireworks and sparkles are ballistic particles in world space.
#include "Common/CDirect3DDeviceObject.h"
#include "math/VectorTypes.h"
#include "render/ParticleRandom.h"
#include "render/ParticleVertex.h"

#include <array>
#include <cstdint>
#include <memory>

class GfxVertexBuffer;

// x - y x trunc(x / y): the remainder with the sign of x.
float WrapFloat(float x, float y);

// What the weather particles read and write of the weather: the kind, the
// two accumulators the reset sets, the reset flag and the fireworks.
struct ParticleWeatherState {
    static constexpr int32_t kFine = 0;
    static constexpr int32_t kCloudy = 1;
    static constexpr int32_t kRain = 2;
    static constexpr int32_t kSnow = 3;
    // A full accumulator: one day of game milliseconds.
    static constexpr int64_t kFullAccumulator = 86400000;

    int32_t Kind = kFine;
    int64_t CloudAccumulator = 0;
    int64_t SnowCoverAccumulator = 0;
    // 1 from a new game's set-up until the next particle update.
    int32_t ResetFlag = 0;
    int32_t FountainOn = 0;
    int32_t ShellsOn = 0;
    float ShellCountdown = 0.0f; // seconds
    float SiteX = 0.0f;
    float SiteZ = 0.0f;
    float SiteHeight = 0.0f;
    int32_t SiteOrientation = 0; // 0..3
};

// The event slot the sparkle trail follows (slot 10): map positions (map x,
// map y, height) now and before its latest move, and the three movement
// factors whose product is its advance.
struct SparkleSourceState {
    int32_t Active = 0; // 1 = active
    float Position[3] = {};
    float PreviousPosition[3] = {};
    float Factors[3] = {};
};

// What one update reads of the rest of the program.
struct ParticleFrameInput {
    Vector3 Eye{0.0f, 0.0f, 0.0f};
    float Yaw = 0.0f;
    float Pitch = 0.0f;
    bool ParticlesOff = false;   // game option 12: nothing moves or is drawn
    bool WeatherEffects = true;  // option 27
    bool RainOn = true;          // option 28
    bool SnowOn = true;          // option 29
    int32_t SpeedSetting = 10;   // 0..90
    float FarDistance = 900.0f;
    // The terrain height at a map point (null: flat at 0).
    float (*TerrainHeight)(float x, float y) = nullptr;
    // The weather (null: no weather, nothing falls and no fireworks).
    ParticleWeatherState* Weather = nullptr;
    // The sparkle trail's slot (null: inactive).
    const SparkleSourceState* Sparkle = nullptr;
};

enum WeatherParticleKind : int32_t {
    kParticleRain = 2,
    kParticleSnow = 3,
    kParticleFountain = 4,
    kParticleShell = 5,
    kParticleSparkle = 6,
};

struct WeatherParticle {
    Vector4 Position;
    Vector4 LaunchVelocity; // shell sparks: y is the current vertical speed
    Vector4 Tail;           // rain: the far end of the streak
    Vector4 Start;          // rain and snow: the phase in the box; others: the launch point
    Vector4 Velocity;
    float BirthTime;
    Vector4 BurstVelocity;
    Vector4 BurstDisplacement;
    float BurstStartTime;
    float ColourA[4]; // r, g, b, a in 0..1
    float ColourB[4];
    float ColourMix;  // 1 shows colour A, 0 colour B; also the remaining life
    float DistanceFade;
    float AlphaFactor;
    float Visibility;
    float GroundFactor;
    int32_t Kind;
    int32_t WobbleMode;
};

class CParticleSystem : public CDirect3DDeviceObject {
public:
    static constexpr uint32_t kCapacity = 12000;
    // New particles stop at half the capacity, so the points and streaks of
    // one frame always fit the buffer.
    static constexpr uint32_t kSpawnLimit = kCapacity / 2;
    static constexpr uint32_t kRingSize = 10;
    // Each ring buffer holds capacity + 1 vertices.
    static constexpr uint32_t kBufferBytes = (kCapacity + 1) * sizeof(ParticleVertex);
    static constexpr float kBoxWidth = 180.0f;
    static constexpr float kBoxHeight = 80.0f;
    // The lowest the box may stand.
    static constexpr float kBoxFloor = 40.0f;

    // The value is kept and read by nothing.
    explicit CParticleSystem(float scale);
    ~CParticleSystem() override;

    const char* GetClassName() const override { return "CParticleSystem"; }
    void OnLostDevice() override { ReleaseBuffers(); }
    void OnResetDevice() override { CreateBuffers(); }

    // The ring of ten dynamic buffers; the ring starts again at buffer 0. A
    // buffer the device refuses stays null (nothing is drawn from it).
    int CreateBuffers();
    int ReleaseBuffers();

    // One running frame: moves the box, advances every particle, fills the
    // next ring buffer and spawns new particles. A lost device skips all of
    // it; a missing buffer or a refused lock writes no vertex.
    int Update(float dt, const ParticleFrameInput& input);
    // The same into `vertices` (capacity + 1 of them, or null for none)
    // without the device: the ring does not move.
    int UpdateInto(float dt, const ParticleFrameInput& input, ParticleVertex* vertices);

    // Advances one particle; 1 when it dies.
    int StepParticle(WeatherParticle& p, float dt, const ParticleFrameInput& input);
    // Appends the new particles of a frame.
    void Emit(float dt, const ParticleFrameInput& input);
    // Moves the box with the camera: corner, displacement, wrap offsets and
    // streak factor.
    void MoveBox(const ParticleFrameInput& input);

    // Read by the draw.
    GfxVertexBuffer* GetCurrentBuffer() const { return m_pCurrentBuffer; }
    uint32_t GetPointVertexCount() const { return m_PointVertexCount; }
    uint32_t GetLineVertexCount() const { return m_LineVertexCount; }
    uint32_t GetRingIndex() const { return m_RingIndex; }
    GfxVertexBuffer* GetRingBuffer(uint32_t index) const { return m_Ring[index]; }
    float GetScale() const { return m_Scale; }

    // The pool and the frame values (tests and benchmarks).
    float Clock = 0.0f;
    std::unique_ptr<WeatherParticle[]> Particles;
    uint32_t LiveCount = 0;
    Vector4 BoxCorner{0.0f, 0.0f, 0.0f, 0.0f};
    Vector4 BoxDisplacement{0.0f, 0.0f, 0.0f, 0.0f};
    Vector3 WrapOffset{0.0f, 0.0f, 0.0f};
    float StreakFactor = 1.0f;
    // The sparkle trail's leftover of the previous frame.
    float SparkleCarry = 0.0f;
    ParticleRandom Random;

private:
    void BeginFrame(float dt, const ParticleFrameInput& input);
    void FillVertices(float dt, const ParticleFrameInput& input, ParticleVertex* vertices);
    void EndFrame(float dt, const ParticleFrameInput& input);
    void ApplyFades(WeatherParticle& p, const ParticleFrameInput& input) const;
    int StepBoxed(WeatherParticle& p, float dt, const ParticleFrameInput& input);
    void EmitSparkles(float dt, const SparkleSourceState& source);
    void EmitFireworks(float dt, ParticleWeatherState& weather);
    void EmitPrecipitation(const ParticleWeatherState& weather);

    float m_Scale;
    std::array<GfxVertexBuffer*, kRingSize> m_Ring{};
    GfxVertexBuffer* m_pCurrentBuffer = nullptr;
    uint32_t m_RingIndex = 0;
    uint32_t m_PointVertexCount = 0;
    uint32_t m_LineVertexCount = 0;
};

// The byte of a colour channel: 255 from 1 up, 0 from 0 down, otherwise
// rounded.
uint32_t ParticleChannelByte(float c);
