// The order of one frame, written once: the camera turns, each attractor is stepped, then each
// of its particles is shown (drawn, or only visited) and aged. The frame, sim-trace, the
// benchmarks and the tests all step the scene through these (stepFrameSprites is all of it).
#pragma once
#include <cstddef>

#include "attractors.h"
#include "colour.h"
#include "frame_geometry.h"

// One frame of the simulation: `showTrail(particle)` sees each particle after its attractor has
// been stepped and before the particle is aged.
template <typename TrailFunction>
void stepSimulationFrame(Simulation& simulation, TrailFunction&& showTrail) {
    for (Attractor& attractor : simulation.attractors) {
        updateAttractor(simulation, attractor);
        for (Particle& particle : attractor.particles) {
            showTrail(static_cast<const Particle&>(particle));
            ageTrail(simulation, particle);
        }
    }
}

inline void stepSimulationFrame(Simulation& simulation) {
    stepSimulationFrame(simulation, [](const Particle&) {});
}

// One point of a trail as the frame draws it: a camera-facing sprite.
struct TrailSprite {
    Rgb colour;
    float x, y, z;  // scene units, turned by the camera
    float scale;    // the taper: below 1 for the five newest points, else exactly 1
};

// Each point of `particle`'s trail, oldest first, as a sprite whose brightness ramps up by
// `brightnessStep` to the newest. The camera's turn moves the positions, never the modelview,
// so the sprites keep facing it.
template <typename SpriteFunction>
void forEachTrailSprite(const Particle& particle, const CameraTurn& camera, float brightnessStep,
                        SpriteFunction&& drawSprite) {
    const int length = int(particle.trail.size());
    float brightness = brightnessStep;  // summed step by step, as the picture was made
    int index = particle.head;
    for (int j = 0; j < length; ++j) {
        if (++index == length) index = 0;
        const TrailPoint& point = particle.trail[std::size_t(index)];
        drawSprite(TrailSprite{hsvToRgb(point.hue, point.saturation, brightness),
                               point.x * camera.cosine + point.z * camera.sine, point.y,
                               point.z * camera.cosine - point.x * camera.sine,
                               trailTaper(length - 1 - j)});
        brightness += brightnessStep;
    }
}

// One frame's sprites in the frame's order: the camera turns by the simulation's spinSpeed from
// `cameraAngle` (degrees, left at the new angle), then each attractor is stepped and every point
// of each of its particles' trails goes to `drawSprite`, oldest first, before the particle is aged.
template <typename SpriteFunction>
void stepFrameSprites(Simulation& simulation, float& cameraAngle, float brightnessStep,
                      SpriteFunction&& drawSprite) {
    const CameraTurn camera = advanceCamera(cameraAngle, simulation.parameters.spinSpeed);
    cameraAngle = camera.angle;
    stepSimulationFrame(simulation, [&](const Particle& particle) {
        forEachTrailSprite(particle, camera, brightnessStep, drawSprite);
    });
}
