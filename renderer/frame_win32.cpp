// Composes one frame: the fade that leaves afterglow, the turning camera, additive sprites in one array.
#include "frame_win32.h"

#include <GL/gl.h>

#include "frame_geometry.h"
#include "frame_steps.h"
#include "sprite_batch.h"

void drawFadeQuad(const Scene& scene) {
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

// Black with alpha fadeAlpha, drawn without the texture: black times any texel is black and the
// luminance texture keeps the vertex alpha, so the pixels are the ones the textured quad gives,
// without a texture lookup for each of them.
void fadePreviousImage(const Scene& scene) {
    glDisable(GL_TEXTURE_2D);
    drawFadeQuad(scene);
    glEnable(GL_TEXTURE_2D);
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

void drawSpriteVertices(const std::vector<SpriteVertex>& vertices) {
    if (vertices.empty()) return;
    const SpriteVertex& first = vertices.front();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(SpriteVertex), &first.x);
    glColorPointer(3, GL_FLOAT, sizeof(SpriteVertex), &first.red);
    glTexCoordPointer(2, GL_FLOAT, sizeof(SpriteVertex), &first.s);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void drawFrame(Scene& scene) {
    useSceneView(scene);
    fadePreviousImage(scene);

    // Every sprite of the frame gathered (as the trails are aged, the positions are copied
    // first), then drawn in one call.
    const float halfSize = spriteHalfSize(scene.simulation.parameters.spriteSize);
    std::vector<SpriteVertex>& vertices = scene.spriteVertices;
    vertices.clear();
    stepFrameSprites(scene.simulation, scene.cameraAngle, scene.brightnessStep,
                     [&](const TrailSprite& sprite) { appendSpriteVertices(vertices, sprite, halfSize); });
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_BLEND);
    drawSpriteVertices(vertices);
}

void renderFrame(std::vector<Scene>& scenes, const GlSurface& surface) {
    for (Scene& scene : scenes) drawFrame(scene);
    presentFrame(surface);
}

void drawFloorFrame(Scene& scene) {
    useSceneView(scene);
    fadePreviousImage(scene);
}
