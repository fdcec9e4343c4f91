// Resource numbers of テセラリウム.scr besides those of the settings dialog and its buttons.
#pragma once

#define kPreviewStillResource 101     // the preview still, a baseline JPEG (RCDATA)
#define kSaverDescriptionString 1     // the saver's name in the system's list of savers (STRINGTABLE)
