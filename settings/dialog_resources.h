// Resource numbers of the settings dialog's pictures, which テセラリウム.scr carries.
#pragma once

#define kDialogIconResource 102       // the settings dialog's icon, 32 x 32, 256 colours
#define kMarkUnselectedResource 103   // the source marks, 12 x 12 bitmaps (96 DPI)
#define kMarkSelectedResource 104
// The same marks drawn at 15, 18 and 24 pixels square for 120, 144 and 192 DPI.
#define kMarkUnselected15Resource 105
#define kMarkSelected15Resource 106
#define kMarkUnselected18Resource 107
#define kMarkSelected18Resource 108
#define kMarkUnselected24Resource 109
#define kMarkSelected24Resource 110
