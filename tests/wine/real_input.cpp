// Real input through the system's input queue.
#include "real_input.h"

namespace real_input {

namespace {

void sendMouse(DWORD flags, LONG dx, LONG dy, DWORD data = 0) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.mouseData = data;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

// Waits up to 2 s for the cursor to reach `target`; an edge of the desktop may stop it short.
void awaitCursorAt(POINT target) {
    for (DWORD start = GetTickCount(); GetTickCount() - start < 2000; Sleep(5)) {
        POINT now;
        if (GetCursorPos(&now) && now.x == target.x && now.y == target.y) return;
    }
}

void sendKeys(INPUT* inputs, UINT count) {
    for (UINT i = 0; i < count; ++i) inputs[i].type = INPUT_KEYBOARD;
    SendInput(count, inputs, sizeof(INPUT));
}

}  // namespace

void moveTo(int x, int y) {
    // Over the whole desktop, which starts left of or above the primary monitor when another
    // monitor stands there.
    int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    // Normalised 0..65535 coordinates, rounded so that the pixel lands exactly.
    LONG nx = LONG(((x - left) * 65536 + width / 2) / width);
    LONG ny = LONG(((y - top) * 65536 + height / 2) / height);
    sendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK, nx, ny);
    awaitCursorAt({x, y});
}

void moveBy(int dx, int dy) {
    POINT from = {};
    GetCursorPos(&from);
    sendMouse(MOUSEEVENTF_MOVE, dx, dy);
    awaitCursorAt({from.x + dx, from.y + dy});
}

void key(WORD virtualKey) {
    INPUT inputs[2] = {};
    inputs[0].ki.wVk = inputs[1].ki.wVk = virtualKey;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    sendKeys(inputs, 2);
}

void keyWith(WORD modifier, WORD virtualKey) {
    INPUT inputs[4] = {};
    inputs[0].ki.wVk = inputs[3].ki.wVk = modifier;
    inputs[1].ki.wVk = inputs[2].ki.wVk = virtualKey;
    inputs[2].ki.dwFlags = inputs[3].ki.dwFlags = KEYEVENTF_KEYUP;
    sendKeys(inputs, 4);
}

void text(const std::string& characters) {
    for (char c : characters) {
        INPUT inputs[2] = {};
        inputs[0].ki.wScan = inputs[1].ki.wScan = WORD(static_cast<unsigned char>(c));
        inputs[0].ki.dwFlags = KEYEVENTF_UNICODE;
        inputs[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        sendKeys(inputs, 2);
    }
}

void buttons(DWORD downFlag, DWORD upFlag, DWORD data) {
    if (downFlag) sendMouse(downFlag, 0, 0, data);
    if (upFlag) sendMouse(upFlag, 0, 0, data);
}

void wheel(int delta) { sendMouse(MOUSEEVENTF_WHEEL, 0, 0, DWORD(delta)); }

}  // namespace real_input
