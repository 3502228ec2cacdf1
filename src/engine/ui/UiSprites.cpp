/*
 * Draws a fixed set of white sprites from signed distance functions and publishes them as
 * textures. Small shape functions are combined into icons, and the table in Defs pairs each name
 * with a size, a slice border and a shape. Rasterise turns a shape into pixels, Draw keeps those
 * pixels by name, and RegisterAssets wraps them in textures and records each border under the
 * texture's id for BorderOf. The pixel and border maps are shared and guarded by one mutex, which
 * Draw takes itself, so it must not be called with that mutex held.
 */
#include "engine/ui/UiSprites.h"

#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/render/Texture.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

using glm::vec2;
constexpr float PI = 3.14159265358979f;

// ---------------------------------------------------------------- signed distances
// Shapes live on the square [-1, 1]² with y up; negative inside.

float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// `half` includes the rounding: the corner circles are centred `radius` inside the edges. The
// length term measures outside those centres and the min term inside them. For half 0.98 and
// radius 0.62, the point (0.98, 0) gives q = (0.62, -0.36), so 0.62 + 0 - 0.62 = 0, exactly on the
// edge.
float Box(vec2 p, vec2 c, vec2 half, float radius) {
    vec2 q = glm::abs(p - c) - half + vec2(radius);
    return glm::length(glm::max(q, vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

// Clamping h to the segment gives round ends. `radius` is half the stroke's width, and the 1e-12
// floor avoids dividing by zero when a equals b, which then yields a circle.
float Segment(vec2 p, vec2 a, vec2 b, float radius) {
    vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.f, 1.f);
    return glm::length(pa - ba * h) - radius;
}

// The sign tells on which side of b the vector a lies; Triangle uses it for its inside test.
float Cross(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }

// The corners may come in either winding, because `s` flips the side tests to match; IconPlay and
// the roof of IconHome use opposite ones. They must be distinct, since each edge's squared length
// is a divisor.
float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.f, 1.f);
    vec2 pq1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.f, 1.f);
    vec2 pq2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.f, 1.f);
    float s = Cross(e0, e2) < 0 ? -1.f : 1.f;
    vec2 d0(glm::dot(pq0, pq0), s * Cross(v0, e0));
    vec2 d1(glm::dot(pq1, pq1), s * Cross(v1, e1));
    vec2 d2(glm::dot(pq2, pq2), s * Cross(v2, e2));
    // The minimum is taken per component: x becomes the squared distance to the nearest edge, and
    // y turns negative as soon as one edge has the point on its outer side.
    vec2 d = glm::min(glm::min(d0, d1), d2);
    return -std::sqrt(d.x) * (d.y < 0 ? -1.f : 1.f);
}

// `thickness` is the full width of the band, half on each side of r, unlike the radius of Segment.
float Ring(vec2 p, vec2 c, float r, float thickness) { return std::abs(glm::length(p - c) - r) - thickness * 0.5f; }

// A ring from angle `from` counter-clockwise to `to` (radians) with round ends.
float Arc(vec2 p, vec2 c, float r, float thickness, float from, float to) {
    vec2 d = p - c;
    float a = std::atan2(d.y, d.x);
    // fmod keeps the sign of its dividend, so 4 * PI is added to make it positive first. Restart
    // goes from 1.22 to 0.35: the difference -0.87 becomes a span of about 5.41 radians, the long
    // way round.
    float span = std::fmod(to - from + 4 * PI, 2 * PI);
    float rel = std::fmod(a - from + 4 * PI, 2 * PI);
    if (rel <= span) return Ring(p, c, r, thickness);
    // Beyond the span the nearest part is one of the two ends, each treated as a circle of half
    // the thickness.
    vec2 endA = c + r * vec2(std::cos(from), std::sin(from));
    vec2 endB = c + r * vec2(std::cos(to), std::sin(to));
    return std::min(glm::length(p - endA), glm::length(p - endB)) - thickness * 0.5f;
}

// Turns the point clockwise by `a`, so a shape evaluated at the result appears turned
// counter-clockwise by `a`.
vec2 Rotate(vec2 p, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

float Union(float a, float b) { return std::min(a, b); }
// Negating b swaps its inside and outside, so the maximum is negative only within a and outside b.
float Subtract(float a, float b) { return std::max(a, -b); }

float Star(vec2 p, float r, float innerRatio) {
    // Distance to a five-pointed star polygon, from its ten edges.
    float best = 1e9f;
    // Segment gives only an unsigned distance here, so the sign comes from counting how many edges
    // a ray from p towards positive x crosses: an odd count means inside.
    bool inside = false;
    vec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        float a = PI / 2 + i * PI / 5;
        float rr = (i % 2 == 0) ? r : r * innerRatio;
        pts[i] = {rr * std::cos(a), rr * std::sin(a)};
    }
    // j trails i by one and starts at 9, which closes the outline from the last point to the
    // first.
    for (int i = 0, j = 9; i < 10; j = i++) {
        vec2 a = pts[j], b = pts[i];
        best = std::min(best, Segment(p, a, b, 0.f));
        // The first test passes only when a.y and b.y differ, so the division after it can't be by
        // zero.
        if (((b.y > p.y) != (a.y > p.y)) && (p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)) inside = !inside;
    }
    return inside ? -best : best;
}

