// The front end's messages to the user, in Japanese and in English.
#pragma once
#include "shared_names.h"
#include "text_language.h"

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

// The same in English, for a user whose display language is not Japanese.
inline constexpr char16_t kMissingRendererMessageEnglish[] = TESSELLARIUM_UTF16(
    TESSELLARIUM_RENDERER_FILE_NAME " was not found in the folder of " TESSELLARIUM_FRONT_END_FILE_NAME "!");
inline constexpr char16_t kSettingsNotSavedHeadingEnglish[] =
    u"The settings could not be saved: neither of these files can be written.";
inline constexpr char16_t kSettingsNotSavedAdviceEnglish[] =
    u"Make sure no other program is using the files, then press \"Set\" again. "
    u"Closing with \"Cancel\" does not save your choices.";

inline const char16_t* missingRendererMessage(TextLanguage language) {
    return language == TextLanguage::English ? kMissingRendererMessageEnglish : kMissingRendererMessage;
}
inline const char16_t* settingsNotSavedHeading(TextLanguage language) {
    return language == TextLanguage::English ? kSettingsNotSavedHeadingEnglish : kSettingsNotSavedHeading;
}
inline const char16_t* settingsNotSavedAdvice(TextLanguage language) {
    return language == TextLanguage::English ? kSettingsNotSavedAdviceEnglish : kSettingsNotSavedAdvice;
}
