// The front end's messages to the user, in Japanese.
#pragma once
#include "shared_names.h"

// The renderer cannot be opened beside the front end; the program then ends.
inline constexpr char16_t kMissingRendererMessage[] = TESSELLARIUM_UTF16(
    TESSELLARIUM_RENDERER_FILE_NAME " が " TESSELLARIUM_FRONT_END_FILE_NAME " と同じﾌｫﾙﾀﾞに見つかりません！");

// Set wrote neither the settings file beside the program nor the user's own: the heading, the
// two paths one a line, then the advice. The dialog stays open.
inline constexpr char16_t kSettingsNotSavedHeading[] =
    u"設定を保存できませんでした。次のどちらのファイルにも書き込めません。";
inline constexpr char16_t kSettingsNotSavedAdvice[] =
    u"ほかのプログラムがファイルを使っていないか確かめてから、もう一度「設定」を押してください。"
    u"「ｷｬﾝｾﾙ」で閉じると、選んだ内容は保存されません。";
