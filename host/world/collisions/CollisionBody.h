#pragma once

#include <cstdint>

#include "host/world/collisions/CollisionGridLinks.h"
#include "host/world/collisions/IntegerBox.h"
#include "host/world/collisions/MaskPlacement.h"
#include "host/world/collisions/OrientedBox.h"
#include "host/world/collisions/RotatedCorners.h"
#include "host/world/collisions/Vector2D.h"

class CollisionManager;
class SpriteEntry;
struct CollisionMaskEntry;
struct SpriteRecord;

namespace gml {
struct InstanceRecord;
}

// The collision state of one instance, one of the manager's pool of 1024: which sprite gives its shape (the
// mask_index, else the sprite_index), that sprite's box and origin, the bounding circle, the mask and frame to
// test, the rotated corners, the oriented box for bounces and the grid cells the body is linked into. Main
// thread only.
class CollisionBody {
public:
    static constexpr int32_t kSpriteCount = 1508;

    CollisionBody() { m_corners.Reset(); }
    CollisionBody(const CollisionBody&) = delete;
    CollisionBody& operator=(const CollisionBody&) = delete;

    // Binds the record (which points back at the body), takes its sprite data and corners; active.
    void Attach(gml::InstanceRecord* record);
    // Unbinds the record and gives the sprite back; the box, radius, scales and grid links stay until reuse.
    void Release();
    // The mask and frame to test: frame 0 of an explicit mask_index, else image_index's frame of the sprite's.
    void UpdateMask();
    // The collision sprite's box and the radius, recomputed only when that sprite or a scale changed.
    void UpdateSprite();
    // The corners at the record's place.
    void UpdateBounds();
    void ComputeCorners(double x, double y, double angleDegrees, double xscale, double yscale,
                        RotatedCorners& out);
    void UpdateOrientedBox();
    const CollisionGridLinks& GetGridLinks() const { return m_links; }
    CollisionGridLinks& GetGridLinks() { return m_links; }

    // Sets the queued flag and keeps the bound record's copy of it equal.
    void SetQueued(bool queued);

    // The precise tests. Both bodies' sprite data must be refreshed first.
    bool Collides(const CollisionBody& other) const;
    // Covers some point of the rectangle x0..x1, y0..y1 (edges included).
    bool IntersectsRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const;
    // The segment crosses one of the four edges of the rotated corners (refreshed here); the mask plays no part.
    bool SegmentHits(const Vector2D& p1, const Vector2D& p2);
    Vector2D SeparationVector(CollisionBody& other);
    Vector2D CollisionVector(CollisionBody& other);
    // When the oriented boxes overlap: the instance's direction mirrored off the contact; true.
    bool Bounce(CollisionBody& other);

    // The whole-pixel box at the record's place.
    IntegerBox RotatedBounds() const;
    MaskPlacement Placement() const;
    // The collision sprite's record; null without one.
    const SpriteRecord* GetSpriteRecord() const;
    int32_t BoxWidth() const { return m_boxRight - m_boxLeft + 1; }
    int32_t BoxHeight() const { return m_boxBottom - m_boxTop + 1; }

    int32_t m_index = 0;
    bool m_active = false;
    bool m_queued = false;
    int32_t m_maskSprite = -1;
    int32_t m_frame = 0;
    int32_t m_collisionSprite = -1;
    gml::InstanceRecord* m_instance = nullptr;
    const CollisionMaskEntry* m_mask = nullptr;
    SpriteEntry* m_sprite = nullptr;
    int32_t m_boxLeft = 0;
    int32_t m_boxTop = 0;
    int32_t m_boxRight = 0;
    int32_t m_boxBottom = 0;
    RotatedCorners m_corners;
    double m_radius = 0.0;
    double m_cachedXScale = -1.0;
    double m_cachedYScale = -1.0;
    OrientedBox m_orientedBox;
    CollisionGridLinks m_links;
    // The manager whose mask table the body reads; set with the index.
    CollisionManager* m_manager = nullptr;
};

// The test a query runs between a body and each candidate.
using CollisionTest = bool (*)(CollisionBody& body, CollisionBody& candidate);
