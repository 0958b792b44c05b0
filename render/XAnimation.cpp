/*
 * Reads animation keys from parsed X file objects and turns a running clock into local matrices
 * for the model's frames. Loading builds a linked list of animated frames, each bound by name to a
 * frame of the model, so the model's frame tree has to exist first. Advancing converts the clock
 * to a tick and has each list entry evaluate its keys and write the frame it drives. The animation
 * owns the list entries, but not the frames they point to.
 */
#include "render/XAnimation.h"

#include "render/XFileParser.h"
#include "render/XModel.h"

namespace {

// Position of a tick among keys: the previous and next key and the fraction
// between them. The period is the tick of the last key.
struct KeySpan {
    size_t Index; // first key whose tick is at least t (count when none)
    size_t Previous;
    size_t Next;
    float Fraction;
};

// Expects keys in ascending tick order. With keys at 0, 10 and 30 and tick 45, t is 15, Index is 2
// and Fraction is (15 - 10) / (30 - 10) = 0.25. A tick equal to the period wraps to 0 and gives
// the first key.
template <typename Key>
KeySpan FindSpan(const std::vector<Key>& keys, uint32_t period, uint32_t tick)
{
    const uint32_t t = period == 0 ? 0 : tick % period;
    KeySpan span{keys.size(), 0, 0, 0.0f};
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].Tick >= t) {
            span.Index = i;
            break;
        }
    }
    // At Index 0 both neighbours are key 0 and Fraction stays 0, so interpolating yields the first
    // key unchanged.
    span.Previous = span.Index == 0 ? 0 : span.Index - 1;
    span.Next = span.Index == keys.size() ? 0 : span.Index;
    if (span.Index != 0) {
        const float from = static_cast<float>(keys[span.Previous].Tick);
        const float to = static_cast<float>(keys[span.Next].Tick);
        // Keys sharing a tick would divide by zero: take the earlier one.
        span.Fraction = to == from ? 0.0f : (static_cast<float>(t) - from) / (to - from);
    }
    return span;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float f)
{
    return Vector3{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
}

} // namespace

// Everything is read into temporaries before a member is touched, so a rejected block leaves
// earlier keys as they were. A later valid block of the same type replaces the earlier one.
bool CXAnimatedFrame::LoadKeys(const XFileObject& object)
{
    XFileDataReader reader(object);
    uint32_t type = 0;
    uint32_t count = 0;
    if (!reader.ReadU32(type) || !reader.ReadU32(count))
        return false;
    uint32_t width;
    switch (type) {
    case kRotationKeys:
        width = 4;
        break;
    case kScaleKeys:
    case kPositionKeys:
        width = 3;
        break;
    case kMatrixKeys:
        width = 16;
        break;
    default:
        return true; // other key types are not used
    }
    // Every key must carry exactly the values of its type; a block that does
    // not is dropped whole.
    if (count > reader.Remaining() / (width + 2))
        return false;
    // The count was checked against the values left, at width + 2 for each key (tick, value count,
    // values), so a damaged count cannot force a huge allocation. Rotation keys take 6 values
    // each, so 60 values allow at most 10 keys.
    std::vector<uint32_t> ticks(count);
    std::vector<float> values(static_cast<size_t>(count) * width);
    for (uint32_t k = 0; k < count; ++k) {
        uint32_t valueCount = 0;
        if (!reader.ReadU32(ticks[k]) || !reader.ReadU32(valueCount) || valueCount != width ||
            !reader.ReadFloats(&values[static_cast<size_t>(k) * width], width))
            return false;
    }
    const uint32_t last = count == 0 ? 0 : ticks.back();
    const float* v = values.data();
    switch (type) {
    case kRotationKeys:
        RotationKeys.resize(count);
        for (uint32_t k = 0; k < count; ++k, v += 4)
            // Stored w, x, y, z; the conjugate suits row vectors.
            RotationKeys[k] = RotationKey{ticks[k], Quaternion{-v[1], -v[2], -v[3], v[0]}};
        RotationKeyCount = count;
        LastRotationTick = last;
        break;
    case kScaleKeys:
    case kPositionKeys: {
        std::vector<VectorKey>& keys = type == kScaleKeys ? ScaleKeys : PositionKeys;
        keys.resize(count);
        for (uint32_t k = 0; k < count; ++k, v += 3)
            keys[k] = VectorKey{ticks[k], Vector3{v[0], v[1], v[2]}};
        (type == kScaleKeys ? ScaleKeyCount : PositionKeyCount) = count;
        (type == kScaleKeys ? LastScaleTick : LastPositionTick) = last;
        break;
    }
    // The 16 values fill the matrix row by row: value 13 lands in row 3, column 1.
    case kMatrixKeys:
        MatrixKeys.resize(count);
        for (uint32_t k = 0; k < count; ++k, v += 16) {
            MatrixKeys[k].Tick = ticks[k];
            for (int i = 0; i < 16; ++i)
                MatrixKeys[k].Value.m[i / 4][i % 4] = v[i];
        }
        MatrixKeyCount = count;
        LastMatrixTick = last;
        break;
    }
    return true;
}

