// Milliseconds per frame of the renderer on a full-screen window: the whole frame, the same frame
// drawn the straightforward way (textured fade, a display-list call a sprite), the fade and swap
// alone (the floor), and the simulation alone; with --alternatives, prototypes of other ways to
// submit the same sprites, to see where a frame's time goes. With --saver-run, a run of the
// saver's own message loop, paced or drawing back to back as the renderer once did, for the
// processor use measured from outside.
//
//   renderer_benchmark [--alternatives]
//   renderer_benchmark --saver-run SECONDS paced|unpaced [TAG]   (TAG only names the process)
//
// Prints "key value" lines (frame_ms, sprite_by_sprite_ms, ratio, floor_ms, simulation_us, fps,
// ...) for tools/benchmark.
#include <windows.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "frame_loop_win32.h"
#include "frame_steps.h"
#include "frame_win32.h"
#include "scene_window.h"

using harness::SceneWindow;

namespace {

constexpr uint32_t kSeed = 1;
constexpr int kWarmUpFrames = 200;  // past the first reshuffle, trails spread as in a running scene
constexpr int kBlocks = 8;  // short blocks, alternating, so that load from elsewhere falls on both
constexpr int kFramesPerBlock = 40;

// The benchmark's window has one scene and the GL context current on it.
void presentCurrentSurface() { presentFrame(GlSurface{wglGetCurrentDC(), wglGetCurrentContext()}); }

// What the saver does each frame with one monitor, and the same without the sprites.
void renderFrame(Scene& scene) {
    drawFrame(scene);
    presentCurrentSurface();
}
void renderFrameSpriteBySprite(Scene& scene) {
    harness::drawFrameSpriteBySprite(scene);
    presentCurrentSurface();
}
void renderFloorFrame(Scene& scene) {
    drawFloorFrame(scene);
    presentCurrentSurface();
}

double nowMilliseconds() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds per frame of each way of drawing, measured in alternating blocks so that any
// drift of the machine falls on all of them alike; the median block of each.
std::vector<double> measure(SceneWindow& view, const std::vector<std::function<void()>>& frames) {
    std::vector<std::vector<double>> blocks(frames.size());
    for (int block = 0; block < kBlocks; ++block)
        for (size_t way = 0; way < frames.size(); ++way) {
            double start = nowMilliseconds();
            for (int frame = 0; frame < kFramesPerBlock; ++frame) {
                frames[way]();
                view.pumpMessages();
            }
            blocks[way].push_back((nowMilliseconds() - start) / kFramesPerBlock);
        }
    std::vector<double> medians;
    for (auto& b : blocks) medians.push_back(median(b));
    return medians;
}

// Microseconds per frame of the simulation alone, on a copy of the running scene's.
double simulationMicroseconds(const Simulation& running) {
    Simulation simulation = running;
    constexpr int kFrames = 2000;
    double start = nowMilliseconds();
    for (int frame = 0; frame < kFrames; ++frame) stepSimulationFrame(simulation);
    return (nowMilliseconds() - start) * 1000.0 / kFrames;
}

// ---------------------------------------------------------------------------------------------
// Prototypes, for measurement only. Each steps the scene as renderFrame does (camera turn,
// simulation) and either draws the same picture another way or leaves out part of the work,
// to show what that part costs. Most of them start from the sprite-by-sprite frame (a
// display-list call a sprite, harness::drawFrameSpriteBySprite), which is how the saver drew
// before its sprites went out in one array. comparePictures checks which ones draw the same
// pixels.

// Steps the scene as renderFrame does and hands every sprite, oldest point of each trail first,
// to `sprite` with its colour, turned position and scale.
template <typename SpriteFunction>
void stepAndVisit(Scene& scene, SpriteFunction sprite) {
    stepFrameSprites(scene.simulation, scene.cameraAngle, scene.brightnessStep,
                     [&](const TrailSprite& s) { sprite(s.colour, s.x, s.y, s.z, s.scale); });
}

// The floor frame with the fade quad textured, as the sprite-by-sprite frame draws it: against
// the floor frame (the saver's untextured fade), what a texture lookup for every pixel costs.
void texturedFadeFloorFrame(Scene& scene) {
    glLoadIdentity();
    drawFadeQuad(scene);  // texturing on, as the scene's set-up leaves it
    presentCurrentSurface();
}

// The sprite-by-sprite frame with the saver's own untextured fade in place of the textured one.
void untexturedFadeFrame(Scene& scene) {
    glLoadIdentity();
    fadePreviousImage(scene);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_BLEND);
    stepAndVisit(scene, [](const Rgb& colour, float x, float y, float z, float scale) {
        drawTrailSprite({colour, x, y, z, scale});  // the sprite-by-sprite frame's own sprite calls
    });
    presentCurrentSurface();
}

