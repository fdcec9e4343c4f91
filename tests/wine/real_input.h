// Real input through the system's input queue, as a user gives it: the one set of senders
// every Windows-side test uses. Each returns once the system has taken the input (for a move,
// once the cursor is there); what a window makes of it is for the caller to await.
#pragma once
#include <windows.h>

#include <string>

namespace real_input {

void moveTo(int x, int y);  // desktop pixels, on any monitor
void moveBy(int dx, int dy);
void key(WORD virtualKey);                  // pressed and released
void keyWith(WORD modifier, WORD virtualKey);  // the key pressed and released while the modifier is down
void text(const std::string& characters);   // each character as typed (its Unicode value)
void buttons(DWORD downFlag, DWORD upFlag, DWORD data = 0);
void wheel(int delta);

}  // namespace real_input
