// The release's number and names: both programs' version resources, the package, the installer
// and the readme read them (the build through cmake/shared_names.cmake).
// UTF-8: the resource scripts that include this say #pragma code_page(65001) first.
#pragma once

#define TESSELLARIUM_VERSION_MAJOR 1
#define TESSELLARIUM_VERSION_MINOR 0
#define TESSELLARIUM_VERSION_PATCH 0
#define TESSELLARIUM_VERSION_BUILD 0

#define TESSELLARIUM_STRINGIZE_(x) #x
#define TESSELLARIUM_STRINGIZE(x) TESSELLARIUM_STRINGIZE_(x)
// "1.0.0": the version the settings dialog shows and the package is named by.
#define TESSELLARIUM_VERSION_SHORT_TEXT                                                \
  TESSELLARIUM_STRINGIZE(TESSELLARIUM_VERSION_MAJOR) "." TESSELLARIUM_STRINGIZE(     \
      TESSELLARIUM_VERSION_MINOR) "." TESSELLARIUM_STRINGIZE(TESSELLARIUM_VERSION_PATCH)
// "1.0.0.0": the version resources' texts.
#define TESSELLARIUM_VERSION_TEXT \
  TESSELLARIUM_VERSION_SHORT_TEXT "." TESSELLARIUM_STRINGIZE(TESSELLARIUM_VERSION_BUILD)

#define TESSELLARIUM_PRODUCT_NAME "テセラリウム (ScreenSaver)"
#define TESSELLARIUM_COMPANY_NAME "Tessellarium developers"
#define TESSELLARIUM_COPYRIGHT_YEAR "2026"
#define TESSELLARIUM_COPYRIGHT "Copyright (C) " TESSELLARIUM_COPYRIGHT_YEAR " " TESSELLARIUM_COMPANY_NAME

// Japanese (0x0411), code page 932: the block name of the version texts and its translation.
#define TESSELLARIUM_VERSION_BLOCK "041103a4"
#define TESSELLARIUM_TRANSLATION 0x0411, 932
