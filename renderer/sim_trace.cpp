// sim-trace: runs the attractor simulation from a given seed and prints its state, for checking
// against an independent model.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame_steps.h"

namespace {

void printUsage() {
    std::fprintf(stderr, "usage: sim-trace --seed S --frames N   (S: 0 to 4294967295, N: 0 or more)\n");
}

// Whole decimal number from `text` into `value`, no sign, no trailing characters.
bool parseUnsigned(const char* text, unsigned long long maximum, unsigned long long& value) {
    // A leading digit is required because strtoull would also accept leading blanks and a sign,
    // turning "-1" into a huge value.
    if (text[0] < '0' || text[0] > '9') return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtoull(text, &end, 10);
    // errno catches overflow past unsigned long long, *end rejects trailing text such as "12x",
    // and the maximum bounds the range.
    return errno == 0 && *end == '\0' && value <= maximum;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long long seed = 0, frames = 0;
    bool haveSeed = false, haveFrames = false;
    // Each option may appear once and needs a value; anything else, a repeat or a bad value stops
    // parsing with a flag false, so the usage is printed and the exit code is 2.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc && !haveSeed) {
            haveSeed = parseUnsigned(argv[++i], 0xFFFFFFFFull, seed);
            if (!haveSeed) break;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc && !haveFrames) {
            haveFrames = parseUnsigned(argv[++i], 1000000000ull, frames);
            if (!haveFrames) break;
        } else {
            haveSeed = false;
            break;
        }
    }
    if (!haveSeed || !haveFrames) {
        printUsage();
        return 2;
    }

    // Built and seeded as setUpScene does for a scene, without any viewport or sprite storage.
    Simulation simulation{};
    simulation.parameters = kSceneParameters;
    seedRandom(simulation.random, static_cast<uint32_t>(seed));
    createAttractors(simulation);

    for (unsigned long long frame = 0; frame < frames; ++frame) stepSimulationFrame(simulation);

    for (size_t a = 0; a < simulation.attractors.size(); ++a) {
        const Attractor& attractor = simulation.attractors[a];
        std::printf("attractor %zu countdown %d\n", a, attractor.reshuffleCountdown);
        std::printf("c");
        // %.9g prints nine significant digits, enough to read each float back exactly.
        for (float c : attractor.coefficients) std::printf(" %.9g", c);
        std::printf("\nw");
        for (float w : attractor.coefficientVelocities) std::printf(" %.9g", w);
        std::printf("\n");
        for (size_t k = 0; k < attractor.particles.size(); ++k) {
            const Particle& particle = attractor.particles[k];
            // head indexes the newest point of the particle's trail.
            const TrailPoint& newest = particle.trail[static_cast<size_t>(particle.head)];
            std::printf("p %zu %d %.9g %.9g %.9g %.9g %.9g\n", k, particle.head, newest.x,
                        newest.y, newest.z, newest.hue, newest.saturation);
        }
    }
    // One more draw from the generator shows how far its state has advanced.
    std::printf("random %d\n", randomInt(simulation.random));
    destroyAttractors(simulation);
    return 0;
}
