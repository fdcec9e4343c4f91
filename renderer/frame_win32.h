// The frame routines: the fade that leaves the afterglow, the trails, the swap that presents.
// Each monitor's scene is drawn into its viewport; one swap then presents them all.
#pragma once
#include <vector>

#include "frame_steps.h"
#include "scene_win32.h"
#include "sprite_batch.h"

// One frame of the whole window: each monitor's scene drawn into its viewport, then presented.
void renderFrame(std::vector<Scene>& scenes, const GlSurface& surface);

// In the scene's viewport: darkens the previous image, turns the camera, steps the attractors
// and draws all their sprites from one vertex array. Presents nothing.
void drawFrame(Scene& scene);

// The two ends of every frame: the fade that darkens the previous image (and leaves the
// afterglow), and the swap that presents every monitor's new one.
void fadePreviousImage(const Scene& scene);
// The fade's quad in whatever texture state is current: fadePreviousImage draws it untextured.
void drawFadeQuad(const Scene& scene);
void presentFrame(const GlSurface& surface);

// The same frame without the attractors: the fade quad alone. A floor for measuring what the
// sprites cost.
void drawFloorFrame(Scene& scene);

// One sprite of a trail: the sprite list's two triangles, coloured, moved to the point and
// tapered, the modelview left as it was. The straightforward way, one sprite a call.
void drawTrailSprite(const TrailSprite& sprite);

// Draws the gathered sprites' triangles in one call, additively as the blend is set.
void drawSpriteVertices(const std::vector<SpriteVertex>& vertices);
