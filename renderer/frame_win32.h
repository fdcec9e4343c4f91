// The frame routines: the fade that leaves the afterglow, the trails, the swap that presents.
#pragma once
#include "frame_steps.h"
#include "scene_win32.h"

// Darkens the previous image, turns the camera, steps and draws the attractors, presents.
void renderFrame(Scene& scene);

// The two ends of every frame: the fade that darkens the previous image (and leaves the
// afterglow), and the swap that presents the new one.
void fadePreviousImage(const Scene& scene);
void presentFrame(const Scene& scene);

// The same frame without the attractors: the fade quad and the swap alone. A floor for
// measuring what the sprites cost.
void renderFloorFrame(Scene& scene);

// One sprite of a trail: the sprite list's two triangles, coloured, moved to the point and
// tapered, the modelview left as it was.
void drawTrailSprite(const TrailSprite& sprite);