// The same GL calls per sprite as the sprite-by-sprite frame, but every sprite scaled to
// nothing: the cost of the calls and draws without their pixels.
void callsOnlyFrame(Scene& scene) {
    glLoadIdentity();
    fadePreviousImage(scene);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_BLEND);
    stepAndVisit(scene, [](const Rgb& colour, float x, float y, float z, float) {
        glColor3fv(&colour.red);
        glPushMatrix();
        glTranslatef(x, y, z);
        glScalef(0.0f, 0.0f, 0.0f);
        glCallList(kSpriteListName);
        glPopMatrix();
    });
    presentCurrentSurface();
}

// The sprite-by-sprite frame's draws with fewer calls: the modelview that glTranslatef and glScalef would make
// from the identity, loaded whole, in place of a push, a translation, a scale and a pop.
void loadMatrixFrame(Scene& scene) {
    glLoadIdentity();
    fadePreviousImage(scene);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_BLEND);
    stepAndVisit(scene, [](const Rgb& colour, float x, float y, float z, float scale) {
        const float m[16] = {scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, scale, 0, x, y, z, 1};
        glColor3fv(&colour.red);
        glLoadMatrixf(m);
        glCallList(kSpriteListName);
    });
    glLoadIdentity();
    presentCurrentSurface();
}

// The swap alone, no fade: what presenting a frame costs.
void swapOnlyFrame(Scene&) { presentCurrentSurface(); }

// As many trivial GL calls as the sprite-by-sprite frame makes (about 5.1 a sprite), and
// nothing drawn: the cost of crossing from the program into the GL library.
void bareCallsFrame(Scene& scene) {
    glLoadIdentity();
    fadePreviousImage(scene);
    const float colour[3] = {0, 0, 0};
    stepAndVisit(scene, [&](const Rgb&, float, float, float, float scale) {
        for (int call = scale < 1.0f ? 6 : 5; call > 0; --call) glColor3fv(colour);
    });
    presentCurrentSurface();
}

// Every sprite's two triangles worked out here and drawn with one glDrawArrays: a handful of
// GL calls a frame instead of the sprite-by-sprite frame's 24,500 or so (the prototype of
// renderFrame's sprite batch, with arrays of its own).
struct SpriteArrays {
    std::vector<float> positions, texels, colours;
    void reserve(size_t sprites) {
        positions.reserve(sprites * 18);
        texels.reserve(sprites * 12);
        colours.reserve(sprites * 18);
    }
};

