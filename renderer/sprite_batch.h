// A frame's sprites as one vertex array: each sprite's two triangles, placed, tapered, coloured.
#pragma once
#include <vector>

#include "frame_steps.h"

// A sprite's half-size in scene units, before the taper.
constexpr float spriteHalfSize(int spriteSize) { return float(spriteSize) * 0.005f; }

// The six corners of a sprite's two counter-clockwise triangles in the z = 0 plane, facing the
// camera: the direction from the centre in half-sizes, and the texture coordinates there.
struct SpriteCorner {
    float x, y;
    float s, t;
};
constexpr int kVerticesPerSprite = 6;
constexpr SpriteCorner kSpriteCorners[kVerticesPerSprite] = {
    {-1, -1, 0, 0}, {1, -1, 1, 0}, {1, 1, 1, 1}, {-1, -1, 0, 0}, {1, 1, 1, 1}, {-1, 1, 0, 1}};

// One vertex, laid out for glVertexPointer, glColorPointer and glTexCoordPointer on one array.
struct SpriteVertex {
    float x, y, z;  // scene units, the camera's turn applied
    float red, green, blue;
    float s, t;
};

// Appends `sprite`'s six vertices: each corner `halfSize` times the taper from the sprite's
// centre, worked out in the order the sprite's own modelview would (corner x taper, then + centre),
// so the positions are the ones the per-sprite translation and scale give.
void appendSpriteVertices(std::vector<SpriteVertex>& vertices, const TrailSprite& sprite, float halfSize);
