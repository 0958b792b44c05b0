#include "render/DrawListCache.h"

#include "math/ViewFrustum.h"
#include "render/DrawBucket.h"
#include "render/XModel.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Frustum result of an item that was never tested.
constexpr int16_t kListCacheUntested = -1;

using ListCacheSortEntry = DrawListCache::SortEntry;

// The sort key of a distance: unsigned order of the key is the reverse
// order of the distance, so an ascending sort puts the farthest first.
uint32_t ListCacheDescendingKey(float distance)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &distance, sizeof bits);
    const uint32_t ascending = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
    return ~ascending;
}

// Stable radix sort by key: three passes of 11 bits.
void ListCacheSort(std::vector<ListCacheSortEntry>& entries, std::vector<ListCacheSortEntry>& scratch)
{
    const size_t count = entries.size();
    if (count < 2)
        return;
    scratch.resize(count);
    ListCacheSortEntry* src = entries.data();
    ListCacheSortEntry* dst = scratch.data();
    constexpr int kBits = 11;
    constexpr uint32_t kRadix = 1u << kBits;
    for (int shift = 0; shift < 32; shift += kBits) {
        uint32_t counts[kRadix] = {};
        for (size_t i = 0; i < count; ++i)
            ++counts[(src[i].Key >> shift) & (kRadix - 1)];
        // A pass whose digit is the same for every item changes nothing.
        if (counts[(src[0].Key >> shift) & (kRadix - 1)] == count)
            continue;
        uint32_t offset = 0;
        for (uint32_t d = 0; d < kRadix; ++d) {
            const uint32_t n = counts[d];
            counts[d] = offset;
            offset += n;
        }
        for (size_t i = 0; i < count; ++i)
            dst[counts[(src[i].Key >> shift) & (kRadix - 1)]++] = src[i];
        std::swap(src, dst);
    }
    if (src != entries.data())
        std::copy(src, src + count, entries.data());
}

// The frustum's sphere test with the view matrix and planes read once per
// walk: the same arithmetic in the same order as CViewFrustum.
struct ListCacheFrustum {
    explicit ListCacheFrustum(const CViewFrustum& frustum) : Near(frustum.Near), Far(frustum.Far)
    {
        const Matrix4 identity = Matrix4::Identity();
        View = frustum.ViewMatrix ? *frustum.ViewMatrix : identity;
        HasView = frustum.ViewMatrix != nullptr;
        for (int i = 0; i < 4; ++i)
            Planes[i] = frustum.Planes[i];
    }

    // 1 when the sphere may be visible, else 0; without branches, as the
    // results of neighbouring items follow no pattern.
    int16_t IsSphereVisible(float cx, float cy, float cz, float radius) const
    {
        const Matrix4& m = View;
        float x = cx, y = cy, z = cz;
        if (HasView) {
            x = cx * m.m[0][0] + cy * m.m[1][0] + cz * m.m[2][0] + m.m[3][0];
            y = cx * m.m[0][1] + cy * m.m[1][1] + cz * m.m[2][1] + m.m[3][1];
            z = cx * m.m[0][2] + cy * m.m[1][2] + cz * m.m[2][2] + m.m[3][2];
        }
        const int outside = static_cast<int>(z + radius < Near) | static_cast<int>(z - radius > Far) |
                            static_cast<int>(Planes[0].a * x + Planes[0].c * z > radius) |
                            static_cast<int>(Planes[1].a * x + Planes[1].c * z > radius) |
                            static_cast<int>(Planes[2].b * y + Planes[2].c * z > radius) |
                            static_cast<int>(Planes[3].b * y + Planes[3].c * z > radius);
        return static_cast<int16_t>(outside ^ 1);
    }

    // Every item's result at once, from packed positions and radii, with a
    // view matrix: the compiler makes this loop work on several items a step.
    void TestAll(const float* cx, const float* cy, const float* cz, const float* radius, const uint8_t* drawable,
                 size_t count, int16_t* results) const
    {
        const Matrix4& m = View;
        const float m00 = m.m[0][0], m10 = m.m[1][0], m20 = m.m[2][0], m30 = m.m[3][0];
        const float m01 = m.m[0][1], m11 = m.m[1][1], m21 = m.m[2][1], m31 = m.m[3][1];
        const float m02 = m.m[0][2], m12 = m.m[1][2], m22 = m.m[2][2], m32 = m.m[3][2];
        const float a0 = Planes[0].a, c0 = Planes[0].c, a1 = Planes[1].a, c1 = Planes[1].c;
        const float b2 = Planes[2].b, c2 = Planes[2].c, b3 = Planes[3].b, c3 = Planes[3].c;
        const float zNear = Near, zFar = Far;
        for (size_t i = 0; i < count; ++i) {
            const float x = cx[i] * m00 + cy[i] * m10 + cz[i] * m20 + m30;
            const float y = cx[i] * m01 + cy[i] * m11 + cz[i] * m21 + m31;
            const float z = cx[i] * m02 + cy[i] * m12 + cz[i] * m22 + m32;
            const float r = radius[i];
            const int outside = static_cast<int>(z + r < zNear) | static_cast<int>(z - r > zFar) |
                                static_cast<int>(a0 * x + c0 * z > r) | static_cast<int>(a1 * x + c1 * z > r) |
                                static_cast<int>(b2 * y + c2 * z > r) | static_cast<int>(b3 * y + c3 * z > r);
            results[i] = static_cast<int16_t>((outside ^ 1) & drawable[i]);
        }
    }

    Matrix4 View;
    bool HasView = false;
    Plane Planes[4];
    float Near, Far;
};

} // namespace