// Draws the gathered triangles in one call; `positionComponents` is 3 (scene units) or 4
// (clip coordinates).
void drawSpriteArrays(const SpriteArrays& arrays, int positionComponents) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(positionComponents, GL_FLOAT, 0, arrays.positions.data());
    glTexCoordPointer(2, GL_FLOAT, 0, arrays.texels.data());
    glColorPointer(3, GL_FLOAT, 0, arrays.colours.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(arrays.positions.size() / size_t(positionComponents)));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void arrayFrame(Scene& scene, SpriteArrays& arrays) {
    static const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    static const float texels[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    const float halfSize = float(scene.simulation.parameters.spriteSize) * 0.005f;
    glLoadIdentity();
    fadePreviousImage(scene);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_BLEND);
    arrays.positions.clear();
    arrays.texels.clear();
    arrays.colours.clear();
    stepAndVisit(scene, [&](const Rgb& colour, float x, float y, float z, float scale) {
        float s = halfSize * scale;
        for (int v = 0; v < 6; ++v) {
            arrays.positions.insert(arrays.positions.end(), {x + corners[v][0] * s, y + corners[v][1] * s, z});
            arrays.texels.insert(arrays.texels.end(), {texels[v][0], texels[v][1]});
            arrays.colours.insert(arrays.colours.end(), {colour.red, colour.green, colour.blue});
        }
    });
    drawSpriteArrays(arrays, 3);
    presentCurrentSurface();
}

// Every sprite taken to clip coordinates here, with the same arithmetic as the GL library
// (projection times the sprite's modelview, then that matrix times each corner), and drawn
// with one glDrawArrays under identity matrices. `Fused` uses fused multiply-adds for the
// corners, as the library's generated vertex code may.
template <bool Fused>
void clipArrayFrame(Scene& scene, SpriteArrays& arrays) {
    static const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    static const float texels[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    const float s0 = float(scene.simulation.parameters.spriteSize) * 0.005f;
    float p[16];  // column-major
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    glLoadIdentity();
    fadePreviousImage(scene);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_BLEND);
    arrays.positions.clear();
    arrays.texels.clear();
    arrays.colours.clear();
    stepAndVisit(scene, [&](const Rgb& colour, float x, float y, float z, float scale) {
        // The modelview after glTranslatef then glScalef on the identity, column-major.
        const float m[16] = {scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, scale, 0, x, y, z, 1};
        float mvp[16];
        for (int row = 0; row < 4; ++row) {
            const float a0 = p[row], a1 = p[4 + row], a2 = p[8 + row], a3 = p[12 + row];
            for (int col = 0; col < 4; ++col) {
                const float* b = &m[col * 4];
                mvp[col * 4 + row] = a0 * b[0] + a1 * b[1] + a2 * b[2] + a3 * b[3];
            }
        }
        for (int v = 0; v < 6; ++v) {
            const float vx = corners[v][0] * s0, vy = corners[v][1] * s0;
            for (int row = 0; row < 4; ++row) {
                float out;
                if (Fused) {
                    out = mvp[row] * vx;
                    out = std::fma(mvp[4 + row], vy, out);
                    out = std::fma(mvp[8 + row], 0.0f, out);
                    out = std::fma(mvp[12 + row], 1.0f, out);
                } else {
                    out = mvp[row] * vx;
                    out = mvp[4 + row] * vy + out;
                    out = mvp[8 + row] * 0.0f + out;
                    out = mvp[12 + row] * 1.0f + out;
                }
                arrays.positions.push_back(out);
            }
            arrays.texels.insert(arrays.texels.end(), {texels[v][0], texels[v][1]});
            arrays.colours.insert(arrays.colours.end(), {colour.red, colour.green, colour.blue});
        }
    });
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    drawSpriteArrays(arrays, 4);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    presentCurrentSurface();
}

// Reads back the presented picture (GDI: what the screen shows).
harness::Picture shownPicture(const SceneWindow& view) {
    return harness::readScreenThroughGdi(view.width(), view.height());
}