// ---------------------------------------------------------------- sprites

using Shape = std::function<float(vec2)>;

// A new sprite needs only an entry in Defs. `size` is the side of a square image in pixels, and
// `shape` is called once per pixel, 65536 times for a size of 256.
struct SpriteDef {
    std::string name;
    int size;
    float border;  // slice border in pixels on every side
    Shape shape;
};

float Speaker(vec2 p) {
    float body = Box(p, {-0.52f, 0.f}, {0.14f, 0.2f}, 0.04f);
    float cone = Triangle(p, {-0.45f, 0.f}, {0.02f, 0.5f}, {0.02f, -0.5f});
    return Union(body, Subtract(cone, Box(p, {-0.8f, 0.f}, {0.3f, 1.f}, 0.f)));
}

float Cross2(vec2 p, vec2 c, float half, float thickness) {
    return Union(Segment(p, c + vec2(-half, -half), c + vec2(half, half), thickness),
                 Segment(p, c + vec2(-half, half), c + vec2(half, -half), thickness));
}

float Gear(vec2 p) {
    float d = Circle(p, {0, 0}, 0.6f);
    // Each tooth reaches from 0.52 to 0.92 from the centre, so its foot is buried in the disc of
    // radius 0.6 and no gap shows.
    for (int k = 0; k < 8; ++k) d = Union(d, Box(Rotate(p, k * PI / 4), {0.f, 0.72f}, {0.17f, 0.2f}, 0.05f));
    return Subtract(d, Circle(p, {0, 0}, 0.25f));
}

float Restart(vec2 p) {
    // An arc open at the upper right, with the head at its end pointing along the turn.
    const float r = 0.56f, from = 1.22f, to = 0.35f;
    float arc = Arc(p, {0, 0}, r, 0.16f, from, to);
    // The tangent points counter-clockwise, the way Arc runs from `from` to `to`, so the head
    // follows the turn if the angles are changed.
    vec2 radial(std::cos(to), std::sin(to)), tangent(-std::sin(to), std::cos(to));
    vec2 end = radial * r;
    float head = Triangle(p, end + tangent * 0.34f, end + radial * 0.26f - tangent * 0.04f,
                          end - radial * 0.26f - tangent * 0.04f);
    return Union(arc, head);
}

float Phone(vec2 p) {
    float outline = Subtract(Box(p, {0, 0}, {0.3f, 0.62f}, 0.1f), Box(p, {0, 0.04f}, {0.2f, 0.46f}, 0.02f));
    // A huge distance is the neutral start for Union: the first bar replaces it.
    float waves = 1e9f;
    for (float side : {-1.f, 1.f}) {
        waves = Union(waves, Segment(p, {side * 0.48f, -0.3f}, {side * 0.48f, 0.3f}, 0.06f));
        waves = Union(waves, Segment(p, {side * 0.66f, -0.18f}, {side * 0.66f, 0.18f}, 0.06f));
    }
    return Union(outline, Union(waves, Circle(p, {0, -0.52f}, 0.05f)));
}

// A hand pointing up with its index finger, as a finger about to tap.
float Hand(vec2 p) {
    float palm = Box(p, {0.05f, -0.42f}, {0.36f, 0.32f}, 0.16f);
    float finger = Segment(p, {-0.14f, -0.1f}, {-0.14f, 0.72f}, 0.13f);
    float knuckles = Union(Circle(p, {0.1f, -0.1f}, 0.13f), Circle(p, {0.3f, -0.14f}, 0.12f));
    float thumb = Segment(p, {-0.32f, -0.4f}, {-0.5f, -0.12f}, 0.11f);
    return Union(Union(palm, finger), Union(knuckles, thumb));
}

// IconVibrationOff first cuts the same diagonal out of the phone with radius 0.18, so this stroke
// of 0.08 keeps a clear gap of 0.10 on each side.
float Slash(vec2 p) { return Segment(p, {-0.8f, -0.8f}, {0.8f, 0.8f}, 0.08f); }

