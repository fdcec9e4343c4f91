// The preview's animation: the renderer's scene and frame code run on the preview window.
#include "preview_animation_win32.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "frame_geometry.h"
#include "frame_steps.h"
#include "frame_win32.h"
#include "sprite_texture.h"
#include "monitor_layout.h"

bool startPreviewAnimation(PreviewAnimation& animation, HWND window, uint32_t seed,
                           PixelFormatSelection choosePixelFormat) {
    animation = {};
    RECT client = {};
    GetClientRect(window, &client);
    if (client.right <= 0 || client.bottom <= 0) return false;
    if (!setUpSurface(animation.surface, window, kSceneParameters, choosePixelFormat)) {
        tearDownSurface(animation.surface, window);
        return false;
    }
    // One scene over the whole client area, as the saver lays out a single monitor.
    const MonitorViewport whole = {
        {0, 0, int(client.right), int(client.bottom)}, float(client.right) / float(client.bottom), true};
    setUpScene(animation.scene, whole, kSceneParameters, seed);
    animation.running = true;
    return true;
}

namespace {

// How much of a sprite's colour one pixel would take in: the sprite's area in pixels (at the
// scene's middle) times the texture's mean; sprites are about a pixel wide in a small window.
float pointWeight(const Scene& scene) {
    static float meanTexel = [] {
        static uint8_t texels[kSpriteTextureSize * kSpriteTextureSize];
        makeSpriteTexels(texels);
        double sum = 0;
        for (uint8_t t : texels) sum += t;
        return float(sum / (255.0 * kSpriteTextureSize * kSpriteTextureSize));
    }();
    const float halfHeight = kCameraDistance * std::tan(kFieldOfViewDegrees * 0.5f * 3.14159265f / 180.0f);
    const float pixelsPerUnit = float(scene.viewport.height) * 0.5f / halfHeight;
    const float side = 2.0f * spriteHalfSize(scene.simulation.parameters.spriteSize) * pixelsPerUnit;
    return std::min(1.0f, side * side * meanTexel);
}

// The fade of `steps` of the saver's frames at once: what each leaves of the image, kept `steps`
// times over. Untextured, as the saver's fade.
void fadePreviousImages(const Scene& scene, int steps) {
    const float kept = std::pow(1.0f - fadeAlpha(scene.simulation.parameters.fadeLevel), float(steps));
    const float w = scene.fadeHalfWidth, h = kFadeQuadHalfHeight;
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f - kept);
    glBegin(GL_TRIANGLE_STRIP);
    glVertex3f(-w, -h, 0.0f);
    glVertex3f(w, -h, 0.0f);
    glVertex3f(-w, h, 0.0f);
    glVertex3f(w, h, 0.0f);
    glEnd();
}

// Every point of every trail as one pixel of the sprite's colour, weighed by how much of it a
// pixel would take in; added, as the sprites are.
void drawTrailPoints(const std::vector<PointVertex>& points) {
    if (points.empty()) return;
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_BLEND);
    glPointSize(1.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(PointVertex), &points[0].x);
    glColorPointer(3, GL_FLOAT, sizeof(PointVertex), &points[0].red);
    glDrawArrays(GL_POINTS, 0, GLsizei(points.size()));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glEnable(GL_TEXTURE_2D);
}

}  // namespace

void drawPreviewFrame(PreviewAnimation& animation) {
    if (!animation.running) return;
    // The thread's current context may be another's (a test's window beside the preview).
    if (wglGetCurrentContext() != animation.surface.glContext)
        wglMakeCurrent(animation.surface.deviceContext, animation.surface.glContext);
    Scene& scene = animation.scene;
    useSceneView(scene);
    fadePreviousImages(scene, kPreviewStepsPerFrame);
    std::vector<PointVertex>& points = animation.points;
    points.clear();
    const float weight = pointWeight(scene);
    for (int step = 1; step <= kPreviewStepsPerFrame; ++step) {
        const CameraTurn camera = advanceCamera(scene.cameraAngle, scene.simulation.parameters.spinSpeed);
        scene.cameraAngle = camera.angle;
        if (step < kPreviewStepsPerFrame) {
            stepSimulationFrame(scene.simulation);
            continue;
        }
        // The trails of the last step as the saver draws them: after the attractor's step, before
        // the particle ages.
        stepSimulationFrame(scene.simulation, [&](const Particle& particle) {
            forEachTrailSprite(particle, camera, scene.brightnessStep, [&](const TrailSprite& sprite) {
                const float w = weight * sprite.scale * sprite.scale;
                points.push_back({sprite.x, sprite.y, sprite.z, sprite.colour.red * w, sprite.colour.green * w,
                                  sprite.colour.blue * w});
            });
        });
    }
    drawTrailPoints(points);
    if (animation.beforePresent) animation.beforePresent(animation.scene);
    presentFrame(animation.surface);
    ++animation.framesShown;
}

void stopPreviewAnimation(PreviewAnimation& animation, HWND window) {
    if (!animation.running) return;
    tearDownScene(animation.scene);
    tearDownSurface(animation.surface, window);
    animation.running = false;
}

bool previewCanBeSeen(HWND preview) {
    // IsWindowVisible is false when the window or any of its parents is hidden.
    return IsWindowVisible(preview) && !IsIconic(GetAncestor(preview, GA_ROOT));
}
