// Gives the saver window its OpenGL context and puts each monitor's scene into its drawing state.
#include "scene_win32.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "frame_geometry.h"
#include "pixel_format.h"
#include "sprite_texture.h"

namespace {

// Both planes feed gluPerspective in useSceneView; nothing nearer than 0.01 or farther than 200
// units from the eye is drawn.
constexpr double kNearPlane = 0.01, kFarPlane = 200.0;  // scene units from the eye

// Lives as long as the process, as the upload may keep pointing at it.
uint8_t spriteTexels[kSpriteTextureSize * kSpriteTextureSize];

PixelFormatInfo infoOf(const PIXELFORMATDESCRIPTOR& descriptor) {
    return {descriptor.dwFlags, descriptor.iPixelType, descriptor.cColorBits, descriptor.cDepthBits};
}

// Needs a current context, so setUpSurface calls it only after wglMakeCurrent; the texels are
// filled first because the upload reads them from spriteTexels.
void setUpSpriteTexture() {
    makeSpriteTexels(spriteTexels);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, kSpriteTextureName);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GLfloat(GL_MODULATE));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL_LINEAR for minification matters: the default minification filter uses mipmaps, and with
    // only level 0 uploaded the texture would be incomplete and draw untextured.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // One luminance component: modulation scales colour by the texel and keeps vertex alpha.
    glTexImage2D(GL_TEXTURE_2D, 0, 1, kSpriteTextureSize, kSpriteTextureSize, 0, GL_LUMINANCE,
                 GL_UNSIGNED_BYTE, spriteTexels);
}

// One sprite's two triangles of half-size s, drawn one sprite a call (the straightforward way).
void compileSpriteList(float s) {
    // GL_COMPILE records without drawing; the bind is recorded too, so each call of the list binds
    // the sprite texture again.
    glNewList(kSpriteListName, GL_COMPILE);
    glBindTexture(GL_TEXTURE_2D, kSpriteTextureName);
    glBegin(GL_TRIANGLES);
    for (const SpriteCorner& corner : kSpriteCorners) {
        glTexCoord2f(corner.s, corner.t);
        glVertex3f(corner.x * s, corner.y * s, 0);
    }
    glEnd();
    glEndList();
}

using GetExtensionsStringArbFunction = const char*(WINAPI*)(HDC);
using GetExtensionsStringExtFunction = const char*(WINAPI*)();
using SwapIntervalFunction = BOOL(WINAPI*)(int);

// wglGetProcAddress answers for the current context with a generic PROC; the double cast turns it
// into the wanted signature, and an unknown name comes back null.
template <typename Function>
Function glExtensionFunction(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(wglGetProcAddress(name)));
}

// One swap a display refresh where the driver can: frames then never tear, and on a display
// slower than 60 Hz they follow its refresh.
void syncSwapsToRefresh(HDC deviceContext) {
    // Stays null when neither query exists; extensionListed then reports the name as not listed,
    // and the swap interval is left as the driver has it.
    const char* extensions = nullptr;
    if (auto arb = glExtensionFunction<GetExtensionsStringArbFunction>("wglGetExtensionsStringARB"))
        extensions = arb(deviceContext);
    else if (auto ext = glExtensionFunction<GetExtensionsStringExtFunction>("wglGetExtensionsStringEXT"))
        extensions = ext();
    if (!extensionListed(extensions, "WGL_EXT_swap_control")) return;
    if (auto setInterval = glExtensionFunction<SwapIntervalFunction>("wglSwapIntervalEXT")) setInterval(1);
}

// EnumDisplayMonitors callback: `found` carries the address of desktopMonitors' vector; a monitor
// whose information cannot be read is skipped, and returning TRUE keeps the enumeration going.
BOOL CALLBACK noteMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM found) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        const RECT& r = info.rcMonitor;
        reinterpret_cast<std::vector<DesktopMonitor>*>(found)->push_back(
            {{r.left, r.top, r.right, r.bottom}, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
}

}  // namespace

void selectPixelFormat(HDC deviceContext) {
    std::vector<PixelFormatInfo> formats;
    PIXELFORMATDESCRIPTOR descriptor;
    // DescribePixelFormat returns zero for an index past the last format, ending the loop; indices
    // start at 1, so formats[i] describes format i + 1 as choosePixelFormatIndex expects.
    for (int index = 1; DescribePixelFormat(deviceContext, index, sizeof descriptor, &descriptor); ++index)
        formats.push_back(infoOf(descriptor));

    int chosen = choosePixelFormatIndex(formats);
    if (chosen) {
        // The descriptor still holds the last one the loop read, so the chosen format is described
        // again before it is set.
        DescribePixelFormat(deviceContext, chosen, sizeof descriptor, &descriptor);
        SetPixelFormat(deviceContext, chosen, &descriptor);
        return;
    }
    // No format scored above zero: the system picks its closest match to a double-buffered RGBA
    // window format with 24 colour and 24 depth bits.
    PIXELFORMATDESCRIPTOR wanted = {};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = 24;
    wanted.cDepthBits = 24;
    SetPixelFormat(deviceContext, ChoosePixelFormat(deviceContext, &wanted), &wanted);
}

