// A frame's sprites as one vertex array: each sprite's two triangles, placed, tapered, coloured.
#include "sprite_batch.h"

void appendSpriteVertices(std::vector<SpriteVertex>& vertices, const TrailSprite& sprite, float halfSize) {
    for (const SpriteCorner& corner : kSpriteCorners) {
        // corner x halfSize is exactly +-halfSize; the taper then rounds once, as glScalef's does.
        const float dx = corner.x * halfSize * sprite.scale, dy = corner.y * halfSize * sprite.scale;
        vertices.push_back(SpriteVertex{dx + sprite.x, dy + sprite.y, sprite.z, sprite.colour.red,
                                        sprite.colour.green, sprite.colour.blue, corner.s, corner.t});
    }
}