void DrawListCache::Prepare(const DrawBucket& bucket)
{
    const size_t count = bucket.GetCount();
    m_Items.clear();
    m_Models.clear();
    m_X.clear();
    m_Y.clear();
    m_Z.clear();
    m_Visibility.clear();
    m_Order.clear();
    for (std::vector<float>* v : {&m_X, &m_Y, &m_Z})
        v->reserve(count);
    m_Items.reserve(count);
    m_Models.reserve(count);
    m_Visibility.reserve(count);
    m_Order.reserve(count);
    for (tagMODEL* item : bucket) {
        const uint32_t index = static_cast<uint32_t>(m_Items.size());
        m_Items.push_back(item);
        m_Models.push_back(item->Model);
        m_X.push_back(item->World[12]);
        m_Y.push_back(item->World[13]);
        m_Z.push_back(item->World[14]);
        m_Visibility.push_back(item->Visibility);
        m_Order.push_back({ListCacheDescendingKey(item->SortDistance), index});
    }
    ListCacheSort(m_Order, m_Scratch);
    const size_t n = m_Items.size();
    m_Ranks.assign(n, 0);
    m_ByRank.resize(n);
    for (uint32_t rank = 0; rank < n; ++rank) {
        m_Ranks[m_Order[rank].Index] = rank;
        m_ByRank[rank] = m_Items[m_Order[rank].Index];
    }
    m_Marks.assign(n, 0);
    m_Changed.resize(n);
    m_Radius.resize(n);
    m_Drawable.resize(n);
    m_Tested.resize(n);
    m_Stamp = bucket.GetStamp();
    m_Prepared = true;
    m_Reusable = false;
}

int DrawListCache::Collect(const CViewFrustum& frustum, const DrawBucket& bucket, bool retest, tagMODEL** out,
                           int capacity)
{
    if (!m_Prepared || m_Stamp != bucket.GetStamp())
        Prepare(bucket);
    const ListCacheFrustum view(frustum);
    const size_t count = m_Items.size();
    if (count == 0 || capacity <= 0)
        return 0;
    // A still camera after a walk that reached every item: every item has
    // its result and none is tested again, so the list is the last one.
    if (!retest && m_Reusable && capacity == m_ReusableCapacity) {
        std::copy(m_Last.begin(), m_Last.end(), out);
        return static_cast<int>(m_Last.size());
    }

    // Only a model that can be drawn is tested (and so listed). Neighbours
    // often share a model: its answer is asked once.
    const CXModel* lastModel = nullptr;
    bool lastDrawable = IsDrawableModel(nullptr);
    float lastRadius = 0.0f;
    auto modelOf = [&](size_t i) {
        const CXModel* model = m_Models[i];
        if (model != lastModel) {
            lastModel = model;
            lastDrawable = IsDrawableModel(model);
            lastRadius = lastDrawable ? model->SphereRadius : 0.0f;
        }
    };
    // A moving camera: every item is tested at once, before the walk (the
    // walk takes the results only of the items it reaches).
    const bool allAtOnce = retest && view.HasView;
    if (allAtOnce) {
        for (size_t i = 0; i < count; ++i) {
            modelOf(i);
            m_Radius[i] = lastRadius;
            m_Drawable[i] = lastDrawable ? 1 : 0;
        }
        view.TestAll(m_X.data(), m_Y.data(), m_Z.data(), m_Radius.data(), m_Drawable.data(), count, m_Tested.data());
    }

    const uint32_t* ranks = m_Ranks.data();
    int16_t* visibility = m_Visibility.data();
    const int16_t* tested = m_Tested.data();
    uint8_t* marks = m_Marks.data();
    uint32_t* changed = m_Changed.data();
    uint32_t changes = 0;
    int listed = 0;
    uint32_t first = ~0u, last = 0;
    size_t i = 0;
    // The walk marks each listed item's place in the farthest-first order.
    // Its steps take no branch on an item's result: neighbouring items'
    // results follow no pattern.
    for (; i < count; ++i) {
        // A full list ends the walk: the rest waits for a later frame.
        if (listed >= capacity)
            break;
        int16_t result = visibility[i];
        if (retest || result == kListCacheUntested) {
            int16_t now = 0;
            if (allAtOnce) {
                now = tested[i];
            } else {
                modelOf(i);
                now = lastDrawable ? view.IsSphereVisible(m_X[i], m_Y[i], m_Z[i], lastRadius) : 0;
            }
            // The item is written only when its result changes (below): a
            // frame that finds what the last one found touches no item.
            changed[changes] = static_cast<uint32_t>(i);
            changes += now != result ? 1u : 0u;
            visibility[i] = result = now;
        }
        const uint32_t shown = result > 0 ? 1u : 0u;
        const uint32_t rank = ranks[i];
        marks[rank] = static_cast<uint8_t>(shown);
        first = std::min(first, shown ? rank : ~0u);
        last = std::max(last, shown ? rank : 0u);
        listed += static_cast<int>(shown);
    }
    for (uint32_t k = 0; k < changes; ++k)
        m_Items[changed[k]]->Visibility = visibility[changed[k]];
    m_Reusable = i == count;
    m_ReusableCapacity = capacity;
    m_Last.clear();
    if (listed == 0)
        return 0;
    // Every place from the first mark to the last is visited; the slot after
    // the listed items is never written, as the last place visited is marked.
    int at = 0;
    for (uint32_t rank = first; rank <= last; ++rank) {
        const uint8_t mark = marks[rank];
        marks[rank] = 0;
        out[at] = m_ByRank[rank];
        at += mark;
    }
    m_Last.assign(out, out + at);
    return at;
}
