/*
 * Keeps one instance's collision shape in step with its record and tests it against other bodies,
 * rectangles and segments. Attach takes box, radius and corners from the record; UpdateMask must
 * follow to fetch a mask. Collides and IntersectsRect read the cached members without refreshing
 * them, so a stale box gives a stale answer. Collides goes from cheap to costly: circle,
 * whole-pixel box, then mask pixels. Bounce leaves the masks aside and works on the oriented
 * boxes.
 */
#include "host/world/collisions/CollisionBody.h"

#include <cmath>

#include "engine/core/base/PNumbers.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "host/shell/data/SpriteRecord.h"
#include "host/world/collisions/CollisionGeometry.h"
#include "host/world/collisions/CollisionManager.h"
#include "host/world/collisions/CollisionMaskEntry.h"
#include "host/world/drawing/SpriteEntry.h"
#include "host/world/objects/WorldHooks.h"

using gml::InstanceRecord;

namespace {

constexpr double kBodyDegreesToRadians = 0.017453292519943295;

bool bodyHasMask(const CollisionMaskEntry* entry) { return entry && entry->valid && entry->mask; }

// The frame count of a held mask; 0 without one (the table refuses masks without frames).
int32_t heldMaskFrames(const CollisionMaskEntry* entry) { return bodyHasMask(entry) ? entry->mask->frameCount : 0; }

double vectorLength(const Vector2D& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

} // namespace

// --- binding ----------------------------------------------------------------------------------------------------

void CollisionBody::Attach(InstanceRecord* record)
{
    m_instance = record;
    record->collisionBody = this;
    record->bodyQueued = m_queued;
    UpdateSprite();
    ComputeCorners(record->x, record->y, record->image_angle, record->image_xscale, record->image_yscale,
                   m_corners);
    m_active = true;
}

void CollisionBody::Release()
{
    if (m_instance) {
        m_instance->collisionBody = nullptr;
        m_instance->bodyQueued = false;
    }
    m_active = false;
    m_instance = nullptr;
    if (m_sprite) {
        const WorldHooks& hooks = GetWorldHooks();
        if (hooks.releaseSprite)
            hooks.releaseSprite(m_sprite->m_spriteIndex);
        m_sprite = nullptr;
    }
    m_mask = nullptr;
    m_frame = 0;
    m_maskSprite = -1;
    // With -1 here the next instance's valid sprite index counts as new, so its box is taken
    // afresh even when it uses the same sprite.
    m_collisionSprite = -1;
}

void CollisionBody::SetQueued(bool queued)
{
    m_queued = queued;
    if (m_instance)
        m_instance->bodyQueued = queued;
}

// --- sprite data ------------------------------------------------------------------------------------------------

void CollisionBody::UpdateMask()
{
    if (!m_instance)
        return;
    int32_t m = m_instance->maskIndex;
    if (m >= 0) {
        // An explicit mask does not animate, so image_index plays no part.
        m_frame = 0;
    } else {
        m = m_instance->spriteIndex;
        // The count comes from the mask held before this call. With image_index 5.7, an old mask
        // of 4 frames and a new one of 3, the frame is 5, then 1, and stays 1 after the second
        // wrap; 5 reduced by 3 directly would be 2. Without a held mask the frame keeps its last
        // value.
        if (const int32_t frames = heldMaskFrames(m_mask); frames > 0)
            m_frame = Quelm::wrapMod32(Quelm::truncateToInt32(m_instance->image_index), frames);
    }
    // A change of scale alone ends here; it is picked up when UpdateSprite is next called, as
    // ComputeCorners does.
    if (m == m_maskSprite)
        return;
    if (m < 0) {
        m_mask = nullptr;
    } else {
        m_mask = m_manager ? m_manager->GetMask(m) : nullptr;
        // Kept as the game has it: on the change the frame is reduced by the old mask's count, then the new one's.
        if (const int32_t frames = heldMaskFrames(m_mask); frames > 0)
            m_frame = Quelm::wrapMod32(m_frame, frames);
    }
    m_maskSprite = m;
    UpdateSprite();
}

void CollisionBody::UpdateSprite()
{
    if (!m_instance)
        return;
    const int32_t s = m_instance->maskIndex >= 0 ? m_instance->maskIndex : m_instance->spriteIndex;
    const double xs = m_instance->image_xscale;
    const double ys = m_instance->image_yscale;
    // Kept as the game has it: an index outside the sprites is taken up only together with a change of scale.
    if ((s == m_collisionSprite || s < 0 || s >= kSpriteCount) && xs == m_cachedXScale && ys == m_cachedYScale)
        return;
    m_cachedXScale = xs;
    m_cachedYScale = ys;
    const WorldHooks& hooks = GetWorldHooks();
    if (m_sprite) {
        if (hooks.releaseSprite)
            hooks.releaseSprite(m_sprite->m_spriteIndex);
        m_sprite = nullptr;
    }
    if (s >= 0 && hooks.getSprite)
        m_sprite = hooks.getSprite(s, true);
    if (const SpriteRecord* record = GetSpriteRecord()) {
        m_boxLeft = record->boundsLeft;
        m_boxTop = record->boundsTop;
        m_boxRight = record->boundsRight;
        m_boxBottom = record->boundsBottom;
        const int32_t w = m_boxRight - m_boxLeft;
        const int32_t h = m_boxBottom - m_boxTop;
        const int32_t xo = record->originX;
        const int32_t yo = record->originY;
        // Takes the longer of the two stretches from the origin on both axes. With w and h 40 and
        // the origin at (10, 0), dx is 30 and dy is 40, a radius of 50 at scale 1. Squaring makes
        // the sign of a scale irrelevant.
        const double dx = double(w) * 0.5 > double(xo) ? double(w) - double(xo) : double(xo);
        const double dy = double(h) * 0.5 > double(yo) ? double(h) - double(yo) : double(yo);
        m_radius = std::sqrt((dx * xs) * (dx * xs) + (dy * ys) * (dy * ys));
    } else {
        // The box keeps its last values; the radius alone goes to 0.
        m_radius = 0.0;
    }
    // Noted even when no sprite came back, so the hook is not asked again until the index or a
    // scale changes.
    m_collisionSprite = s;
}

const SpriteRecord* CollisionBody::GetSpriteRecord() const { return m_sprite ? m_sprite->m_record : nullptr; }

void CollisionBody::UpdateBounds()
{
    if (m_instance)
        ComputeCorners(m_instance->x, m_instance->y, m_instance->image_angle, m_instance->image_xscale,
                       m_instance->image_yscale, m_corners);
}

void CollisionBody::ComputeCorners(double x, double y, double angleDegrees, double xs, double ys,
                                   RotatedCorners& out)
{
    UpdateSprite();
    // A body without sprite data turns its box about (0, 0).
    const SpriteRecord* record = GetSpriteRecord();
    const double xo = record ? record->originX : 0;
    const double yo = record ? record->originY : 0;
    // With a box of 0 to 31, origin 16 and scale 2, X0 is -32 and X1 is 30.
    const double X0 = (double(m_boxLeft) - xo) * xs;
    const double X1 = (double(m_boxRight) - xo) * xs;
    const double Y0 = (double(m_boxTop) - yo) * ys;
    const double Y1 = (double(m_boxBottom) - yo) * ys;
    // In order around the box, so that neighbours in the array, the last and the first included,
    // share an edge; SegmentHits relies on it.
    const Vector2D local[4] = {{X0, Y0}, {X1, Y0}, {X1, Y1}, {X0, Y1}};
    for (int32_t i = 0; i < 4; ++i) {
        const Vector2D turned = collision::RotateVector(angleDegrees * kBodyDegreesToRadians, local[i]);
        out.corners[i] = {turned.x + x, turned.y + y};
    }
    out.UpdateBounds();
}

void CollisionBody::UpdateOrientedBox()
{
    if (!m_instance)
        return;
    // Reads the cached box without calling UpdateSprite, so that has to be current.
    const SpriteRecord* record = GetSpriteRecord();
    const double xo = record ? record->originX : 0;
    const double yo = record ? record->originY : 0;
    const double xs = m_instance->image_xscale;
    const double ys = m_instance->image_yscale;
    const double X0 = (double(m_boxLeft) - xo) * xs;
    const double X1 = (double(m_boxRight) - xo) * xs;
    const double Y0 = (double(m_boxTop) - yo) * ys;
    const double Y1 = (double(m_boxBottom) - yo) * ys;
    const Vector2D c{(X0 + X1) * 0.5, (Y0 + Y1) * 0.5};
    m_orientedBox.halfWidth = X1 - c.x;
    m_orientedBox.halfHeight = Y1 - c.y;
    m_orientedBox.angleDegrees = m_instance->image_angle;
    // Kept as the game has it: the offset of the box's centre is not turned with the box.
    m_orientedBox.centre = {m_instance->x + c.x, m_instance->y + c.y};
}

// --- precise tests ----------------------------------------------------------------------------------------------

IntegerBox CollisionBody::RotatedBounds() const
{
    const SpriteRecord* record = GetSpriteRecord();
    const int32_t xo = record ? record->originX : 0;
    const int32_t yo = record ? record->originY : 0;
    const double x = m_instance ? m_instance->x : 0.0;
    const double y = m_instance ? m_instance->y : 0.0;
    const double xs = m_instance ? m_instance->image_xscale : 1.0;
    const double ys = m_instance ? m_instance->image_yscale : 1.0;
    const double a = m_instance ? m_instance->image_angle : 0.0;
    // The subtraction wraps, so extreme bounds and origins do not overflow a signed integer.
    // Without an instance the box lies at (0, 0), unscaled and unturned.
    return collision::ComputeRotatedBounds(Quelm::wrapSub32(m_boxLeft, xo), Quelm::wrapSub32(m_boxTop, yo),
                                           Quelm::wrapSub32(m_boxRight, xo), Quelm::wrapSub32(m_boxBottom, yo), x,
                                           y, xs, ys, a);
}

MaskPlacement CollisionBody::Placement() const
{
    MaskPlacement placed;
    if (m_instance) {
        placed.x = m_instance->x;
        placed.y = m_instance->y;
        placed.xscale = m_instance->image_xscale;
        placed.yscale = m_instance->image_yscale;
        placed.angleDegrees = m_instance->image_angle;
    }
    placed.mask = m_mask;
    placed.frame = m_frame;
    if (const SpriteRecord* record = GetSpriteRecord()) {
        placed.originX = record->originX;
        placed.originY = record->originY;
    }
    return placed;
}

bool CollisionBody::Collides(const CollisionBody& other) const
{
    const double ax = m_instance ? m_instance->x : 0.0;
    const double ay = m_instance ? m_instance->y : 0.0;
    const double bx = other.m_instance ? other.m_instance->x : 0.0;
    const double by = other.m_instance ? other.m_instance->y : 0.0;
    // Measured between the top left corners of the boxes as stored, neither scaled nor turned.
    const double dX = (double(other.m_boxLeft) + bx) - (ax + double(m_boxLeft));
    const double dY = (double(other.m_boxTop) + by) - (ay + double(m_boxTop));
    const double r = m_radius + other.m_radius;
    // Compares squares, which saves the root: radii 50 and 20 at a distance of (60, 40) give 5200
    // against 4900, a miss. An exact touch goes on to the boxes.
    if (dX * dX + dY * dY > r * r)
        return false;
    const IntegerBox a = RotatedBounds();
    const IntegerBox b = other.RotatedBounds();
    if (a.left > b.right || b.left > a.right || a.top > b.bottom || b.top > a.bottom)
        return false;
    // The boxes share at least one pixel here. Spans 10 to 20 and 15 to 30 leave 15 to 20, and
    // just that part is searched.
    const int32_t x0 = a.left > b.left ? a.left : b.left;
    const int32_t x1 = a.right < b.right ? a.right : b.right;
    const int32_t y0 = a.top > b.top ? a.top : b.top;
    const int32_t y1 = a.bottom < b.bottom ? a.bottom : b.bottom;
    // A body without a mask counts as its whole box.
    if (!m_mask && !other.m_mask)
        return true;
    if (!m_mask)
        return collision::MaskHitInRect(x0, x1, y0, y1, other.Placement());
    if (!other.m_mask)
        return collision::MaskHitInRect(x0, x1, y0, y1, Placement());
    return collision::MasksOverlapInRect(x0, x1, y0, y1, Placement(), other.Placement());
}

bool CollisionBody::IntersectsRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const
{
    const IntegerBox box = RotatedBounds();
    if (box.left > x1 || x0 > box.right || box.top > y1 || y0 > box.bottom)
        return false;
    if (!m_mask)
        return true;
    // The helper takes both x limits first, then both y limits, unlike this method's own order.
    return collision::MaskHitInRect(box.left > x0 ? box.left : x0, box.right < x1 ? box.right : x1,
                                    box.top > y0 ? box.top : y0, box.bottom < y1 ? box.bottom : y1, Placement());
}

bool CollisionBody::SegmentHits(const Vector2D& p1, const Vector2D& p2)
{
    UpdateBounds();
    for (int32_t i = 0; i < 4; ++i) {
        double distance = 0.0;
        double edge = 0.0;
        // Edges alone count: a segment wholly inside the box hits nothing. The (i + 1) % 4 joins
        // the last corner to the first.
        if (collision::SegmentIntersection(p1, p2, m_corners.corners[i], m_corners.corners[(i + 1) % 4], distance,
                                           edge))
            return true;
    }
    return false;
}

Vector2D CollisionBody::SeparationVector(CollisionBody& other)
{
    // Refreshes the other's box but not this one's, which the caller must have done.
    other.UpdateOrientedBox();
    const OrientedBox local = m_orientedBox.ToLocal(other.m_orientedBox);
    const double p1 = AxisPenetration({1.0, 0.0}, m_orientedBox.halfWidth, local);
    // One axis without overlap is enough to part the boxes, so the zero vector means no contact.
    if (p1 == 0.0)
        return {};
    const double p2 = AxisPenetration({0.0, 1.0}, m_orientedBox.halfHeight, local);
    if (p2 == 0.0)
        return {};
    // The shallower axis gives the shorter way out: p1 5 and p2 -3 give the V axis times -3. A tie
    // goes to V.
    if (std::fabs(p2) <= std::fabs(p1)) {
        const Vector2D v = m_orientedBox.AxisV();
        return {v.x * p2, v.y * p2};
    }
    const Vector2D u = m_orientedBox.AxisU();
    return {u.x * p1, u.y * p1};
}

Vector2D CollisionBody::CollisionVector(CollisionBody& other)
{
    const Vector2D m1 = SeparationVector(other);
    if (vectorLength(m1) == 0.0)
        return {};
    // The first call tried this box's axes; this one tries the other's and refreshes this box on
    // the way. Its result is seen from the other body, so it is negated to compare with m1.
    const Vector2D back = other.SeparationVector(*this);
    const Vector2D m2{-back.x, -back.y};
    if (vectorLength(m2) == 0.0)
        return {};
    return m2.x * m2.x + m2.y * m2.y <= m1.x * m1.x + m1.y * m1.y ? m2 : m1;
}

bool CollisionBody::Bounce(CollisionBody& other)
{
    if (!m_instance)
        return false;
    // CollisionVector reads this box before anything refreshes it, so it must be done here.
    UpdateOrientedBox();
    const Vector2D p{m_instance->x, m_instance->y};
    const Vector2D q{m_instance->xprevious, m_instance->yprevious};
    const Vector2D n = CollisionVector(other);
    const double len = vectorLength(n);
    if (!(len > 0.0))
        return false;
    const Vector2D moved{p.x - q.x, p.y - q.y};
    const double movedLength = vectorLength(moved);
    // Without a last move there is no direction to mirror (the game divided by 0 here): the direction stays.
    if (!(movedLength > 0.0))
        return true;
    const Vector2D u{moved.x / movedLength, moved.y / movedLength};
    const Vector2D push{-u.x * len, -u.y * len};
    // e runs along the contact edge. Flipping the part of push along e leaves the part along n. A
    // move of (3, 4) with n (0, -5) gives push (-3, -4), e (1, 0), along -3 and r (3, -4): on to
    // the right, but back up.
    const Vector2D e{-n.y / len, n.x / len};
    const double along = e.x * push.x + e.y * push.y;
    const Vector2D r{push.x - 2.0 * e.x * along, push.y - 2.0 * e.y * along};
    // The y axis points down while angles count upward, hence -r.y; (3, -4) comes to about 53.13
    // degrees.
    m_instance->SetDirection(std::atan2(-r.y, r.x) * 57.29577951308232);
    return true;
}
