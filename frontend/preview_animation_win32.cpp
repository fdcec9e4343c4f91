// The preview's animation: the renderer's scene and frame code run on the preview window.
#include "preview_animation_win32.h"

#include "frame_win32.h"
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

void drawPreviewFrame(PreviewAnimation& animation) {
    if (!animation.running) return;
    // The thread's current context may be another's (a test's window beside the preview).
    if (wglGetCurrentContext() != animation.surface.glContext)
        wglMakeCurrent(animation.surface.deviceContext, animation.surface.glContext);
    for (int step = 0; step < kPreviewStepsPerFrame; ++step) drawFrame(animation.scene);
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
