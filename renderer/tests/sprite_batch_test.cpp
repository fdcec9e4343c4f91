// Tests of the batched sprite vertices against the transforms of drawing each sprite on its own.
#include "sprite_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "attractors.h"
#include "scene_parameters.h"

namespace {

constexpr float kHalfSize = spriteHalfSize(kSceneParameters.spriteSize);

// What drawing one sprite on its own gives for one corner: the sprite list's vertex (corner x
// half-size, z 0, w 1) through the modelview that glTranslatef, then glScalef for a taper below
// 1, make from the identity, multiplied out in single precision term by term, as GL does.
struct Placed {
    float x, y, z;
};
Placed throughOwnModelview(const TrailSprite& sprite, const SpriteCorner& corner, float halfSize) {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, sprite.x, sprite.y, sprite.z, 1};  // column-major
    if (sprite.scale != 1.0f)
        for (int i = 0; i < 12; ++i) m[i] *= sprite.scale;
    const float v[4] = {corner.x * halfSize, corner.y * halfSize, 0.0f, 1.0f};
    float out[3];
    for (int row = 0; row < 3; ++row) {
        float sum = m[row] * v[0];
        sum = sum + m[4 + row] * v[1];
        sum = sum + m[8 + row] * v[2];
        sum = sum + m[12 + row] * v[3];
        out[row] = sum;
    }
    return {out[0], out[1], out[2]};
}

// Every vertex of `sprite` in `vertices` from `first`: position as the sprite's own modelview
// puts it, to the bit; colour and texture coordinates as given.
void expectSpriteVertices(const std::vector<SpriteVertex>& vertices, size_t first, const TrailSprite& sprite,
                          const char* what) {
    ASSERT_LE(first + kVerticesPerSprite, vertices.size()) << what;
    for (int corner = 0; corner < kVerticesPerSprite; ++corner) {
        const SpriteVertex& v = vertices[first + size_t(corner)];
        const Placed expected = throughOwnModelview(sprite, kSpriteCorners[corner], kHalfSize);
        EXPECT_EQ(v.x, expected.x) << what << ", corner " << corner;
        EXPECT_EQ(v.y, expected.y) << what << ", corner " << corner;
        EXPECT_EQ(v.z, expected.z) << what << ", corner " << corner;
        EXPECT_EQ(v.red, sprite.colour.red) << what;
        EXPECT_EQ(v.green, sprite.colour.green) << what;
        EXPECT_EQ(v.blue, sprite.colour.blue) << what;
        EXPECT_EQ(v.s, kSpriteCorners[corner].s) << what;
        EXPECT_EQ(v.t, kSpriteCorners[corner].t) << what;
    }
}

TEST(SpriteBatch, CornersAreTwoCounterClockwiseTrianglesOverTheWholeTexture) {
    for (int triangle = 0; triangle < 2; ++triangle) {
        const SpriteCorner* c = &kSpriteCorners[triangle * 3];
        const float area = (c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[2].x - c[0].x) * (c[1].y - c[0].y);
        EXPECT_GT(area, 0.0f) << "triangle " << triangle;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(c[i].s, (c[i].x + 1) / 2) << "texture follows the corner";
            EXPECT_EQ(c[i].t, (c[i].y + 1) / 2) << "texture follows the corner";
        }
    }
}

// Hand-picked sprites where rounding could part the two ways: every taper, a point far from the
// origin, negative coordinates, sub-normal-sized offsets.
TEST(SpriteBatch, EachSpriteMatchesItsOwnTranslationAndScale) {
    const Rgb colour{0.25f, 1.0f, 1.0f / 60.0f};
    const TrailSprite sprites[] = {
        {colour, 0.0f, 0.0f, 0.0f, 1.0f},         {colour, 0.1f, -0.7f, 1.3f, 0.259f},
        {colour, -1.234567f, 2.5f, -0.3f, 0.5f},  {colour, 3.1415927f, 1e-7f, 7.0f, 0.707f},
        {colour, -0.013f, 0.0301f, 0.0f, 0.866f}, {colour, 123.456f, -98.765f, 0.5f, 0.966f},
    };
    std::vector<SpriteVertex> vertices;
    for (const TrailSprite& sprite : sprites) appendSpriteVertices(vertices, sprite, kHalfSize);
    ASSERT_EQ(vertices.size(), std::size(sprites) * kVerticesPerSprite);
    for (size_t i = 0; i < std::size(sprites); ++i) expectSpriteVertices(vertices, i * kVerticesPerSprite, sprites[i], "sprite");
}

// A running scene's frame, gathered into one array, against each of its sprites drawn alone: the
// same sprites in the same order, the newest five of each trail tapered, full size elsewhere.
TEST(SpriteBatch, AWholeFrameMatchesTheSpritesOneByOne) {
    Simulation simulation{};
    simulation.parameters = kSceneParameters;
    seedRandom(simulation.random, 1);
    createAttractors(simulation);
    float angle = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        angle = advanceCamera(angle, kSceneParameters.spinSpeed).angle;
        stepSimulationFrame(simulation);
    }
    const CameraTurn camera = advanceCamera(angle, kSceneParameters.spinSpeed);
    const float brightnessStep = 1.0f / float(kSceneParameters.trailLength);

    std::vector<TrailSprite> sprites;
    std::vector<SpriteVertex> vertices;
    stepSimulationFrame(simulation, [&](const Particle& particle) {
        forEachTrailSprite(particle, camera, brightnessStep, [&](const TrailSprite& sprite) {
            sprites.push_back(sprite);
            appendSpriteVertices(vertices, sprite, kHalfSize);
        });
    });
    ASSERT_EQ(sprites.size(), size_t(2 * 40 * 60));
    ASSERT_EQ(vertices.size(), sprites.size() * kVerticesPerSprite);
    for (size_t i = 0; i < sprites.size(); ++i) {
        expectSpriteVertices(vertices, i * kVerticesPerSprite, sprites[i], "frame sprite");
        // The first and third corners span the sprite: twice the tapered half-size across.
        const SpriteVertex& low = vertices[i * kVerticesPerSprite];
        const SpriteVertex& high = vertices[i * kVerticesPerSprite + 2];
        const float taper = trailTaper(int(59 - i % 60));
        // Rounding to the coordinates' own precision, which is coarse for points far out.
        const float tolerance = 1e-6f + 4e-7f * std::max({std::fabs(low.x), std::fabs(low.y), 1.0f});
        ASSERT_NEAR(high.x - low.x, 2 * kHalfSize * taper, tolerance) << "sprite " << i;
        ASSERT_NEAR(high.y - low.y, 2 * kHalfSize * taper, tolerance) << "sprite " << i;
    }
    destroyAttractors(simulation);
}

}  // namespace