// How far each prototype's picture is from renderFrame's, all from the same seed and the same
// number of frames.
void comparePictures(int width, int height) {
    constexpr int kFrames = 150;
    SpriteArrays arrays;
    arrays.reserve(4800 * 2);
    struct Way {
        const char* name;
        std::function<void(Scene&)> frame;
    };
    const Way ways[] = {
        {"renderFrame", [](Scene& scene) { renderFrame(scene); }},
        {"sprite_by_sprite", [](Scene& scene) { renderFrameSpriteBySprite(scene); }},
        {"untextured_fade", [](Scene& scene) { untexturedFadeFrame(scene); }},
        {"load_matrix", [](Scene& scene) { loadMatrixFrame(scene); }},
        {"arrays", [&](Scene& scene) { arrayFrame(scene, arrays); }},
        {"clip_arrays", [&](Scene& scene) { clipArrayFrame<false>(scene, arrays); }},
        {"clip_arrays_fused", [&](Scene& scene) { clipArrayFrame<true>(scene, arrays); }},
    };
    harness::Picture reference;
    for (const Way& way : ways) {
        harness::Picture picture;
        {
            SceneWindow view(width, height, kSeed);
            for (int frame = 0; frame < kFrames; ++frame) {
                way.frame(view.scene());
                view.pumpMessages();
            }
            picture = shownPicture(view);
        }
        if (reference.rgb.empty()) {
            reference = picture;
            continue;
        }
        long differing = 0;
        int largest = 0;
        for (size_t i = 0; i < picture.rgb.size(); ++i) {
            int difference = std::abs(int(picture.rgb[i]) - int(reference.rgb[i]));
            if (difference) ++differing;
            largest = std::max(largest, difference);
        }
        std::printf("%s_picture_differing_channels %ld of %zu, largest difference %d\n", way.name, differing,
                    picture.rgb.size(), largest);
    }
}

}  // namespace

