// Composes one frame: the fade that leaves afterglow, the turning camera, additive sprites.
#include "frame_win32.h"

#include <GL/gl.h>

#include "frame_geometry.h"
#include "frame_steps.h"

// Darkens the previous image instead of clearing it. Texturing stays on; the texture has no
// alpha, so the quad is black with alpha fadeAlpha.
void fadePreviousImage(const Scene& scene) {
    float w = scene.fadeHalfWidth, h = kFadeQuadHalfHeight;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glColor4f(0.0f, 0.0f, 0.0f, fadeAlpha(scene.simulation.parameters.fadeLevel));
    glBegin(GL_TRIANGLE_STRIP);
    glVertex3f(-w, -h, 0.0f);
    glVertex3f(w, -h, 0.0f);
    glVertex3f(-w, h, 0.0f);
    glVertex3f(w, h, 0.0f);
    glEnd();
}

void presentFrame(const GlSurface& surface) {
    glFlush();
    wglSwapLayerBuffers(surface.deviceContext, WGL_SWAP_MAIN_PLANE);
}

void drawTrailSprite(const TrailSprite& sprite) {
    glColor3fv(&sprite.colour.red);
    glPushMatrix();
    glTranslatef(sprite.x, sprite.y, sprite.z);
    if (sprite.scale != 1.0f) glScalef(sprite.scale, sprite.scale, sprite.scale);
    glCallList(kSpriteListName);
    glPopMatrix();
}

void drawFrame(Scene& scene) {
    useSceneView(scene);
    fadePreviousImage(scene);

    CameraTurn camera = advanceCamera(scene.cameraAngle, scene.simulation.parameters.spinSpeed);
    scene.cameraAngle = camera.angle;

    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_BLEND);
    stepSimulationFrame(scene.simulation, [&](const Particle& particle) {
        forEachTrailSprite(particle, camera, scene.brightnessStep, drawTrailSprite);
    });
}

void drawFloorFrame(Scene& scene) {
    useSceneView(scene);
    fadePreviousImage(scene);
}