// Frame stays null when the name is not found, and Sample then does nothing. The result of
// LoadKeys is ignored, so one bad key block does not stop the others from loading.
void CXAnimatedFrame::Load(const XFileObject& object, CXModel& model)
{
    Name = object.Name;
    for (const auto& child : object.Children) {
        // The frame reference: "{ FrameName }" or an inline Frame.
        if (child->IsReference || child->TemplateName == "Frame") {
            if (child->Name.size() < 256)
                Frame = model.Root ? model.Root->FindByName(child->Name) : nullptr;
        } else if (child->TemplateName == "AnimationKey") {
            LoadKeys(*child);
        }
    }
}

// Matrix keys, when present, decide the result alone. Otherwise a missing key type leaves its part
// of the identity in place.
Matrix4 CXAnimatedFrame::Evaluate(uint32_t tick) const
{
    Matrix4 m = Matrix4::Identity();
    if (MatrixKeyCount != 0) {
        const KeySpan span = FindSpan(MatrixKeys, LastMatrixTick, tick);
        if (span.Index == 0)
            return MatrixKeys[0].Value;
        // Matrices are not blended; the nearer key is taken, and the later one at exactly half
        // way.
        return span.Fraction >= 0.5f ? MatrixKeys[span.Next].Value : MatrixKeys[span.Previous].Value;
    }
    if (RotationKeyCount != 0) {
        // Rotation goes first because it replaces the whole matrix; position and scale then edit
        // parts of it.
        const KeySpan span = FindSpan(RotationKeys, LastRotationTick, tick);
        m = MatrixRotationQuaternion(
            QuaternionSlerp(RotationKeys[span.Previous].Value, RotationKeys[span.Next].Value, span.Fraction));
    }
    if (PositionKeyCount != 0) {
        const KeySpan span = FindSpan(PositionKeys, LastPositionTick, tick);
        const Vector3 p = Lerp(PositionKeys[span.Previous].Value, PositionKeys[span.Next].Value, span.Fraction);
        m.m[3][0] = p.x;
        m.m[3][1] = p.y;
        m.m[3][2] = p.z;
    }
    // Scaling the upper three rows, not row 3, applies scale before rotation for row vectors and
    // leaves the translation unscaled.
    if (ScaleKeyCount != 0) {
        const KeySpan span = FindSpan(ScaleKeys, LastScaleTick, tick);
        const Vector3 s = Lerp(ScaleKeys[span.Previous].Value, ScaleKeys[span.Next].Value, span.Fraction);
        const float factors[3] = {s.x, s.y, s.z};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m.m[r][c] *= factors[r];
    }
    return m;
}

void CXAnimatedFrame::Sample(uint32_t tick) const
{
    if (Frame)
        Frame->Local = Evaluate(tick);
}

// The last ticks may stay, since Evaluate reads them only behind a non-zero count.
void CXAnimatedFrame::Free()
{
    Name.clear();
    RotationKeys.clear();
    ScaleKeys.clear();
    PositionKeys.clear();
    MatrixKeys.clear();
    RotationKeyCount = ScaleKeyCount = PositionKeyCount = MatrixKeyCount = 0;
}

int CXAnimation::Load(const XFileObject& object, CXModel& model)
{
    Name = object.Name;
    // New entries go behind existing ones, so a second Load adds to the list and replaces only the
    // name.
    CXAnimatedFrame** tail = &First;
    while (*tail)
        tail = &(*tail)->Next;
    for (const auto& child : object.Children) {
        if (child->IsReference || child->TemplateName != "Animation")
            continue;
        auto* animated = new CXAnimatedFrame;
        animated->Load(*child, model);
        *tail = animated;
        tail = &animated->Next;
    }
    return 1;
}

uint32_t CXAnimation::TickOfClock(float clock)
{
    const float ticks = clock / 0.033333f;
    // Written as a negation so that NaN also gives tick 0.
    if (!(ticks > 0.0f))
        return 0;
    // Converting a float beyond the uint32_t range is undefined, so large clocks stop at the
    // highest tick.
    if (ticks >= 4294967295.0f)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(ticks);
}

// The clock itself is not wrapped; looping happens for each key type in FindSpan, so types with
// different last ticks loop independently.
void CXAnimation::Advance(float step)
{
    Clock = Clock + step;
    const uint32_t tick = TickOfClock(Clock);
    for (const CXAnimatedFrame* animated = First; animated; animated = animated->Next)
        animated->Sample(tick);
}

void CXAnimation::Free()
{
    Name.clear();
    // Next is read before the entry is deleted. First ends null, so the destructor can run after
    // an explicit Free.
    while (First) {
        CXAnimatedFrame* next = First->Next;
        First->Free();
        delete First;
        First = next;
    }
}