// The saver's frames on a full-screen window for `seconds`: through its paced message loop, or
// back to back with Sleep(0) between them whenever the queue is empty, as before the pacing.
int saverRun(int seconds, bool paced) {
    SceneWindow view(harness::screenWidth(), harness::screenHeight(), kSeed);
    if (!view.window()) return 1;
    long frames = 0;
    // Each second of the run: its frames, and the milliseconds spent drawing and presenting them.
    std::vector<int> framesEach(size_t(seconds) + 1);
    std::vector<double> drawMsEach(size_t(seconds) + 1);
    double start = 0;
    auto draw = [&] {
        const double begun = nowMilliseconds();
        view.renderFrame();
        const size_t second = std::min(size_t((begun - start) / 1000.0), size_t(seconds));
        ++framesEach[second];
        drawMsEach[second] += nowMilliseconds() - begun;
        ++frames;
    };
    SetTimer(nullptr, 0, UINT(seconds) * 1000, [](HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        PostQuitMessage(0);
    });
    std::printf("running\n");
    std::fflush(stdout);
    start = nowMilliseconds();
    if (paced) {
        runPacedMessageLoop([] { return true; }, draw);
    } else {
        MSG message = {};
        for (;;) {
            while (!PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
                draw();
                Sleep(0);
            }
            if (GetMessageW(&message, nullptr, 0, 0) <= 0) break;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    const double elapsed = (nowMilliseconds() - start) / 1000.0;
    std::printf("screen %dx%d\nframes %ld\nseconds %.2f\nfps %.2f\n", view.width(), view.height(), frames, elapsed,
                frames / elapsed);
    std::printf("frame_ms_each");  // the mean of each whole second
    for (int second = 0; second < seconds; ++second)
        std::printf(" %.2f", framesEach[size_t(second)] ? drawMsEach[size_t(second)] / framesEach[size_t(second)] : 0.0);
    std::printf("\n");
    return 0;
}

// The saver's frame on the primary monitor alone, then over every monitor (each with its own
// scene, one swap), each in a window of its own from the same seed.
int monitorsRun() {
    const std::vector<DesktopMonitor> monitors = desktopMonitors();
    std::vector<DesktopMonitor> primaryOnly;
    for (const DesktopMonitor& monitor : monitors)
        if (monitor.primary) primaryOnly.push_back(monitor);
    std::printf("monitors %zu\n", monitors.size());
    for (const auto& [name, layout] : {std::pair{"one_monitor", primaryOnly}, std::pair{"every_monitor", monitors}}) {
        SceneWindow view(layout, kSeed);
        if (!view.window()) {
            std::fprintf(stderr, "renderer_benchmark: no window\n");
            return 1;
        }
        long pixels = 0;
        for (const DesktopMonitor& monitor : layout) pixels += monitor.area.width() * monitor.area.height();
        for (int frame = 0; frame < kWarmUpFrames; ++frame) {
            view.renderFrame();
            view.pumpMessages();
        }
        std::vector<double> ms = measure(view, {[&] { view.renderFrame(); }});
        std::printf("%s_pixels %ld\n%s_frame_ms %.3f\n", name, pixels, name, ms[0]);
        std::fflush(stdout);
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--saver-run") == 0)
        return saverRun(std::atoi(argv[2]), std::strcmp(argv[3], "paced") == 0);
    if (argc >= 2 && std::strcmp(argv[1], "--monitors") == 0) return monitorsRun();
    const bool alternatives = argc > 1 && std::strcmp(argv[1], "--alternatives") == 0;
    const int width = harness::screenWidth(), height = harness::screenHeight();
    {
        SceneWindow view(width, height, kSeed);
        if (!view.window()) {
            std::fprintf(stderr, "renderer_benchmark: no window\n");
            return 1;
        }
        Scene& scene = view.scene();
        std::printf("screen %dx%d\n", width, height);
        std::printf("gl_renderer %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        // What the surface's set-up made of WGL_EXT_swap_control: the interval, or -1 where not offered.
        using GetSwapInterval = int(WINAPI*)();
        auto getInterval = reinterpret_cast<GetSwapInterval>(reinterpret_cast<void*>(wglGetProcAddress("wglGetSwapIntervalEXT")));
        std::printf("swap_interval %d\n", getInterval ? getInterval() : -1);
        for (int frame = 0; frame < kWarmUpFrames; ++frame) {
            renderFrame(scene);
            view.pumpMessages();
        }

        std::vector<double> ms = measure(view, {[&] { renderFrame(scene); }, [&] { renderFrameSpriteBySprite(scene); },
                                                [&] { renderFloorFrame(scene); }});
        std::printf("frame_ms %.3f\n", ms[0]);
        std::printf("sprite_by_sprite_ms %.3f\n", ms[1]);
        std::printf("ratio %.3f\n", ms[0] / ms[1]);
        std::printf("floor_ms %.3f\n", ms[2]);
        std::printf("simulation_us %.1f\n", simulationMicroseconds(scene.simulation));
        std::fflush(stdout);
        if (!alternatives) return 0;

        SpriteArrays arrays;
        arrays.reserve(4800 * 2);
        struct Prototype {
            const char* name;
            std::function<void()> frame;
        };
        const Prototype prototypes[] = {
            {"again_frame_ms", [&] { renderFrame(scene); }},
            {"again_floor_ms", [&] { renderFloorFrame(scene); }},
            {"swap_only_ms", [&] { swapOnlyFrame(scene); }},
            {"textured_fade_floor_ms", [&] { texturedFadeFloorFrame(scene); }},
            {"untextured_fade_frame_ms", [&] { untexturedFadeFrame(scene); }},
            {"load_matrix_frame_ms", [&] { loadMatrixFrame(scene); }},
            {"calls_without_pixels_ms", [&] { callsOnlyFrame(scene); }},
            {"bare_calls_ms", [&] { bareCallsFrame(scene); }},
            {"arrays_frame_ms", [&] { arrayFrame(scene, arrays); }},
            {"clip_arrays_frame_ms", [&] { clipArrayFrame<false>(scene, arrays); }},
        };
        std::vector<std::function<void()>> frames;
        for (const Prototype& prototype : prototypes) frames.push_back(prototype.frame);
        std::vector<double> prototypeMs = measure(view, frames);
        for (size_t i = 0; i < frames.size(); ++i) std::printf("%s %.3f\n", prototypes[i].name, prototypeMs[i]);
        std::fflush(stdout);
    }
    comparePictures(width, height);
    return 0;
}
