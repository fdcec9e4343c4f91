// Resource numbers of the settings dialog's pictures, which テセラリウム.scr carries.
#pragma once

#define kDialogIconResource 102       // the settings dialog's icon, 32 x 32, 256 colours
#define kMarkUnselectedResource 103   // the source marks, 12 x 12 bitmaps
#define kMarkSelectedResource 104
