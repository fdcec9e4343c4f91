// The front end's program-wide state: where its renderer lies.
#include "front_end.h"

#include "shared_names.h"

std::u16string rendererPath(const FrontEnd& frontEnd) {
    return frontEnd.folder + u"\\" TESSELLARIUM_UTF16(TESSELLARIUM_RENDERER_FILE_NAME);
}
