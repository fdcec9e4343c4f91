# Sourced by the tools: the names the programs share, read from common/shared_names.h, their
# one home, so that no tool writes them again.
#
#   front_end_file   テセラリウム.scr        renderer_file           テセラリウム.dll
#   settings_file    テセラリウム.ini        settings_dialog_title   <テセラリウム>

# The text of `#define TESSELLARIUM_<NAME> "..."` in the header.
shared_name() {
  sed -n "s/^#define TESSELLARIUM_$1 \"\(.*\)\"\$/\1/p" "$(dirname "${BASH_SOURCE[0]}")/../../common/shared_names.h"
}

front_end_file=$(shared_name FRONT_END_FILE_NAME)
renderer_file=$(shared_name RENDERER_FILE_NAME)
settings_file=$(shared_name SETTINGS_FILE_NAME)
settings_dialog_title=$(shared_name SETTINGS_DIALOG_TITLE)