// Built on the first call and constant afterwards, so pointers and references to its entries stay
// valid. In both panels the corner curves end 0.64 units from the image edge, 41 pixels at size
// 128, which lies within the border of 44 and keeps the curves out of the stretched parts.
const std::vector<SpriteDef>& Defs() {
    static const std::vector<SpriteDef> defs = {
        {"RoundedPanel", 128, 44, [](vec2 p) { return Box(p, {0, 0}, {0.98f, 0.98f}, 0.62f); }},
        {"RoundedPanelOutline", 128, 44,
         [](vec2 p) { return std::abs(Box(p, {0, 0}, {0.94f, 0.94f}, 0.58f)) - 0.045f; }},
        {"Circle", 256, 0, [](vec2 p) { return Circle(p, {0, 0}, 0.99f); }},
        {"Ring", 256, 0, [](vec2 p) { return Ring(p, {0, 0}, 0.9f, 0.16f); }},
        // Opaque around a round hole, for iris transitions: scaled up, the hole uncovers the screen.
        {"Hole", 256, 0, [](vec2 p) { return -Circle(p, {0, 0}, 0.8f); }},
        {"IconPlay", 128, 0,
         [](vec2 p) { return Triangle(p, {-0.42f, -0.62f}, {-0.42f, 0.62f}, {0.62f, 0.f}) - 0.06f; }},
        {"IconPause", 128, 0,
         [](vec2 p) {
             return Union(Box(p, {-0.3f, 0}, {0.14f, 0.6f}, 0.06f), Box(p, {0.3f, 0}, {0.14f, 0.6f}, 0.06f));
         }},
        {"IconRestart", 128, 0, Restart},
        {"IconNext", 128, 0,
         [](vec2 p) {
             // Both strokes end at the same point, and their round ends form the joint of the
             // chevron.
             return Union(Segment(p, {-0.25f, 0.6f}, {0.35f, 0.f}, 0.12f), Segment(p, {0.35f, 0.f}, {-0.25f, -0.6f}, 0.12f));
         }},
        {"IconPrev", 128, 0,
         [](vec2 p) {
             return Union(Segment(p, {0.25f, 0.6f}, {-0.35f, 0.f}, 0.12f), Segment(p, {-0.35f, 0.f}, {0.25f, -0.6f}, 0.12f));
         }},
        {"IconClose", 128, 0, [](vec2 p) { return Cross2(p, {0, 0}, 0.5f, 0.12f); }},
        {"IconCheck", 128, 0,
         [](vec2 p) {
             return Union(Segment(p, {-0.6f, 0.05f}, {-0.18f, -0.45f}, 0.12f), Segment(p, {-0.18f, -0.45f}, {0.62f, 0.5f}, 0.12f));
         }},
        {"IconSound", 128, 0,
         [](vec2 p) {
             float waves = Union(Arc(p, {-0.05f, 0}, 0.32f, 0.1f, -0.9f, 0.9f), Arc(p, {-0.05f, 0}, 0.58f, 0.1f, -0.9f, 0.9f));
             return Union(Speaker(p), waves);
         }},
        {"IconSoundOff", 128, 0, [](vec2 p) { return Union(Speaker(p), Cross2(p, {0.5f, 0.f}, 0.22f, 0.08f)); }},
        {"IconVibration", 128, 0, Phone},
        {"IconVibrationOff", 128, 0,
         [](vec2 p) { return Union(Subtract(Phone(p), Segment(p, {-0.8f, -0.8f}, {0.8f, 0.8f}, 0.18f)), Slash(p)); }},
        {"IconSettings", 128, 0, Gear},
        {"IconHand", 128, 0, Hand},
        {"IconCoin", 128, 0,
         [](vec2 p) {
             float coin = Subtract(Circle(p, {0, 0}, 0.95f), Ring(p, {0, 0}, 0.72f, 0.08f));
             return Subtract(coin, Box(p, {0, 0}, {0.09f, 0.36f}, 0.05f));
         }},
        {"IconStar", 128, 0, [](vec2 p) { return Star(p - vec2(0, -0.06f), 0.95f, 0.42f) - 0.03f; }},
        {"IconHome", 128, 0,
         [](vec2 p) {
             // Taking 0.03 off a distance grows the shape by that much and rounds its corners.
             float roof = Triangle(p, {-0.85f, 0.05f}, {0.85f, 0.05f}, {0.f, 0.8f}) - 0.03f;
             float body = Box(p, {0, -0.35f}, {0.55f, 0.42f}, 0.04f);
             // The door reaches down to -0.78, just past the wall's bottom at -0.77, so it is open
             // below.
             return Subtract(Union(roof, body), Box(p, {0, -0.5f}, {0.15f, 0.28f}, 0.04f));
         }},
        {"IconVideo", 128, 0,
         [](vec2 p) {
             return Union(Box(p, {-0.2f, 0}, {0.5f, 0.38f}, 0.1f), Triangle(p, {0.2f, 0.f}, {0.85f, 0.4f}, {0.85f, -0.4f}) - 0.03f);
         }},
        {"IconLock", 128, 0,
         [](vec2 p) {
             float body = Subtract(Box(p, {0, -0.3f}, {0.55f, 0.42f}, 0.1f), Circle(p, {0, -0.25f}, 0.1f));
             return Union(body, Arc(p, {0, 0.22f}, 0.34f, 0.14f, 0.f, PI));
         }},
    };
    return defs;
}