bool setUpSurface(GlSurface& surface, HWND window, const SceneParameters& parameters,
                  PixelFormatSelection choosePixelFormat) {
    surface.deviceContext = GetDC(window);
    // The pixel format must be set before the context is created, as wglCreateContext makes a
    // context for the device context's format.
    choosePixelFormat(surface.deviceContext);
    surface.glContext = wglCreateContext(surface.deviceContext);
    // Short-circuits so a null context is never made current; the state calls below still run,
    // with no effect when no context is current.
    const bool current = surface.glContext && wglMakeCurrent(surface.deviceContext, surface.glContext);

    glFrontFace(GL_CCW);
    glEnable(GL_CULL_FACE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);  // the colour buffer is never cleared again
    // Each monitor draws inside its own viewport only, whatever the rasteriser's guard band.
    glEnable(GL_SCISSOR_TEST);

    setUpSpriteTexture();
    compileSpriteList(spriteHalfSize(parameters.spriteSize));
    syncSwapsToRefresh(surface.deviceContext);
    return current;
}

void tearDownSurface(GlSurface& surface, HWND window) {
    ReleaseDC(window, surface.deviceContext);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(surface.glContext);  // the texture and the list go with it
    surface.deviceContext = nullptr;
    surface.glContext = nullptr;
}

// The scissor is off while clearing so the clears cover the whole window, not just the last
// monitor's viewport; two clear-and-swap rounds blacken both the front and the back buffer.
void clearSurface(const GlSurface& surface) {
    glDisable(GL_SCISSOR_TEST);
    for (int buffer = 0; buffer < 2; ++buffer) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        wglSwapLayerBuffers(surface.deviceContext, WGL_SWAP_MAIN_PLANE);
    }
    glEnable(GL_SCISSOR_TEST);
}

void setUpScene(Scene& scene, const MonitorViewport& monitor, const SceneParameters& parameters,
                uint32_t seed) {
    scene.simulation.parameters = parameters;
    seedRandom(scene.simulation.random, seed);
    placeScene(scene, monitor);
    scene.brightnessStep = 1.0f / float(parameters.trailLength);
    scene.cameraAngle = 0.0f;
    createAttractors(scene.simulation);
    // Room for every trail point's sprite at once, so filling a frame never reallocates; each
    // factor becomes size_t before multiplying, so the product is not formed in int.
    scene.spriteVertices.reserve(size_t(parameters.attractorCount) * size_t(parameters.particlesPerAttractor) *
                                 size_t(parameters.trailLength) * kVerticesPerSprite);
}

void placeScene(Scene& scene, const MonitorViewport& monitor) {
    scene.viewport = monitor.viewport;
    scene.fadeHalfWidth = fadeQuadHalfWidth(monitor.aspectRatio);
}

void tearDownScene(Scene& scene) {
    destroyAttractors(scene.simulation);
    scene.spriteVertices = {};
}

std::vector<DesktopMonitor> desktopMonitors() {
    std::vector<DesktopMonitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, noteMonitor, reinterpret_cast<LPARAM>(&monitors));
    // When the monitors found span no width, as with none listed, the primary screen's size at the
    // origin is used as the single primary monitor.
    if (desktopBounds(monitors).width() <= 0)
        monitors = {{{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, true}};
    return monitors;
}

void layOutScenes(std::vector<Scene>& scenes, const std::vector<MonitorViewport>& monitors,
                  const SceneParameters& parameters, uint32_t seed) {
    // Trims from the back, so the surviving scenes keep their indices: three scenes and two
    // monitors tear down scene 2; one scene and three monitors re-place scene 0 and add scenes 1
    // and 2 seeded with monitorSeed(seed, 1) and monitorSeed(seed, 2).
    while (scenes.size() > monitors.size()) {
        tearDownScene(scenes.back());
        scenes.pop_back();
    }
    for (size_t index = 0; index < monitors.size(); ++index) {
        if (index < scenes.size()) {
            placeScene(scenes[index], monitors[index]);
            continue;
        }
        scenes.emplace_back();
        setUpScene(scenes.back(), monitors[index], parameters, monitorSeed(seed, int(index)));
    }
}

void tearDownScenes(std::vector<Scene>& scenes) {
    while (!scenes.empty()) {
        tearDownScene(scenes.back());
        scenes.pop_back();
    }
}

void useSceneView(const Scene& scene) {
    const Viewport& v = scene.viewport;
    glViewport(v.x, v.y, v.width, v.height);
    // Viewport and scissor share the monitor's rectangle, so clears as well as drawing stay inside
    // it.
    glScissor(v.x, v.y, v.width, v.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(kFieldOfViewDegrees, double(v.width) / double(v.height), kNearPlane, kFarPlane);
    glTranslatef(0.0f, 0.0f, -kCameraDistance);  // the camera distance lives in the projection
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