const SpriteDef* FindDef(const std::string& name) {
    for (const SpriteDef& d : Defs())
        if (d.name == name) return &d;
    return nullptr;
}

void Rasterise(const SpriteDef& def, std::vector<uint8_t>& rgba) {
    int n = def.size;
    // Filling with 255 makes the colour white everywhere; only alpha is written below. Transparent
    // pixels stay white too, so blending neighbours while filtering brings in no dark fringe.
    rgba.assign(static_cast<size_t>(n) * n * 4, 255);
    // The image spans two units, from -1 to 1, hence half its side.
    float pixelsPerUnit = n * 0.5f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Rows are stored top first; the shapes have y up.
            vec2 p((x + 0.5f) / pixelsPerUnit - 1.f, 1.f - (y + 0.5f) / pixelsPerUnit);
            // The distance is converted to pixels, giving an edge one pixel wide: a centre on the
            // outline gets 0.5, stored as 128, and one half a pixel inside or deeper gets 1. A
            // shape must therefore return true distances near its outline, or the edge turns
            // blurred or jagged.
            float coverage = std::clamp(0.5f - def.shape(p) * pixelsPerUnit, 0.f, 1.f);
            rgba[(static_cast<size_t>(y) * n + x) * 4 + 3] = static_cast<uint8_t>(std::lround(coverage * 255.f));
        }
}

// Hold the mutex for any access to either map. Nothing here removes entries, so both outlast the
// textures made from them.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::vector<uint8_t>> pixels;  // drawn once per process
    std::unordered_map<uint64_t, glm::vec4> borders;     // by texture id, never reused
};

Registry& Reg() {
    static Registry r;
    return r;
}

}  // namespace

const std::vector<std::string>& UiSprites::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const SpriteDef& d : Defs()) out.push_back(d.name);
        return out;
    }();
    return names;
}

// An unknown name leaves the output arguments untouched. Otherwise the caller gets its own copy of
// the pixels and may change it.
bool UiSprites::Draw(const std::string& name, int& width, int& height, std::vector<uint8_t>& rgba) {
    const SpriteDef* def = FindDef(name);
    if (!def) return false;
    width = height = def->size;
    Registry& r = Reg();
    // Held while drawing as well, so two threads asking for the same new sprite don't both
    // rasterise it; the second waits and copies.
    std::lock_guard lock(r.mutex);
    auto it = r.pixels.find(name);
    if (it == r.pixels.end()) {
        std::vector<uint8_t> drawn;
        Rasterise(*def, drawn);
        it = r.pixels.emplace(name, std::move(drawn)).first;
    }
    rgba = it->second;
    return true;
}

void UiSprites::RegisterAssets() {
    for (const SpriteDef& def : Defs()) {
        // Kept when already there: images may point at it (or a file in the asset folder replaces it).
        try {
            // A texture found here is left alone and gets no border entry in this pass, so one
            // loaded from a file has a border of zero. A DataError is treated as not found, and
            // the sprite is drawn below.
            if (Resources::LoadAssetOfType(typeid(Texture), "UI/" + def.name)) continue;
        } catch (const DataError&) {
        }
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        Draw(def.name, w, h, rgba);
        auto texture = Texture::FromPixels(w, h, rgba.data());
        // Clamping keeps samples at one edge from picking up the opposite edge.
        texture->wrap = TextureWrap::Clamp;
        // Read before the move below, which leaves `texture` empty.
        uint64_t id = texture->Id();
        Resources::AddAsset(typeid(Texture), "UI/" + def.name, std::move(texture));
        // Taken only after Draw has returned, because Draw locks the same non-recursive mutex and
        // would deadlock.
        std::lock_guard lock(Reg().mutex);
        Reg().borders[id] = glm::vec4(def.border);
    }
}

// Null and textures without an entry both give zero, so callers need no check of their own.
glm::vec4 UiSprites::BorderOf(const Texture* texture) {
    if (!texture) return glm::vec4(0.f);
    std::lock_guard lock(Reg().mutex);
    auto it = Reg().borders.find(texture->Id());
    return it == Reg().borders.end() ? glm::vec4(0.f) : it->second;
}

}  // namespace engine
